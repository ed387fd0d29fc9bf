// A short German notice that a field shows beside itself when it is left with a text it cannot
// take: a framed label on the field's window, below the field (above it where the window ends or
// where it would cover the field gone on to), gone once the field is typed in again, takes a text
// or is destroyed. A window shows one notice, that of the field left last. It takes no focus and
// no clicks, so the window goes on as before.
#pragma once

#include <QPointer>

#include <functional>
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace helmui {

class FieldNotice {
public:
    FieldNotice() = default;
    FieldNotice(const FieldNotice&) = delete;
    FieldNotice& operator=(const FieldNotice&) = delete;
    ~FieldNotice();

    // Shows `text` at `field` (an empty text hides the notice).
    void show(QWidget* field, const QString& text);
    void hide();
    // The text shown now (empty when hidden).
    QString text() const;

    // The object name of the notice label, for tests that look for it on a window.
    static const char* objectName();

private:
    bool owns() const;

    QPointer<QLabel> label_;  // the window's notice, shared by its fields
};

// Asks every number and date field of `window` that the user can type in to take its text. The
// first that cannot gets the focus and its reason is said in a box of the window; returns
// whether all took their texts. A window calls it before it uses what was typed.
// `say` takes the place of the box (tests, windows with their own message routine).
bool TakeTypedFields(QWidget* window, const std::function<void(const QString&)>& say = {});

// Makes a line edit read-only and gives it the look of one: the window's grey behind the text
// and no text cursor. False gives back the look of a field to type in.
void SetReadOnlyLook(QLineEdit* edit, bool readOnly);

}  // namespace helmui
