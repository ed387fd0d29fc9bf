// The number field: typed texts read by the user's locale with "," and "." alike, limits,
// decimals and the empty state; the widget keeps its old value when a text is refused.
#include "support/controls/NumberField.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using helmui::NumberField;
using helmui::NumberFieldRules;

namespace {

const QLocale kGerman(QLocale::German, QLocale::Germany);
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

struct ReadCase {
    const char* label;
    double min, max;
    int decimals;
    bool mayBeEmpty;
    const char* text;
    bool accepted;
    bool empty;
    double value;
};

const std::vector<ReadCase> kReadCases = {
    {"comma decimal", 0, 360, 1, false, "123,5", true, false, 123.5},
    {"dot decimal", 0, 360, 1, false, "123.5", true, false, 123.5},
    {"surrounding blanks", 0, 360, 1, false, "  7,5 ", true, false, 7.5},
    {"whole number", 0, 360, 0, false, "360", true, false, 360},
    {"lower limit", 0.1, 50, 1, false, "0,1", true, false, 0.1},
    {"below lower limit", 0.1, 50, 1, false, "0", false, false, 0},
    {"above upper limit", 0, 360, 1, false, "360,1", false, false, 0},
    {"negative where allowed", -90, 90, 2, false, "-45,25", true, false, -45.25},
    {"negative below limit", -90, 90, 2, false, "-90,01", false, false, 0},
    {"too many decimals", 0, 360, 1, false, "123,45", false, false, 0},
    {"decimals on whole field", 0, 9999, 0, false, "12,0", true, false, 12},
    {"whole field rounds half up", -99, 99, 0, false, "18,5", true, false, 19},
    {"whole field rounds dot decimal", -99, 99, 0, false, "18.4", true, false, 18},
    {"whole field rounds away from zero", -99, 99, 0, false, "-3,5", true, false, -4},
    {"whole field rounds to minus zero", -99, 99, 0, false, "-0,4", true, false, 0},
    {"whole field rounded above limit", 0, 100, 0, false, "100,5", false, false, 0},
    {"empty refused", 0, 360, 1, false, "", false, false, 0},
    {"empty allowed", 0, 360, 1, true, "", true, true, 0},
    {"blanks only allowed", 0, 360, 1, true, "   ", true, true, 0},
    {"two separators", 0, 9999, 2, false, "1.234,5", false, false, 0},
    {"letters", 0, 360, 1, false, "12a", false, false, 0},
    {"separator alone", 0, 360, 1, false, ",", false, false, 0},
    {"leading separator", 0, 360, 2, false, ",5", true, false, 0.5},
    {"trailing separator", 0, 360, 2, false, "5,", true, false, 5},
    {"minus zero", -10, 10, 1, false, "-0", true, false, 0},
};

TEST(NumberFieldRulesTest, ReadsTypedTextsUnderGermanAndEnglishSettings)
{
    for (const QLocale& locale : {kGerman, kEnglish}) {
        for (const ReadCase& c : kReadCases) {
            SCOPED_TRACE(std::string(c.label) + " / " + locale.name().toStdString());
            const NumberFieldRules rules(c.min, c.max, c.decimals, c.mayBeEmpty, locale);
            const auto r = rules.read(QString::fromUtf8(c.text));
            EXPECT_EQ(r.accepted, c.accepted);
            EXPECT_EQ(r.empty, c.empty);
            EXPECT_DOUBLE_EQ(r.value, c.value);
            if (c.value == 0.0) {
                EXPECT_FALSE(std::signbit(r.value));  // no "-0"
            }
        }
    }
}

TEST(NumberFieldRulesTest, TypingStopsAtSignDecimalsAndForeignCharacters)
{
    const NumberFieldRules positive(0, 360, 1, false, kGerman);
    EXPECT_TRUE(positive.mayBeTyped(QStringLiteral("")));
    EXPECT_TRUE(positive.mayBeTyped(QStringLiteral("12,")));
    EXPECT_TRUE(positive.mayBeTyped(QStringLiteral("12.5")));
    EXPECT_TRUE(positive.mayBeTyped(QStringLiteral("999")));  // the limit is checked at the end
    EXPECT_FALSE(positive.mayBeTyped(QStringLiteral("12,55")));
    EXPECT_FALSE(positive.mayBeTyped(QStringLiteral("-1")));
    EXPECT_FALSE(positive.mayBeTyped(QStringLiteral("1x")));
    const NumberFieldRules whole(-5, 5, 0, false, kGerman);
    EXPECT_TRUE(whole.mayBeTyped(QStringLiteral("-")));
    EXPECT_TRUE(whole.mayBeTyped(QStringLiteral("1,25")));  // rounded when taken in
    EXPECT_FALSE(whole.mayBeTyped(QStringLiteral("1,2,")));
}

TEST(NumberFieldRulesTest, FormatsByLocaleWithoutGrouping)
{
    EXPECT_EQ(NumberFieldRules(0, 1e7, 2, false, kGerman).format(1234567.5),
              QStringLiteral("1234567,50"));
    EXPECT_EQ(NumberFieldRules(0, 1e7, 2, false, kEnglish).format(1234567.5),
              QStringLiteral("1234567.50"));
    EXPECT_EQ(NumberFieldRules(0, 360, 0, false, kGerman).format(0), QStringLiteral("0"));
}

class NumberFieldWidgetTest : public ::testing::Test {
protected:
    NumberFieldWidgetTest() : field(NumberFieldRules(0, 360, 1, false, kGerman)) {}
    void type(const QString& text)
    {
        field.selectAll();
        QTest::keyClick(&field, Qt::Key_Backspace);
        QTest::keyClicks(&field, text);
    }
    NumberField field;
};

TEST_F(NumberFieldWidgetTest, StartsAtZeroAndTakesTypedCommaOnEnter)
{
    EXPECT_EQ(field.text(), QStringLiteral("0,0"));
    QSignalSpy changed(&field, &NumberField::valueChanged);
    type(QStringLiteral("123,5"));
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(field.value(), 123.5);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(NumberFieldWidgetTest, RefusedTextGivesBackTheOldValue)
{
    field.setValue(90);
    type(QStringLiteral("361"));
    EXPECT_FALSE(field.takeText());
    EXPECT_DOUBLE_EQ(field.value(), 90.0);
    EXPECT_EQ(field.text(), QStringLiteral("90,0"));
    // The window can still say what was refused, also after taking the text in once more,
    // until the field is typed in again.
    EXPECT_EQ(field.refusedText(), QStringLiteral("361"));
    EXPECT_TRUE(field.takeText());
    EXPECT_EQ(field.refusedText(), QStringLiteral("361"));
    type(QString());
    EXPECT_TRUE(field.refusedText().isEmpty());
    EXPECT_FALSE(field.isEmpty());  // may not be empty
    EXPECT_DOUBLE_EQ(field.value(), 90.0);
}

// A decimal figure typed key by key or pasted into a whole-number field stands as typed and is
// rounded when taken in; the field then shows the whole number it holds.
TEST(NumberFieldWidget, WholeNumberFieldRoundsTypedAndPastedDecimals)
{
    NumberField field(NumberFieldRules(-99, 99, 0, true, kGerman));
    field.setEmpty();
    QTest::keyClicks(&field, QStringLiteral("18,5"));
    EXPECT_EQ(field.text(), QStringLiteral("18,5"));
    EXPECT_DOUBLE_EQ(field.value(), 19.0);
    EXPECT_EQ(field.text(), QStringLiteral("19"));
    field.setEmpty();
    QApplication::clipboard()->setText(QStringLiteral("-3.5"));
    field.paste();
    EXPECT_EQ(field.text(), QStringLiteral("-3.5"));
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_EQ(field.text(), QStringLiteral("-4"));
    EXPECT_DOUBLE_EQ(field.value(), -4.0);
}

TEST_F(NumberFieldWidgetTest, KeysBeyondTheDecimalsAreNotTaken)
{
    type(QStringLiteral("12,34"));
    EXPECT_EQ(field.text(), QStringLiteral("12,3"));
    type(QStringLiteral("-5"));
    EXPECT_EQ(field.text(), QStringLiteral("5"));
}

TEST(NumberFieldWidget, MayBeEmptyFieldHoldsTheEmptyState)
{
    NumberField field(NumberFieldRules(0.1, 50, 1, true, kGerman));
    EXPECT_DOUBLE_EQ(field.value(), 0.1);  // starts at the lower limit
    field.setText(QString());
    EXPECT_TRUE(field.isEmpty());
    EXPECT_DOUBLE_EQ(field.value(), 0.0);
    field.setText(QStringLiteral("60"));
    EXPECT_FALSE(field.takeText());
    EXPECT_TRUE(field.isEmpty());  // the refused text leaves it empty as before
    field.setValue(99);            // values set in code are held inside the limits
    EXPECT_DOUBLE_EQ(field.value(), 50.0);
}

}  // namespace
