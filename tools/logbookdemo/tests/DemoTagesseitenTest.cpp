// The demo trip's day in the logbook window: the technical page and events text that the demo
// writes, and the four pages as the window shows them in the inland and code-1 editions.
// Pictures go to HELM_SHOTS when that folder is named.
#include "tools/logbookdemo/lib/LogbuchDemo.h"

#include "config/testing/CfgTestFixture.h"
#include "logbook/engine/LogbuchGlobal.h"
#include "logbook/window/frmLogbuch.h"
#include "support/Database.h"
#include "support/controls/FlexGrid.h"
#include "support/controls/fpBtn.h"

#include <QApplication>
#include <QLocale>
#include <QPlainTextEdit>

namespace {

// The parameter is the edition number. It goes both to initConfig and to the logbook's Init, so
// the two agree, and the whole trip is written anew for each edition.
class DemoTagesseiten : public cfgtest::CfgFixture, public ::testing::WithParamInterface<qint16> {
protected:
    void SetUp() override
    {
        cfgtest::CfgFixture::SetUp();
        // QLocale::setDefault works for the whole process, so the default found here is kept for
        // TearDown to put back. Otherwise later tests in the same run would inherit the German
        // one.
        alt_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        zrm3logbuch::Global().meldung = [this](QMessageBox::Icon, const QString& t, const QString&, bool) {
            meldungen << t;
        };
        ASSERT_TRUE(initConfig(GetParam()));
        const std::string nmea =
            logbuchdemo::DemoLog(QStringLiteral(HELM_SOURCE_DIR "/data/demo/nord-ostsee-kanal.nmea"));
        ASSERT_FALSE(nmea.empty());
        log = std::make_unique<zrm3logbuch::clsZRM3Logbuch>();
        ASSERT_TRUE(log->Init(*cfg, GetParam()));
        log->conLog->Execute(QStringLiteral("PRAGMA synchronous = OFF"));
        const auto fixes = logbuchdemo::DemoFahrt(*log, nmea);
        ASSERT_FALSE(fixes.empty());
        // The window is later opened on the day of the last fix. The check above must come first,
        // since back() on an empty vector is undefined.
        tag = fixes.back().zeit.date();
    }
    void TearDown() override
    {
        // The logbook goes first, while the message hook is still set. Then the hook is cleared,
        // because its lambda holds this fixture's address and must not outlive it.
        log.reset();
        zrm3logbuch::Global() = {};
        QLocale::setDefault(alt_);
    }
    std::vector<QVariantList> zeilen(const QString& sql)
    {
        modHVX::RecordsetPtr rs;
        // A query that cannot be opened gives an empty list, which looks the same as one without
        // rows. The test therefore checks the size before it reads t[0].
        if (!modHVX::ADO_Open_RecordsetExt(log->conLog, rs, sql, true))
            return {};
        return rs->Rows();
    }

    std::unique_ptr<zrm3logbuch::clsZRM3Logbuch> log;
    QDate tag;
    QStringList meldungen;
    QLocale alt_;
};

TEST_P(DemoTagesseiten, SeitenDesFahrttags)
{
    const auto t = zeilen(QStringLiteral("SELECT Chk_Motoroel, Chk_Seenotsignale, Verbrauch_Diesel, Bestand_Wasser, "
                                         "Kommentar, Verbrauch_Benzin FROM Technik"));
    ASSERT_EQ(t.size(), 1u);
    // The second index follows the column order of the SELECT: 0 is Chk_Motoroel and 5 is
    // Verbrauch_Benzin. A column added in the middle shifts the numbers behind it.
    EXPECT_EQ(t[0][0].toInt(), 1);
    EXPECT_EQ(t[0][1].toInt(), 0);
    EXPECT_EQ(t[0][2].toString(), QStringLiteral("48,5 l"));
    EXPECT_EQ(t[0][3].toString(), QStringLiteral("205 l"));
    EXPECT_TRUE(t[0][4].toString().startsWith(QStringLiteral("Kühlwasserfilter")));
    EXPECT_EQ(t[0][5].toString(), QString());  // not on board: the table's default
    EXPECT_EQ(zeilen(QStringLiteral("SELECT COUNT(*) FROM Ereignisse"))[0][0].toInt(), 1);

    const QString shots = qEnvironmentVariable("HELM_SHOTS");
    const QString edition = GetParam() == 1 ? QStringLiteral("code1") : QStringLiteral("binnen");
    log->dtLogbuchDatum = QDateTime(tag, QTime(0, 0));
    zrm3logbuch::frmLogbuch frm;
    frm.Position(0, 0, 1024, 768);
    frm.setLogbuch(log.get());
    frm.show();
    // Page s belongs to menu button s + 1, so page 2 is opened by button 3. The first element is
    // not used, because page 0 must be the active one without a click.
    const int knoepfe[4] = {1, 2, 3, 4};
    for (int s = 0; s < 4; ++s) {
        SCOPED_TRACE(s);
        if (s > 0)
            frm.cmdMenu[knoepfe[s]]->SetValue(true);
        EXPECT_EQ(frm.aktiveSeite(), s);
        if (!shots.isEmpty()) {
            // Pending layout and paint events run first, so that the picture shows the page just
            // chosen. The inland edition's first page becomes demotag_binnen_seite0.png.
            QApplication::processEvents();
            EXPECT_TRUE(frm.grab().save(shots + QStringLiteral("/demotag_%1_seite%2.png").arg(edition).arg(s)));
        }
        switch (s) {
        case 0: {
            // The recording's start, the places passed and its end, among the skipper's entries.
            EXPECT_GE(frm.gridNautik->Rows(), 3);
            int aufzeichnung = 0;
            // Row 0 is left out of the search though Rows() counts it, so the three rows demanded
            // above mean at least two below it.
            for (int r = 1; r < frm.gridNautik->Rows(); ++r)
                aufzeichnung += frm.gridNautik->TextMatrix(r, 8).contains(QStringLiteral("Aufzeichnung")) ? 1 : 0;
            EXPECT_GE(aufzeichnung, 1);
            break;
        }
        case 2:
            EXPECT_EQ(frm.gridTechnik2->Rows(), 4);
            EXPECT_EQ(frm.gridTechnik2->TextMatrix(2, 2), QStringLiteral("48,5 l"));
            EXPECT_EQ(frm.gridTechnik1->CellCheck(1, 1), helmui::ZellenCheck::Ja);
            break;
        case 3:
            EXPECT_TRUE(frm.memEreignisse->toPlainText().startsWith(QStringLiteral("Früh in Brunsbüttel")));
            break;
        default:
            break;
        }
    }
    // The message check comes after closing, so a message raised while the window closes also
    // fails the test.
    frm.done(0);
    EXPECT_TRUE(meldungen.isEmpty()) << qPrintable(meldungen.join(QLatin1Char('\n')));
}

INSTANTIATE_TEST_SUITE_P(Ausgaben, DemoTagesseiten, ::testing::Values<qint16>(2, 1));

}  // namespace
