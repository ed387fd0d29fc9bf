// The shift of a log's dates and times: sentence by sentence over midnight, month and year
// ends, the checksums, the loop's clock, and the replay tool that plays the demo trip today.
#include "tools/nmea/lib/NmeaZeitVersatz.h"

#include "gps/GpsDaten.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string mitSumme(const std::string& koerper)
{
    unsigned char x = 0;
    for (char c : koerper)
        x ^= static_cast<unsigned char>(c);
    char b[8];
    std::snprintf(b, sizeof b, "*%02X", x);
    return "$" + koerper + b + "\r\n";
}

struct Fall {
    const char* name;
    const char* vorher;  // the sentence's body, without "$" and checksum
    std::int64_t versatz;
    const char* nachher;
};
using helmtest::PrintTo;   // the cases print as their names

class Zeilen : public ::testing::TestWithParam<Fall> {};

TEST_P(Zeilen, DatumUndZeitWandernMit)
{
    const Fall& f = GetParam();
    EXPECT_EQ(nmeazeit::VerschobeZeile(mitSumme(f.vorher), f.versatz, 2026), mitSumme(f.nachher));
}

const Fall kFaelle[] = {
    {"RmcOverMidnight", "GPRMC,235959.00,A,5353.3330,N,00907.8664,E,3.0,37.5,200626,1.9,E,A", 2,
     "GPRMC,000001.00,A,5353.3330,N,00907.8664,E,3.0,37.5,210626,1.9,E,A"},
    {"RmcMonthEnd", "GPRMC,235959.00,A,5353.3330,N,00907.8664,E,3.0,37.5,300626,1.9,E,A", 1,
     "GPRMC,000000.00,A,5353.3330,N,00907.8664,E,3.0,37.5,010726,1.9,E,A"},
    {"RmcYearEnd", "GPRMC,120000.000,A,5353.3330,N,00907.8664,E,0.0,0.0,311226,,,A", 12 * 3600 + 5,
     "GPRMC,000005.000,A,5353.3330,N,00907.8664,E,0.0,0.0,010127,,,A"},
    {"RmcLeapDay", "GPRMC,235959,A,5353.3330,N,00907.8664,E,0.0,0.0,280228,,", 1,
     "GPRMC,000000,A,5353.3330,N,00907.8664,E,0.0,0.0,290228,,"},
    {"RmcMonthsOn", "GPRMC,060000.00,A,5353.3330,N,00907.8664,E,3.0,37.5,200626,1.9,E,A",
     (31 + 31 + 30) * 86400LL + 3600 * 7 + 61,
     "GPRMC,130101.00,A,5353.3330,N,00907.8664,E,3.0,37.5,200926,1.9,E,A"},
    {"RmcBackwards", "GPRMC,000010.00,A,5353.3330,N,00907.8664,E,3.0,37.5,010326,1.9,E,A", -20,
     "GPRMC,235950.00,A,5353.3330,N,00907.8664,E,3.0,37.5,280226,1.9,E,A"},
    {"GgaRoundTheClock", "GPGGA,235959.00,5353.3330,N,00907.8664,E,1,09,0.9,2.0,M,41.5,M,,", 2,
     "GPGGA,000001.00,5353.3330,N,00907.8664,E,1,09,0.9,2.0,M,41.5,M,,"},
    {"GllTimeInField5", "GPGLL,5353.3330,N,00907.8664,E,235958.50,A,A", 3,
     "GPGLL,5353.3330,N,00907.8664,E,000001.50,A,A"},
    {"ZdaFourDigitYear", "GPZDA,235959.00,31,12,2026,-01,00", 1, "GPZDA,000000.00,01,01,2027,-01,00"},
    {"GnsAndGst", "GNGNS,101010.00,5353.3330,N,00907.8664,E,AN,12,0.8,2.0,41.5,,", 50,
     "GNGNS,101100.00,5353.3330,N,00907.8664,E,AN,12,0.8,2.0,41.5,,"},
    {"RmcWithoutFixKeepsItsEmptyFields", "GPRMC,,V,,,,,,,,,,N", 3600, "GPRMC,,V,,,,,,,,,,N"},
    {"RmcWithoutDateShiftsItsTime", "GPRMC,230000.00,V,,,,,,,,,,N", 3600, "GPRMC,000000.00,V,,,,,,,,,,N"},
    {"OtherSentencesStay", "GPGSA,A,3,02,05,07,09,13,16,20,27,30,,,,1.6,0.9,1.3", 3600,
     "GPGSA,A,3,02,05,07,09,13,16,20,27,30,,,,1.6,0.9,1.3"},
    {"UnreadableTimeStays", "GPGGA,2x5959.00,5353.3330,N,00907.8664,E,1,09,0.9,2.0,M,41.5,M,,", 5,
     "GPGGA,2x5959.00,5353.3330,N,00907.8664,E,1,09,0.9,2.0,M,41.5,M,,"},
    {"ImpossibleDateKeepsTheDate", "GPRMC,120000.00,A,5353.3330,N,00907.8664,E,0.0,0.0,310626,,", 3600,
     "GPRMC,130000.00,A,5353.3330,N,00907.8664,E,0.0,0.0,310626,,"},
};

INSTANTIATE_TEST_SUITE_P(NmeaZeitVersatz, Zeilen, ::testing::ValuesIn(kFaelle),
                         [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

TEST(NmeaZeitVersatz, PruefsummeUndZeilenende)
{
    // No checksum: none is added; the line ending stays as it was.
    EXPECT_EQ(nmeazeit::VerschobeZeile("$GPGGA,235959,5353.3330,N,00907.8664,E,1,09,0.9,2.0,M,,M,,\n", 2, 2026),
              "$GPGGA,000001,5353.3330,N,00907.8664,E,1,09,0.9,2.0,M,,M,,\n");
    // A lower-case checksum that was right becomes the right one of the new text
    // ("GPGLL,,,,,235959.2,V" has 1b).
    EXPECT_EQ(nmeazeit::VerschobeZeile("$GPGLL,,,,,235959.2,V*1b\r\n", 1, 2026), mitSumme("GPGLL,,,,,000000.2,V"));
    // A wrong checksum stays wrong: a receiver's fault is not mended by the replay.
    EXPECT_EQ(nmeazeit::VerschobeZeile("$GPGGA,235959,,,,,0,,,,,,,,*00\r\n", 2, 2026), "$GPGGA,000001,,,,,0,,,,,,,,*00\r\n");
    // Text before the "$" and lines without a sentence stay.
    EXPECT_EQ(nmeazeit::VerschobeZeile("# Kommentar\n", 5, 2026), "# Kommentar\n");
    EXPECT_EQ(nmeazeit::VerschobeZeile("", 5, 2026), "");
    EXPECT_EQ(nmeazeit::VerschobeZeile("$\r\n", 5, 2026), "$\r\n");
}

TEST(NmeaZeitVersatz, DieSchleifeGehtNurVorwaerts)
{
    const std::int64_t tag = zrm3gps::TageSeit1970(2026, 6, 20) * zrm3gps::MsProTag;
    const std::int64_t anfang = tag + 6 * 3600000LL;   // 06:00:00
    const std::int64_t spanne = 7 * 3600000LL + 29 * 60000LL + 38000;   // to 13:29:38
    const std::int64_t heute = zrm3gps::TageSeit1970(2027, 3, 1) * zrm3gps::MsProTag + 10 * 3600000LL + 250;
    // The first pass starts now, to the second.
    const std::int64_t erster = nmeazeit::VersatzFuerLauf(heute, anfang, spanne, std::nullopt);
    EXPECT_EQ(anfang + erster * 1000, heute - 250);
    // Played at its pace, the next pass starts when it is started.
    const std::int64_t spaeter = heute + spanne + 1000 + 40;
    EXPECT_EQ(anfang + nmeazeit::VersatzFuerLauf(spaeter, anfang, spanne, erster) * 1000, spaeter - 290);
    // Played ten times as fast, the clock of the next pass goes on from the last pass's end,
    // not back to the moment it is started.
    const std::int64_t schnell = heute + spanne / 10 + 1000;
    const std::int64_t zweiter = nmeazeit::VersatzFuerLauf(schnell, anfang, spanne, erster);
    EXPECT_EQ(anfang + zweiter * 1000, anfang + erster * 1000 + spanne + 1000);
    const std::int64_t dritter = nmeazeit::VersatzFuerLauf(schnell + spanne / 10 + 1000, anfang, spanne, zweiter);
    EXPECT_GT(anfang + dritter * 1000, anfang + zweiter * 1000 + spanne);
    // A log from the future plays backwards in time.
    EXPECT_LT(nmeazeit::VersatzFuerLauf(anfang - 5000, anfang, spanne, std::nullopt), 0);
}

// The demo trip played by the tool with --now: the first fix is today's, at the moment the
// tool started, and the second pass of the loop starts after the first one ended.
TEST(NmeaReplayJetzt, DieDemoFahrtIstHeute)
{
    const QString werkzeug = QStringLiteral(NMEA_REPLAY);
    ASSERT_TRUE(QFileInfo::exists(werkzeug));
    // A short log of three seconds, so the loop comes round. It opens with two seconds of
    // sentences without a time (at 20 lines a second), so the device is open before the first
    // fix goes out.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString log = dir.filePath(QStringLiteral("kurz.nmea"));
    {
        QFile f(log);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (int i = 0; i < 40; ++i)
            f.write(QByteArray::fromStdString(mitSumme("GPGSA,A,3,02,05,07,09,13,16,20,27,30,,,,1.6,0.9,1.3")));
        for (const char* z : {"GPRMC,235958.00,A,5353.3330,N,00907.8664,E,3.0,37.5,200626,1.9,E,A",
                              "GPGGA,235959.00,5353.3330,N,00907.8664,E,1,09,0.9,2.0,M,41.5,M,,",
                              "GPRMC,000001.00,A,5353.3337,N,00907.8672,E,3.0,37.5,210626,1.9,E,A"})
            f.write(QByteArray::fromStdString(mitSumme(z)));
    }
    const QString link = dir.filePath(QStringLiteral("gps"));
    const qint64 vorher = QDateTime::currentSecsSinceEpoch();
    QProcess p;
    p.start(werkzeug, {QStringLiteral("--now"), QStringLiteral("--loop"), QStringLiteral("--rate"), QStringLiteral("20"),
                       QStringLiteral("--link"), link, log});
    ASSERT_TRUE(p.waitForReadyRead(10000));
    const int fd = ::open(link.toLocal8Bit().constData(), O_RDONLY | O_NOCTTY);
    ASSERT_GE(fd, 0);
    std::string gelesen;
    const auto rmcGelesen = [&] {
        std::size_t n = 0;
        for (std::size_t a = gelesen.find("$GPRMC"); a != std::string::npos && gelesen.find('\n', a) != std::string::npos;
             a = gelesen.find("$GPRMC", a + 1))
            ++n;
        return n;
    };
    for (int i = 0; i < 1000 && rmcGelesen() < 4; ++i) {
        char b[512];
        const ssize_t n = ::read(fd, b, sizeof b);
        if (n > 0)
            gelesen.append(b, std::size_t(n));
        else
            ::usleep(20000);
    }
    ::close(fd);
    const qint64 nachher = QDateTime::currentSecsSinceEpoch();
    p.terminate();
    EXPECT_TRUE(p.waitForFinished(5000));

    // The RMC times and dates as read, in order.
    std::vector<qint64> zeiten;
    for (std::size_t a = 0; a < gelesen.size();) {
        std::size_t e = gelesen.find('\n', a);
        if (e == std::string::npos)
            break;
        const QString z = QString::fromStdString(gelesen.substr(a, e - a)).trimmed();
        a = e + 1;
        const QStringList f = z.split(QLatin1Char(','));
        if (!z.startsWith(QLatin1String("$GPRMC")) || f.size() < 10)
            continue;
        const QDateTime t(QDate::fromString(f[9], QStringLiteral("ddMMyy")).addYears(100),
                          QTime(f[1].mid(0, 2).toInt(), f[1].mid(2, 2).toInt(), f[1].mid(4, 2).toInt()), QTimeZone::utc());
        ASSERT_TRUE(t.isValid()) << z.toStdString();
        zeiten.push_back(t.toSecsSinceEpoch());
    }
    ASSERT_GE(zeiten.size(), 4u) << gelesen;
    // The first fix is the moment the tool started (the log's first line), not 20.06.2026.
    EXPECT_GE(zeiten[0], vorher - 1);
    EXPECT_LE(zeiten[0], nachher + 1);
    // Within a pass the two fixes lie three seconds apart over midnight, as recorded (which
    // pass's first fix came first to the reader does not matter).
    bool wieAufgezeichnet = false;
    for (std::size_t i = 1; i < zeiten.size(); ++i)
        wieAufgezeichnet = wieAufgezeichnet || zeiten[i] - zeiten[i - 1] == 3;
    EXPECT_TRUE(wieAufgezeichnet) << gelesen;
    for (std::size_t i = 1; i < zeiten.size(); ++i)
        EXPECT_GT(zeiten[i], zeiten[i - 1]) << "the clock never goes back, also in the next pass";
}

}  // namespace
