/*
 * Turns typed text into a number within limits and shows it again in the field's form. readGerman
 * splits the text into sign, whole digits and fraction, and NumberFieldRules::read makes a double
 * or a reason for refusal of them. The validator, the field and the refusal messages all go
 * through read, so they agree on what is accepted. NumberField keeps value_ and empty_ apart from
 * the shown text: take brings them into line when the value is asked for, on Enter and when the
 * focus leaves. A refused text leaves both as they were.
 */
#include "support/controls/NumberField.h"

#include "support/Database.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QValidator>

#include <cmath>
#include <optional>

namespace helmui {

namespace {

// True for an empty text as well, which lets "12," through with an empty fraction.
bool allDigits(QStringView s)
{
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Whether `s` is a whole number with its thousands grouped by ".": a first group of one to
// three digits that does not start with 0, then groups of exactly three.
bool groupedThousands(QStringView s)
{
    // "12.345" splits into 12 and 345 and passes. "1234.567" fails on its four-digit first group,
    // so readGerman takes its dot as the decimal mark.
    const QList<QStringView> groups = s.split(QLatin1Char('.'));
    if (groups.size() < 2)
        return false;
    const QStringView first = groups.front();
    if (first.isEmpty() || first.size() > 3 || first.front() == QLatin1Char('0') || !allDigits(first))
        return false;
    for (qsizetype i = 1; i < groups.size(); ++i)
        if (groups[i].size() != 3 || !allDigits(groups[i]))
            return false;
    return true;
}

QString withoutDots(QStringView s)
{
    QString out = s.toString();
    out.remove(QLatin1Char('.'));
    return out;
}

// Either part may be empty, but readGerman never returns both empty.
struct Written {
    bool negative = false;
    QString whole;     // digits before the decimal mark
    QString fraction;  // digits after it
};

// A trimmed text in German writing: a leading "-", digits with "." grouping thousands and ","
// as the decimal mark; a "." that groups nothing is the decimal mark.
std::optional<Written> readGerman(const QString& text)
{
    Written w;
    QStringView rest(text);
    if (rest.startsWith(QLatin1Char('-'))) {
        w.negative = true;
        rest = rest.mid(1);
    }
    if (rest.isEmpty())
        return std::nullopt;
    for (const QChar c : rest)
        if (!c.isDigit() && c != QLatin1Char(',') && c != QLatin1Char('.'))
            return std::nullopt;
    // A comma settles which mark is the decimal one, so dots before it can only group: "1.234,5"
    // gives 1234 and 5, while "12.34,5" is refused.
    const qsizetype comma = rest.indexOf(QLatin1Char(','));
    if (comma >= 0) {
        const QStringView whole = rest.left(comma);
        const QStringView fraction = rest.mid(comma + 1);
        if (!allDigits(fraction))
            return std::nullopt;  // a second "," or a "." after the decimal mark
        if (whole.contains(QLatin1Char('.')) && !groupedThousands(whole))
            return std::nullopt;
        w.whole = withoutDots(whole);
        w.fraction = fraction.toString();
    } else if (!rest.contains(QLatin1Char('.'))) {
        w.whole = rest.toString();
    } else if (groupedThousands(rest)) {
        w.whole = withoutDots(rest);
    } else if (rest.count(QLatin1Char('.')) == 1) {
        // A single dot that cannot group, as in "0.123" or ".5". Two or more such dots, as in
        // "1.2.3", are refused below.
        const qsizetype dot = rest.indexOf(QLatin1Char('.'));
        w.whole = rest.left(dot).toString();
        w.fraction = rest.mid(dot + 1).toString();
    } else {
        return std::nullopt;
    }
    // Refuses a mark without digits, such as "," or "-."; "5," and ",5" pass.
    if (w.whole.isEmpty() && w.fraction.isEmpty())
        return std::nullopt;
    return w;
}

// Does not own the rules it points to; they must stay in place as long as it validates.
class NumberValidator : public QValidator {
public:
    NumberValidator(const NumberFieldRules* rules, QObject* parent)
        : QValidator(parent), rules_(rules)
    {
    }
    State validate(QString& input, int&) const override
    {
        if (!rules_->mayBeTyped(input))
            return Invalid;
        // Intermediate lets the text stand, but QLineEdit then holds back returnPressed.
        return rules_->read(input).accepted ? Acceptable : Intermediate;
    }

private:
    const NumberFieldRules* rules_;
};

}  // namespace

// A negative count of decimals becomes 0. The minimum must not lie above the maximum, or read
// refuses every number; the default limits accept 0 alone.
NumberFieldRules::NumberFieldRules(double minimum, double maximum, int decimals,
                                   bool mayBeEmpty, QLocale locale)
    : min_(minimum),
      max_(maximum),
      decimals_(decimals < 0 ? 0 : decimals),
      mayBeEmpty_(mayBeEmpty),
      locale_(std::move(locale))
{
    // Grouping would mislead read: an English locale would show 1013 as "1,013", which reads back
    // as 1 with three decimals.
    locale_.setNumberOptions(QLocale::OmitGroupSeparator);
}

NumberFieldRules::Reading NumberFieldRules::read(const QString& text) const
{
    Reading r;
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        r.accepted = mayBeEmpty_;
        r.empty = mayBeEmpty_;
        r.refusal = mayBeEmpty_ ? Refusal::None : Refusal::Empty;
        return r;
    }
    const std::optional<Written> w = readGerman(t);
    if (!w) {
        r.refusal = Refusal::NoNumber;
        return r;
    }
    // Decimals beyond the field's count are taken while they are zeros: the number stays the same.
    QString fraction = w->fraction;
    if (fraction.size() > decimals_) {
        for (qsizetype i = decimals_; i < fraction.size(); ++i)
            if (fraction[i] != QLatin1Char('0')) {
                r.refusal = Refusal::TooManyDecimals;
                return r;
            }
        // What is cut here is zeros only. With one decimal "2,50" goes on as 2.5, while "2,55" was
        // refused above and not rounded.
        fraction.truncate(decimals_);
    }
    // Built with "." so the C locale reads it the same under any user settings.
    const QString plain = (w->negative ? QStringLiteral("-") : QString())
        + (w->whole.isEmpty() ? QStringLiteral("0") : w->whole)
        + (fraction.isEmpty() ? QString() : QLatin1Char('.') + fraction);
    bool ok = false;
    const double v = QLocale::c().toDouble(plain, &ok);
    // A number too large for a double, say 1 with 400 zeros, has no value to compare, so its sign
    // tells which limit it breaks.
    if (!ok || !std::isfinite(v)) {
        r.refusal = w->negative ? Refusal::BelowMinimum : Refusal::AboveMaximum;
        return r;
    }
    // Both limits themselves are accepted.
    if (v < min_) {
        r.refusal = Refusal::BelowMinimum;
        return r;
    }
    if (v > max_) {
        r.refusal = Refusal::AboveMaximum;
        return r;
    }
    r.accepted = true;
    r.value = v == 0.0 ? 0.0 : v;  // no "-0"
    return r;
}

bool NumberFieldRules::mayBeTyped(const QString& text) const
{
    // Set by a minus, digit or mark but not by a blank, so " -5" may be typed and "5-" may not.
    // Blanks pass anywhere here, though read takes them only at the ends and refuses "1 000".
    bool seenOther = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('-')) {
            if (seenOther)
                return false;  // a minus only in front, once
            seenOther = true;
        } else if (c.isDigit() || c == QLatin1Char(',') || c == QLatin1Char('.')) {
            seenOther = true;
        } else if (c != QLatin1Char(' ')) {
            return false;
        }
    }
    return true;
}

QString NumberFieldRules::format(double value) const
{
    return locale_.toString(value, 'f', decimals_);
}

QString NumberFieldRules::refusalReason(const QString& text) const
{
    const Reading r = read(text);
    const QString typed = text.trimmed();
    switch (r.refusal) {
    case Refusal::None:
        return QString();
    case Refusal::NoNumber:
        return modHVX::ProgrammText(1723, "„%1“ ist keine Zahl. Zahlen werden mit Komma geschrieben, "
                                          "Tausender dürfen mit Punkt getrennt werden (1.013 oder 18,5).")
            .arg(typed);
    case Refusal::Empty:
        return modHVX::ProgrammText(1724, "Bitte geben Sie eine Zahl ein.");
    case Refusal::TooManyDecimals:
        // A field for whole numbers gets its own wording instead of "at most 0 decimals".
        if (decimals_ == 0)
            return modHVX::ProgrammText(1726, "„%1“ ist keine ganze Zahl. Hier ist nur eine ganze Zahl möglich.")
                .arg(typed);
        return modHVX::ProgrammText(1725, "„%1“ hat zu viele Nachkommastellen (höchstens %2).")
            .arg(typed)
            .arg(decimals_);
    case Refusal::BelowMinimum:
        return modHVX::ProgrammText(1727, "„%1“ ist zu klein. Der kleinste mögliche Wert ist %2.")
            .arg(typed, format(min_));
    case Refusal::AboveMaximum:
        return modHVX::ProgrammText(1728, "„%1“ ist zu groß. Der größte mögliche Wert ist %2.")
            .arg(typed, format(max_));
    }
    return QString();
}

NumberField::NumberField(const NumberFieldRules& rules, QWidget* parent)
    : QLineEdit(parent), rules_(rules)
{
    // Points at the field's own copy of the rules, not at the caller's object.
    setValidator(new NumberValidator(&rules_, this));
    // textEdited comes from the user's edits only, not from setText, so the notice goes as soon as
    // the text is being corrected.
    connect(this, &QLineEdit::textEdited, this, [this] { notice_.hide(); });
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setContextMenuPolicy(Qt::NoContextMenu);
    // Starts with the allowed number nearest to 0: limits 5 to 10 give 5, -10 to -5 give -5, and
    // -3 to 3 give 0.
    const double start = rules_.minimum() > 0.0 ? rules_.minimum()
        : (rules_.maximum() < 0.0 ? rules_.maximum() : 0.0);
    setValue(start);
}

double NumberField::value()
{
    // Asking for the value takes in the typed text and may emit valueChanged, but it does not
    // rewrite the text while the user is typing.
    take(false);
    return empty_ ? 0.0 : value_;
}

bool NumberField::isEmpty()
{
    take(false);
    return empty_;
}

QString NumberField::refusedText() const
{
    return rules_.read(text()).accepted ? QString() : text();
}

void NumberField::setValue(double value)
{
    // Held as shown: rounded to the field's decimals, inside the limits.
    const double scale = std::pow(10.0, rules_.decimals());
    // With two decimals 2.346 becomes 234.6, then 235, then 2.35. NaN and infinity become 0, which
    // the limits below may still move.
    double v = std::isfinite(value) ? std::round(value * scale) / scale : 0.0;
    v = std::fmin(std::fmax(v, rules_.minimum()), rules_.maximum());
    // Clears the sign of a negative zero: -0.2 without decimals rounds to -0.0, which would be
    // shown as "-0".
    if (v == 0.0)
        v = 0.0;
    // Compared before value_ is overwritten. Going from empty to 0 counts as a change although
    // value_ was 0 already.
    const bool changed = empty_ || v != value_;
    value_ = v;
    empty_ = false;
    notice_.hide();
    setText(rules_.format(v));
    if (changed)
        emit valueChanged(value_);
}

void NumberField::setEmpty()
{
    if (!rules_.mayBeEmpty())
        return;
    // No valueChanged is emitted when the field becomes empty, neither here nor in take.
    empty_ = true;
    value_ = 0.0;
    notice_.hide();
    clear();
}

bool NumberField::takeText() { return take(true); }

bool NumberField::take(bool showTaken)
{
    // With showTaken false only the held state is updated; with true the text is also put into the
    // field's own form.
    const NumberFieldRules::Reading r = rules_.read(text());
    if (!r.accepted)
        return false;  // shown as typed; the value held before stays
    notice_.hide();
    if (r.empty) {
        empty_ = true;
        value_ = 0.0;
        // A text of blanks alone reads as empty and is removed.
        if (showTaken && !text().isEmpty())
            clear();
        return true;
    }
    const bool changed = empty_ || r.value != value_;
    value_ = r.value;
    empty_ = false;
    // Set only when it differs, because setText moves the cursor and drops the undo history.
    if (showTaken && text() != rules_.format(value_))
        setText(rules_.format(value_));  // "1.013" is shown as the field holds it: "1013"
    // Emitted last, so a slot that calls value() finds the new number held and sets off no second
    // signal.
    if (changed)
        emit valueChanged(value_);
    return true;
}

void NumberField::focusOutEvent(QFocusEvent* event)
{
    // Taken before the base class runs, so slots on its editingFinished find the new value. A
    // refused text does not keep the focus here.
    if (!take(true))
        notice_.show(this, refusalReason());
    QLineEdit::focusOutEvent(event);
}

void NumberField::keyPressEvent(QKeyEvent* event)
{
    // Enter takes the text before the base class can emit returnPressed. Other keys skip take, and
    // a refused text still passes the key on.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !take(true))
        notice_.show(this, refusalReason());
    QLineEdit::keyPressEvent(event);
}

}  // namespace helmui
