// The skipper's entries of the demo trip: the nautical and weather entries through the dialogs'
// save logic, the demo day's statistics against the track itself, and the demo day's print.
// Pictures of the windows and the printed pages go to HELM_SHOTS when that folder is named.
#include "DemoLogbuchFixture.h"

#include "config/testing/CfgTestFixture.h"
#include "logbook/engine/LogbuchDatenbank.h"
#include "logbook/engine/LogbuchGlobal.h"
#include "logbook/engine/modLogTool.h"
#include "logbook/window/LogbuchDruck.h"
#include "logbook/window/TagesStatistik.h"
#include "logbook/window/frmLogNautik.h"
#include "logbook/window/frmLogStatistik.h"
#include "logbook/window/frmLogWetter.h"
#include "support/Database.h"
#include "testing/PdfPrint.h"

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>

#include <cmath>

namespace {

// Without HELM_SHOTS the function returns before show(), so ordinary runs put no window on the
// screen. The folder must exist already, because QPixmap::save creates none; a failed save fails
// the test but lets it run on.
void bild(QWidget& w, const QString& name)
{
    const QString ziel = qEnvironmentVariable("HELM_SHOTS");
    if (ziel.isEmpty())
        return;
    w.show();
    // Lets the pending show, layout and paint events run, so that the picture holds the laid-out
    // window.
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(ziel + QLatin1Char('/') + name + QStringLiteral(".png")));
}

// Records the trip anew for each test with the default options: the distance rule on, the
// skipper's entries and the day pages written.
class DemoEintraege : public DemoLogbuchFixture {
protected:
    static void SetUpTestSuite()
    {
        // The tests read label texts back through QLocale(), so the default locale decides whether
        // a comma parses as the decimal sign. It is set once for the suite and stays set
        // afterwards.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    void SetUp() override
    {
        DemoLogbuchFixture::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function; without this check the trip
        // would run on a log that may not be there.
        if (HasFatalFailure())
            return;
        fixes = logbuchdemo::DemoFahrt(*log, nmea);
        ASSERT_FALSE(fixes.empty());
        log->dtLogbuchDatum = fixes.front().zeit;
    }

    std::vector<logbuchdemo::UebergebenerFix> fixes;
};

TEST_F(DemoEintraege, NautikUndWetter)
{
    // The filter on Status keeps the skipper's two entries and drops the recording's own events,
    // such as start, end and waypoints.
    EXPECT_EQ(zeilen(QStringLiteral("SELECT Art, Status, Segel, Bemerkung FROM Nautik WHERE Status IS NOT NULL "
                                    "ORDER BY ID")),
              (std::vector<QVariantList>{
                  {QStringLiteral("M"), QStringLiteral("3"), QVariant(), QStringLiteral("In der Schleuse Brunsbüttel festgemacht")},
                  {QStringLiteral("M"), QStringLiteral("0"), QVariant(),
                   QStringLiteral("Schleuse verlassen, Fahrt unter Motor in den Kanal")}}));
    // The recording's events carry the sails noted: none at Brunsbüttel, passed before the lock.
    EXPECT_EQ(zeilen(QStringLiteral("SELECT DISTINCT Segel FROM Nautik WHERE Bemerkung LIKE 'Wegpunkt%' ORDER BY Segel")),
              (std::vector<QVariantList>{{QString()}, {QStringLiteral("Segel geborgen, Mast gelegt")}}));
    const auto w = zeilen(QStringLiteral("SELECT Windstaerke_ms, Windrichtung, Luftdruck, Seegang FROM Wetter ORDER BY Id"));
    ASSERT_EQ(w.size(), 3u);
    EXPECT_DOUBLE_EQ(w[0][0].toDouble(), 4.2);
    EXPECT_DOUBLE_EQ(w[1][0].toDouble(), 6.1);
    EXPECT_DOUBLE_EQ(w[1][1].toDouble(), 270);
    EXPECT_EQ(w[2][2].toInt(), 1013);
    EXPECT_DOUBLE_EQ(log->dWindv, 3.5);
    // Agrees with Status "0" of the second nautical entry: after the trip the log still holds the
    // state noted when the boat left the lock.
    EXPECT_EQ(log->iFahrtStatus, 0);
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join('\n').toStdString();
}

// The day's distance is the sum of the flat-earth steps between the points under way, and its
// time the span of the trip.
TEST_F(DemoEintraege, StatistikDesDemoTags)
{
    zrm3logbuch::TagesStatistik s;
    ASSERT_EQ(s.Lesen(log->conLog, log->dtLogbuchDatum.date()), zrm3logbuch::TagesStatistik::Ergebnis::Gefuellt);
    EXPECT_TRUE(s.berechnungOk);
    const auto z = zeilen(QStringLiteral("SELECT BreiteDir || Breite, LaengeDir || Laenge, Art, TimeStamp FROM GPRMC "
                                         "ORDER BY TimeStamp, rowid"));
    ASSERT_GT(z.size(), 1000u);
    double summe = 0;
    for (std::size_t i = 1; i < z.size(); ++i) {
        // A step belongs to the point it starts from, so the Art of row i - 1 decides. One letter
        // means under way; an Art of any other length leaves the step out of the sum.
        if (z[i - 1][2].toString().size() != 1)
            continue;  // from the lock: lying
        double dx = 0, dy = 0;
        // The longitude comes first in the position, then the latitude. Swapped values would still
        // compile and give wrong distances.
        zrm3logbuch::FlatDistanceNm({zrm3logbuch::LonFromText(z[i - 1][1].toString()), zrm3logbuch::LatFromText(z[i - 1][0].toString())},
                                    {zrm3logbuch::LonFromText(z[i][1].toString()), zrm3logbuch::LatFromText(z[i][0].toString())}, dx, dy);
        summe += std::sqrt(dx * dx + dy * dy);
    }
    // The whole distance has to land in the motor sum, to within rounding of the additions; the
    // sail sum stays exactly zero.
    EXPECT_NEAR(s.summen.dMotorWeg, summe, 1e-9);
    EXPECT_EQ(s.summen.dSegelWeg, 0);
    const qint64 spanne = zrm3logbuch::logdb::ZeitpunktAusText(z.front()[3].toString())
                              .secsTo(zrm3logbuch::logdb::ZeitpunktAusText(z.back()[3].toString()));
    // Motor, rest and sail time together must cover the span from first to last row, so time spent
    // lying may not drop out.
    EXPECT_NEAR(double(s.summen.sMotorZeit) + s.summen.sRuheZeit + s.summen.sSegelZeit, double(spanne), 0.5);

    zrm3logbuch::frmLogStatistik w;
    w.setLogbuch(log.get());
    ASSERT_TRUE(w.bDatenvorhanden);
    const double sm = QLocale().toDouble(w.lblDat[13]->text());
    // Half a unit of the second decimal: a sum of 50.004 shown as 50,00 still passes. A text that
    // does not parse gives 0 and fails.
    EXPECT_NEAR(sm, summe, 0.005);
    bild(w, QStringLiteral("demo_statistik_sm"));
    w.obEinheit[1]->setChecked(true);
    // 1.852 km make a nautical mile, so 50 sm must read 92,60. The label is read straight after
    // setChecked, which emits toggled but not clicked, so the window has to convert on the toggle.
    EXPECT_NEAR(QLocale().toDouble(w.lblDat[13]->text()), summe * 1.852, 0.005);
    bild(w, QStringLiteral("demo_statistik_km"));
    w.obEinheit[0]->setChecked(true);
}

TEST_F(DemoEintraege, FensterMitDemoDaten)
{
    if (qEnvironmentVariableIsEmpty("HELM_SHOTS"))
        GTEST_SKIP() << "pictures only: HELM_SHOTS names no folder";
    for (qint16 code : {2, 1}) {
        zrm3logbuch::Global().clientApp = code;
        // The suffix keeps the second pass from overwriting the pictures of the first.
        const QString ed = code == 1 ? QStringLiteral("_variante") : QString();
        zrm3logbuch::frmLogNautik neu;
        // -1 opens the dialog for a new entry; the ID of a stored row, as below, opens that row
        // for editing.
        neu.Init(*log, -1);
        bild(neu, QStringLiteral("demo_nautik_neu") + ed);
        const auto id = zeilen(QStringLiteral("SELECT MIN(ID) FROM Nautik"))[0][0].toInt();
        zrm3logbuch::frmLogNautik alt;
        alt.Init(*log, id);
        bild(alt, QStringLiteral("demo_nautik_bearbeitet") + ed);
        zrm3logbuch::frmLogWetter wneu;
        wneu.Init(*log, -1);
        bild(wneu, QStringLiteral("demo_wetter_neu") + ed);
        const auto wid = zeilen(QStringLiteral("SELECT MIN(Id) FROM Wetter"))[0][0].toInt();
        zrm3logbuch::frmLogWetter walt;
        walt.Init(*log, wid);
        bild(walt, QStringLiteral("demo_wetter_bearbeitet") + ed);
    }
    // Global() is shared by the whole process, so the value goes back to the one the loop began
    // with.
    zrm3logbuch::Global().clientApp = 2;
}

TEST_F(DemoEintraege, DruckDesDemoTags)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const zrm3logbuch::LogbuchDruckTag tag = zrm3logbuch::DruckTagAusLogbuch(*log);
    // Start and end of the recording, three waypoints and the skipper's two entries: 2 + 3 + 2 =
    // 7.
    EXPECT_EQ(tag.nautik.size(), 7u);
    EXPECT_EQ(tag.wetter.size(), 3u);
    EXPECT_EQ(tag.kontrolle.size(), 12u);
    EXPECT_EQ(tag.betrieb.size(), 3u);
    const char* namen[3] = {"demo_druck_nautik", "demo_druck_wetter", "demo_druck_ereignisse"};
    // The index picks the picture name, the file and the print function together, so the order of
    // namen must follow the order of the calls.
    for (int i = 0; i < 3; ++i) {
        const QString pdf = dir.path() + QStringLiteral("/%1.pdf").arg(i);
        helmtest::ScopedPdfPrinter drucker({pdf});
        const bool ok = i == 0 ? zrm3logbuch::PrintNauticalPage(tag)
                        : i == 1 ? zrm3logbuch::PrintWeatherTechnikPage(tag)
                                 : zrm3logbuch::PrintEventsPage(tag);
        ASSERT_TRUE(ok);
        const auto w = helmtest::PdfWords(pdf);
        ASSERT_FALSE(w.empty());
        // The boat's name from the demo data must stand on each of the three pages, as a word of
        // its own.
        bool kanalfee = false;
        for (const auto& x : w)
            kanalfee = kanalfee || x.text == QLatin1String("Kanalfee");
        EXPECT_TRUE(kanalfee);
        if (i == 0) {
            // Only the nautical page is checked for the time: motor plus rest time, formatted by
            // the same ZeitText and compared with whole words.
            const auto zeit = zrm3logbuch::ZeitText(double(tag.summen.sMotorZeit) + tag.summen.sRuheZeit);
            EXPECT_TRUE(std::any_of(w.begin(), w.end(), [&](const auto& x) { return x.text == zeit; }));
        }
        const QString ziel = qEnvironmentVariable("HELM_SHOTS");
        // The exit code is ignored, so a machine without pdftoppm gets no pictures but no failure
        // either. It has to run here, while the temporary folder still holds the PDF.
        if (!ziel.isEmpty())
            QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), pdf,
                                                           ziel + QLatin1Char('/') + QString::fromLatin1(namen[i])});
    }
}

}  // namespace
