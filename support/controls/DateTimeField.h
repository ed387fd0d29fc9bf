// The date and time field of the dialogs: a line edit for a date, a time of day or both, with a
// format pattern, German calendar names and two step buttons.
//
// Patterns are those of the program's format routines: "dddd" the long day name, "ddd" the short
// day name, "dd"/"d" the day, "mmmm" the long month name, "mmm" its first three letters, "mm"/"m"
// the month (the minutes right after an hour), "yyyy"/"yy" the year, "hh"/"h" the hour, "nn"/"n"
// the minutes, "ss"/"s" the seconds; every other character stands as it is. The named formats
// "Short Date" ("dd.mm.yyyy"), "Long Date" ("dddd, d. mmmm yyyy"), "Short Time" ("hh:nn") and
// "Long Time" ("hh:nn:ss") are the German ones.
//
// The rules live in DateTimeFieldRules, a plain class the tests drive. A typed text is read by
// the numbers in it, in the order the pattern names them (day, month, year, hour, minutes,
// seconds; a month may also be named). While typing, the field takes the characters such a text
// is made of (digits, letters for the names, blanks and the signs . : , / -). A text that gives
// no real date or time is refused: the field shows the value it held before again and, when it
// is left, says in German what it could not take and which value stands (FieldNotice).
//
// The step buttons do not change the value themselves: they report a spin, 1 for the lower
// button (and the Down key) and 2 for the upper one (and the Up key), and the handler sets the new
// value or keeps the old one.
#pragma once

#include "support/controls/FieldNotice.h"

#include <QDateTime>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class QToolButton;

namespace helmui {

class DateTimeFieldRules {
public:
    enum class Kind {
        Date,       // a day (time of day 00:00)
        TimeOfDay,  // a time of day (the day is of no meaning)
        DateAndTime
    };

    explicit DateTimeFieldRules(Kind kind = Kind::Date, const QString& pattern = QString());

    Kind kind() const { return kind_; }
    // The pattern as given ("Short Date" or the like kept by name).
    const QString& pattern() const { return pattern_; }
    void setPattern(const QString& pattern);

    // Calendar names, numbered as the program numbers them: months 1..12, days 1 (Sunday)..7.
    QString longMonthName(int month) const;
    void setLongMonthName(int month, const QString& name);
    QString shortDayName(int day) const;
    void setShortDayName(int day, const QString& name);
    QString longDayName(int day) const;
    void setLongDayName(int day, const QString& name);

    // The text that shows `value` in the pattern with the field's names.
    QString format(const QDateTime& value) const;
    // Reads a finished text; no value when it is refused. The time of day of a date field is
    // 00:00, the day of a time field is the given `day`.
    std::optional<QDateTime> read(const QString& text, QDate day = QDate(1899, 12, 30)) const;

    // The pattern behind a named format ("Short Date" gives "dd.mm.yyyy"); other patterns as they
    // stand.
    static QString expandPattern(const QString& pattern);
    // Formats with the German names; the same as a Date field's format with that pattern.
    static QString formatGerman(const QDateTime& value, const QString& pattern);
    // The day step of a spin direction: 1 gives -1, 2 gives +1, anything else 0.
    static int stepOf(int direction);

private:
    Kind kind_;
    QString pattern_;
    QString expanded_;
    QStringList longMonths_;
    QStringList shortDays_;
    QStringList longDays_;
};

class DateTimeField : public QWidget {
    Q_OBJECT
public:
    explicit DateTimeField(const DateTimeFieldRules& rules = DateTimeFieldRules(),
                           QWidget* parent = nullptr);

    DateTimeFieldRules& rules() { return rules_; }
    const DateTimeFieldRules& rules() const { return rules_; }
    // Sets a new pattern and shows the value in it.
    void setPattern(const QString& pattern);

    // The shown text (after the typed text has been taken in).
    QString text();
    // Sets the value from a text in any of the field's readings; a refused text keeps the value.
    // Returns whether it was taken.
    bool setText(const QString& text);

    QDateTime dateTime();
    QDate date();
    QTime time();
    int hour();
    void setDateTime(const QDateTime& value);
    void setDate(QDate day);
    void setTime(QTime t);

    // Shows the value only: no typing, no step buttons, the look of a field that cannot be
    // changed.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const;

    // Takes in the typed text; a refused text is replaced by the value held before.
    bool takeText();
    // Why `typed` is refused, in German, with the value that stands (call it before the refused
    // text is replaced).
    QString refusalReason(const QString& typed) const;
    // The notice shown since the field was left with a text it could not take (empty when none).
    QString noticeText() const { return notice_.text(); }

    QLineEdit* edit() const { return edit_; }
    QToolButton* downButton() const { return down_; }
    QToolButton* upButton() const { return up_; }

signals:
    // The value changed, through typing or from code (also when set to the same value from
    // code, as a handler that binds the field expects).
    void changed();
    // A step button or the Up/Down key: 1 down, 2 up.
    void spin(int direction);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void show(const QDateTime& value);
    bool takeAndSay();

    DateTimeFieldRules rules_;
    QDateTime value_;
    QLineEdit* edit_;
    QToolButton* down_;
    QToolButton* up_;
    FieldNotice notice_;
};

}  // namespace helmui
