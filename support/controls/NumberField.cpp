#include "support/controls/NumberField.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QValidator>

#include <cmath>

namespace helmui {

namespace {

// Splits a trimmed text into sign, whole part and decimals; false when it is no plain number.
bool splitNumber(const QString& text, bool& negative, QString& whole, QString& fraction,
                 bool& hasSeparator)
{
    negative = false;
    hasSeparator = false;
    whole.clear();
    fraction.clear();
    int i = 0;
    if (i < text.size() && text[i] == QLatin1Char('-')) {
        negative = true;
        ++i;
    }
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
            if (hasSeparator)
                return false;
            hasSeparator = true;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            (hasSeparator ? fraction : whole).append(c);
        } else {
            return false;
        }
    }
    return true;
}

class NumberValidator : public QValidator {
public:
    NumberValidator(const NumberFieldRules* rules, QObject* parent)
        : QValidator(parent), rules_(rules)
    {
    }
    State validate(QString& input, int&) const override
    {
        return rules_->mayBeTyped(input) ? Intermediate : Invalid;
    }

private:
    const NumberFieldRules* rules_;
};

}  // namespace

NumberFieldRules::NumberFieldRules(double minimum, double maximum, int decimals,
                                   bool mayBeEmpty, QLocale locale)
    : min_(minimum),
      max_(maximum),
      decimals_(decimals < 0 ? 0 : decimals),
      mayBeEmpty_(mayBeEmpty),
      locale_(std::move(locale))
{
    locale_.setNumberOptions(QLocale::OmitGroupSeparator);
}

NumberFieldRules::Reading NumberFieldRules::read(const QString& text) const
{
    Reading r;
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        r.accepted = mayBeEmpty_;
        r.empty = mayBeEmpty_;
        return r;
    }
    bool negative = false;
    bool hasSeparator = false;
    QString whole;
    QString fraction;
    if (!splitNumber(t, negative, whole, fraction, hasSeparator))
        return r;
    if (whole.isEmpty() && fraction.isEmpty())
        return r;
    // A whole-number field rounds a typed decimal figure (half away from zero), so that the
    // number keeps its size; a field with decimals refuses more of them than it has.
    if (fraction.size() > decimals_ && decimals_ > 0)
        return r;
    // Built with "." so the C locale reads it the same under any user settings.
    const QString plain = (negative ? QStringLiteral("-") : QString())
        + (whole.isEmpty() ? QStringLiteral("0") : whole)
        + (fraction.isEmpty() ? QString() : QLatin1Char('.') + fraction);
    bool ok = false;
    double v = QLocale::c().toDouble(plain, &ok);
    if (decimals_ == 0)
        v = std::round(v);
    if (!ok || !std::isfinite(v) || v < min_ || v > max_)
        return r;
    r.accepted = true;
    r.value = v == 0.0 ? 0.0 : v;  // no "-0"
    r.rounded = decimals_ == 0 && hasSeparator;
    return r;
}

bool NumberFieldRules::mayBeTyped(const QString& text) const
{
    const QString t = text.trimmed();
    bool negative = false;
    bool hasSeparator = false;
    QString whole;
    QString fraction;
    if (!splitNumber(t, negative, whole, fraction, hasSeparator))
        return false;
    if (negative && min_ >= 0.0)
        return false;
    // A whole-number field takes a decimal mark too (it is rounded when the text is taken in):
    // refused at the key, the digits after it would join the whole part ("18,5" becoming 185).
    return decimals_ == 0 || fraction.size() <= decimals_;
}

QString NumberFieldRules::format(double value) const
{
    return locale_.toString(value, 'f', decimals_);
}

NumberField::NumberField(const NumberFieldRules& rules, QWidget* parent)
    : QLineEdit(parent), rules_(rules)
{
    setValidator(new NumberValidator(&rules_, this));
    connect(this, &QLineEdit::textEdited, this, [this] { refused_.clear(); });
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setContextMenuPolicy(Qt::NoContextMenu);
    const double start = rules_.minimum() > 0.0 ? rules_.minimum()
        : (rules_.maximum() < 0.0 ? rules_.maximum() : 0.0);
    setValue(start);
}

double NumberField::value()
{
    takeText();
    return empty_ ? 0.0 : value_;
}

bool NumberField::isEmpty()
{
    takeText();
    return empty_;
}

void NumberField::setValue(double value)
{
    // Held as shown: rounded to the field's decimals, inside the limits.
    const double scale = std::pow(10.0, rules_.decimals());
    double v = std::isfinite(value) ? std::round(value * scale) / scale : 0.0;
    v = std::fmin(std::fmax(v, rules_.minimum()), rules_.maximum());
    if (v == 0.0)
        v = 0.0;
    const bool changed = empty_ || v != value_;
    value_ = v;
    empty_ = false;
    refused_.clear();
    setText(rules_.format(v));
    if (changed)
        emit valueChanged(value_);
}

void NumberField::setEmpty()
{
    if (!rules_.mayBeEmpty())
        return;
    empty_ = true;
    value_ = 0.0;
    refused_.clear();
    clear();
}

bool NumberField::takeText()
{
    const NumberFieldRules::Reading r = rules_.read(text());
    if (!r.accepted) {
        refused_ = text();
        if (empty_)
            clear();
        else
            setText(rules_.format(value_));
        return false;
    }
    // Taking in again what a refusal gave back keeps the refused text.
    if (r.empty) {
        empty_ = true;
        value_ = 0.0;
        clear();
        return true;
    }
    const bool changed = empty_ || r.value != value_;
    value_ = r.value;
    empty_ = false;
    if (r.rounded)
        setText(rules_.format(value_));  // the field shows the whole number it holds
    if (changed)
        emit valueChanged(value_);
    return true;
}

void NumberField::focusOutEvent(QFocusEvent* event)
{
    takeText();
    QLineEdit::focusOutEvent(event);
}

void NumberField::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        takeText();
    QLineEdit::keyPressEvent(event);
}

}  // namespace helmui
