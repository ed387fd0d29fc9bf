/*
 * Pins the inland planning's calendar, duration, text and nearest-point functions to fixed tables
 * and to two outside programs. The tables hold the edges of rounding and format; the programs
 * cover long spans of years, and the tests that use them skip themselves when no usable output
 * comes back. One script feeds two holiday tests, which read it in opposite ways: from the date to
 * its codes, and from a holiday id and year to its date. The default locale is shared by the whole
 * process, so the test that switches it to German ends by setting the C locale.
 */
#include "KanalFixture.h"

#include "inland/details/SchleusenBZ.h"
#include "inland/planning/SchleusenZeiten.h"
#include "inland/planning/modZRM3Kanal.h"

#include <QFile>
#include <QLocale>
#include <QMap>
#include <QProcess>

using namespace zrm3kanal;

namespace {

// Runs a program and gives its standard output; empty when it cannot run.
QString ausgabe(const QString& programm, const QStringList& argumente)
{
    QProcess p;
    p.start(programm, argumente);
    // The wait ends after two minutes. A program that cannot start, hangs, crashes or ends with a
    // code other than 0 gives the same empty text; a child still running then is killed by the
    // destructor of QProcess.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// With alle the days, hours and minutes are written even when they are 0; without it the zero
// parts drop out, and no time at all gives an empty text.
TEST(DauerText, Table)
{
    struct Fall {
        double h;
        bool alle;
        const char* text;
    };
    // 26.5 h are 1 day, 2 h and 30 min. 23.96 h leave 57.6 min, shown as 58; 23.999 h leave 59.94
    // min, which round to 60 and carry through the hour into a full day. So the rounding has to
    // come before the split into parts.
    const Fall faelle[] = {
        {26.5, false, "01  Tag  02 h  30 min"},
        {26.5, true, "01  Tag  02 h  30 min"},
        {0.5, false, "  30 min"},
        {48, false, "02  Tage"},
        {3, false, "  03 h"},
        {3, true, "00  Tage  03 h  00 min"},
        {6, false, "  06 h"},
        {1, false, "  01 h"},
        {24, false, "01  Tag"},
        {30, false, "01  Tag  06 h"},
        {0.004, false, ""},   // less than half a minute: no time
        {0, false, ""},
        {0, true, "00  Tage  00 h  00 min"},
        // To the whole minute, as the timetable's times: never 24 h, never a day of 0 days.
        {23.96, false, "  23 h  58 min"},
        {23.96, true, "00  Tage  23 h  58 min"},
        {23.999, false, "01  Tag"},
        {23.999, true, "01  Tag  00 h  00 min"},
        {2.3, false, "  02 h  18 min"},
        {2.3, true, "00  Tage  02 h  18 min"},
        {0.25, false, "  15 min"},
        {0.35, false, "  21 min"},
        {8.0 + 11.0 / 60.0, false, "  08 h  11 min"},
        {0.125, false, "  08 min"},    // 7.5 min: the half minute up
        {49.7, false, "02  Tage  01 h  42 min"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(DauerText(f.h, f.alle), QString::fromUtf8(f.text)) << f.h << " " << f.alle;
}

TEST(Ostersonntag, KnownYears)
{
    EXPECT_EQ(Ostersonntag(2024), QDate(2024, 3, 31));
    EXPECT_EQ(Ostersonntag(2025), QDate(2025, 4, 20));
    EXPECT_EQ(Ostersonntag(2021), QDate(2021, 4, 4));
    EXPECT_EQ(Ostersonntag(2018), QDate(2018, 4, 1));   // n mod 31 = 0
    EXPECT_EQ(Ostersonntag(2026), QDate(2026, 4, 5));
}

// Against Debian's ncal (package ncal), every year it knows: 1583-4099.
TEST(Ostersonntag, AgreesWithNcal)
{
    // The year is printed in front of ncal's answer because ncal gives two digits of it, which do
    // not tell 1626 from 2026.
    const QString out = ausgabe(QStringLiteral("bash"),
                                {QStringLiteral("-c"),
                                 QStringLiteral("for y in $(seq 1583 4099); do echo \"$y $(ncal -e $y)\"; done")});
    // Without ncal the loop still prints the bare years and ends with code 0, so the output is not
    // empty. The missing slash of a date is what shows it.
    if (out.isEmpty() || !out.contains(QLatin1Char('/')))
        GTEST_SKIP() << "ncal is not installed (tools/setup.sh installs it)";
    int n = 0;
    for (const QString& zeile : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // "2026 04/05/26": month/day/two-digit year
        const QStringList t = zeile.split(QLatin1Char(' '));
        ASSERT_EQ(t.size(), 2) << zeile.toStdString();
        const QStringList md = t[1].split(QLatin1Char('/'));
        ASSERT_EQ(md.size(), 3);
        const int y = t[0].toInt();
        EXPECT_EQ(Ostersonntag(y), QDate(y, md[0].toInt(), md[1].toInt())) << y;
        ++n;
    }
    // 2517 years: output that broke off early would otherwise pass.
    EXPECT_EQ(n, 4099 - 1583 + 1);
}

// The German holidays of 1995-2100 in Schleswig-Holstein, Bavaria, Saxony and Brandenburg from
// Debian's python3-holidays, a line "YYYY-MM-DD<tab>name" each; empty without the package.
QString FeiertageOrakel()
{
    // The four states are printed one after the other, so a holiday they share comes up to four
    // times with the same date. The readers must bear such repeats.
    const QString skript = QStringLiteral(
        "import holidays\n"
        "for p in ['SH', 'BY', 'SN', 'BB']:\n"
        "    for d, n in sorted(holidays.Germany(years=range(1995, 2101), prov=p).items()):\n"
        "        print(d.isoformat() + '\\t' + n)\n");
    return ausgabe(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), skript});
}

// GetFT's codes against Debian's python3-holidays (Germany: SH, BY, SN and BB together hold
// every holiday of the code table but Holy and Whit Saturday, 24 and 31 December).
TEST(GetFT, AgreesWithPythonHolidays)
{
    const QString out = FeiertageOrakel();
    if (out.isEmpty())
        GTEST_SKIP() << "python3-holidays is not installed (tools/setup.sh installs it)";
    const QMap<QString, QString> code = {
        {"Neujahr", "NJ"}, {"Heilige Drei Könige", "DK"}, {"Karfreitag", "O"},
        {"Ostersonntag", "O"}, {"Ostermontag", "O"}, {"Erster Mai", "MF"},
        {"Christi Himmelfahrt", "HF"}, {"Pfingstsonntag", "Pf"}, {"Pfingstmontag", "Pf"},
        {"Fronleichnam", "Fl"}, {"Mariä Himmelfahrt", "MHF"}, {"Tag der Deutschen Einheit", "TDE"},
        {"Reformationstag", "RT"}, {"Allerheiligen", "AllH"}, {"Buß- und Bettag", "BBT"},
        {"Erster Weihnachtstag", "W"}, {"Zweiter Weihnachtstag", "W"}};
    // A list for each day, as one day can carry two holidays: 1 May 2008 is May Day and Ascension
    // Day. GetFT gives one code, which has to be among them.
    QMap<QDate, QStringList> orakel;
    for (const QString& zeile : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList t = zeile.split(QLatin1Char('\t'));
        ASSERT_EQ(t.size(), 2);
        for (const QString& name : t[1].split(QStringLiteral(", "))) {
            // An unknown name ends the test here; the lookup below would give an empty code for it
            // and hide the gap in the table.
            ASSERT_TRUE(code.contains(name)) << name.toStdString();
            orakel[QDate::fromString(t[0], Qt::ISODate)] << code[name];
        }
    }
    ASSERT_GT(orakel.size(), 1500);
    int tage = 0;
    // Walking the calendar day by day checks both directions: a code on a day the oracle lacks
    // fails, and so does an empty code on a day it has.
    for (QDate d(1995, 1, 1); d <= QDate(2100, 12, 31); d = d.addDays(1)) {
        QDateTime t = Zeitpunkt(d, QTime(12, 0));
        // Set to the opposite of the expected result, so that false proves GetFT wrote it.
        bool regel = true;
        const QString c = GetFT(nullptr, t, 1, regel, false);
        EXPECT_FALSE(regel);
        if (c == "OSam" || c == "PfSam" || c == "HllA" || c == "Silv" || c.isEmpty()) {
            EXPECT_FALSE(orakel.contains(d)) << d.toString(Qt::ISODate).toStdString();
            continue;
        }
        ASSERT_TRUE(orakel.contains(d)) << d.toString(Qt::ISODate).toStdString() << " " << c.toStdString();
        EXPECT_TRUE(orakel[d].contains(c)) << d.toString(Qt::ISODate).toStdString() << " " << c.toStdString();
        ++tage;
    }
    EXPECT_EQ(tage, orakel.size());
}

// The holiday dates of the operating-times window against the same oracle: every movable
// holiday id of the date table in every year from 1995 to 2100; Holy and Whit Saturday, which
// the oracle does not know, the day before their Sundays.
TEST(GetFeiertagDatum, AgreesWithPythonHolidays)
{
    const QString out = FeiertageOrakel();
    if (out.isEmpty())
        GTEST_SKIP() << "python3-holidays is not installed (tools/setup.sh installs it)";
    // One holiday can answer to two ids, as Easter Sunday to OSO and O. Names without an id here,
    // such as Neujahr, drop out in the loop below. The table gives 10 ids; the two Saturdays
    // derived from OSO and PFSO make the 12 asserted later.
    const QMap<QString, QStringList> ids = {
        {"Karfreitag", {"OFR"}}, {"Ostersonntag", {"OSO", "O"}}, {"Ostermontag", {"OMO"}},
        {"Christi Himmelfahrt", {"HF"}}, {"Pfingstsonntag", {"PF", "PFSO"}}, {"Pfingstmontag", {"PFMO"}},
        {"Fronleichnam", {"FL"}}, {"Buß- und Bettag", {"BBT"}}};
    QMap<QString, QMap<int, QString>> orakel;   // id -> year -> "dd.MM.yyyy"
    for (const QString& zeile : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList t = zeile.split(QLatin1Char('\t'));
        const QDate d = QDate::fromString(t.value(0), Qt::ISODate);
        for (const QString& name : t.value(1).split(QStringLiteral(", ")))
            for (const QString& id : ids.value(name))
                orakel[id][d.year()] = d.toString(QStringLiteral("dd.MM.yyyy"));
    }
    for (const QString& sonntag : {QStringLiteral("OSO"), QStringLiteral("PFSO")})
        for (auto it = orakel[sonntag].cbegin(); it != orakel[sonntag].cend(); ++it)
            orakel[sonntag == QLatin1String("OSO") ? QStringLiteral("OSAM") : QStringLiteral("PFSAM")][it.key()] =
                QDate::fromString(it.value(), QStringLiteral("dd.MM.yyyy")).addDays(-1).toString(QStringLiteral("dd.MM.yyyy"));
    ASSERT_EQ(orakel.size(), 12);
    int geprueft = 0;
    for (auto id = orakel.cbegin(); id != orakel.cend(); ++id) {
        EXPECT_EQ(id.value().size(), 2100 - 1995 + 1) << id.key().toStdString();
        for (auto j = id.value().cbegin(); j != id.value().cend(); ++j) {
            // The id is asked for in capitals and in small letters; the pair counts once in
            // geprueft.
            for (const QString& schreibung : {id.key(), id.key().toLower()}) {
                QString d;
                EXPECT_TRUE(GetFeiertagDatum(schreibung, j.key(), d)) << schreibung.toStdString();
                EXPECT_EQ(d, j.value()) << schreibung.toStdString() << " " << j.key();
            }
            ++geprueft;
        }
    }
    EXPECT_EQ(geprueft, 12 * 106);
}

TEST(GetFT, Year2026AndTheSearch)
{
    struct Fall {
        QDate d;
        const char* code;
    };
    // Easter Sunday 2026 is 5 April. Ascension Day follows 39 days later on 14 May, Whit Sunday 49
    // days later on 24 May, Corpus Christi 60 days later on 4 June.
    const Fall faelle[] = {
        {{2026, 1, 1}, "NJ"},  {{2026, 1, 6}, "DK"},    {{2026, 4, 3}, "O"},
        {{2026, 4, 4}, "OSam"}, {{2026, 4, 5}, "O"},    {{2026, 4, 6}, "O"},
        {{2026, 5, 1}, "MF"},  {{2026, 5, 14}, "HF"},   {{2026, 5, 23}, "PfSam"},
        {{2026, 5, 24}, "Pf"}, {{2026, 5, 25}, "Pf"},   {{2026, 6, 4}, "Fl"},
        {{2026, 8, 15}, "MHF"}, {{2026, 10, 3}, "TDE"}, {{2026, 10, 31}, "RT"},
        {{2026, 11, 1}, "AllH"}, {{2026, 11, 18}, "BBT"}, {{2026, 12, 24}, "HllA"},
        {{2026, 12, 25}, "W"}, {{2026, 12, 26}, "W"},   {{2026, 12, 31}, "Silv"},
        {{2026, 4, 7}, ""},    {{2026, 11, 17}, ""},
        // Easter Sunday 23 March 2008: Ascension Day falls on 1 May and reports "HF".
        {{2008, 5, 1}, "HF"},
    };
    for (const Fall& f : faelle) {
        QDateTime t = Zeitpunkt(f.d, QTime(9, 30));
        bool regel = false;
        EXPECT_EQ(GetFT(nullptr, t, 1, regel, false), QString::fromLatin1(f.code)) << f.d.toString().toStdString();
        // Without the search the time handed in stays as it was, though GetFT takes it by
        // reference.
        EXPECT_EQ(t, Zeitpunkt(f.d, QTime(9, 30)));
    }
    // The search moves to the next holiday of the year at 00:00.
    QDateTime t = Zeitpunkt(QDate(2026, 11, 2), QTime(10, 0));
    bool regel = false;
    EXPECT_EQ(GetFT(nullptr, t, 1, regel, true), "BBT");
    EXPECT_EQ(t, Zeitpunkt(QDate(2026, 11, 18)));
    t = Zeitpunkt(QDate(2026, 12, 27), QTime(10, 0));
    EXPECT_EQ(GetFT(nullptr, t, 1, regel, true), "Silv");
    EXPECT_EQ(t, Zeitpunkt(QDate(2026, 12, 31)));
}

TEST(Texte, AmpersandLimitsAndNmea)
{
    // Both signs of a double ampersand go, which leaves the two spaces around them.
    EXPECT_EQ(EntferneAmpersand("&Übernehmen && fertig"), "Übernehmen  fertig");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // A value at or below the lower limit is unknown, one at the upper limit is unlimited. In
    // between the number is written with the default locale's decimal comma, and an empty format
    // gives no padding zeros.
    EXPECT_EQ(WertText(0, 0, 1000, {}), "unbekannt");
    EXPECT_EQ(WertText(-3, 0, 1000, {}), "unbekannt");
    EXPECT_EQ(WertText(1000, 0, 1000, {}), "unbegrenzt");
    EXPECT_EQ(WertText(2.5, 0, 1000, {}), "2,5");
    EXPECT_EQ(WertText(2.5, 0, 1000, "%.2f"), "2,50");
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(FeldWertOderVorgabe(QVariant(), -1), -1);
    EXPECT_EQ(FeldWertOderVorgabe(QVariant("x"), -1), -1);
    EXPECT_EQ(FeldWertOderVorgabe(QVariant(17), -1), 17);

    struct Fall {
        double wert;
        bool breite;
        const char* text;
    };
    // Latitude has two digits of degrees, longitude three, then minutes with four decimals.
    // 179.999999 leaves 59.99994 min and stays at 59.9999; 53.99999999 leaves 59.9999994 min,
    // which would read 60.0000 and so becomes 54 degrees and 0 minutes.
    const Fall faelle[] = {
        {51.5, true, "N5130.0000"},
        {-0.5, true, "S0030.0000"},
        {7.25, false, "E00715.0000"},
        {-179.999999, false, "W17959.9999"},
        // Minutes that round to 60 carry into the degrees.
        {53.99999999, true, "N5400.0000"},
        {-9.999999999, false, "W01000.0000"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(f.breite ? BreiteNMEA(f.wert) : LaengeNMEA(f.wert), QString::fromLatin1(f.text)) << f.wert;
    EXPECT_EQ(BreiteNMEA(std::nan("")), "");
}

class SucheNaechstenPunktTest : public KanalFixture {};

TEST_F(SucheNaechstenPunktTest, NearestPointAndItsOptionalValues)
{
    exec("INSERT INTO Kanal (KanalID, Bezeichnung) VALUES (1, 'Testkanal')");
    // Point 2 has NULL in the three optional columns, point 1 has a km of 0: a stored 0 must reach
    // the caller, a NULL must not overwrite the -1 set beforehand.
    exec("INSERT INTO Punkte (PunkteID, KanalID, Nummer, LGDez, BGDez, Strecke, DokuKM, Vmax, Tauchtiefe) VALUES"
         " (1, 1, 0, 9.0, 54.0, 0, 0, 15, 9), (2, 1, 1, 9.01, 54.0, 1, NULL, NULL, NULL)");
    qint32 kanal = 0, punkt = 0;
    QString bez;
    double lg = 0, bg = 0, entf = 0, km = -1, vmax = -1, tiefe = -1;
    ASSERT_TRUE(SucheNaechstenPunkt(con, 9.009, 54.0, 0.5, kanal, bez, punkt, lg, bg, entf, &km, &vmax, &tiefe));
    EXPECT_EQ(punkt, 2);
    EXPECT_EQ(kanal, 1);
    EXPECT_EQ(bez, "Testkanal");
    EXPECT_DOUBLE_EQ(lg, 9.01);
    // The distance is in sea miles: 0.001 degrees of longitude times 60, shortened by the cosine
    // of 54 degrees, about 0.035.
    EXPECT_NEAR(entf, 0.001 * 60 * std::cos(54.0 * M_PI / 180), 1e-6);
    // The point has no km, no limit, no depth: the caller's values stay.
    EXPECT_EQ(km, -1);
    EXPECT_EQ(vmax, -1);
    EXPECT_EQ(tiefe, -1);
    ASSERT_TRUE(SucheNaechstenPunkt(con, 9.0, 54.0001, 0.5, kanal, bez, punkt, lg, bg, entf, &km, &vmax, &tiefe));
    EXPECT_EQ(punkt, 1);
    EXPECT_EQ(km, 0);
    EXPECT_EQ(vmax, 15);
    EXPECT_EQ(tiefe, 9);
    // Beyond the range nothing; a range of 0 searches with 200 sea miles.
    EXPECT_FALSE(SucheNaechstenPunkt(con, 9.0, 55.0, 0.5, kanal, bez, punkt, lg, bg, entf));
    // One degree of latitude is 60 sea miles: outside the 0.5 of the call before, inside the 200.
    EXPECT_TRUE(SucheNaechstenPunkt(con, 9.0, 55.0, 0, kanal, bez, punkt, lg, bg, entf));
    EXPECT_NEAR(entf, 60, 0.01);
    EXPECT_FALSE(SucheNaechstenPunkt(nullptr, 9.0, 54.0, 0.5, kanal, bez, punkt, lg, bg, entf));
}

}  // namespace
