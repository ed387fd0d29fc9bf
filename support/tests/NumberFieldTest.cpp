// The number field: texts read the German way ("," decimal mark, "." grouping thousands) under
// any settings, limits, decimals and the empty state; the widget keeps what was typed when it
// cannot take it and says why when it is left; a window's check of its typed fields.
#include "support/controls/NumberField.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

using helmui::NumberField;
using helmui::NumberFieldRules;
using Refusal = helmui::NumberFieldRules::Refusal;

namespace {

// Both locales are spelled out so that the expected texts do not depend on the settings of the
// machine that runs the tests.
const QLocale kGerman(QLocale::German, QLocale::Germany);
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

// One text read under one set of rules. Rows with a refusal expect empty to be false and the value
// to be 0, so a refused text must not hand on a half-read number.
struct ReadCase {
    const char* label;
    double min, max;
    int decimals;
    bool mayBeEmpty;
    const char* text;
    Refusal refusal;  // None: taken
    // True where an empty or blank text is taken. A refused empty text is told by Refusal::Empty
    // and stays false here.
    bool empty;
    double value;
};

// A dot groups when exactly three digits follow it and no lone 0 stands before it: 1.013 is 1013,
// while 123.5, 0.500 and 1.2345 have decimals. Together with a comma a dot can do nothing but
// group, so 12.34,5 and 1,234.5 are no numbers. Zeros beyond the allowed decimals do not count
// against the field: with one decimal 123,50 is taken and 123,45 refused.
const std::vector<ReadCase> kReadCases = {
    {"comma decimal", 0, 360, 1, false, "123,5", Refusal::None, false, 123.5},
    {"dot that groups nothing is a decimal mark", 0, 360, 1, false, "123.5", Refusal::None, false, 123.5},
    {"dot grouping thousands", 0, 9999, 0, false, "1.013", Refusal::None, false, 1013},
    {"dot grouping thousands before comma", 0, 9999, 2, false, "1.234,5", Refusal::None, false, 1234.5},
    {"two groups of thousands", 0, 1e7, 0, false, "1.234.567", Refusal::None, false, 1234567},
    {"grouped negative", -1e6, 0, 0, false, "-12.500", Refusal::None, false, -12500},
    {"dot behind a leading 0 is a decimal mark", 0, 10, 3, false, "0.500", Refusal::None, false, 0.5},
    {"dot before four digits is a decimal mark", 0, 10, 4, false, "1.2345", Refusal::None, false, 1.2345},
    {"dot that groups badly before comma", 0, 9999, 2, false, "12.34,5", Refusal::NoNumber, false, 0},
    {"two dots that group nothing", 0, 9999, 2, false, "1.2.3", Refusal::NoNumber, false, 0},
    {"dot after the comma", 0, 9999, 3, false, "1,234.5", Refusal::NoNumber, false, 0},
    {"two commas", 0, 9999, 2, false, "1,2,5", Refusal::NoNumber, false, 0},
    {"surrounding blanks", 0, 360, 1, false, "  7,5 ", Refusal::None, false, 7.5},
    {"whole number", 0, 360, 0, false, "360", Refusal::None, false, 360},
    {"lower limit", 0.1, 50, 1, false, "0,1", Refusal::None, false, 0.1},
    {"below lower limit", 0.1, 50, 1, false, "0", Refusal::BelowMinimum, false, 0},
    {"above upper limit", 0, 360, 1, false, "360,1", Refusal::AboveMaximum, false, 0},
    {"far above upper limit", 0, 1e6, 0, false, "999999999999", Refusal::AboveMaximum, false, 0},
    {"negative where allowed", -90, 90, 2, false, "-45,25", Refusal::None, false, -45.25},
    {"negative below limit", -90, 90, 2, false, "-90,01", Refusal::BelowMinimum, false, 0},
    {"negative where none is allowed", 0, 360, 1, false, "-5", Refusal::BelowMinimum, false, 0},
    {"too many decimals", 0, 360, 1, false, "123,45", Refusal::TooManyDecimals, false, 0},
    {"zeros beyond the decimals", 0, 360, 1, false, "123,50", Refusal::None, false, 123.5},
    {"zero decimals on whole field", 0, 9999, 0, false, "12,0", Refusal::None, false, 12},
    {"decimal figure on whole field", -99, 99, 0, false, "18,5", Refusal::TooManyDecimals, false, 0},
    {"dot decimal on whole field", -99, 99, 0, false, "18.5", Refusal::TooManyDecimals, false, 0},
    {"empty refused", 0, 360, 1, false, "", Refusal::Empty, false, 0},
    {"empty allowed", 0, 360, 1, true, "", Refusal::None, true, 0},
    {"blanks only allowed", 0, 360, 1, true, "   ", Refusal::None, true, 0},
    {"letters", 0, 360, 1, false, "12a", Refusal::NoNumber, false, 0},
    {"separator alone", 0, 360, 1, false, ",", Refusal::NoNumber, false, 0},
    {"minus alone", -10, 10, 1, false, "-", Refusal::NoNumber, false, 0},
    {"leading separator", 0, 360, 2, false, ",5", Refusal::None, false, 0.5},
    {"trailing separator", 0, 360, 2, false, "5,", Refusal::None, false, 5},
    {"minus zero", -10, 10, 1, false, "-0", Refusal::None, false, 0},
};

TEST(NumberFieldRulesTest, ReadsTypedTextsTheGermanWayUnderGermanAndEnglishSettings)
{
    // Each row must give the same result under both locales: 1.013 is 1013 even where English
    // settings would see a decimal point.
    for (const QLocale& locale : {kGerman, kEnglish}) {
        for (const ReadCase& c : kReadCases) {
            SCOPED_TRACE(std::string(c.label) + " / " + locale.name().toStdString());
            const NumberFieldRules rules(c.min, c.max, c.decimals, c.mayBeEmpty, locale);
            const auto r = rules.read(QString::fromUtf8(c.text));
            EXPECT_EQ(r.accepted, c.refusal == Refusal::None);
            EXPECT_EQ(r.refusal, c.refusal);
            EXPECT_EQ(r.empty, c.empty);
            EXPECT_DOUBLE_EQ(r.value, c.value);
            // A comparison cannot tell -0.0 from 0.0, so the sign bit is looked at by itself. The
            // row "-0" needs this.
            if (c.value == 0.0) {
                EXPECT_FALSE(std::signbit(r.value));  // no "-0"
            }
        }
    }
}

TEST(NumberFieldRulesTest, TypingRefusesOnlyWhatIsNoPartOfANumber)
{
    const NumberFieldRules positive(0, 360, 1, false, kGerman);
    // These rules allow 0 to 360 with one decimal, yet "-1", "999", "12,55" and "1,2," may be
    // typed. Limits, decimals and the number of commas are judged when the text is read, because a
    // text may be wrong halfway and right once it is finished.
    for (const char* text : {"", "12,", "12,55", "1.234,5", "1,2,", "-1", "999", " 5"})
        EXPECT_TRUE(positive.mayBeTyped(QString::fromUtf8(text))) << text;
    // A minus may stand in front and nowhere else, which stops "5-" and "--1". Exponents get no
    // further than their letter.
    for (const char* text : {"1x", "12e3", "5-", "--1", "1;5"})
        EXPECT_FALSE(positive.mayBeTyped(QString::fromUtf8(text))) << text;
}

TEST(NumberFieldRulesTest, FormatsByLocaleWithoutGrouping)
{
    // format() follows the locale of the rules, unlike read(), which gives the same result under
    // both. Missing decimals are filled with zeros, so 1234567.5 ends in 50.
    EXPECT_EQ(NumberFieldRules(0, 1e7, 2, false, kGerman).format(1234567.5),
              QStringLiteral("1234567,50"));
    EXPECT_EQ(NumberFieldRules(0, 1e7, 2, false, kEnglish).format(1234567.5),
              QStringLiteral("1234567.50"));
    EXPECT_EQ(NumberFieldRules(0, 360, 0, false, kGerman).format(0), QStringLiteral("0"));
}

TEST(NumberFieldRulesTest, SaysInGermanWhyATextIsRefused)
{
    const NumberFieldRules speed(0.1, 100, 1, false, kGerman);
    // An empty reason means that the text is taken.
    EXPECT_EQ(speed.refusalReason(QStringLiteral("12,5")), QString());
    // The text is quoted without its surrounding blanks, and the limit is written with the
    // decimals of the field: 100 becomes 100,0.
    EXPECT_EQ(speed.refusalReason(QStringLiteral(" 150 ")),
              QStringLiteral("„150“ ist zu groß. Der größte mögliche Wert ist 100,0."));
    EXPECT_EQ(speed.refusalReason(QStringLiteral("0")),
              QStringLiteral("„0“ ist zu klein. Der kleinste mögliche Wert ist 0,1."));
    EXPECT_EQ(speed.refusalReason(QStringLiteral("12,25")),
              QStringLiteral("„12,25“ hat zu viele Nachkommastellen (höchstens 1)."));
    EXPECT_EQ(speed.refusalReason(QString()), QStringLiteral("Bitte geben Sie eine Zahl ein."));
    EXPECT_TRUE(speed.refusalReason(QStringLiteral("1,2,3")).startsWith(QStringLiteral("„1,2,3“ ist keine Zahl.")));
    // With zero decimals the reason speaks of a whole number instead of giving a highest count of
    // decimals.
    EXPECT_EQ(NumberFieldRules(0, 99, 0, false, kGerman).refusalReason(QStringLiteral("18,5")),
              QStringLiteral("„18,5“ ist keine ganze Zahl. Hier ist nur eine ganze Zahl möglich."));
}

// A field typed into key by key and then left for the next field of its window, as a skipper
// does it.
struct TypedCase {
    // The label also becomes the name of the test, so two labels must still differ once their
    // other characters have turned into underscores.
    const char* label;
    double min, max;
    int decimals;
    bool mayBeEmpty;
    // Sent as single key presses, so a key the field refuses drops out alone and the others stand:
    // "1x2" leaves 12.
    const char* keys;
    double stored;        // the value held after leaving (the old 7 where refused)
    const char* shown;    // the text shown after leaving
    const char* notice;   // the start of the notice shown on leaving; "" for none
};

// Without this, GoogleTest prints the raw bytes of the struct when a case fails.
void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.label; }

// A double holds every 32-bit integer exactly, so these limits suffer no rounding.
constexpr double kInt32Min = std::numeric_limits<qint32>::min();
constexpr double kInt32Max = std::numeric_limits<qint32>::max();

// Where a text is taken, the field shows the value written afresh: "1.013" becomes 1013 and "18.5"
// becomes 18,5. Where it is refused, the typed text stays while the value remains 7. The minus of
// "-5" gets into a field that starts at 0, and it is the limit that refuses it on leaving.
const TypedCase kTypedCases[] = {
    {"air pressure with thousands dot", kInt32Min, kInt32Max, 0, true, "1.013", 1013, "1013", ""},
    {"length with thousands dot and comma", 0.1, 9999, 2, false, "1.234,5", 1234.5, "1234,50", ""},
    {"comma decimal", 0.1, 100, 1, false, "18,5", 18.5, "18,5", ""},
    {"dot decimal", 0.1, 100, 1, false, "18.5", 18.5, "18,5", ""},
    {"negative where allowed", -90, 90, 1, false, "-5", -5, "-5,0", ""},
    {"negative where none is allowed", 0, 360, 1, false, "-5", 7, "-5", "„-5“ ist zu klein."},
    {"letter keys do not stand", 0, 360, 1, false, "1x2", 12, "12,0", ""},
    {"only letters leave an empty field", 0, 360, 1, false, "abc", 7, "", "Bitte geben Sie eine Zahl ein."},
    {"too many decimals", 0, 360, 1, false, "12,345", 7, "12,345", "„12,345“ hat zu viele Nachkommastellen"},
    {"decimal figure in whole-number field", kInt32Min, kInt32Max, 0, true, "18,5", 7, "18,5",
     "„18,5“ ist keine ganze Zahl."},
    {"out of range", 0, 100000, 0, false, "999999999999", 7, "999999999999", "„999999999999“ ist zu groß."},
};

class NumberFieldTyped : public ::testing::TestWithParam<TypedCase> {};

TEST_P(NumberFieldTyped, KeepsWhatWasTypedAndSaysWhatItCannotTake)
{
    const TypedCase& c = GetParam();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // Created without a parent: addWidget() below puts both fields under the window, which then
    // deletes them.
    auto* field = new NumberField(NumberFieldRules(c.min, c.max, c.decimals, c.mayBeEmpty, kGerman));
    auto* next = new QLineEdit;
    layout->addWidget(field);
    layout->addWidget(next);
    window.resize(400, 200);
    window.show();
    window.activateWindow();
    // Keyboard focus needs an active window. Without this wait the focus checks below would hang
    // on the timing of the window system.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // 7 lies inside the limits of every row and is typed by none, so a kept old value can be told
    // from a newly taken one.
    field->setValue(7);
    field->setFocus();
    field->selectAll();
    // With everything selected, one Backspace clears the old text whatever its length.
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, QString::fromUtf8(c.keys));
    QTest::keyClick(field, Qt::Key_Tab);  // leave for the next field
    // Leaving is what makes the field take its text. Had the focus stayed, the checks below would
    // look at a field still being typed into.
    ASSERT_TRUE(next->hasFocus());

    EXPECT_EQ(field->text(), QString::fromUtf8(c.shown));
    EXPECT_DOUBLE_EQ(field->value(), c.stored);
    const QString notice = field->noticeText();
    // Any text starts with "", so startsWith() could not show that there is no notice. This case
    // is therefore checked apart.
    if (*c.notice == '\0') {
        EXPECT_TRUE(notice.isEmpty()) << notice.toStdString();
    } else {
        EXPECT_TRUE(notice.startsWith(QString::fromUtf8(c.notice))) << notice.toStdString();
        auto* label = window.findChild<QLabel*>(QLatin1String(helmui::FieldNotice::objectName()));
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->isVisible());
        // Each position is relative to the widget's parent, so the comparison holds with both
        // lying directly in the window. The top of the label may not be above the lower edge of
        // the field.
        EXPECT_GE(label->y(), field->geometry().bottom());  // beside the field, not over it
        // Typing again takes the notice away.
        field->setFocus();
        // End drops any selection that came with the focus, so the 0 is added to the text and does
        // not replace it.
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClick(field, Qt::Key_0);
        EXPECT_TRUE(field->noticeText().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Typed, NumberFieldTyped, ::testing::ValuesIn(kTypedCases),
                         [](const ::testing::TestParamInfo<TypedCase>& i) {
                             std::string n;
                             // GoogleTest takes letters, digits and underscores in a test name, so
                             // blanks and hyphens are replaced. The cast matters because isalnum()
                             // is undefined for negative char values.
                             for (const char* p = i.param.label; *p; ++p)
                                 n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return n;
                         });

TEST(NumberFieldWidget, ReturnTakesTheTextAndSignalsTheChange)
{
    NumberField field(NumberFieldRules(0, 360, 1, false, kGerman));
    EXPECT_EQ(field.text(), QStringLiteral("0,0"));
    QSignalSpy changed(&field, &NumberField::valueChanged);
    // One Backspace for each of the three characters of "0,0", with the cursor behind them.
    QTest::keyClick(&field, Qt::Key_Backspace);
    QTest::keyClick(&field, Qt::Key_Backspace);
    QTest::keyClick(&field, Qt::Key_Backspace);
    QTest::keyClicks(&field, QStringLiteral("123,5"));
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(field.value(), 123.5);
    // Neither the deleting nor the half-typed numbers may signal. The value changes once, when
    // Return takes the finished text.
    EXPECT_EQ(changed.count(), 1);
}

// A pasted text stands as pasted, also one the field cannot take.
TEST(NumberFieldWidget, PastedTextStandsUntilItIsTaken)
{
    NumberField field(NumberFieldRules(-99, 99, 1, true, kGerman));
    field.setValue(3);
    field.selectAll();
    QApplication::clipboard()->setText(QStringLiteral("1,2,5"));
    field.paste();
    EXPECT_EQ(field.text(), QStringLiteral("1,2,5"));
    // A refusal leaves the pasted text in the field and the value at 3, and refusedText() names
    // the text until one is taken.
    EXPECT_FALSE(field.takeText());
    EXPECT_EQ(field.refusedText(), QStringLiteral("1,2,5"));
    EXPECT_DOUBLE_EQ(field.value(), 3.0);
    field.selectAll();
    // Pasted with a dot, so that taking it also shows the text being rewritten with the German
    // comma.
    QApplication::clipboard()->setText(QStringLiteral("-3.5"));
    field.paste();
    EXPECT_TRUE(field.takeText());
    EXPECT_EQ(field.text(), QStringLiteral("-3,5"));
    EXPECT_TRUE(field.refusedText().isEmpty());
}

TEST(NumberFieldWidget, MayBeEmptyFieldHoldsTheEmptyState)
{
    NumberField field(NumberFieldRules(0.1, 50, 1, true, kGerman));
    EXPECT_DOUBLE_EQ(field.value(), 0.1);  // starts at the lower limit
    field.setText(QString());
    EXPECT_TRUE(field.isEmpty());
    // Empty is a state of its own beside the number: value() gives 0 for it although the lower
    // limit is 0.1. Callers need isEmpty() to tell the two apart.
    EXPECT_DOUBLE_EQ(field.value(), 0.0);
    field.setText(QStringLiteral("60"));
    // 60 is above the limit of 50. The refusal falls back to the last state taken, which is empty,
    // and not to the 0.1 the field started with.
    EXPECT_FALSE(field.takeText());
    EXPECT_TRUE(field.isEmpty());  // the value held before: empty
    EXPECT_EQ(field.text(), QStringLiteral("60"));
    field.setValue(99);            // values set in code are held inside the limits
    EXPECT_DOUBLE_EQ(field.value(), 50.0);
}

// A window asks its typed fields before it uses them: the first that cannot take its text is
// named and gets the focus; read-only and hidden fields are not asked.
TEST(NumberFieldWidget, WindowCheckNamesTheFirstFieldThatCannotTakeItsText)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* good = new NumberField(NumberFieldRules(0, 100, 1, false, kGerman));
    auto* bad = new NumberField(NumberFieldRules(0, 100, 1, false, kGerman));
    auto* shownOnly = new NumberField(NumberFieldRules(0, 100, 1, false, kGerman));
    for (QWidget* w : {static_cast<QWidget*>(good), static_cast<QWidget*>(bad), static_cast<QWidget*>(shownOnly)})
        layout->addWidget(w);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // 500 is above the limit of 100, but this field comes after the bad one. If read-only fields
    // were asked, it is the second check below, with the bad field put right, that would fail.
    shownOnly->setText(QStringLiteral("500"));
    helmui::SetReadOnlyLook(shownOnly, true);
    EXPECT_TRUE(shownOnly->isReadOnly());
    // One digit after the dot makes it a decimal mark. The three digits in the next text make it a
    // grouping dot, and 1500 is above the limit of 100.
    good->setText(QStringLiteral("1.5"));
    bad->setText(QStringLiteral("1.500"));  // 1500 km/h
    QStringList said;
    const auto say = [&](const QString& t) { said << t; };
    EXPECT_FALSE(helmui::TakeTypedFields(&window, say));
    // Comparing the whole list also checks that a single reason is given.
    EXPECT_EQ(said, QStringList{QStringLiteral("„1.500“ ist zu groß. Der größte mögliche Wert ist 100,0.")});
    EXPECT_TRUE(bad->hasFocus());
    // The field before the bad one has already taken its text, and it keeps the new value although
    // the check as a whole failed.
    EXPECT_DOUBLE_EQ(good->value(), 1.5);
    bad->setText(QStringLiteral("15"));
    // Emptied so that the last line sees nothing but what the second check says.
    said.clear();
    EXPECT_TRUE(helmui::TakeTypedFields(&window, say));
    EXPECT_TRUE(said.isEmpty());
}

}  // namespace
