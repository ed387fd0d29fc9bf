// The search view with the real optimiser on the demo inland data: the harbours within 20 km of
// Rendsburg, and pictures of the dialog, the running search, the search result, the opened
// timetable and the quick info, and the printed route (into the folder HELM_SHOTS names, none
// without it).
#include "KanalFixture.h"
#include "config/clsZRM3Cfg.h"
#include "inland/browser/frmKISUmkreisSuche.h"
#include "inland/browser/frmKanalinfo.h"
#include "inland/planning/KanalFensterFabrik.h"
#include "inland/planning/clsZRM3Kanal.h"
#include "optimiser/component/clsZRM3KWS.h"
#include "support/controls/NumberField.h"
#include "support/controls/ucZRMButton.h"
#include "testing/PdfPrint.h"
#include "tools/demokanal/lib/DemoKanal.h"
#include "testing/TestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using zrm3kanal::typRouteOptimiert;

// Runs the whole chain in one go: optimiser, planner, a four-leg route, then the search view with
// its dialog. The steps build on each other, as the window shows the route calculated first and
// the later pictures use the same window.
TEST(UmkreisDemoTest, HarboursWithin20KmOfRendsburg)
{
    DemoKanalUmgebung demo;
    // Without the generated demo data none of the queries below would find its points.
    ASSERT_TRUE(demo.erzeugt);
    // The grid writes its distances with a decimal comma. The default locale is set before the
    // window exists, and QLocale() reads the same format back further down.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    clsZRM3Cfg& cfg = demo.cfg;
    zrm3kws::clsZRM3KWS kws;
    ASSERT_TRUE(kws.Init(cfg, 2));
    kws.InitNetzwerk();
    // Declared after the optimiser whose pointer it receives, so it is destroyed before it.
    zrm3kanal::clsZRM3Kanal kanal;
    ASSERT_TRUE(kanal.Init(cfg, &kws, nullptr));
    kanal.setFensterFabrik(std::make_shared<zrm3kanal::KanalFensterFabrik>(kanal));
    // Returns the first row of a query, or an empty list when there is none or the query failed.
    // Callers have to check the size before they index it.
    const auto punkt = [&](const QString& sql) {
        modHVX::RecordsetPtr rs;
        EXPECT_TRUE(modHVX::ADO_Open_RecordsetExt(kanal.conKanalDatabase(), rs, sql, true));
        return rs && !rs->Eof() ? rs->Rows().front() : QVariantList{};
    };
    const QVariantList rendsburg = punkt("SELECT p.PunkteID, p.LGDez, p.BGDez FROM Punkte p JOIN Haefen h"
                                         " ON h.PunkteID = p.PunkteID WHERE h.Bezeichnung = 'Stadthafen Rendsburg'");
    // Ends the test before the harbour's id and coordinates are taken from an empty row.
    ASSERT_EQ(rendsburg.size(), 3);
    // The timetable of the demo route, the Elbe off Brunsbüttel to Rendsburg harbour.
    const auto id = [&](const QString& wo) {
        const QVariantList r = punkt("SELECT p.PunkteID FROM Punkte p LEFT JOIN Punkte q ON q.PunkteID = p.PunkteID_Nach"
                                     " WHERE " + wo);
        return r.isEmpty() ? -1 : r[0].toInt();
    };
    const std::vector<qint32> von = {id("p.KanalID = 4 AND p.TypenID = 'X'"), id("p.KanalID = 2 AND q.KanalID = 4"),
                                     id("p.KanalID = 1 AND q.KanalID = 2 AND p.Strecke > 0.1"),
                                     id("p.KanalID = 8 AND q.KanalID = 1")};
    const std::vector<qint32> nach = {id("p.KanalID = 4 AND q.KanalID = 2"),
                                      id("p.KanalID = 2 AND q.KanalID = 1 AND p.Strecke > 0.1"),
                                      id("p.KanalID = 1 AND q.KanalID = 8"), rendsburg[0].toInt()};
    // The start time is set before the route is handed over, and its fixed date keeps the
    // timetable the same in each run.
    kanal.setStartZeit(QDateTime(QDate(2026, 6, 3), QTime(4, 0)));
    ASSERT_TRUE(kanal.SetRouteOptimiert(von, nach, {}));
    std::vector<typRouteOptimiert> route = kanal.audtRouteOptimiert();

    const QString screens = helmtest::shotsDir();
    // The result must be true in a run without a picture folder as well, so the helper can be
    // called unconditionally.
    const auto bild = [&](QWidget& w, const char* name) {
        EXPECT_TRUE(helmtest::saveShot(w.grab().toImage(), QLatin1String(name)));
    };
    zrm3kanal::frmKanalinfo f;
    // A maximised state would override the fixed size that follows, and the pictures would depend
    // on the screen.
    f.setWindowState(Qt::WindowNoState);
    f.resize(1280, 1024);
    // Qt delivers the resize event of a hidden widget only when it is shown, so the layout is done
    // by hand here.
    f.Form_Resize();
    f.Init(kanal);
    // A message box would block the unattended run, so an unexpected message becomes a test
    // failure with its text.
    f.meldung = [](const QString& t) { ADD_FAILURE() << t.toStdString(); };
    f.hinweis = [](const QString&, const QString&) {};
    // Reports one printer, so that printing does not depend on the machine's own setup.
    f.druckerAnzahl = [] { return 1; };
    bool r = true, planung = false, grob = false;
    QString auswahl = QStringLiteral("'A', 'T', 'H', 'S', 'L', 'B'");
    QDateTime zeit;
    f.Init_Position(true, rendsburg[1].toDouble(), rendsburg[2].toDouble(), true, r, auswahl, planung, route, false,
                    zeit, grob);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // The cell index selects which cell the following SetValue changes, so the order of the two
    // calls matters.
    f.fpSuche->SetCellIndex(0);
    f.fpSuche->SetValue(true);
    // Stands in for the modal display and plays the user. It has to be set before the search
    // button is clicked, because the dialog is opened from within that click.
    f.zeigeModal = [&](QDialog& d) {
        auto* dlg = qobject_cast<zrm3kanal::frmKISUmkreisSuche*>(&d);
        ASSERT_NE(dlg, nullptr);
        dlg->show();
        dlg->optSuche[1]->setChecked(true);
        // "Alle" is cleared first, as the radius field is disabled while it is checked.
        dlg->chkAlle->setChecked(false);
        dlg->fpUmkreis->setValue(20);
        bild(*dlg, "Umkreis_Dialog.png");
        emit dlg->pbStart->Click();
    };
    bool gezeigt = false;
    QObject::connect(kws.eventSource(), &helmshell::KWSEvents::KWSUmkreisSucheObjGefunden, &f, [&](qint32 n) {
        // Only the first find is photographed; later ones return at once.
        if (gezeigt || n < 1)
            return;
        gezeigt = true;
        for (int i = 0; i < 5; ++i)
            f.AnimationsSchritt();   // the first ticks that the pump delivers
        bild(f, "Umkreis_laeuft.png");
    });
    // Dialog and search both run inside this emit, so the result can be checked directly after it.
    emit f.pbUmkreisSuche->Click();
    EXPECT_TRUE(gezeigt);
    const helmui::FlexGrid* g = f.grdErgebniss;
    // Guards the loop and namen.front(), which need at least one result row.
    ASSERT_GT(g->Rows(), g->FixedRows());
    QStringList namen;
    // Lies below the smallest possible distance, so the first row passes the order check even at 0
    // km. Equal distances are allowed.
    double vorher = -1;
    for (int i = g->FixedRows(); i < g->Rows(); ++i) {
        const double km = QLocale().toDouble(g->TextMatrix(i, 6));
        EXPECT_LE(km, 20.0);
        EXPECT_GE(km, vorher);
        vorher = km;
        namen << g->TextMatrix(i, 0);
    }
    // The search starts at this harbour's own coordinates, so it has to head the list.
    EXPECT_EQ(namen.front(), "Stadthafen Rendsburg");
    EXPECT_EQ(f.cmbUmkreis->currentText(), "20 km");
    bild(f, "Umkreis_Rendsburg.png");

    // The timetable with opened sections, lock buttons and markers.
    f.fpRoute->SetCellIndex(0);
    f.fpRoute->SetValue(true);
    for (int i = f.grdRoute->Rows() - 1; i >= f.grdRoute->FixedRows(); --i)
        f.grdRoute->SetIsCollapsed(i, false);
    bild(f, "Zeitplan_offen.png");
    // Takes the PDF when no picture folder is named, and removes it at the end of the test.
    QTemporaryDir tmp;
    const QString pdf = (screens.isEmpty() ? tmp.path() : screens) + "/Routendruck.pdf";
    {
        // The inner block limits the redirected printer to this one print, and ends it before the
        // PDF is converted.
        helmtest::ScopedPdfPrinter drucker({pdf});
        EXPECT_TRUE(f.PrintRoute());
    }
    // Waits for the conversion but ignores its result, so a machine without pdftoppm lacks the
    // page pictures and still passes.
    if (!screens.isEmpty())
        QProcess::execute("pdftoppm", {"-r", "50", "-png", pdf, screens + "/Routendruck"});
    // The quick info of a lock in the objects view.
    f.fpPunkte->SetCellIndex(0);
    f.fpPunkte->SetValue(true);
    helmui::FlexGrid* p = f.grdPunkte;
    // Picks the first row with a percent sign in column 10; the quick info then belongs to that
    // row.
    for (int i = p->FixedRows(); i < p->Rows(); ++i)
        if (p->TextMatrix(i, 10).contains("%")) {
            p->SetRow(i);
            break;
        }
    f.fpQuickInfo->SetCellIndex(0);
    f.fpQuickInfo->SetValue(true);
    f.Form_Resize();
    bild(f, "Kanalinfo_QuickInfo.png");
    f.hide();
}
