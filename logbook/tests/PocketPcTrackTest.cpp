// The PocketPC track import: good files in their forms, the bad-file table (all points or none,
// and the message), the end mark of the track stored before, and the two event members.
#include "LogbuchTestHilfe.h"

#include "logbook/engine/PocketPcTrack.h"

#include <QFile>

using namespace logbuchtest;

namespace {

// Nine fields and no line end, so the cases below can add a line end, further lines or further
// fields to it.
const QByteArray kGut = "1;12:00:00;20.06.2026;A;54.5;9.75;5.5;90;1";

// Each test starts with one stored point whose TrackKennung is 0, so an import can be checked both
// for the points it adds and for what it does to the track before it.
class PocketPc : public LogbuchFixture {
protected:
    void SetUp() override
    {
        LogbuchFixture::SetUp();
        // A fatal failure here makes GoogleTest skip the test body, which would otherwise use a
        // logbook that did not start.
        ASSERT_TRUE(starte());
        // The track stored so far: one point, not yet marked as the end.
        log->conLog->Execute(QStringLiteral("INSERT INTO GPRMC (TimeStamp, TrackKennung) VALUES ('2026-06-19 10:00:00', 0)"));
    }
    // Writes the bytes unchanged to a real file and returns the import's own result. The messages
    // are cleared just before the import, so a test sees only those this call raised.
    bool importiere(const QByteArray& daten)
    {
        const QString pfad = tempPath(QStringLiteral("track.txt"));
        QFile f(pfad);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(daten);
        // Closing flushes the buffered bytes; the import opens the file by its path and could
        // otherwise find it incomplete.
        f.close();
        meldungen.clear();
        return log->ImportPocketPCTrack(pfad);
    }
    // Leaves out the point stored by SetUp: 2501 rows mean 2500 imported points.
    int neu() { return anzahl(QStringLiteral("GPRMC")) - 1; }
    // Looks the stored point up by its timestamp, so that row must still exist for the [0][0]
    // access. It reads 0 as inserted and -1 once the point is marked as the end.
    int endmarke() { return zeilen(QStringLiteral("SELECT TrackKennung FROM GPRMC WHERE TimeStamp = '2026-06-19 10:00:00'"))[0][0].toInt(); }
};

struct SchlechteDatei {
    // Also becomes part of the GoogleTest name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* was;
    QByteArray daten;
    bool ok;
    int punkte;
    const char* meldung;  // start of the message; empty for none
};

// GoogleTest finds this by argument type and prints the short name in place of the raw bytes, one
// set of which is over a megabyte long.
void PrintTo(const SchlechteDatei& c, std::ostream* os) { *os << c.was; }

// Gives every point its own second and latitude: i = 2499 becomes 06:41:39 and 54.2499. The
// four-digit padding keeps the latitudes distinct up to 10000 points.
QByteArray viele(int n)
{
    QByteArray d;
    for (int i = 0; i < n; ++i)
        d += QStringLiteral("0;%1;20.06.2026;A;54.%2;9.5;5;90;1\r\n")
                 .arg(QTime(6, 0).addSecs(i).toString(QStringLiteral("HH:mm:ss")))
                 .arg(i, 4, 10, QLatin1Char('0'))
                 .toLatin1();
    return d;
}

// Puts the little-endian byte order mark in front and a zero byte after each character, so "1"
// becomes 31 00. This is right only for ASCII or Latin-1 input.
QByteArray utf16(const QByteArray& text)
{
    QByteArray d("\xFF\xFE", 2);
    for (char c : text) {
        d += c;
        d += '\0';
    }
    return d;
}

class PocketPcSchlecht : public PocketPc, public ::testing::WithParamInterface<SchlechteDatei> {};

TEST_P(PocketPcSchlecht, AllesOderNichts)
{
    const SchlechteDatei& f = GetParam();
    EXPECT_EQ(importiere(f.daten), f.ok);
    EXPECT_EQ(neu(), f.punkte);
    // The expected value follows ok, not the number of points: the empty file adds none and still
    // marks the stored point with -1.
    EXPECT_EQ(endmarke(), f.ok ? -1 : 0);  // the end mark only with the file's points
    const QString m = QString::fromUtf8(f.meldung);
    if (m.isEmpty()) {
        // The streamed text is evaluated only when the check fails, so meldungen[0] is not touched
        // while the list is empty.
        EXPECT_TRUE(meldungen.empty()) << meldungen[0].text.toStdString();
    } else {
        // Fatal, because the next lines index the first message.
        ASSERT_EQ(meldungen.size(), 1u);
        // Compares only as many characters as the table gives, so a case may leave out the rest of
        // the message, such as the line number.
        EXPECT_EQ(meldungen[0].text.left(m.size()), m);
        EXPECT_EQ(meldungen[0].titel, QStringLiteral("ZRM3LogBuch"));
    }
}

// A bad second line must also discard the good first one, hence 0 points there. Blank lines are
// skipped and surplus fields ignored, but a megabyte-long tenth field fails. The explicit length
// in nulBytes keeps the bytes after the embedded zero, where a plain literal would be cut off.
INSTANTIATE_TEST_SUITE_P(
    PocketPc, PocketPcSchlecht,
    ::testing::Values(
        SchlechteDatei{"leer", "", true, 0, ""},
        SchlechteDatei{"leereZeileAmEnde", kGut + "\r\n\r\n", true, 1, ""},
        SchlechteDatei{"leereZeilenDazwischen", kGut + "\r\n   \r\n\r\n" + kGut + "\r\n", true, 2, ""},
        SchlechteDatei{"zuWenigFelder", kGut + "\r\n1;12:00:00;20.06.2026;A;54.1;9.5;5;90\r\n", false, 0,
                       "Die PocketPC-Datei ist beschädigt!\r\nZeile 2"},
        SchlechteDatei{"keineZahl", "1;12:00:00;20.06.2026;A;54.5;9.75;fünf;90;1\r\n", false, 0,
                       "Die PocketPC-Datei ist beschädigt!\r\nZeile 1"},
        SchlechteDatei{"breite91", "1;12:00:00;20.06.2026;A;91;9.75;5;90;1\r\n", false, 0,
                       "Die PocketPC-Datei ist beschädigt!"},
        SchlechteDatei{"laenge181", "1;12:00:00;20.06.2026;A;54;-180.5;5;90;1\r\n", false, 0,
                       "Die PocketPC-Datei ist beschädigt!"},
        SchlechteDatei{"falscheZeit", kGut + "\r\n1;25:00:00;20.06.2026;A;54.5;9.75;5;90;1\r\n", false, 0,
                       "Fehler beim Import von PocketPC-Trackdatei!\r\n13 Zeile 2: „25:00:00“"},
        SchlechteDatei{"falschesDatum", "1;12:00:00;31.02.2026;A;54.5;9.75;5;90;1\r\n", false, 0,
                       "Fehler beim Import von PocketPC-Trackdatei!\r\n13 Zeile 1: „31.02.2026“"},
        SchlechteDatei{"zehnFelder", kGut + ";mehr;noch mehr\r\n", true, 1, ""},
        SchlechteDatei{"tausende", viele(2500), true, 2500, ""},
        SchlechteDatei{"nulBytes", QByteArray("1;12:00:00;20.06.2026;A\0;54.5;9.75;5;90;1\r\n", 44), false, 0,
                       "Die PocketPC-Datei ist beschädigt!\r\nZeile 1"},
        SchlechteDatei{"einMegabyteZeile", kGut + ";" + QByteArray(1 << 20, 'x') + "\r\n", false, 0,
                       "Die PocketPC-Datei ist beschädigt!"},
        SchlechteDatei{"utf16", utf16(kGut + "\r\n"), false, 0, "Die PocketPC-Datei ist beschädigt!"}),
    [](const auto& info) { return std::string(info.param.was); });

TEST_F(PocketPc, FormenUndGespeicherteWerte)
{
    // Decimal commas, a time without seconds and an ISO date are accepted. -54,25 degrees becomes
    // 5415.0000 S, as 0.25 degrees is 15 minutes; 5,55 becomes 5.6, and 359,96 rounds to 360.0
    // without wrapping to 0.
    ASSERT_TRUE(importiere("-1;7:05;2026-06-20;\xC4rger;-54,25;-9,5;5,55;359,96;2\n"   // Windows-1252, LF
                           "1;23:59:59;01.01.30;A;0.5;179.99;0;0;1.4\r\n"));
    EXPECT_TRUE(meldungen.empty());
    // The time condition leaves out the point from SetUp, and the rowid order returns the points
    // as they were inserted.
    const auto z = zeilen(QStringLiteral(
        "SELECT TrackKennung, Uhrzeit, Datum, TimeStamp, Status, Breite, BreiteDir, Laenge, LaengeDir, Speed, Heading, "
        "MagVar, MagRef, Art, GPS FROM GPRMC WHERE TimeStamp > '2026-06-19 10:00:00' ORDER BY rowid"));
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[0], (QVariantList{-1, "070500", "200626", "2026-06-20 07:05:00", QStringLiteral("Ärger"), "5415.0000", "S",
                                  "00930.0000", "W", "5.6", "360.0", "-1.0", "X", "/X", 0}));
    EXPECT_EQ(z[1][3].toString(), QStringLiteral("2030-01-01 23:59:59"));  // two-digit year as the GPS engine
    EXPECT_EQ(z[1][14].toInt(), 1);
    EXPECT_EQ(endmarke(), -1);
}

TEST(PocketPcZeile, JahrUndZahlen)
{
    EXPECT_EQ(zrm3logbuch::ppc::JahrAusZweiStellen(30, 2026), 2030);
    EXPECT_EQ(zrm3logbuch::ppc::JahrAusZweiStellen(45, 2026), 2045);
    // 45 is 19 years ahead of 2026 and stays in this century; 46 would be 20 years ahead and falls
    // back to 1946.
    EXPECT_EQ(zrm3logbuch::ppc::JahrAusZweiStellen(46, 2026), 1946);
    EXPECT_EQ(zrm3logbuch::ppc::JahrAusZweiStellen(99, 2001), 1999);  // never around a year before 2026
    double v = 0;
    for (const char* gut : {"1", "-1.5", "+2,25", " 3 ", ".5", "4."})
        EXPECT_TRUE(zrm3logbuch::ppc::Zahl(QString::fromLatin1(gut), v)) << gut;
    // Exponents, nan, inf and hexadecimal are forms that general number parsers such as strtod
    // accept, so they are refused here explicitly. Two decimal marks or a space between digits
    // fail too.
    for (const char* schlecht : {"", "1.2.3", "1,2.3", "1e5", "nan", "inf", "0x10", "1 2", "-"})
        EXPECT_FALSE(zrm3logbuch::ppc::Zahl(QString::fromLatin1(schlecht), v)) << schlecht;
}

TEST_F(PocketPc, EreignisseReichenDenWertZurueck)
{
    // The slots change the argument through its reference, so they must run before the event
    // method returns, which a direct connection ensures. Different operations expose a mix-up:
    // swapped slots would give 82 and 22 instead of 42 twice.
    QObject::connect(log.get(), &helmshell::LogbuchEvents::StartImportPPC, log.get(), [](qint32& n) { n += 1; });
    QObject::connect(log.get(), &helmshell::LogbuchEvents::ImportPPC, log.get(), [](qint32& n) { n *= 2; });
    qint32 anzahl = 41, nr = 21;
    log->EventStartImportPPC(anzahl);
    log->EventImportPPC(nr);
    EXPECT_EQ(anzahl, 42);
    EXPECT_EQ(nr, 42);
}

}  // namespace
