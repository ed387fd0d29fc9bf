// The date and time field: patterns with German day and month names, reading typed texts, the
// time-of-day mode, and the step buttons that only report a direction.
#include "support/controls/DateTimeField.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using helmui::DateTimeField;
using helmui::DateTimeFieldRules;
using Kind = helmui::DateTimeFieldRules::Kind;

namespace {

struct FormatCase {
    const char* pattern;
    QDateTime value;
    const char* text;
};

// Each case goes through a rules object and through the static formatGerman, so both paths have to
// agree on named patterns such as Short Date as well as on letter patterns.
TEST(DateTimeFieldRulesTest, FormatsPatternsWithGermanNames)
{
    const QDateTime sunday(QDate(2026, 3, 1), QTime(7, 5, 9));
    const QDateTime wednesday(QDate(2025, 12, 31), QTime(23, 59, 0));
    // The token mm means the month, except right after an hour, where it means minutes: for 1
    // March at 07:05:09, dd.mm gives 01.03 while hh:mm gives 07:05 and not 07:03. The token nn
    // gives minutes. Single letters drop the leading zero, doubled ones keep it, as in 1.3.2026
    // against 01.03.2026.
    const std::vector<FormatCase> cases = {
        {"Short Date", sunday, "01.03.2026"},
        {"Long Date", sunday, "Sonntag, 1. März 2026"},
        {"Long Time", sunday, "07:05:09"},
        {"Short Time", wednesday, "23:59"},
        {"ddd dd.mm.yyyy hh:nn:ss", sunday, "So 01.03.2026 07:05:09"},
        {"ddd dd.mm.yyyy hh:nn:ss", wednesday, "Mi 31.12.2025 23:59:00"},
        {"dddd", wednesday, "Mittwoch"},
        {"d. mmmm yy", wednesday, "31. Dezember 25"},
        {"d.m.yyyy", sunday, "1.3.2026"},
        {"mmm", sunday, "Mär"},
        {"hh:mm", sunday, "07:05"},  // minutes right after an hour
        {"h:nn", sunday, "7:05"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(DateTimeFieldRules(Kind::DateAndTime, c.pattern).format(c.value),
                  QString::fromUtf8(c.text));
        EXPECT_EQ(DateTimeFieldRules::formatGerman(c.value, c.pattern), QString::fromUtf8(c.text));
    }
    // Every day and month name in the German defaults.
    const char* days[] = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag",
                          "Samstag"};
    const char* shortDays[] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    // The index i runs through both name arrays in step with the date, so i = 3 must give "Mi
    // Mittwoch". Qt turns the invalid QTime() into midnight when the date is valid.
    DateTimeFieldRules r(Kind::Date, "ddd dddd");
    for (int i = 0; i < 7; ++i) {
        const QDate d = QDate(2026, 3, 1).addDays(i);  // a Sunday onwards
        EXPECT_EQ(r.format(QDateTime(d, QTime())), QString::fromLatin1(shortDays[i]) + " "
                      + QString::fromLatin1(days[i]));
    }
    const char* months[] = {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli",
                            "August", "September", "Oktober", "November", "Dezember"};
    DateTimeFieldRules m(Kind::Date, "mmmm");
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(m.format(QDateTime(QDate(2026, i, 1), QTime())), QString::fromUtf8(months[i - 1]));
}

// Day and month names are numbered from 1, with Sunday as day 1. A setter ignores a number out of
// range, and a getter answers it with an empty string. Short and long names are separate lists:
// replacing So leaves Sonntag as it is.
TEST(DateTimeFieldRulesTest, CalendarNamesCanBeReplaced)
{
    DateTimeFieldRules r(Kind::Date, "ddd, d. mmmm");
    r.setShortDayName(1, "Sun");
    r.setLongMonthName(3, "March");
    r.setLongDayName(8, "out of range");  // ignored
    EXPECT_EQ(r.format(QDateTime(QDate(2026, 3, 1), QTime())), "Sun, 1. March");
    EXPECT_EQ(r.longDayName(1), "Sonntag");
    EXPECT_EQ(r.shortDayName(0), QString());
}

struct ReadCase {
    const char* label;
    Kind kind;
    const char* pattern;
    const char* text;
    bool accepted;
    QDateTime value;
};

TEST(DateTimeFieldRulesTest, ReadsTypedTexts)
{
    // A time-only reading still yields a full QDateTime, and this is the date it carries. Without
    // it the expected TimeOfDay values would differ in the date part.
    const QDate base(1899, 12, 30);
    // Reading is looser than the pattern: leading zeros, the day name and the seconds may be left
    // out, and Okt is enough for Oktober. A two-digit 26 becomes 2026, but 95 becomes 1995. A
    // number too many, such as the 7 after 01.02.2026, refuses the whole text.
    const std::vector<ReadCase> cases = {
        {"short date", Kind::Date, "Short Date", "24.06.2026", true, {QDate(2026, 6, 24), QTime(0, 0)}},
        {"short date no zeros", Kind::Date, "Short Date", "4.6.2026", true, {QDate(2026, 6, 4), QTime(0, 0)}},
        {"two-digit year", Kind::Date, "Short Date", "4.6.26", true, {QDate(2026, 6, 4), QTime(0, 0)}},
        {"two-digit year of the last century", Kind::Date, "Short Date", "4.6.95", true, {QDate(1995, 6, 4), QTime(0, 0)}},
        {"day name skipped", Kind::DateAndTime, "ddd dd.mm.yyyy hh:nn:ss", "Mi 24.06.2026 13:45:10", true, {QDate(2026, 6, 24), QTime(13, 45, 10)}},
        {"seconds left out", Kind::DateAndTime, "ddd dd.mm.yyyy hh:nn:ss", "24.06.2026 13:45", true, {QDate(2026, 6, 24), QTime(13, 45)}},
        {"month by name", Kind::Date, "d. mmmm yyyy", "3. märz 2026", true, {QDate(2026, 3, 3), QTime(0, 0)}},
        {"month name shortened", Kind::Date, "d. mmmm yyyy", "3. Okt 2026", true, {QDate(2026, 10, 3), QTime(0, 0)}},
        {"no such day", Kind::Date, "Short Date", "31.02.2026", false, {}},
        {"month 13", Kind::Date, "Short Date", "01.13.2026", false, {}},
        {"year missing", Kind::Date, "Short Date", "01.02.", false, {}},
        {"letters only", Kind::Date, "Short Date", "gestern", false, {}},
        {"too many numbers", Kind::Date, "Short Date", "01.02.2026 7", false, {}},
        {"empty", Kind::Date, "Short Date", "", false, {}},
        {"time of day", Kind::TimeOfDay, "Long Time", "08:30:15", true, {base, QTime(8, 30, 15)}},
        {"time without seconds", Kind::TimeOfDay, "Long Time", "8:30", true, {base, QTime(8, 30)}},
        {"hour 24", Kind::TimeOfDay, "Long Time", "24:00:00", false, {}},
        {"minute 60", Kind::TimeOfDay, "Long Time", "12:60", false, {}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.label);
        const std::optional<QDateTime> v =
            DateTimeFieldRules(c.kind, c.pattern).read(QString::fromUtf8(c.text));
        // Stops the test on a mismatch, because reading *v from an empty optional below would be
        // undefined.
        ASSERT_EQ(v.has_value(), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(*v, c.value);
        }
    }
}

// Directions are the codes the spin signal sends: 1 steps down and 2 up. The other codes tried
// give 0, so a handler that adds the step leaves its date alone.
TEST(DateTimeFieldRulesTest, StepOfADirection)
{
    EXPECT_EQ(DateTimeFieldRules::stepOf(1), -1);
    EXPECT_EQ(DateTimeFieldRules::stepOf(2), 1);
    EXPECT_EQ(DateTimeFieldRules::stepOf(0), 0);
    EXPECT_EQ(DateTimeFieldRules::stepOf(3), 0);
}

class DateTimeFieldTest : public ::testing::Test {
protected:
    DateTimeField field{DateTimeFieldRules(Kind::Date, "Short Date")};
};

TEST_F(DateTimeFieldTest, StepButtonsReportOneAndTwoAndLeaveTheValueToTheHandler)
{
    field.setDate(QDate(2026, 6, 24));
    QSignalSpy spins(&field, &DateTimeField::spin);
    QTest::mouseClick(field.downButton(), Qt::LeftButton);
    QTest::mouseClick(field.upButton(), Qt::LeftButton);
    QTest::keyClick(field.edit(), Qt::Key_Up);
    QTest::keyClick(field.edit(), Qt::Key_Down);
    // The order follows the input: down button, up button, Up key and Down key give 1, 2, 2, 1.
    // The count is asserted first because the indexing below needs four entries.
    ASSERT_EQ(spins.count(), 4);
    EXPECT_EQ(spins[0][0].toInt(), 1);
    EXPECT_EQ(spins[1][0].toInt(), 2);
    EXPECT_EQ(spins[2][0].toInt(), 2);
    EXPECT_EQ(spins[3][0].toInt(), 1);
    // Nobody took the steps: the value is the one set.
    EXPECT_EQ(field.date(), QDate(2026, 6, 24));
    EXPECT_EQ(field.text(), "24.06.2026");

    // A handler that takes a step and one that refuses it.
    bool refuse = false;
    // The handler alone moves the value: direction 2 becomes +1 through stepOf, so the 24th turns
    // into the 25th. It holds refuse by reference, so clicks have to come while the test body
    // still runs.
    QObject::connect(&field, &DateTimeField::spin, [&](int direction) {
        if (!refuse)
            field.setDate(field.date().addDays(DateTimeFieldRules::stepOf(direction)));
    });
    QTest::mouseClick(field.upButton(), Qt::LeftButton);
    EXPECT_EQ(field.text(), "25.06.2026");
    refuse = true;
    QTest::mouseClick(field.downButton(), Qt::LeftButton);
    EXPECT_EQ(field.text(), "25.06.2026");
}

TEST_F(DateTimeFieldTest, TypedTextIsTakenOrRefused)
{
    field.setDate(QDate(2026, 6, 24));
    QSignalSpy changes(&field, &DateTimeField::changed);
    field.edit()->setText("1.7.26");
    // takeText reads the line edit, stores the date and rewrites the text by the pattern: 1.7.26
    // becomes 01.07.2026, with one changed signal.
    EXPECT_TRUE(field.takeText());
    EXPECT_EQ(field.date(), QDate(2026, 7, 1));
    EXPECT_EQ(field.edit()->text(), "01.07.2026");
    EXPECT_EQ(changes.count(), 1);

    field.edit()->setText("32.07.2026");
    // A refused text is replaced by the last valid date in the pattern's form, and no changed
    // signal goes out.
    EXPECT_FALSE(field.takeText());
    EXPECT_EQ(field.edit()->text(), "01.07.2026");
    EXPECT_EQ(field.date(), QDate(2026, 7, 1));
    EXPECT_EQ(changes.count(), 1);

    // Text from code, also in the plain form when the pattern shows names.
    field.setPattern("dddd, d. mmmm yyyy");
    EXPECT_EQ(field.text(), "Mittwoch, 1. Juli 2026");
    EXPECT_TRUE(field.setText("02.07.2026"));
    EXPECT_EQ(field.text(), "Donnerstag, 2. Juli 2026");
    EXPECT_FALSE(field.setText("kein Datum"));
    EXPECT_EQ(field.date(), QDate(2026, 7, 2));
    // One signal came from takeText and one from the accepted setText; the new pattern and both
    // refused texts add none.
    EXPECT_EQ(changes.count(), 2);
}

TEST(DateTimeFieldTimeTest, TimeOfDayModeTakesAndShowsATime)
{
    DateTimeField field{DateTimeFieldRules(Kind::TimeOfDay)};
    EXPECT_EQ(field.text(), "00:00:00");
    field.setTime(QTime(9, 7, 3));
    EXPECT_EQ(field.text(), "09:07:03");
    EXPECT_EQ(field.hour(), 9);
    field.edit()->setText("17:45");
    // time() takes in the pending text by itself, without takeText, and rewrites the edit as
    // 17:45:00. The check of the edit text therefore has to follow it.
    EXPECT_EQ(field.time(), QTime(17, 45));
    EXPECT_EQ(field.edit()->text(), "17:45:00");
    // An hour step as a time field's handler does it, refused at the end of the day.
    QObject::connect(&field, &DateTimeField::spin, [&](int direction) {
        const int h = field.hour();
        // QTime::addSecs wraps at midnight, so 23:10 plus an hour would show 00:10. The limit of
        // 22 stops that: 17 goes on to 18, while 23 stays.
        if (direction == 2 && h <= 22)
            field.setTime(field.time().addSecs(3600));
    });
    QTest::mouseClick(field.upButton(), Qt::LeftButton);
    EXPECT_EQ(field.text(), "18:45:00");
    field.setTime(QTime(23, 10));
    QTest::mouseClick(field.upButton(), Qt::LeftButton);
    EXPECT_EQ(field.text(), "23:10:00");
}

}  // namespace
