/*
 * Formats and reads German date and time texts by a pattern, and builds an input field on top of
 * that. The pattern is split into tokens, and the same tokens drive both writing and reading. In
 * the field value_ is what counts and the line edit only shows it: typed text is read when editing
 * ends, on Enter, before a step or when a getter is called, and replaced by the standing value if
 * it cannot be read. The field does not step the value itself; arrow keys and buttons only emit
 * spin().
 */
#include "support/controls/DateTimeField.h"

#include <QEvent>
#include <QKeyEvent>
#include <QToolButton>
#include <QValidator>

#include "support/Database.h"

#include <vector>

namespace helmui {

namespace {

const QStringList kLongMonths = {
    QStringLiteral("Januar"),  QStringLiteral("Februar"),  QStringLiteral("März"),
    QStringLiteral("April"),   QStringLiteral("Mai"),      QStringLiteral("Juni"),
    QStringLiteral("Juli"),    QStringLiteral("August"),   QStringLiteral("September"),
    QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("Dezember")};
const QStringList kShortDays = {QStringLiteral("So"), QStringLiteral("Mo"), QStringLiteral("Di"),
                                QStringLiteral("Mi"), QStringLiteral("Do"), QStringLiteral("Fr"),
                                QStringLiteral("Sa")};
const QStringList kLongDays = {
    QStringLiteral("Sonntag"),  QStringLiteral("Montag"),  QStringLiteral("Dienstag"),
    QStringLiteral("Mittwoch"), QStringLiteral("Donnerstag"), QStringLiteral("Freitag"),
    QStringLiteral("Samstag")};

enum class Field { Literal, LongDay, ShortDay, Day, LongMonth, ShortMonth, Month, Year, Hour,
                   Minute, Second };

struct Token {
    Field field = Field::Literal;
    int width = 0;     // digits shown (1 or 2, 4 for a long year)
    QString literal;   // the text of a literal
};

// Splits a pattern into fields and literal characters.
std::vector<Token> tokenize(const QString& pattern)
{
    // Letters count without regard to case, and a run of the same letter forms one token. There is
    // no quoting: d, m, y, h, n and s stand for fields wherever they occur.
    std::vector<Token> out;
    // Decides whether m means month or minute. In "dd.mm.yyyy hh:mm" the first mm follows a day
    // and is the month, the second follows an hour and is the minute.
    bool afterHour = false;
    int i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern[i].toLower();
        int run = 1;
        while (i + run < pattern.size() && pattern[i + run].toLower() == c)
            ++run;
        Token t;
        if (c == QLatin1Char('d')) {
            t.field = run >= 4 ? Field::LongDay : run == 3 ? Field::ShortDay : Field::Day;
            t.width = run >= 2 ? 2 : 1;
        } else if (c == QLatin1Char('m')) {
            if (afterHour && run <= 2)
                t.field = Field::Minute;
            else
                t.field = run >= 4 ? Field::LongMonth : run == 3 ? Field::ShortMonth : Field::Month;
            t.width = run >= 2 ? 2 : 1;
        } else if (c == QLatin1Char('y')) {
            t.field = Field::Year;
            // "y" and "yy" show two digits, three or more show four.
            t.width = run >= 3 ? 4 : 2;
        } else if (c == QLatin1Char('h')) {
            t.field = Field::Hour;
            t.width = run >= 2 ? 2 : 1;
        } else if (c == QLatin1Char('n')) {
            t.field = Field::Minute;
            t.width = run >= 2 ? 2 : 1;
        } else if (c == QLatin1Char('s')) {
            t.field = Field::Second;
            t.width = run >= 2 ? 2 : 1;
        } else {
            t.literal = pattern.mid(i, run);
        }
        // Literals leave the flag alone, so the colon in "hh:mm" does not break the link to the
        // hour; any other field ends it.
        if (t.field != Field::Literal)
            afterHour = t.field == Field::Hour;
        out.push_back(t);
        i += run;
    }
    return out;
}

QString number(int value, int width)
{
    // Pads but never cuts: 5 with width 2 gives "05", 12 with width 1 stays "12".
    return QString::number(value).rightJustified(width, QLatin1Char('0'));
}

// The pieces of a typed text: runs of digits and runs of letters, in order.
struct Piece {
    bool digits = false;
    QString text;
};

// "3.Mai2024" becomes 3, Mai and 2024: a change between digits and letters starts a new piece just
// as a separator does.
std::vector<Piece> pieces(const QString& text)
{
    std::vector<Piece> out;
    for (const QChar c : text) {
        const bool digit = c.isDigit();
        const bool letter = c.isLetter();
        if (!digit && !letter) {
            // Without this empty piece "1.2" would run together to "12". The empty ones are
            // dropped at the end.
            out.push_back(Piece{});  // a separator ends the running piece
            continue;
        }
        if (out.empty() || out.back().text.isEmpty() || out.back().digits != digit)
            out.push_back(Piece{digit, QString()});
        out.back().text.append(c);
    }
    std::vector<Piece> kept;
    for (Piece& p : out)
        if (!p.text.isEmpty())
            kept.push_back(std::move(p));
    return kept;
}

// Refuses at the key only what no date or time text is made of.
class DateTimeCharacters : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        for (const QChar c : input)
            if (!c.isDigit() && !c.isLetter() && !QStringLiteral(" .:,/-").contains(c))
                return Invalid;
        // Half-typed and even empty text counts as acceptable, because QLineEdit holds back
        // editingFinished for text its validator does not accept. Whether it is a real date is
        // decided later by read().
        return Acceptable;
    }
};

}  // namespace

// The name lists are copied into the object, so renaming a month or day affects these rules only.
DateTimeFieldRules::DateTimeFieldRules(Kind kind, const QString& pattern)
    : kind_(kind), longMonths_(kLongMonths), shortDays_(kShortDays), longDays_(kLongDays)
{
    if (pattern.isEmpty()) {
        setPattern(kind == Kind::Date        ? QStringLiteral("Short Date")
                   : kind == Kind::TimeOfDay ? QStringLiteral("Long Time")
                                             : QStringLiteral("dd.mm.yyyy hh:nn:ss"));
    } else {
        setPattern(pattern);
    }
}

void DateTimeFieldRules::setPattern(const QString& pattern)
{
    // pattern_ keeps the text as given, such as "Short Date"; formatting and reading use
    // expanded_.
    pattern_ = pattern;
    expanded_ = expandPattern(pattern);
}

QString DateTimeFieldRules::expandPattern(const QString& pattern)
{
    const QString p = pattern.trimmed();
    if (p.compare(QLatin1String("Short Date"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("dd.mm.yyyy");
    if (p.compare(QLatin1String("Long Date"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("dddd, d. mmmm yyyy");
    if (p.compare(QLatin1String("Short Time"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("hh:nn");
    if (p.compare(QLatin1String("Long Time"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("hh:nn:ss");
    return pattern;
}

QString DateTimeFieldRules::longMonthName(int month) const
{
    return month >= 1 && month <= 12 ? longMonths_[month - 1] : QString();
}

void DateTimeFieldRules::setLongMonthName(int month, const QString& name)
{
    if (month >= 1 && month <= 12)
        longMonths_[month - 1] = name;
}

QString DateTimeFieldRules::shortDayName(int day) const
{
    return day >= 1 && day <= 7 ? shortDays_[day - 1] : QString();
}

void DateTimeFieldRules::setShortDayName(int day, const QString& name)
{
    if (day >= 1 && day <= 7)
        shortDays_[day - 1] = name;
}

QString DateTimeFieldRules::longDayName(int day) const
{
    return day >= 1 && day <= 7 ? longDays_[day - 1] : QString();
}

void DateTimeFieldRules::setLongDayName(int day, const QString& name)
{
    if (day >= 1 && day <= 7)
        longDays_[day - 1] = name;
}

// An invalid value gives an empty text. The kind plays no part here; only the pattern decides what
// is shown.
QString DateTimeFieldRules::format(const QDateTime& value) const
{
    if (!value.isValid())
        return QString();
    const QDate d = value.date();
    const QTime t = value.time();
    // Qt counts Monday 1 .. Sunday 7; the names are numbered from Sunday.
    const int weekday = d.dayOfWeek() % 7 + 1;
    QString out;
    for (const Token& tok : tokenize(expanded_)) {
        switch (tok.field) {
        case Field::Literal: out += tok.literal; break;
        case Field::LongDay: out += longDayName(weekday); break;
        case Field::ShortDay: out += shortDayName(weekday); break;
        case Field::Day: out += number(d.day(), tok.width); break;
        case Field::LongMonth: out += longMonthName(d.month()); break;
        // Cut from the long name, so a changed month name changes the short form too: März gives
        // Mär.
        case Field::ShortMonth: out += longMonthName(d.month()).left(3); break;
        case Field::Month: out += number(d.month(), tok.width); break;
        case Field::Year:
            out += tok.width == 4 ? number(d.year(), 4) : number(d.year() % 100, 2);
            break;
        case Field::Hour: out += number(t.hour(), tok.width); break;
        case Field::Minute: out += number(t.minute(), tok.width); break;
        case Field::Second: out += number(t.second(), tok.width); break;
        }
    }
    return out;
}

// Assigns the numbers of the text to the fields in the pattern's order; the separators typed do
// not matter. Parts not found stay at -1. The day passed in becomes the date of the result when
// the kind is a time of day.
std::optional<QDateTime> DateTimeFieldRules::read(const QString& text, QDate day) const
{
    const std::vector<Piece> parts = pieces(text);
    int day_ = -1, month = -1, year = -1, hour = -1, minute = -1, second = -1;
    size_t next = 0;
    // The next run of digits, skipping words such as day names.
    auto nextNumber = [&](int& into) {
        while (next < parts.size() && !parts[next].digits)
            ++next;
        if (next >= parts.size())
            return;
        into = parts[next].text.toInt();
        // Goes by the digits typed: "24" becomes 2024 and "30" becomes 1930, while "2024" is taken
        // as it is. The address comparison limits this to the year.
        if (parts[next].text.size() <= 2 && &into == &year)
            into += into < 30 ? 2000 : 1900;  // two-digit years: 1930 .. 2029
        ++next;
    };
    for (const Token& tok : tokenize(expanded_)) {
        switch (tok.field) {
        case Field::Day: nextNumber(day_); break;
        case Field::Month: nextNumber(month); break;
        case Field::Year: nextNumber(year); break;
        case Field::Hour: nextNumber(hour); break;
        case Field::Minute: nextNumber(minute); break;
        case Field::Second: nextNumber(second); break;
        case Field::LongMonth:
        case Field::ShortMonth:
            // A named month, or its number.
            while (next < parts.size()) {
                const Piece& p = parts[next++];
                if (p.digits) {
                    month = p.text.toInt();
                    break;
                }
                // At least three letters are needed, as "Ma" would fit both März and Mai. Words
                // that are no month, such as a day name, are passed over.
                for (int m = 1; m <= 12 && month < 0; ++m)
                    if (p.text.size() >= 3
                        && longMonthName(m).startsWith(p.text, Qt::CaseInsensitive))
                        month = m;
                if (month > 0)
                    break;
            }
            break;
        default: break;
        }
    }
    // Words left over do no harm, so "14:30 Uhr" is read; a further number makes the whole text
    // invalid.
    if (next < parts.size()) {
        // Numbers beyond the pattern's: the text does not fit.
        for (size_t i = next; i < parts.size(); ++i)
            if (parts[i].digits)
                return std::nullopt;
    }
    const bool wantsDate = kind_ != Kind::TimeOfDay;
    const bool wantsTime = kind_ != Kind::Date;
    QDate d = day;
    if (wantsDate) {
        // A date has to be complete; nothing is filled in from the current value.
        if (day_ < 0 || month < 0 || year < 0)
            return std::nullopt;
        d = QDate(year, month, day_);
        // Also refuses days that do not exist, such as 31.02.
        if (!d.isValid())
            return std::nullopt;
    }
    QTime t(0, 0);
    if (wantsTime) {
        if (hour < 0)
            return std::nullopt;
        // Missing minutes and seconds count as zero, so "14" is read as 14:00:00.
        t = QTime(hour, minute < 0 ? 0 : minute, second < 0 ? 0 : second);
        if (!t.isValid())
            return std::nullopt;
    }
    return QDateTime(d, t);
}

QString DateTimeFieldRules::formatGerman(const QDateTime& value, const QString& pattern)
{
    // Uses fresh rules and therefore the built-in German names. The kind matters only for an empty
    // pattern, where it selects the default form.
    return DateTimeFieldRules(Kind::DateAndTime, pattern).format(value);
}

int DateTimeFieldRules::stepOf(int direction)
{
    // Translates the numbers sent with spin(): 1 is down and gives -1, 2 is up and gives 1,
    // anything else gives 0.
    return direction == 1 ? -1 : direction == 2 ? 1 : 0;
}

DateTimeField::DateTimeField(const DateTimeFieldRules& rules, QWidget* parent)
    : QWidget(parent), rules_(rules), edit_(new QLineEdit(this)), down_(new QToolButton(this)),
      up_(new QToolButton(this))
{
    edit_->setContextMenuPolicy(Qt::NoContextMenu);
    edit_->setValidator(new DateTimeCharacters(edit_));
    edit_->installEventFilter(this);
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    // The buttons do not take the focus, so a click does not end editing in the line edit. That is
    // why their handlers take over the typed text themselves.
    up_->setFocusPolicy(Qt::NoFocus);
    down_->setFocusPolicy(Qt::NoFocus);
    connect(down_, &QToolButton::clicked, this, [this] {
        // Comes before the signal so that the receiver steps from what was just typed. After a
        // refused text the step starts from the standing value.
        takeAndSay();
        emit spin(1);
    });
    connect(up_, &QToolButton::clicked, this, [this] {
        takeAndSay();
        emit spin(2);
    });
    connect(edit_, &QLineEdit::editingFinished, this, [this] { takeAndSay(); });
    connect(edit_, &QLineEdit::textEdited, this, [this] { notice_.hide(); });
    const QDate today = QDate::currentDate();
    // A pure time still needs a date to be valid; this one is carried along unchanged when a new
    // time is read.
    value_ = rules_.kind() == DateTimeFieldRules::Kind::TimeOfDay
        ? QDateTime(QDate(1899, 12, 30), QTime(0, 0))
        : QDateTime(today, QTime(0, 0));
    // Set directly instead of through show(), so construction does not emit changed().
    edit_->setText(rules_.format(value_));
    resize(145, 25);
}

void DateTimeField::setPattern(const QString& pattern)
{
    rules_.setPattern(pattern);
    // Shows the same value in the new form. Typed text not yet taken is lost, and changed() is not
    // emitted.
    edit_->setText(rules_.format(value_));
}

QString DateTimeField::text()
{
    // Getters first take over pending input, so reading can itself change the value and emit
    // changed().
    takeText();
    return edit_->text();
}

bool DateTimeField::setText(const QString& text)
{
    // The field's own pattern goes first and decides ambiguous texts: with "mm/dd/yyyy",
    // "03.05.2024" is 5 March.
    const std::optional<QDateTime> v = rules_.read(text, value_.date());
    if (!v) {
        // A text written in the plain German forms is taken whatever the shown pattern.
        const DateTimeFieldRules plain(rules_.kind());
        // With the pattern "yyyy-mm-dd" the text "03.05.2024" fails above, since 2024 would be the
        // day, and is read here as 3 May. If this fails as well, value and shown text stay as they
        // are.
        const std::optional<QDateTime> w = plain.read(text, value_.date());
        if (!w)
            return false;
        show(*w);
        return true;
    }
    show(*v);
    return true;
}

QDateTime DateTimeField::dateTime()
{
    takeText();
    return value_;
}

QDate DateTimeField::date()
{
    return dateTime().date();
}

QTime DateTimeField::time()
{
    return dateTime().time();
}

int DateTimeField::hour()
{
    return time().hour();
}

void DateTimeField::setDateTime(const QDateTime& value)
{
    if (!value.isValid())
        return;
    QDateTime v = value;
    // A pure date always stands at midnight, as it does after reading a typed text.
    if (rules_.kind() == DateTimeFieldRules::Kind::Date)
        v.setTime(QTime(0, 0));
    show(v);
}

void DateTimeField::setDate(QDate day)
{
    if (day.isValid())
        setDateTime(QDateTime(day, value_.time()));
}

void DateTimeField::setTime(QTime t)
{
    if (t.isValid())
        setDateTime(QDateTime(value_.date(), t));
}

bool DateTimeField::takeText()
{
    const QString shown = rules_.format(value_);
    // Unchanged text must not be read again, because the pattern may show less than value_ holds:
    // with "hh:nn" the seconds would be lost, with "yy" 1920 would turn into 2020.
    if (edit_->text() == shown)
        return true;
    const std::optional<QDateTime> v = rules_.read(edit_->text(), value_.date());
    if (!v) {
        edit_->setText(shown);
        return false;
    }
    show(*v);
    return true;
}

void DateTimeField::setReadOnly(bool readOnly)
{
    SetReadOnlyLook(edit_, readOnly);
    up_->setVisible(!readOnly);
    down_->setVisible(!readOnly);
    // The size has not changed, so no resize event would come, yet the edit has to gain or give up
    // the buttons' width. Called last because the layout asks edit_ whether it is read-only.
    resizeEvent(nullptr);
}

bool DateTimeField::isReadOnly() const { return edit_->isReadOnly(); }

bool DateTimeField::takeAndSay()
{
    // Saved beforehand, since takeText() overwrites a refused text with the standing value. A
    // second call for the same input, as after Enter, then finds nothing to read and leaves the
    // notice up.
    const QString typed = edit_->text();
    if (takeText())
        return true;
    notice_.show(this, refusalReason(typed));
    return false;
}

QString DateTimeField::refusalReason(const QString& typed) const
{
    const QString t = typed.trimmed();
    const QString stands = rules_.format(value_);
    switch (rules_.kind()) {
    case DateTimeFieldRules::Kind::Date:
        // The two-argument arg() fills both places in one pass, so a "%2" within the typed text is
        // not replaced in turn.
        return modHVX::ProgrammText(1730, "„%1“ ist kein Datum. Bitte in der Form TT.MM.JJJJ eingeben. "
                                          "Es bleibt bei %2.")
            .arg(t, stands);
    case DateTimeFieldRules::Kind::TimeOfDay:
        return modHVX::ProgrammText(1731, "„%1“ ist keine Uhrzeit. Bitte in der Form hh:mm eingeben. "
                                          "Es bleibt bei %2.")
            .arg(t, stands);
    case DateTimeFieldRules::Kind::DateAndTime:
        break;
    }
    return modHVX::ProgrammText(1729, "„%1“ ist kein Datum mit Uhrzeit. Bitte in der Form "
                                      "TT.MM.JJJJ hh:mm eingeben. Es bleibt bei %2.")
        .arg(t, stands);
}

void DateTimeField::show(const QDateTime& value)
{
    notice_.hide();
    // Value and text are both in place before the signal goes out. A receiver that calls a getter
    // thus finds them in agreement and does not set off another change. The signal also comes when
    // the value is the same as before.
    value_ = value;
    edit_->setText(rules_.format(value_));
    emit changed();
}

bool DateTimeField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Swallowed, so that a read-only field cannot be stepped with the keys either.
        if ((key == Qt::Key_Up || key == Qt::Key_Down) && edit_->isReadOnly())
            return true;
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            takeAndSay();
            emit spin(key == Qt::Key_Up ? 2 : 1);
            return true;
        }
        // Not consumed: the key goes on to the line edit, which then reports the end of editing as
        // usual.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            takeAndSay();
    }
    return QWidget::eventFilter(watched, event);
}

void DateTimeField::resizeEvent(QResizeEvent* event)
{
    // setReadOnly() passes no event, and the base class must not be given a null one.
    if (event)
        QWidget::resizeEvent(event);
    const int h = height();
    // At the initial size of 145 x 25 the buttons are 25 * 3 / 5 = 15 wide and the edit gets 130.
    // The upper button is 12 high; the lower takes the remaining 13, so no row of pixels stays
    // uncovered.
    const int bw = edit_->isReadOnly() ? 0 : qMax(12, h * 3 / 5);
    edit_->setGeometry(0, 0, qMax(0, width() - bw), h);
    up_->setGeometry(width() - bw, 0, bw, h / 2);
    down_->setGeometry(width() - bw, h / 2, bw, h - h / 2);
}

}  // namespace helmui
