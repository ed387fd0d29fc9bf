/*
 * Checks coordinate text, bearings and polar angles, route-file titles, unit names and time-zone
 * shifts of modZRMConst against fixed expected values. Number formatting follows the process-wide
 * default QLocale, so tests that expect a decimal comma or point set that locale first and put the
 * old one back before they end. The title tests write small binary files into a temporary folder
 * and read them back through ReadFileTitle. The other tests call plain functions with tables of
 * inputs and outputs, so a changed rounding rule or constant shows up as a failing row.
 */
#include "support/modZRMConst.h"

#include "TestSupport.h"

#include <QFile>
#include <QLocale>
#include <QTimeZone>

#include <cmath>

using namespace modZRMConst;

namespace {

// The program runs with German number formats; every formatting test runs under them.
class GermanLocale {
public:
    // The member saved_ is initialised before this body runs, so it holds the previous default
    // when the German locale takes over.
    GermanLocale() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    ~GermanLocale() { QLocale::setDefault(saved_); }

private:
    QLocale saved_;
};

struct DegMinCase {
    double value;
    bool longitude;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DegMinCase; without it a failing row would be printed as raw bytes.
void PrintTo(const DegMinCase& c, std::ostream* os) { *os << c.value << (c.longitude ? " (longitude)" : " (latitude)") << " -> " << c.expected; }

class DegMinTest : public ::testing::TestWithParam<DegMinCase> {};

TEST_P(DegMinTest, FormatsDegreesAndMinutesWithCarry)
{
    // Needs a name: an unnamed temporary would be destroyed at the end of its statement and
    // restore the old locale before anything is formatted.
    const GermanLocale german;
    const DegMinCase& c = GetParam();
    const QString text = c.longitude ? LonToDegMin(c.value) : LatToDegMin(c.value);
    EXPECT_EQ(text, QString::fromUtf8(c.expected)) << c.value;
}

// The sign shows only in the letter, and zero counts as north. Latitude has two degree digits,
// longitude three. Minutes are the fraction times 60: -53.123456 gives 0.123456 * 60 = 7,4074. The
// carry comes earlier than four decimals require: 59.9949 minutes stay, but 59.996 already become
// the next full degree, so "60" never appears in these rows.
INSTANTIATE_TEST_SUITE_P(
    Table, DegMinTest,
    ::testing::Values(DegMinCase{53.5, false, "N 53° 30,0000' "},
                      DegMinCase{-0.25, false, "S 00° 15,0000' "},
                      DegMinCase{0.0, false, "N 00° 00,0000' "},
                      DegMinCase{10.0 + 59.996 / 60.0, false, "N 11° 00,0000' "},
                      DegMinCase{10.0 + 59.9949 / 60.0, false, "N 10° 59,9949' "},
                      DegMinCase{-(10.0 + 59.996 / 60.0), false, "S 11° 00,0000' "},
                      DegMinCase{-(10.0 + 59.9949 / 60.0), false, "S 10° 59,9949' "},
                      DegMinCase{-53.123456, false, "S 53° 07,4074' "},
                      DegMinCase{89.99999, false, "N 90° 00,0000' "},
                      DegMinCase{7.1, true, "E 007° 06,0000' "},
                      DegMinCase{-7.25, true, "W 007° 15,0000' "},
                      DegMinCase{-179.999999, true, "W 180° 00,0000' "},
                      DegMinCase{13.0 + 5.5 / 60.0, true, "E 013° 05,5000' "},
                      // Not a position at all: only the hemisphere letter.
                      DegMinCase{1e9, false, "N "},
                      DegMinCase{std::nan(""), true, "W "}));

// Systems 2 and 4 print metres with two decimals and drop the sign, so -0.004 ends as 0,00 without
// a minus. System 6 hands over to degrees and minutes, and the other numbers tried give the
// placeholder.
TEST(CoordinateText, NorthingAndEastingBySystem)
{
    const GermanLocale german;
    EXPECT_EQ(FormatNorthing(5934567.891, 2), QStringLiteral("h 5934567,89"));
    EXPECT_EQ(FormatNorthing(-123.456, 4), QStringLiteral("h 123,46"));
    EXPECT_EQ(FormatEasting(3567890.126, 4), QStringLiteral("r 3567890,13"));
    EXPECT_EQ(FormatEasting(-0.004, 2), QStringLiteral("r 0,00"));
    EXPECT_EQ(FormatNorthing(53.5, 6), QStringLiteral("N 53° 30,0000' "));
    EXPECT_EQ(FormatEasting(7.1, 6), QStringLiteral("E 007° 06,0000' "));
    for (const int system : {0, 1, 3, 5, 7}) {
        EXPECT_EQ(FormatNorthing(5934567.0, system), QStringLiteral("  ####")) << system;
        EXPECT_EQ(FormatEasting(567890.0, system), QStringLiteral("  ####")) << system;
    }
}

TEST(CoordinateText, FollowsTheLocaleSeparator)
{
    // Restored by hand at the end. The checks between are EXPECT, which carry on after a failure;
    // an ASSERT would return early and leave the English locale to later tests.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(LatToDegMin(53.5), QStringLiteral("N 53° 30.0000' "));
    EXPECT_EQ(FormatNorthing(5934567.891, 2), QStringLiteral("h 5934567.89"));
    QLocale::setDefault(saved);
}

// --- angles ------------------------------------------------------------------------------

TEST(Angles, BearingFromDxDy)
{
    struct Case {
        double dx;
        double dy;
        double bearing;
    };
    // Bearings run clockwise from north with dx to the east and dy to the north, so (1, -1) is
    // 135. A zero offset has no direction and is fixed at 270.
    for (const Case c : {Case{0, 0, 270}, Case{1, 0, 90}, Case{0, 1, 0}, Case{0, -1, 180},
                         Case{-1, 1, 315}, Case{1, 1, 45}, Case{1, -1, 135}, Case{-1, -1, 225},
                         Case{-1, 0, 270}, Case{-3, 0, 270}}) {
        EXPECT_NEAR(BearingFromDxDy(c.dx, c.dy), c.bearing, 1e-9) << c.dx << "," << c.dy;
    }
    // A tiny offset west of north stays below 360.
    const double b = BearingFromDxDy(-1e-20, 1.0);
    // The raw angle is about -5.7e-19 degrees. Adding 360 to it rounds to exactly 360.0 in a
    // double, so a plain shift of negative angles would break the upper bound.
    EXPECT_GE(b, 0.0);
    EXPECT_LT(b, 360.0);
}

TEST(Angles, CartesianToPolar)
{
    struct Case {
        double x;
        double y;
        double radius;
        double angle;
    };
    // For negative x the angle is atan(y/x) plus pi, so (-1, -1) gives about 3.927 and not the
    // -2.356 of atan2. Pi has nine decimals here, and EXPECT_DOUBLE_EQ allows only 4 ULPs, so a
    // more exact pi in the function would fail these rows.
    for (const Case c : {Case{0, 0, 0, 0}, Case{-1, 0, 1, 3.141592654},
                         Case{0, -2, 2, -1.570796327}, Case{0, 3, 3, 1.570796327},
                         Case{1, 1, std::sqrt(2.0), std::atan(1.0)},
                         Case{-1, -1, std::sqrt(2.0), std::atan(1.0) + 3.141592654},
                         Case{3, -4, 5, std::atan(-4.0 / 3.0)}}) {
        // No row expects -1, so an output that is left unset is noticed.
        double radius = -1;
        double angle = -1;
        CartesianToPolar(c.x, c.y, radius, angle);
        EXPECT_DOUBLE_EQ(radius, c.radius) << c.x << "," << c.y;
        EXPECT_DOUBLE_EQ(angle, c.angle) << c.x << "," << c.y;
    }
}

TEST(Angles, MathToCompassAndRadians)
{
    struct Case {
        double in;
        double out;
    };
    // The result is 90 minus the input, brought into 0 up to but not including 360: -300 gives 390
    // and then 30, 450 gives -360 and then 0.
    for (const Case c : {Case{0, 90}, Case{90, 0}, Case{180, 270}, Case{-300, 30},
                         Case{450, 0}, Case{270, 180}, Case{359.5, 90.5}}) {
        EXPECT_DOUBLE_EQ(MathToCompass(c.in), c.out) << c.in;
    }
    // Converting twice gives the angle back.
    EXPECT_DOUBLE_EQ(MathToCompass(MathToCompass(30)), 30);
    // These conversions use pi with eleven decimals, unlike the nine of CartesianToPolar; the two
    // constants are not interchangeable under this tolerance.
    EXPECT_DOUBLE_EQ(DegToRad(180), 3.14159265359);
    EXPECT_DOUBLE_EQ(RadToDeg(3.14159265359), 180);
    EXPECT_DOUBLE_EQ(RadToDeg(DegToRad(47.25)), 47.25);
}

// --- route-file title --------------------------------------------------------------------

class FileTitleTest : public helmtest::TempDirTest {
protected:
    QString write(const char* name, qint32 kind, const QByteArray& title, bool withKind = true)
    {
        // The kind goes first, low byte first: 0x06B3F30E is stored as 0E F3 B3 06. Without
        // withKind the kind argument is ignored and the title bytes make up the whole file.
        QByteArray bytes;
        if (withKind) {
            const auto k = static_cast<quint32>(kind);
            for (int i = 0; i < 4; ++i)
                bytes.append(static_cast<char>((k >> (8 * i)) & 0xFF));
        }
        bytes.append(title);
        const QString file = path(QString::fromUtf8(name));
        EXPECT_TRUE(helmtest::writeTextFile(file, bytes));
        return file;
    }
};

TEST_F(FileTitleTest, ReadsTitleOfTheThreeRouteFileKinds)
{
    struct Case {
        qint32 kind;
        QByteArray title;  // 50 bytes follow the kind in a real file
        bool result;
        QString expected;
    };
    const QByteArray padded = QByteArray("  Elbe Hamburg-Cuxhaven").leftJustified(50, ' ')
                              + QByteArray("\x01\x02rest of the route");
    // Bytes after the 50th must not reach the title, a shorter title is accepted, and outer spaces
    // are trimmed. The bytes are Windows-1252: FC is ü, 96 a dash. The literal "\x81" is split
    // from "Cux" because the C would otherwise join the hex escape. The length 11 keeps the bytes
    // after the embedded NUL and counts the literal's own terminator, so 11 + 39 = 50. The last
    // row is the first kind with its bytes reversed.
    for (const Case& c :
         {Case{0x06B3F30E, padded, true, QStringLiteral("Elbe Hamburg-Cuxhaven")},
          Case{0x06B3F30F, QByteArray("M\xfcritz \x96 Plau").leftJustified(50, ' '), true,
               QStringLiteral("Müritz – Plau")},
          Case{0x06B3F310, QByteArray(50, ' '), true, QString()},
          Case{0x06B3F310, QByteArray("kurz"), true, QStringLiteral("kurz")},
          // As the route file reader reads it: control characters (ESC, TAB, line breaks, the
          // C1 code 0x81) are dropped, the text ends at its first NUL.
          Case{0x06B3F310, QByteArray("\x1b[2J\x1b]0;Elbe\x07 \tHamburg\r\n\x81" "Cux").leftJustified(50, ' '),
               true, QStringLiteral("[2J]0;Elbe HamburgCux")},
          Case{0x06B3F30E, QByteArray(" Elbe\0\x1b[2J", 11) + QByteArray(39, ' '), true,
               QStringLiteral("Elbe")},
          Case{0x06B3F311, padded, false, QString()},
          Case{0x0EF3B306, padded, false, QString()}}) {
        const QString file = write("route.rte", c.kind, c.title);
        // The old text proves that the title is overwritten in every case, and emptied when the
        // kind is refused.
        QString title = QStringLiteral("vorher");
        EXPECT_EQ(ReadFileTitle(file, title), c.result) << c.kind;
        EXPECT_EQ(title, c.expected) << c.kind;
    }
}

TEST_F(FileTitleTest, EmptyShortAndMissingFilesGiveFalse)
{
    QString title = QStringLiteral("vorher");
    EXPECT_FALSE(ReadFileTitle(write("leer.rte", 0, {}, false), title));
    EXPECT_TRUE(title.isEmpty());
    title = QStringLiteral("vorher");
    // Three of the four bytes of a valid kind: an incomplete kind is refused, not filled up with
    // zeros.
    EXPECT_FALSE(ReadFileTitle(write("kurz.rte", 0, QByteArray("\x0e\xf3\xb3"), false), title));
    EXPECT_TRUE(title.isEmpty());
    const QString missing = path(QStringLiteral("fehlt.rte"));
    title = QStringLiteral("vorher");
    EXPECT_FALSE(ReadFileTitle(missing, title));
    EXPECT_TRUE(title.isEmpty());
    // Trying to read must not create the file.
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_FALSE(ReadFileTitle(path(), title));  // a folder
}

// --- units and time zones ----------------------------------------------------------------

TEST(Units, UnitName)
{
    EXPECT_EQ(UnitName(0), QStringLiteral("sm"));
    EXPECT_EQ(UnitName(1), QStringLiteral("km"));
    EXPECT_EQ(UnitName(2), QStringLiteral("m"));
    EXPECT_EQ(UnitName(3), QString());
    EXPECT_EQ(UnitName(-1), QString());
}

TEST(TimeZone, ApplyTimeZone)
{
    const QDateTime ut(QDate(2026, 12, 31), QTime(23, 30, 15), QTimeZone::utc());
    // Only zones 1 and 2 add their hours, carrying into the next day and year; the result still
    // counts as UTC.
    EXPECT_EQ(ApplyTimeZone(ut, 1), QDateTime(QDate(2027, 1, 1), QTime(0, 30, 15), QTimeZone::utc()));
    EXPECT_EQ(ApplyTimeZone(ut, 2), QDateTime(QDate(2027, 1, 1), QTime(1, 30, 15), QTimeZone::utc()));
    EXPECT_EQ(ApplyTimeZone(ut, 0), ut);
    EXPECT_EQ(ApplyTimeZone(ut, 3), ut);
    EXPECT_EQ(ApplyTimeZone(ut, -1), ut);
    // QDateTime equality compares instants, so 01:30:15 at UTC+1 would pass above; this pins the
    // clock time itself.
    EXPECT_EQ(ApplyTimeZone(ut, 1).time(), QTime(0, 30, 15));
}

}  // namespace
