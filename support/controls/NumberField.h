// The number field of the dialogs: a line edit for a floating-point or whole number with a lower
// and an upper limit, a fixed count of decimals and an optional empty state.
//
// The rules live in NumberFieldRules, a plain class the tests drive: the text is read by the
// user's locale, and both "," and "." are taken as the decimal separator, so "123,5" and "123.5"
// both give 123.5 whatever the settings. A whole-number field (no decimals) takes a decimal
// figure too and rounds it half away from zero ("18,5" gives 19, "-3,5" gives -4), so a typed
// number never becomes one of another size. A text outside the limits, with more decimals than
// a field with decimals has, or empty where the field may not be empty is refused; the field
// then keeps the value it held before.
#pragma once

#include <QLineEdit>
#include <QLocale>
#include <QString>

namespace helmui {

class NumberFieldRules {
public:
    struct Reading {
        bool accepted = false;  // false: the text is refused, the old value stays
        bool empty = false;     // true: the field is empty (only where it may be)
        double value = 0.0;     // the value read (0 when empty or refused)
        bool rounded = false;   // true: a whole-number field rounded a decimal figure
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
    // Whether `text` may stand in the field while the user is still typing: digits, one decimal
    // separator, a leading minus where the lower limit is negative, no more decimals than a
    // field with decimals has (any in a whole-number field, which rounds them).
    bool mayBeTyped(const QString& text) const;
    // The text that shows `value` in the user's locale with the field's decimals, no grouping.
    QString format(double value) const;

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

    // The value after the text typed so far has been taken in (0 when empty).
    double value();
    // True when the field holds no number (only where it may be empty).
    bool isEmpty();
    // Sets a value rounded to the decimals and held inside the limits.
    void setValue(double value);
    // Empties the field; ignored where it may not be empty.
    void setEmpty();
    // Takes in the typed text. A refused text is replaced by the value held before; returns
    // whether the text was accepted.
    bool takeText();
    // The text refused when it was last taken in (empty once the field is typed in again or holds
    // a new value), for a window that says what it could not take.
    const QString& refusedText() const { return refused_; }

signals:
    // The held value changed through typing or setValue.
    void valueChanged(double value);

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    NumberFieldRules rules_;
    double value_ = 0.0;
    bool empty_ = false;
    QString refused_;
};

}  // namespace helmui
