// The planning windows of the inland component: status bars, the report's rows, the catalogue
// list, the stored routes and the planning window's list, on the demo inland database.
#include "config/clsZRM3Cfg.h"
#include "inland/planning/KanalFensterBasis.h"
#include "inland/planning/KanalFensterFabrik.h"
#include "inland/planning/RouteGeplantSpeicher.h"
#include "inland/planning/clsZRM3Kanal.h"
#include "inland/planning/frmKatalog.h"
#include "inland/planning/frmRouteGeplantLoadSave.h"
#include "inland/planning/frmRoutenOptimiererBericht.h"
#include "inland/planning/frmRoutenPlanung.h"
#include "inland/planning/frmStatus.h"
#include "support/DbSchema.h"
#include "support/controls/FlexGrid.h"
#include "inland/planning/modZRM3Kanal.h"
#include "support/controls/DateTimeField.h"
#include "support/controls/NumberField.h"
#include "support/controls/fpBtn.h"
#include "support/controls/ucZRMButton.h"
#include "testing/TestSupport.h"
#include "tools/demokanal/lib/DemoKanal.h"

#include <QTest>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QTest>
#include <QApplication>

using namespace zrm3kanal;
using helmshell::KanalEvents;

namespace {

// ---- status bars ---------------------------------------------------------------------------

struct BalkenFall {
    const char* name;
    qint32 vorherMax;  // a first call with this maximum (0: none)
    // A max of 0 brings no new maximum: the bar goes on with the one it has.
    qint32 wert, max;
    bool sichtbar;
    // Compared when the bar is visible; a hidden bar's numbers are left open.
    qint32 erwMax, erwWert;
};
using helmtest::PrintTo;   // the cases print as their names

class StatusBalkenTest : public ::testing::TestWithParam<BalkenFall> {};

// The optional first call gives the bar a past, since the second is judged against the maximum
// kept from it. After a maximum of 10, the call (3, 0) shows 3 of 10, while (12, 0) exceeds the 10
// and hides the bar. A bar without a past counts to 100.
TEST_P(StatusBalkenTest, Rules)
{
    const BalkenFall& f = GetParam();
    StatusBalken b;
    if (f.vorherMax > 0)
        b.setze(0, f.vorherMax);
    b.setze(f.wert, f.max);
    EXPECT_EQ(b.sichtbar, f.sichtbar) << f.name;
    if (f.sichtbar) {
        EXPECT_EQ(b.max, f.erwMax) << f.name;
        EXPECT_EQ(b.wert, f.erwWert) << f.name;
    }
}

// The cases' own names contain spaces, which GoogleTest does not allow in a test name, so the
// index makes the name: Fall0, Fall1 and so on.
INSTANTIATE_TEST_SUITE_P(
    Faelle, StatusBalkenTest,
    ::testing::Values(BalkenFall{"value 3 keeps the earlier maximum 10", 10, 3, 0, true, 10, 3},
                      BalkenFall{"value 12 above the earlier maximum hides", 10, 12, 0, false, 0, 0},
                      BalkenFall{"both 0 hide", 10, 0, 0, false, 0, 0},
                      BalkenFall{"a new maximum", 10, 5, 20, true, 20, 5},
                      BalkenFall{"a fresh bar keeps 100", 0, 40, 0, true, 100, 40}),
    [](const auto& info) { return "Fall" + std::to_string(info.index); });

// Init takes the value and maximum of the first bar, then those of the second. The second pair
// decides the height: 0 of 0 leaves the small bar hidden at 170 pixels, 1 of 4 shows it at 210.
TEST(StatusFensterTest, HeightFollowsTheSecondBarAndAnEmptySecondTextKeepsTheLine)
{
    frmStatus w(nullptr);
    clsZRM3Kanal kanal;
    w.Init(kanal, QStringLiteral("Suche"), 1, 10, 0, 0, QStringLiteral("zweite"));
    EXPECT_EQ(w.height(), 170);
    EXPECT_FALSE(w.balkenKlein().sichtbar);
    w.Init(kanal, QStringLiteral("Suche"), 2, 10, 1, 4, QString());
    EXPECT_EQ(w.height(), 210);
    EXPECT_EQ(w.lblStatus2->text(), QStringLiteral("zweite"));
    // The cancel button moves with the lower edge and keeps 5 pixels below it, or the second bar
    // would run into it.
    EXPECT_EQ(w.ucBreak->y() + w.ucBreak->height(), w.height() - 5);
}

TEST(StatusFensterTest, CancelSetsTheComponentsFlagAndHides)
{
    frmStatus w(nullptr);
    clsZRM3Kanal kanal;
    QSignalSpy spy(&kanal, &KanalEvents::BreakOptimierer);
    w.Init(kanal, QStringLiteral("x"), 1, 2, 0, 0, {});
    // A window that was not shown yet counts as hidden too, so without this the last check would
    // pass whatever the button does.
    w.show();
    emit w.ucBreak->Click();
    EXPECT_EQ(spy.count(), 1);
    EXPECT_TRUE(kanal.blnAbbruch());
    EXPECT_TRUE(w.isHidden());
}

// ---- report --------------------------------------------------------------------------------

class DeutschTest : public ::testing::Test {
protected:
    // Sets the German locale for the decimal commas in the expected texts and keeps the former
    // one. TearDown puts it back also after a failed assertion, so that later tests do not inherit
    // it.
    void SetUp() override
    {
        alt_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    void TearDown() override { QLocale::setDefault(alt_); }
    QLocale alt_;
};

using BerichtTest = DeutschTest;

// Splits a report row at its tabs; empty cells are kept, so the cell numbers used below stay in
// step with the columns.
QStringList zellen(const QString& zeile)
{
    return zeile.split(QLatin1Char('\t'));
}

// The three times add up to 6.73 h: the text cell has them to the minute as 6 h 44 min, the next
// cell in tenths as 6,7. The consumption takes the last time alone: 5.23 h at 3.5 l are 18.305 l,
// shown as 18,3.
TEST_F(BerichtTest, TheExampleDay)
{
    const QStringList z = BerichtZeilen(42.0, 0.5, 1.0, 5.23, QDateTime(QDate(2026, 12, 17), QTime(8, 0)), false, 3.5);
    ASSERT_EQ(z.size(), 10);
    EXPECT_EQ(zellen(z[0]), (QStringList{"Strecke:  ", "42,0", "42,0", " km"}));
    EXPECT_EQ(zellen(z[1]), (QStringList{"Startzeit:  ", "17.12.2026  08:00", "17.12.2026  08:00"}));
    // 6.73 h are 403.8 minutes: the arrival to the minute, as the timetable reckons it.
    EXPECT_EQ(zellen(z[2]), (QStringList{"Ankunftszeit (vorauss.):  ", "17.12.2026  14:44", "17.12.2026  14:44"}));
    EXPECT_EQ(zellen(z[4])[0], QStringLiteral("Dauer:  "));
    EXPECT_EQ(zellen(z[4])[2], QStringLiteral("6,7"));
    EXPECT_EQ(zellen(z[4])[1], QStringLiteral("  06 h  44 min")) << "the duration to the minute, as the arrival";
    EXPECT_EQ(zellen(z[5]), (QStringList{QStringLiteral("Wartezeit: "), DauerText(1.0, false), QStringLiteral("1,0"), QStringLiteral(" h")}));
    EXPECT_EQ(zellen(z[9]), (QStringList{"Verbrauch gesamt:  ", "18,3", "18,3", " l"}));
    EXPECT_EQ(z[3].trimmed(), QString());
}

// The report's expected arrival and the timetable's times come from one rounding: the hours
// since the start to the whole minute, never the duration's tenths of an hour.
TEST_F(BerichtTest, ArrivalToTheMinuteAsTheTimetable)
{
    struct Fall {
        const char* name;
        double stunden;
        QDateTime start, ankunft;
        const char* dauer;   // the duration's text, blank only for no time at all
    };
    const QDateTime vier(QDate(2026, 7, 4), QTime(4, 0));
    const Fall faelle[] = {
        {"8 h 11 min, whose tenths read 8.2 h", 8.0 + 11.0 / 60.0, vier, QDateTime(QDate(2026, 7, 4), QTime(12, 11)),
         "  08 h  11 min"},
        {"a quarter of a minute rounds down", 1.0 + 0.25 / 60.0, vier, QDateTime(QDate(2026, 7, 4), QTime(5, 0)),
         "  01 h"},
        {"six whole hours", 6.0, vier, QDateTime(QDate(2026, 7, 4), QTime(10, 0)), "  06 h"},
        {"half a minute rounds up", 0.125, vier, QDateTime(QDate(2026, 7, 4), QTime(4, 8)), "  08 min"},
        {"over midnight", 21.25, vier, QDateTime(QDate(2026, 7, 5), QTime(1, 15)), "  21 h  15 min"},
        {"nothing", 0.0, vier, vier, ""},
    };
    // 8 h 11 min are 8.183 h; reckoned from the tenths, 8.2 h, the arrival would come a minute
    // late at 12:12. Below, the hours are split into a quarter, a quarter and a half, which add up
    // again without any rounding loss, so report and ZeitNachStunden start from the same number.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(ZeitNachStunden(f.start, f.stunden), f.ankunft);
        // The same hours as travel, waiting and passage time in the report.
        const QStringList z = BerichtZeilen(10.0, f.stunden / 4, f.stunden / 4, f.stunden / 2, f.start, false, 3.5);
        EXPECT_EQ(zellen(z[2])[1], f.ankunft.toString(QStringLiteral("dd.MM.yyyy  HH:mm")));
        EXPECT_EQ(zellen(z[4])[1], QString::fromLatin1(f.dauer));
    }
}

TEST_F(BerichtTest, ZeroRouteAndTheBreakFlag)
{
    const QDateTime start(QDate(2026, 7, 4), QTime(4, 0));
    // With no time at all the arrival is the start itself, and the four time rows still carry 0,0
    // instead of staying empty.
    const QStringList null = BerichtZeilen(0, 0, 0, 0, start, false, 3.5);
    EXPECT_EQ(zellen(null[2])[1], QStringLiteral("04.07.2026  04:00"));
    for (int r : {4, 5, 6, 7})
        EXPECT_EQ(zellen(null[r])[2], QStringLiteral("0,0")) << r;
    // The flag marks a broken-off calculation. The three hours handed in would give an arrival at
    // 07:00, but the report says unknown; distance and start time, which do not depend on the
    // result, stay.
    const QStringList ab = BerichtZeilen(12.5, 1, 1, 1, start, true, 3.5);
    EXPECT_EQ(zellen(ab[0])[1], QStringLiteral("12,5"));
    EXPECT_EQ(zellen(ab[1])[1], QStringLiteral("04.07.2026  04:00"));
    EXPECT_EQ(zellen(ab[2]), (QStringList{"Ankunftszeit (vorauss.):  ", "unbekannt", "unbekannt"}));
    // Label and one text: the cells for the decimal hours and the unit are gone from these rows.
    for (int r : {4, 5, 6, 7})
        EXPECT_EQ(zellen(ab[r]).size(), 2) << r;
    EXPECT_EQ(zellen(ab[9]), (QStringList{"Verbrauch gesamt:  ", "unbekannt", "unbekannt", " l"}));
}

// The window fills its grid from the same rows that BerichtZeilen gives, so the arrival must match
// the example day above. The merge is tested on row 0, where the text cell and the print cell both
// read 42,0.
TEST_F(BerichtTest, PrintOnlyWindowHoldsTheRowsInItsGrid)
{
    frmRoutenOptimiererBericht w(nullptr);
    w.Init(42.0, 0.5, 1.0, 5.23, QDateTime(QDate(2026, 12, 17), QTime(8, 0)), false);
    ASSERT_EQ(w.grdReport->Rows(), 10);
    EXPECT_EQ(w.grdReport->TextMatrix(2, 1), QStringLiteral("17.12.2026  14:44"));
    // Equal neighbours show as one cell.
    EXPECT_EQ(w.grdReport->MergedRange(0, 1), QRect(1, 0, 2, 1));
}

// ---- catalogue -----------------------------------------------------------------------------

class KatalogTest : public helmtest::TempDirTest {
protected:
    // One byte is enough for tests that need the file's name in the folder and not a database.
    void datei(const QString& name) { ASSERT_TRUE(helmtest::writeTextFile(path(name), "x")); }
};

TEST_F(KatalogTest, FilesInAnyCaseSortedAndThePathInUsePreselected)
{
    for (const char* n : {"Kanal.mdb", "2_Kanal.mdb", "ALT.MDB", "notiz.txt"})
        datei(QString::fromLatin1(n));
    const QString ordner = path() + QLatin1Char('/');
    const KatalogListe l = KatalogDateien(ordner, ordner + QStringLiteral("Kanal.mdb"));
    // The text file is left out and ALT.MDB is taken in spite of its capitals. The preselection is
    // an index into this sorted list, so Kanal.mdb gives 2.
    EXPECT_EQ(l.namen, (QStringList{"2_Kanal.mdb", "ALT.MDB", "Kanal.mdb"}));
    EXPECT_EQ(l.vorwahl, 2);
    // The extension is matched in any case, the path in use is not: another spelling selects
    // nothing, which is -1.
    EXPECT_EQ(KatalogDateien(ordner, ordner + QStringLiteral("kanal.mdb")).vorwahl, -1);
    EXPECT_TRUE(KatalogDateien(path("fehlt") + QLatin1Char('/'), {}).namen.isEmpty());
}

TEST_F(KatalogTest, OkCancelAndTheCloseBox)
{
    datei(QStringLiteral("Kanal.mdb"));
    datei(QStringLiteral("2_Kanal.mdb"));
    clsZRM3Cfg cfg;
    cfg.strKanalMDBPfad = path() + QLatin1Char('/');
    frmKatalog w(&cfg);
    // Init starts a new round before each way out, since the choice of the round before stays
    // readable through Auswahl after the window has closed.
    w.Init(cfg.strKanalMDBPfad + QStringLiteral("Kanal.mdb"));
    emit w.cmdOk->Click();
    EXPECT_EQ(w.Auswahl(), QStringLiteral("Kanal.mdb"));
    w.Init(cfg.strKanalMDBPfad + QStringLiteral("Kanal.mdb"));
    emit w.cmdCancel->Click();
    EXPECT_EQ(w.Auswahl(), QString());
    w.Init(cfg.strKanalMDBPfad + QStringLiteral("Kanal.mdb"));
    w.show();
    w.close();
    EXPECT_EQ(w.Auswahl(), QString());
    EXPECT_TRUE(w.isHidden());
    // Esc cancels too: the database in use is not taken as a new choice.
    w.Init(cfg.strKanalMDBPfad + QStringLiteral("Kanal.mdb"));
    w.show();
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(w.Auswahl(), QString());
    EXPECT_TRUE(w.isHidden());
    // This folder does not exist, so the list is empty and Ok has no row to take: the choice is
    // empty, as after a cancel.
    cfg.strKanalMDBPfad = path("leer") + QLatin1Char('/');
    w.Init({});
    emit w.cmdOk->Click();
    EXPECT_EQ(w.Auswahl(), QString());
}

// The catalogue choice as the component runs it, with the real dialog: Escape, Cancel, the close
// box and the database in use chosen again change no setting and end nothing.
TEST_F(KatalogTest, EscapeCancelAndTheSameCatalogueChangeNothing)
{
    // The catalogue in use must be a real database, because the component opens it in Init; the
    // second file has to appear in the list by name.
    ASSERT_TRUE(modHVX::CreateDatabaseFromSchema(path("Kanal.mdb"), QStringLiteral("kanal")));
    datei(QStringLiteral("2_Kanal.mdb"));
    const QString ini = path("ZRMKanal.ini");
    ASSERT_TRUE(helmtest::writeTextFile(ini, "[Kanal]\r\nKanalMDB=Kanal.mdb\r\n[Allgemein]\r\nPalette=0\r\n"));
    // Compared byte for byte later, which also catches a rewrite that leaves the same values in
    // another order or with other line ends.
    const QByteArray vorher = helmtest::readFileBytes(ini);
    clsZRM3Cfg cfg;
    cfg.strIniDatei = ini;
    cfg.strKanalMDBPfad = path() + QLatin1Char('/');
    cfg.strDBKanal = cfg.strKanalMDBPfad + QStringLiteral("Kanal.mdb");
    cfg.blnKanalMDB = true;
    clsZRM3Kanal kanal;
    ASSERT_TRUE(kanal.Init(cfg, nullptr, nullptr));
    kanal.setFensterFabrik(std::make_shared<KanalFensterFabrik>(kanal));
    struct Fall {
        const char* name;
        std::function<void(frmKatalog&)> tun;
        const char* db;   // the path in use, as the settings gave it
    };
    const QString ordner = cfg.strKanalMDBPfad;
    // The list is sorted, so row 0 is 2_Kanal.mdb and row 1 is Kanal.mdb. "Escape after moving"
    // leaves with the other catalogue marked. In the last case the settings hold "./Kanal.mdb",
    // another text for the same file, so the row is set by hand and Ok must still see no change.
    const std::vector<Fall> faelle = {
        {"Escape", [](frmKatalog& w) { QTest::keyClick(&w, Qt::Key_Escape); }, "Kanal.mdb"},
        {"Escape after moving", [](frmKatalog& w) { w.grid->SetRow(0); QTest::keyClick(&w, Qt::Key_Escape); }, "Kanal.mdb"},
        {"Zurück", [](frmKatalog& w) { emit w.cmdCancel->Click(); }, "Kanal.mdb"},
        {"close box", [](frmKatalog& w) { w.close(); }, "Kanal.mdb"},
        {"Ok on the one in use", [](frmKatalog& w) { emit w.cmdOk->Click(); }, "Kanal.mdb"},
        {"Ok on the one in use, written otherwise", [](frmKatalog& w) { w.grid->SetRow(1); emit w.cmdOk->Click(); },
         "./Kanal.mdb"},
    };
    for (const Fall& f : faelle) {
        cfg.strDBKanal = ordner + QString::fromLatin1(f.db);
        const QString inUse = cfg.strDBKanal;
        bool gezeigt = false;
        // KanalkatalogWahl blocks in the dialog's own event loop, so the user's step has to be
        // queued before the call and runs once the dialog is up. The references it captures stay
        // valid because the call has not returned yet. An assertion in here leaves the lambda, not
        // the test; gezeigt tells the test whether the step was reached.
        QTimer::singleShot(0, [&] {
            auto* w = qobject_cast<frmKatalog*>(QApplication::activeModalWidget());
            ASSERT_NE(w, nullptr) << f.name;
            gezeigt = true;
            f.tun(*w);
            if (w->isVisible()) {   // a step that did not end the dialog fails the case, not the run
                ADD_FAILURE() << f.name << ": the dialog stayed open";
                emit w->cmdCancel->Click();
            }
        });
        // Starts as true, so that false afterwards is the component's own answer; the changed case
        // at the end starts as false for the same reason.
        bool geaendert = true;
        EXPECT_TRUE(kanal.KanalkatalogWahl(geaendert)) << f.name;
        EXPECT_TRUE(gezeigt) << f.name;
        EXPECT_FALSE(geaendert) << f.name << ": nothing to take effect at the next start";
        EXPECT_EQ(cfg.strDBKanal, inUse) << f.name;
        EXPECT_EQ(helmtest::readFileBytes(ini), vorher) << f.name << ": the settings file byte for byte";
    }
    // Another catalogue is a change.
    cfg.strDBKanal = ordner + QStringLiteral("Kanal.mdb");
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<frmKatalog*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        w->grid->SetRow(0);
        emit w->cmdOk->Click();
    });
    bool geaendert = false;
    EXPECT_TRUE(kanal.KanalkatalogWahl(geaendert));
    EXPECT_TRUE(geaendert);
    // The new path counts in the settings at once and is written to the ini file, the counterpart
    // to the unchanged bytes above.
    EXPECT_EQ(cfg.strDBKanal, ordner + QStringLiteral("2_Kanal.mdb"));
    EXPECT_TRUE(helmtest::readFileBytes(ini).contains("KanalMDB=2_Kanal.mdb"));
}

// ---- stored routes -------------------------------------------------------------------------

// What the windows asked and told, answered by `ja`.
struct Dialoge {
    // Static because the hook is a plain function without an object. The values therefore outlast
    // a test, and SetUp of SpeicherTest resets them.
    static inline QStringList log;
    static inline bool ja = true;
    static bool hook(KanalDialoge::Art art, const QString&, const QString& text)
    {
        // One entry per dialog, the number of its kind in front of the text, such as
        // "1:Routenbezeichnung fehlt!" for the refused empty name. An empty log thus proves that
        // no dialog came up.
        log << QString::number(int(art)) + QLatin1Char(':') + text;
        return ja;
    }
};

class SpeicherTest : public helmtest::TempDirTest {
protected:
    // Gives each test its own folder with two versions of the demo waterways and an empty route
    // database. The hook is set first, so that dialogs are answered by Dialoge and do not wait for
    // a user.
    void SetUp() override
    {
        TempDirTest::SetUp();
        Dialoge::log.clear();
        Dialoge::ja = true;
        alterHook_ = KanalDialoge::setHook(&Dialoge::hook);
        ASSERT_TRUE(demokanal::ErzeugeDemoKanal(path("Kanal.mdb"), 1));
        ASSERT_TRUE(demokanal::ErzeugeDemoKanal(path("2_Kanal.mdb"), 2));
        ASSERT_TRUE(modHVX::CreateDatabaseFromSchema(path("WPundRouten.mdb"), QStringLiteral("wpundrouten")));
        ASSERT_TRUE(modHVX::AdoOpenConnection(path("WPundRouten.mdb"), wp, {}, {}, {}, false));
        cfg.strKanalMDBPfad = path() + QLatin1Char('/');
        // The configured speed, which later tests expect wherever a route brings no speed of its
        // own.
        cfg.dblMarschV = 12;
        oeffne(QStringLiteral("Kanal.mdb"));
    }
    void TearDown() override
    {
        // The fault hook can hold a reference to a local variable of its test. If an assertion
        // ended that test early, the hook would outlive the variable, so it is removed here in any
        // case.
        modHVX::SetDbFaultHook({});
        KanalDialoge::setHook(alterHook_);
    }
    // Points the component at one of the demo databases and gives it the route database again. It
    // is also the way to read a file that was replaced under the same name.
    void oeffne(const QString& name)
    {
        cfg.strDBKanal = path(name);
        cfg.blnKanalMDB = true;
        ASSERT_TRUE(kanal.Init(cfg, nullptr, nullptr));
        kanal.setConWPundRoutenDB(wp);
    }
    // Points of the Obereider and the Gieselaukanal, in the order along their waterway.
    std::vector<qint32> punkte(const QString& gewaesser, int n)
    {
        // Gives at most n ids. A waterway with fewer points gives a shorter list without a
        // failure, so a test that depends on the number has to check the size itself.
        modHVX::RecordsetPtr rs;
        EXPECT_TRUE(modHVX::ADO_Open_RecordsetExt(
            kanal.conKanalDatabase(), rs,
            QStringLiteral("SELECT p.PunkteID FROM Punkte p JOIN Kanal k ON k.KanalID = p.KanalID"
                           " WHERE k.Bezeichnung = ? ORDER BY p.Nummer LIMIT ?"),
            true, {gewaesser, n}));
        std::vector<qint32> ids;
        for (rs->MoveFirst(); rs && !rs->Eof(); rs->MoveNext())
            ids.push_back(rs->Value(0).toInt());
        return ids;
    }
    RouteGeplantSpeicher speicher() const
    {
        // Built anew for each call, so it takes the database and catalogue number that the
        // component has at that moment, also after oeffne.
        return RouteGeplantSpeicher(wp, kanal.conKanalDatabase(), kanal.intKatalogNr());
    }
    // Counts the whole table, routes of other catalogues included. A table name cannot be bound as
    // a parameter, so it is joined to the statement; the callers pass fixed names.
    qint64 zeilen(const QString& tabelle)
    {
        modHVX::RecordsetPtr rs;
        EXPECT_TRUE(modHVX::ADO_Open_RecordsetExt(wp, rs, QStringLiteral("SELECT COUNT(*) FROM ") + tabelle, true));
        return rs->Value(0).toLongLong();
    }
    modHVX::ConnectionPtr wp;
    // Stands before kanal because the component goes on working with these settings after Init:
    // members are destroyed in reverse order, so the settings outlive it.
    clsZRM3Cfg cfg;
    clsZRM3Kanal kanal;
    KanalDialoge::Hook alterHook_ = nullptr;
};

// Checks the round trip twice, first through the storage class alone, then through the window and
// the component, so that a failure shows which layer lost a value.
TEST_F(SpeicherTest, SaveThenLoadGivesTheSamePointsStartAndSpeed)
{
    const std::vector<qint32> ids = punkte(QStringLiteral("Obereider"), 4);
    ASSERT_EQ(ids.size(), 4u);
    const QDateTime start(QDate(2026, 7, 4), QTime(4, 0));
    SpeicherFehler f;
    qint32 id = 0;
    ASSERT_TRUE(speicher().Speichern(QStringLiteral("Test"), QStringLiteral("Bem"), start, 12.5, ids, id, f)) << f.text.toStdString();
    std::vector<GespeicherteRoute> routen;
    ASSERT_TRUE(speicher().Routen(routen, f));
    ASSERT_EQ(routen.size(), 1u);
    EXPECT_EQ(routen[0].bezeichnung, QStringLiteral("Test"));
    EXPECT_EQ(routen[0].startzeit, start);
    EXPECT_DOUBLE_EQ(routen[0].marschgeschw, 12.5);
    PunkteAnzeige a;
    ASSERT_TRUE(speicher().Punkte(id, false, a, f));
    EXPECT_EQ(a.ids, ids);
    // This list names points that had to be found again in some other way or not at all. On the
    // unchanged database it is empty, which is why the window below loads without a question.
    EXPECT_EQ(RouteGeplantSpeicher::Zuordnungsliste(a), QString());
    // The second argument turns the route round; the stored order is not touched.
    ASSERT_TRUE(speicher().Punkte(id, true, a, f));
    EXPECT_EQ(a.ids, std::vector<qint32>(ids.rbegin(), ids.rend()));

    // Through the windows: the planning window's LADEN.
    frmRouteGeplantLoadSave w(&cfg);
    // The single 0 stands for no route, and true opens the window for loading. The first stored
    // route is already marked after Init, as the next check shows, so no row has to be selected.
    ASSERT_TRUE(w.Init(kanal, {0}, true, {}, 0));
    EXPECT_EQ(w.alngRoutenPunkte(), ids);
    w.LadenOderSpeichern();
    std::vector<qint32> geladen;
    // RouteLoad hands out the points, while start time and speed go straight into the component.
    ASSERT_TRUE(w.RouteLoad(geladen));
    EXPECT_EQ(geladen, ids);
    EXPECT_TRUE(kanal.IsStartZeitSet());
    EXPECT_EQ(kanal.StartZeit(), start);
    EXPECT_DOUBLE_EQ(kanal.MarschV(), 12.5);
    EXPECT_TRUE(Dialoge::log.isEmpty());
}

TEST_F(SpeicherTest, OtherCataloguesAreNotListedAndAnEmptyNameIsRefused)
{
    SpeicherFehler f;
    qint32 id = 0;
    // Catalogue number 7 over the same databases: the points would fit, so the number is the sole
    // reason for the window to leave the route out.
    RouteGeplantSpeicher anderer(wp, kanal.conKanalDatabase(), 7);
    ASSERT_TRUE(anderer.Speichern(QStringLiteral("Fremd"), {}, QDateTime::currentDateTime(), 10, punkte(QStringLiteral("Obereider"), 2), id, f));
    frmRouteGeplantLoadSave w(&cfg);
    ASSERT_TRUE(w.Init(kanal, {0}, true, {}, 0));
    // The heading is the one row left, and with nothing to mark both buttons are off.
    EXPECT_EQ(w.grdRouten->Rows(), 1);
    EXPECT_FALSE(w.pbLoadSave->Enabled());
    EXPECT_FALSE(w.pbDelete->Enabled());

    frmRouteGeplantLoadSave s(&cfg);
    ASSERT_TRUE(s.Init(kanal, punkte(QStringLiteral("Obereider"), 2), false, QDateTime::currentDateTime(), 10));
    EXPECT_TRUE(s.pbLoadSave->Enabled());
    s.show();
    s.LadenOderSpeichern();
    EXPECT_EQ(Dialoge::log, QStringList{"1:Routenbezeichnung fehlt!"});
    EXPECT_TRUE(s.isVisible());
    // The one row is the foreign route from above: the refused save wrote nothing.
    EXPECT_EQ(zeilen(QStringLiteral("KanRouten")), 1);
}

// Overwriting takes the remark, start time, speed and points from the window but keeps the stored
// name. The route goes from 3 points to 5, so points left over from the old route would show in
// the comparison.
TEST_F(SpeicherTest, OverwriteKeepsTheNameAndDeleteRemovesRouteAndPoints)
{
    SpeicherFehler f;
    qint32 id = 0;
    const auto alt = punkte(QStringLiteral("Obereider"), 3);
    ASSERT_TRUE(speicher().Speichern(QStringLiteral("Alt"), QStringLiteral("alt"), QDateTime::currentDateTime(), 8, alt, id, f));
    const auto neu = punkte(QStringLiteral("Obereider"), 5);
    frmRouteGeplantLoadSave s(&cfg);
    const QDateTime start(QDate(2026, 8, 1), QTime(9, 30));
    ASSERT_TRUE(s.Init(kanal, neu, false, start, 14));
    // Typed on purpose and expected to have no effect; a new name needs a new route.
    s.txtRoutenbezeichnung->setText(QStringLiteral("Neu getippt"));
    s.txtRoutenbemerkung->setPlainText(QStringLiteral("neu"));
    s.show();
    s.Ueberschreiben();
    EXPECT_TRUE(s.isHidden());
    std::vector<GespeicherteRoute> routen;
    ASSERT_TRUE(speicher().Routen(routen, f));
    ASSERT_EQ(routen.size(), 1u);
    EXPECT_EQ(routen[0].bezeichnung, QStringLiteral("Alt"));
    EXPECT_EQ(routen[0].bemerkung, QStringLiteral("neu"));
    EXPECT_EQ(routen[0].startzeit, start);
    PunkteAnzeige a;
    ASSERT_TRUE(speicher().Punkte(id, false, a, f));
    EXPECT_EQ(a.ids, neu);
    // A successful save also makes its speed the configured one, 14 in place of the 12 from SetUp.
    EXPECT_DOUBLE_EQ(cfg.dblMarschV, 14);

    frmRouteGeplantLoadSave l(&cfg);
    ASSERT_TRUE(l.Init(kanal, {0}, true, {}, 0));
    // Deleting asks first. No leaves the route, and the same window can then be used again with
    // yes.
    Dialoge::ja = false;
    l.Loeschen();
    EXPECT_EQ(zeilen(QStringLiteral("KanRouten")), 1);
    Dialoge::ja = true;
    l.Loeschen();
    EXPECT_EQ(zeilen(QStringLiteral("KanRouten")), 0);
    EXPECT_EQ(zeilen(QStringLiteral("KanRoutenPunkte")), 0);
    EXPECT_EQ(l.grdRouten->Rows(), 1);
}

// A save writes the route and then its points one by one. The fault comes at the third point, when
// the route and two points have gone through, so equal counts at the end prove that the whole step
// was taken back.
TEST_F(SpeicherTest, AFaultAtTheThirdPointLeavesTheDatabaseAsItWas)
{
    SpeicherFehler f;
    qint32 id = 0;
    ASSERT_TRUE(speicher().Speichern(QStringLiteral("Da"), {}, QDateTime::currentDateTime(), 8, punkte(QStringLiteral("Obereider"), 2), id, f));
    const qint64 routenVorher = zeilen(QStringLiteral("KanRouten"));
    const qint64 punkteVorher = zeilen(QStringLiteral("KanRoutenPunkte"));
    int n = 0;
    // Gives error 13 once, when n reaches 3, and 0 for no fault otherwise. The counter runs on
    // past 3, so it is set back to 0 before each new attempt, or the next one would succeed.
    modHVX::SetDbFaultHook([&n](const modHVX::Connection&, const QString& sql) {
        return sql.startsWith(QStringLiteral("INSERT INTO KanRoutenPunkte")) && ++n == 3 ? 13 : 0;
    });
    const auto vier = punkte(QStringLiteral("Obereider"), 4);
    EXPECT_FALSE(speicher().Speichern(QStringLiteral("Neu"), {}, QDateTime::currentDateTime(), 8, vier, id, f));
    n = 0;
    EXPECT_FALSE(speicher().Ueberschreiben(id, QStringLiteral("x"), QDateTime::currentDateTime(), 8, vier, f));

    // Through the window: the error shows and the window stays open.
    frmRouteGeplantLoadSave s(&cfg);
    ASSERT_TRUE(s.Init(kanal, vier, false, QDateTime::currentDateTime(), 8));
    s.txtRoutenbezeichnung->setText(QStringLiteral("Neu"));
    s.show();
    n = 0;
    s.LadenOderSpeichern();
    EXPECT_TRUE(s.isVisible());
    ASSERT_EQ(Dialoge::log.size(), 1);
    // Kind 0, then the number from the fault hook: the database's own error reaches the user.
    EXPECT_TRUE(Dialoge::log[0].startsWith(QStringLiteral("0:13  ")));
    modHVX::SetDbFaultHook({});
    EXPECT_EQ(zeilen(QStringLiteral("KanRouten")), routenVorher);
    EXPECT_EQ(zeilen(QStringLiteral("KanRoutenPunkte")), punkteVorher);
    PunkteAnzeige a;
    ASSERT_TRUE(speicher().Punkte(id, false, a, f));
    // The failed overwrite had the route's two old points to replace; both are still there.
    EXPECT_EQ(a.ids.size(), 2u);
}

// A stored route must survive an update of the waterway data, in which points can get new ids,
// move or vanish. Five points are saved with version 1 and looked up in version 2, where four are
// found again and one is not.
TEST_F(SpeicherTest, AgainstTheNewerDataSetPointsAreFoundAgainOrMarked)
{
    // A route over the Gieselaukanal (new external ids), the Obereider (moved) and the Eider's
    // lower end (gone in version 2).
    std::vector<qint32> ids = punkte(QStringLiteral("Gieselaukanal"), 2);
    for (qint32 p : punkte(QStringLiteral("Obereider"), 2))
        ids.push_back(p);
    modHVX::RecordsetPtr rs;
    ASSERT_TRUE(modHVX::ADO_Open_RecordsetExt(kanal.conKanalDatabase(), rs,
                                              QStringLiteral("SELECT p.PunkteID FROM Punkte p JOIN Kanal k ON k.KanalID = p.KanalID"
                                                             " WHERE k.Bezeichnung = 'Eider' ORDER BY p.Nummer DESC LIMIT 1"),
                                              true));
    ids.push_back(rs->Value(0).toInt());
    SpeicherFehler f;
    qint32 id = 0;
    ASSERT_TRUE(speicher().Speichern(QStringLiteral("Alt"), {}, QDateTime::currentDateTime(), 8, ids, id, f));
    oeffne(QStringLiteral("Kanal.mdb"));
    // The newer set under the same catalogue number.
    QFile::remove(path("Kanal.mdb"));
    // QFile::copy does not replace an existing file, so the old one is removed first.
    ASSERT_TRUE(QFile::copy(path("2_Kanal.mdb"), path("Kanal.mdb")));
    oeffne(QStringLiteral("Kanal.mdb"));

    frmRouteGeplantLoadSave w(&cfg);
    ASSERT_TRUE(w.Init(kanal, {0}, true, {}, 0));
    const PunkteAnzeige& a = w.anzeige();
    // The display keeps the lost point, five entries in all, while ids holds the four that can be
    // loaded. The two lists therefore do not run in step once a point is missing.
    ASSERT_EQ(a.punkte.size(), ids.size());
    EXPECT_EQ(a.lngAnzNichtGefunden, 1);
    EXPECT_GE(a.lngAnzStrecke + a.lngAnzKanal + a.lngAnzKoordinaten, 1);
    EXPECT_EQ(a.ids.size(), ids.size() - 1);
    // The point not found: a red row with "???" and its status.
    const int rot = w.grdRoutenPunkte->Rows() - 1;
    // -1 marks a row without a point, where a valid row has data of its own.
    EXPECT_EQ(w.grdRoutenPunkte->RowData(rot).toInt(), -1);
    EXPECT_EQ(w.grdRoutenPunkte->TextMatrix(rot, 5), QStringLiteral("???"));
    EXPECT_EQ(w.grdRoutenPunkte->TextMatrix(rot, 8), QStringLiteral("--<nicht gefunden!!!>--  "));
    EXPECT_FALSE(w.grdRoutenPunkte->ColHidden(8));
    // Answering no must leave the route unloaded. The question gives the count for each kind of
    // match, here one point without any.
    Dialoge::ja = false;
    w.show();
    w.LadenOderSpeichern();
    ASSERT_EQ(Dialoge::log.size(), 1);
    EXPECT_TRUE(Dialoge::log[0].contains(QStringLiteral("1--gar keine Übereinstimmung")));
    EXPECT_TRUE(Dialoge::log[0].endsWith(QStringLiteral("\n\nTrotzdem laden?")));
    EXPECT_FALSE(w.blnGeladen());
}

// Builds a route with no start time and no speed. Speichern always takes both, so the route is
// inserted by hand and gets the points of a temporary one, which is then deleted.
TEST_F(SpeicherTest, AStoredRouteWithoutStartOrSpeedLoadsWithNowAndTheConfiguredSpeed)
{
    ASSERT_TRUE(wp->Execute(QStringLiteral("INSERT INTO KanRouten (KatalogNr, Bezeichnung, Uhrzeit) VALUES (0, 'Alt', '2020-01-01 10:00:00')")));
    // Read before the next insert, which would change the last row id.
    const qint64 rid = wp->LastInsertRowId();
    SpeicherFehler f;
    const auto ids = punkte(QStringLiteral("Obereider"), 2);
    RouteGeplantSpeicher sp = speicher();
    qint32 id2 = 0;
    ASSERT_TRUE(sp.Speichern(QStringLiteral("tmp"), {}, QDateTime::currentDateTime(), 8, ids, id2, f));
    ASSERT_TRUE(wp->Execute(QStringLiteral("UPDATE KanRoutenPunkte SET RoutenID = ? WHERE RoutenID = ?"), {rid, id2}));
    ASSERT_TRUE(wp->Execute(QStringLiteral("DELETE FROM KanRouten WHERE ID = ?"), {id2}));
    frmRouteGeplantLoadSave w(&cfg);
    ASSERT_TRUE(w.Init(kanal, {0}, true, {}, 0));
    // One second of slack for a start time that drops fractions of a second. The stored Uhrzeit of
    // 2020 lies far before it, so the check also shows that this column is not taken as the start.
    const QDateTime vorher = QDateTime::currentDateTime().addSecs(-1);
    w.LadenOderSpeichern();
    EXPECT_TRUE(w.blnGeladen());
    EXPECT_GE(kanal.StartZeit(), vorher);
    EXPECT_DOUBLE_EQ(kanal.MarschV(), 12);
}

// ---- planning window -----------------------------------------------------------------------

class PlanungTest : public SpeicherTest {
protected:
    std::vector<qint32> route(int n) { return punkte(QStringLiteral("Obereider"), n); }
    // Reads the order from the window's own list, as texts, so that a failed comparison prints the
    // points.
    QStringList ids(const frmRoutenPlanung& w)
    {
        QStringList out;
        for (const typRoute& r : w.audtRoutenListe())
            out << QString::number(r.lngPunkteID);
        return out;
    }
};

// The single 0 stands for an empty route. The third argument asks Init to report the route, yet
// with no points there is no report.
TEST_F(PlanungTest, EmptyInitReportsNothingAndDisablesOptimiseAndSave)
{
    frmRoutenPlanung w(&cfg);
    QSignalSpy spy(&kanal, &KanalEvents::RouteChange);
    std::vector<qint32> leer{0};
    w.Init(leer, kanal, true);
    EXPECT_EQ(w.grdRoute->Rows(), 1);
    EXPECT_EQ(spy.count(), 0);
    w.fpOptimieren->SetCellIndex(-1);
    EXPECT_FALSE(w.fpOptimieren->Enabled());
    w.fpSave->SetCellIndex(-1);
    EXPECT_FALSE(w.fpSave->Enabled());
}

// The spy counts the reports: one from Init, one from the move and one from the deletion make the
// 3 at the end. The two moves that lead out of the list must not add to it.
TEST_F(PlanungTest, ListMovesDeletesAndReports)
{
    frmRoutenPlanung w(&cfg);
    std::vector<qint32> r = route(4);
    QSignalSpy spy(&kanal, &KanalEvents::RouteChange);
    w.Init(r, kanal, true);
    ASSERT_EQ(w.grdRoute->Rows(), 5);
    EXPECT_EQ(spy.count(), 1);
    const QStringList start = ids(w);
    // Up from the first row and down from the last report nothing.
    w.grdRoute->SetRow(1);
    w.Verschieben(0);
    w.grdRoute->SetRow(4);
    w.Verschieben(1);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(ids(w), start);
    // The second point changes places with the third and the mark goes along to row 3, so pressing
    // again would move the same point on. The running numbers in column 0 stay with the rows.
    w.grdRoute->SetRow(2);
    w.Verschieben(1);
    EXPECT_EQ(ids(w), (QStringList{start[0], start[2], start[1], start[3]}));
    EXPECT_EQ(w.grdRoute->Row(), 3);
    EXPECT_EQ(w.grdRoute->TextMatrix(3, 0), QStringLiteral("3"));
    // Removes the marked row, which after the move is the point that was second at first.
    w.Loeschen();
    EXPECT_EQ(ids(w), (QStringList{start[0], start[2], start[3]}));
    std::vector<qint32> geplant;
    kanal.GetRouteGeplant(geplant);
    EXPECT_EQ(geplant.size(), 3u);
    EXPECT_EQ(spy.count(), 3);
    // Positions from the hidden numbers of the cells.
    double lg = 0, bg = 0;
    // The list's coordinates must be those of the database to the last digit; values read back
    // from the displayed text would be rounded.
    ASSERT_TRUE(kanal.GetPunktPosition(w.audtRoutenListe()[0].lngPunkteID, lg, bg));
    EXPECT_DOUBLE_EQ(w.audtRoutenListe()[0].dblLg, lg);
    EXPECT_DOUBLE_EQ(w.audtRoutenListe()[0].dblBg, bg);
}

TEST_F(PlanungTest, DeleteAllResetsBothFields)
{
    // Start time and speed are set to values other than the defaults, so that the reset can be
    // seen: the speed falls from 20 to the configured 12, the start time to now.
    kanal.setIsStartZeitSet(true);
    kanal.setStartZeit(QDateTime(QDate(2026, 7, 4), QTime(4, 0)));
    kanal.setMarschV(20);
    frmRoutenPlanung w(&cfg);
    std::vector<qint32> r = route(3);
    w.Init(r, kanal, false);
    EXPECT_DOUBLE_EQ(w.fpMarschGeschw->value(), 20);
    w.AllesLoeschen();
    EXPECT_EQ(w.grdRoute->Rows(), 1);
    EXPECT_FALSE(kanal.IsStartZeitSet());
    EXPECT_DOUBLE_EQ(w.fpMarschGeschw->value(), 12);
    // Two minutes of room, because the field shows whole minutes and the clock runs on during the
    // test.
    EXPECT_LE(std::abs(w.Startzeit().secsTo(QDateTime::currentDateTime())), 120);
}

TEST_F(PlanungTest, OptimiseNeedsTwoPointsAndAsksForShipParametersFirst)
{
    frmRoutenPlanung w(&cfg);
    std::vector<qint32> eins = route(1);
    w.Init(eins, kanal, false);
    QStringList folge;
    // Both signals write into one list, which is what makes their order testable.
    QObject::connect(&kanal, &KanalEvents::Schiffsparameter, [&] { folge << "Schiffsparameter"; });
    QObject::connect(&kanal, &KanalEvents::StartOptimierer, [&](const QVector<qint32>& p, const QDateTime&) {
        folge << QStringLiteral("StartOptimierer %1").arg(p.size());
    });
    cfg.blnParamGesetzt = false;
    // With a single point nothing happens; even the question for the ship's parameters is left
    // out.
    w.Optimieren();
    EXPECT_TRUE(folge.isEmpty());
    std::vector<qint32> drei = route(3);
    w.Init(drei, kanal, false);
    w.fpMarschGeschw->setValue(9.5);
    w.Optimieren();
    // The handler here does not set blnParamGesetzt, and the optimiser starts all the same: the
    // parameters are asked for, not demanded.
    EXPECT_EQ(folge, (QStringList{"Schiffsparameter", "StartOptimierer 3"}));
    EXPECT_DOUBLE_EQ(cfg.dblMarschV, 9.5);
    EXPECT_TRUE(kanal.IsStartZeitSet());
}

TEST_F(PlanungTest, ChartPickAfterRowTwoMakesThePickedPointTheThird)
{
    frmRoutenPlanung w(&cfg);
    std::vector<qint32> r = route(4);
    w.Init(r, kanal, true);
    w.show();
    // The marked row must last while the window is hidden, since the new point comes in later
    // through the component and goes behind this row: after row 2 it is the third, index 2.
    w.grdRoute->SetRow(2);
    QSignalSpy spy(&kanal, &KanalEvents::RoutenPktKarte);
    w.Karte();
    EXPECT_EQ(spy.count(), 1);
    EXPECT_TRUE(w.isHidden());
    // The sixth point of the waterway, which the route of four does not hold, so it cannot be
    // mistaken for one of the old points.
    const qint32 neu = route(6).back();
    kanal.SetPktNeuRouteGeplant(neu);
    std::vector<qint32> geplant;
    kanal.GetRouteGeplant(geplant);
    ASSERT_EQ(geplant.size(), 5u);
    EXPECT_EQ(geplant[2], neu);
}

TEST_F(PlanungTest, BackLeavesTheListAndSnapsToTheMinimumSize)
{
    frmRoutenPlanung w(&cfg);
    std::vector<qint32> r = route(2);
    w.Init(r, kanal, true);
    w.show();
    w.resize(400, 300);
    // The correction of the size can come with the resize event, so the events are worked off
    // before measuring.
    QCoreApplication::processEvents();
    EXPECT_GE(w.width(), 650);
    EXPECT_GE(w.height(), 450);
    QSignalSpy spy(&kanal, &KanalEvents::RoutenPlanungClose);
    // Set so that leaving can be seen to clear it. The route itself stays planned for the next
    // opening.
    kanal.setIsStartZeitSet(true);
    w.Zurueck();
    EXPECT_EQ(spy.count(), 1);
    EXPECT_FALSE(kanal.IsStartZeitSet());
    std::vector<qint32> geplant;
    kanal.GetRouteGeplant(geplant);
    EXPECT_EQ(geplant.size(), 2u);
}

}  // namespace

namespace {

// The start field of the planning window, typed in and left as a skipper does it: it takes what a
// date and time field reads; what it cannot read is said with the start time that stays, and
// OPTIMIEREN does not start with a start time other than the one typed.
struct StartFall {
    const char* name;
    const char* getippt;
    // A readable entry is shown in the field's own form with the weekday added; an unreadable one
    // gives way to the start time from before.
    const char* gezeigt;  // the field after leaving it
    bool gesagt;          // a notice names the typed text
};

// GoogleTest finds this by the type's namespace and prints the name in place of the raw bytes.
void PrintTo(const StartFall& f, std::ostream* os) { *os << f.name; }

// "5.7.26 9:30" becomes "So 05.07.2026 09:30": two digits of the year count as 2026, and the
// weekday is worked out. Characters that no date has are dropped, so "#" and "?" do no harm, but a
// date without a time is refused and not filled up with midnight.
const StartFall kStartFaelle[] = {
    {"plain", "05.07.2026 09:30", "So 05.07.2026 09:30", false},
    {"short year and no zeros", "5.7.26 9:30", "So 05.07.2026 09:30", false},
    {"with the weekday", "So 05.07.2026 09:30", "So 05.07.2026 09:30", false},
    {"typed in front of the old text", "Sa 0301202704.07.2026 04:00", "Sa 04.07.2026 04:00", true},
    {"no such day", "31.06.2026 09:30", "Sa 04.07.2026 04:00", true},
    {"no time", "05.07.2026", "Sa 04.07.2026 04:00", true},
    {"signs no date has do not stand", "05.07.2026# 09:30?", "So 05.07.2026 09:30", false},
};

class PlanungStartfeld : public PlanungTest, public ::testing::WithParamInterface<StartFall> {};

TEST_P(PlanungStartfeld, TakesADateAndTimeOrSaysWhatItCannotTake)
{
    const StartFall& f = GetParam();
    // Gives the field a known start time before Init reads it; the refused entries must come back
    // to exactly this one.
    kanal.setIsStartZeitSet(true);
    kanal.setStartZeit(QDateTime(QDate(2026, 7, 4), QTime(4, 0)));
    frmRoutenPlanung w(&cfg);
    std::vector<qint32> r = route(3);
    w.Init(r, kanal, false);
    w.show();
    w.activateWindow();
    // Focus changes reach a field in the active window, and the test depends on one: the field
    // reads its text when it is left.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QLineEdit* edit = w.fpStartDateTime->edit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, QString::fromUtf8(f.getippt));
    // This is the moment under test. The assertion after it makes sure the field was really left,
    // as the text would otherwise still be the typed one.
    w.fpMarschGeschw->setFocus();  // left for the speed
    ASSERT_FALSE(edit->hasFocus());
    EXPECT_EQ(edit->text(), QString::fromUtf8(f.gezeigt));
    // The notice quotes the entry as typed and names the time that stays, so the user sees both
    // although the field already shows the old time again.
    const QString hinweis = w.fpStartDateTime->noticeText();
    if (f.gesagt)
        EXPECT_EQ(hinweis, QStringLiteral("„%1“ ist kein Datum mit Uhrzeit. Bitte in der Form TT.MM.JJJJ hh:mm "
                                          "eingeben. Es bleibt bei Sa 04.07.2026 04:00.")
                               .arg(QString::fromUtf8(f.getippt)));
    else
        EXPECT_TRUE(hinweis.isEmpty()) << hinweis.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Faelle, PlanungStartfeld, ::testing::ValuesIn(kStartFaelle),
                         [](const ::testing::TestParamInfo<StartFall>& i) {
                             std::string n;
                             // Turns "no such day" into "no_such_day", because a test name may
                             // hold letters, digits and underscores. The cast is needed since
                             // isalnum is undefined for negative char values.
                             for (const char* p = i.param.name; *p; ++p)
                                 n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return n;
                         });

// OPTIMIEREN right after typing, without leaving the field: an unreadable start time is said and
// nothing starts; so is a speed the field cannot take.
TEST_F(PlanungTest, OptimiseSaysAStartOrSpeedThatCannotBeTakenAndDoesNotStart)
{
    // Keeps the question for the ship's parameters out of the way, so the dialogs logged are those
    // about the two fields.
    cfg.blnParamGesetzt = true;
    frmRoutenPlanung w(&cfg);
    std::vector<qint32> r = route(3);
    w.Init(r, kanal, false);
    int starts = 0;
    QObject::connect(&kanal, &KanalEvents::StartOptimierer, [&](const QVector<qint32>&, const QDateTime&) { ++starts; });
    // Set without a focus change, so the field has not judged the text when Optimieren runs;
    // Optimieren has to read it itself.
    w.fpStartDateTime->edit()->setText(QStringLiteral("5.7.2026 25:00"));
    w.Optimieren();
    EXPECT_EQ(starts, 0);
    ASSERT_EQ(Dialoge::log.size(), 1);
    EXPECT_TRUE(Dialoge::log[0].contains(QStringLiteral("„5.7.2026 25:00“ ist kein Datum mit Uhrzeit."))) << Dialoge::log[0].toStdString();
    Dialoge::log.clear();
    w.fpStartDateTime->edit()->setText(QStringLiteral("05.07.2026 09:30"));
    // The start time is valid again, so this stop can come from the speed alone. The field takes
    // one decimal: 10,55 is refused and not rounded, 10,5 passes.
    w.fpMarschGeschw->setText(QStringLiteral("10,55"));
    w.Optimieren();
    EXPECT_EQ(starts, 0);
    ASSERT_EQ(Dialoge::log.size(), 1);
    EXPECT_TRUE(Dialoge::log[0].contains(QStringLiteral("„10,55“ hat zu viele Nachkommastellen"))) << Dialoge::log[0].toStdString();
    Dialoge::log.clear();
    w.fpMarschGeschw->setText(QStringLiteral("10,5"));
    w.Optimieren();
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(Dialoge::log.isEmpty());
    // The start goes ahead with the typed values, not with those the fields had before.
    EXPECT_EQ(kanal.StartZeit(), QDateTime(QDate(2026, 7, 5), QTime(9, 30)));
    EXPECT_DOUBLE_EQ(kanal.MarschV(), 10.5);
}

// The save window shows the start time and the speed handed in and lets nobody change them:
// keys do not reach them, the date field has no step buttons, both have the grey of the window
// behind their text; what is stored is what was handed in.
TEST_F(SpeicherTest, SaveWindowShowsStartAndSpeedReadOnly)
{
    const std::vector<qint32> ids = punkte(QStringLiteral("Obereider"), 3);
    const QDateTime start(QDate(2026, 7, 4), QTime(4, 0));
    frmRouteGeplantLoadSave w(&cfg);
    ASSERT_TRUE(w.Init(kanal, ids, false, start, 12));
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_TRUE(w.fpMarschGeschw->isReadOnly());
    EXPECT_TRUE(w.fpStartDateTime->isReadOnly());
    EXPECT_EQ(w.fpMarschGeschw->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(w.fpStartDateTime->upButton()->isVisible());
    EXPECT_FALSE(w.fpStartDateTime->downButton()->isVisible());
    // The casts give both entries one type, which the braced list needs. The colour is compared
    // twice: it differs from the editable name field and equals the window's background.
    for (QWidget* feld : {static_cast<QWidget*>(w.fpMarschGeschw), static_cast<QWidget*>(w.fpStartDateTime->edit())}) {
        EXPECT_NE(feld->palette().color(QPalette::Base), w.txtRoutenbezeichnung->palette().color(QPalette::Base));
        EXPECT_EQ(feld->palette().color(QPalette::Base), feld->parentWidget()->palette().color(QPalette::Window));
    }
    // The keys are sent straight to the fields, past the missing focus, so that the read-only
    // state itself is tested. The up key would step the date if it got through.
    QTest::keyClicks(w.fpMarschGeschw, QStringLiteral("10,5"));
    QTest::keyClick(w.fpStartDateTime->edit(), Qt::Key_Up);
    QTest::keyClicks(w.fpStartDateTime->edit(), QStringLiteral("05.07.2026 09:30"));
    EXPECT_EQ(w.fpMarschGeschw->text(), w.fpMarschGeschw->rules().format(12));
    EXPECT_EQ(w.fpStartDateTime->edit()->text(), QStringLiteral("Sa 04.07.2026 04:00"));
    w.txtRoutenbezeichnung->setText(QStringLiteral("Nur gezeigt"));
    w.LadenOderSpeichern();
    std::vector<GespeicherteRoute> routen;
    SpeicherFehler f;
    ASSERT_TRUE(speicher().Routen(routen, f));
    ASSERT_EQ(routen.size(), 1u);
    EXPECT_EQ(routen[0].startzeit, start);
    // Saved after the attempts to type, so a change that the display hides would come out here.
    EXPECT_DOUBLE_EQ(routen[0].marschgeschw, 12.0);
}

}  // namespace

namespace {

// The real factory: OPTIMIEREN drops the planning window from inside its own click; without an
// optimised route the component opens it again, and ZURÜCK ends it.
TEST_F(PlanungTest, OptimiseFromTheRealWindowWithoutARouteReopensIt)
{
    kanal.setFensterFabrik(std::make_shared<KanalFensterFabrik>(kanal));
    cfg.blnParamGesetzt = true;
    std::vector<qint32> r = route(3);
    kanal.SetRouteGeplant(r);
    int starts = 0;
    QObject::connect(&kanal, &KanalEvents::StartOptimierer, [&](const QVector<qint32>&, const QDateTime&) { ++starts; });
    // The first visible window gets OPTIMIEREN, the next ZURÜCK. A final count of 2 means that the
    // window came back once and that one ZURÜCK ended it.
    int schritt = 0;
    QTimer timer;
    // RoutenPlanung does not return until the planning is over, so the clicks must come from a
    // timer that runs in its event loop. It looks again every 20 ms, because there is a gap
    // without a window between the two.
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* w = dynamic_cast<frmRoutenPlanung*>(kanal.planungFenster());
        if (!w || !w->isVisible())
            return;
        // Queued, so that the timer's own call has returned when the click opens the next window.
        helmui::fpBtn* b = schritt++ == 0 ? w->fpOptimieren : w->fpBack;
        QMetaObject::invokeMethod(b, [b] { emit b->Click(); }, Qt::QueuedConnection);
    });
    timer.start();
    double lg = 9.5, bg = 54.3;
    bool valid = true;
    // Blocks until ZURÜCK. If the window did not come back, the timer would go on finding nothing
    // to click.
    kanal.RoutenPlanung(lg, bg, valid);
    timer.stop();
    QCoreApplication::processEvents();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(schritt, 2);
    std::vector<qint32> geplant;
    kanal.GetRouteGeplant(geplant);
    // Neither dropping the window nor opening it again may change the planned route.
    EXPECT_EQ(geplant, r);
}

}  // namespace

namespace {

// Pictures of the planning windows in the inland edition's theme for looking at; written only
// when HELM_SHOTS names a folder.
TEST_F(PlanungTest, Screenshots)
{
    const QString ziel = qEnvironmentVariable("HELM_SHOTS");
    if (ziel.isEmpty())
        GTEST_SKIP() << "HELM_SHOTS is not set";
    QDir().mkpath(ziel);
    // The settings class reads an ini file from a program folder, so a small one is made in the
    // temporary folder.
    const QString programm = path("Programm/");
    QDir().mkpath(programm);
    ASSERT_TRUE(helmtest::writeTextFile(programm + "ZRMKanal.ini",
                                        "[Allgemein]\r\nSprache=0\r\n[Database]\r\nDB=zrm3.mdb\r\n[Katalog]\r\nAktuell=1\r\n"));
    clsZRM3Cfg thema;
    thema.setDokumenteOrdner(path("Dokumente"));
    // Swallows the messages of the settings, which could otherwise stop the run with a dialog.
    thema.setMessageHandler([](int, const QString&, const QString&) {});
    ASSERT_TRUE(thema.Init(2, programm));
    // Set after Init, so that values read from the ini file do not replace them.
    thema.dblMarschV = 12;
    thema.dblVerbrauch = 3.5;
    thema.strKanalMDBPfad = path() + QLatin1Char('/');
    thema.strDBKanal = path("Kanal.mdb");
    thema.blnKanalMDB = true;
    // The fixture has already opened the component with plain settings; this opens it again with
    // the themed ones, and the route database is handed over anew.
    ASSERT_TRUE(kanal.Init(thema, nullptr, nullptr));
    kanal.setConWPundRoutenDB(wp);
    // The events are worked off between showing and grabbing, so that layout and painting are done
    // before the picture is taken.
    const auto foto = [&](QWidget& w, const char* name) {
        w.show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.grab().save(ziel + QLatin1Char('/') + QString::fromLatin1(name) + ".png"));
    };
    std::vector<qint32> r = route(5);
    frmRoutenPlanung planung(&thema);
    // The start time and speed go into the component before Init of the planning window, which
    // takes its two fields from there.
    kanal.setIsStartZeitSet(true);
    kanal.setStartZeit(QDateTime(QDate(2026, 7, 4), QTime(4, 0)));
    kanal.setMarschV(12);
    planung.Init(r, kanal, false);
    planung.resize(1100, 600);
    foto(planung, "planung");
    frmRoutenOptimiererBericht bericht(&thema);
    bericht.Init(69.9, 0.8, 1.7, 5.8, QDateTime(QDate(2026, 7, 4), QTime(4, 0)), false);
    foto(bericht, "bericht");
    frmStatus status(&thema);
    // The first picture has one bar, as the second pair is 0 of 0; the next call fills the second
    // bar with 4 of 9 and makes the window taller.
    status.Init(kanal, QStringLiteral("Routen-Information wird ermittelt.."), 2, 5, 0, 0, {});
    foto(status, "status1");
    status.Init(kanal, QStringLiteral("Routen-Information wird ermittelt.."), 3, 5, 4, 9, QStringLiteral("Schleuse"));
    foto(status, "status2");
    frmRoutenInfo info(&thema);
    info.resize(900, 500);
    foto(info, "routeninfo");
    SpeicherFehler f;
    qint32 id = 0;
    // Saved while version 1 is open and shown further down with version 2, so that the picture of
    // the load window has points that were matched again.
    ASSERT_TRUE(speicher().Speichern(QStringLiteral("Obereider"), QStringLiteral("fünf Punkte"), QDateTime(QDate(2026, 7, 4), QTime(4, 0)), 12, r, id, f));
    frmRouteGeplantLoadSave speichern(&thema);
    ASSERT_TRUE(speichern.Init(kanal, r, false, QDateTime(QDate(2026, 7, 4), QTime(4, 0)), 12));
    speichern.resize(1000, 600);
    foto(speichern, "speichern");

    QFile::remove(path("Kanal.mdb"));
    ASSERT_TRUE(QFile::copy(path("2_Kanal.mdb"), path("Kanal.mdb")));
    ASSERT_TRUE(kanal.Init(thema, nullptr, nullptr));
    kanal.setConWPundRoutenDB(wp);
    frmRouteGeplantLoadSave laden(&thema);
    ASSERT_TRUE(laden.Init(kanal, {0}, true, {}, 0));
    laden.resize(1000, 600);
    foto(laden, "laden_version2");
    // The name does not end in .mdb, so the picture should show the list without it.
    ASSERT_TRUE(helmtest::writeTextFile(path("2_Kanal.mdb.bak"), "x"));
    frmKatalog katalog(&thema);
    katalog.Init(thema.strDBKanal);
    foto(katalog, "katalog");
}

}  // namespace
