// The number field of the dialogs: a line edit for a floating-point or whole number with a lower
// and an upper limit, a fixed count of decimals and an optional empty state.
//
// The rules live in NumberFieldRules, a plain class the tests drive. Numbers are read the German
// way whatever the settings: "," is the decimal mark and "." groups thousands, so "1.013" is 1013
// and "1.234,5" is 1234.5. A "." that cannot group thousands (not followed by exactly three
// digits, or behind a leading 0) is taken as the decimal mark, so "18.5" is 18.5. Decimals beyond
// the field's count are taken only while they are zeros ("12,0" in a whole-number field is 12):
// a field never holds another number than the one typed.
//
// While typing, the field refuses only characters that never belong to a number (letters, other
// signs); every text of digits, "," "." and a leading "-" stands as typed. A text that the field
// cannot take (no number, too many decimals, outside the limits, empty where it may not be)
// stays shown, the field keeps the value it held before, and when the field is left it says in
// German why it cannot take it (FieldNotice). A window asks its fields with TakeTypedFields
// before it uses what was typed.
#pragma once

#include "support/controls/FieldNotice.h"

#include <QLineEdit>
#include <QLocale>
#include <QString>

namespace helmui {

class NumberFieldRules {
public:
    enum class Refusal {
        None,
        NoNumber,         // not a number in German writing
        Empty,            // empty where the field may not be
        TooManyDecimals,  // non-zero decimals beyond the field's count
        BelowMinimum,
        AboveMaximum,
    };
    struct Reading {
        bool accepted = false;  // false: the text is refused, the old value stays
        bool empty = false;     // true: the field is empty (only where it may be)
        double value = 0.0;     // the value read (0 when empty or refused)
        Refusal refusal = Refusal::None;
    };

    NumberFieldRules(double minimum = 0.0, double maximum = 0.0, int decimals = 0,
                     bool mayBeEmpty = false, QLocale locale = QLocale());

    double minimum() const { return min_; }
    double maximum() const { return max_; }
    int decimals() const { return decimals_; }
    bool mayBeEmpty() const { return mayBeEmpty_; }
    const QLocale& locale() const { return locale_; }

    // Reads a finished text.
    Reading read(const QString& text) const;
    // Whether `text` may stand in the field while the user is still typing: only digits, ",",
    // ".", blanks and one "-" in front. Whether it is a number the field can take is decided when
    // the text is taken in.
    bool mayBeTyped(const QString& text) const;
    // The text that shows `value` in the user's locale with the field's decimals, no grouping.
    QString format(double value) const;
    // Why `text` is refused, in German, naming the text and the limit it breaks (empty when it
    // is taken).
    QString refusalReason(const QString& text) const;

private:
    double min_;
    double max_;
    int decimals_;
    bool mayBeEmpty_;
    QLocale locale_;
};

class NumberField : public QLineEdit {
    Q_OBJECT
public:
    explicit NumberField(const NumberFieldRules& rules, QWidget* parent = nullptr);

    const NumberFieldRules& rules() const { return rules_; }

    // The value held: the text typed so far when it can be taken, otherwise the value held
    // before (0 when empty).
    double value();
    // True when the field holds no number (only where it may be empty).
    bool isEmpty();
    // Sets a value rounded to the decimals and held inside the limits.
    void setValue(double value);
    // Empties the field; ignored where it may not be empty.
    void setEmpty();
    // Takes in the typed text and shows the number taken in the field's own form ("1.013"
    // becomes "1013"). A text it cannot take stays shown; returns whether it was taken.
    bool takeText();
    // The shown text when it cannot be taken (empty when it can), for a window that passes on
    // what was typed.
    QString refusedText() const;
    // Why the shown text cannot be taken, in German (empty when it can).
    QString refusalReason() const { return rules_.refusalReason(text()); }
    // The notice shown since the field was left with a text it cannot take (empty when none).
    QString noticeText() const { return notice_.text(); }

signals:
    // The held value changed through typing or setValue.
    void valueChanged(double value);

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool take(bool showTaken);

    NumberFieldRules rules_;
    double value_ = 0.0;
    bool empty_ = false;
    FieldNotice notice_;
};

}  // namespace helmui
