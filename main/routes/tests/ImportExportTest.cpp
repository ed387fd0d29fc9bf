// The data exchange window on a temporary folder: export and import of the own waypoints and the
// stored routes, the one-entry rule, nothing chosen (1610, 1613), a foreign file in "routen",
// the missing file and the missing folder; the volume order and the base of the paths.
#include "main/routes/frmImportExport.h"
#include "main/routes/tests/RouteDialogSupport.h"
#include "support/controls/VolumeFolderView.h"
#include "support/controls/ucZRMButton.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using routes::frmImportExport;

// Each test starts with a home database of three waypoints and two routes, and an empty folder
// that plays the exchange volume. The window moves data between the two, so the tests check files
// on one side and row counts on the other.
class ImportExportTest : public routetest::RouteDialogFixture {
protected:
    void SetUp() override
    {
        RouteDialogFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only; without this check
        // the lines below would go on with an unfinished fixture.
        if (HasFatalFailure())
            return;
        stick = tempPath(QStringLiteral("stick"));
        ASSERT_TRUE(QDir().mkpath(stick));
        // Own self-made waypoints 10000 and 10001, a catalogue point 7 that stays at home.
        const struct { int nr; const char* name; int eigene; } rows[] = {
            {10000, "Bojenfeld", 1}, {10001, "Ankerbucht", 1}, {7, "Tonne", 0}};
        // The one value eigene fills both wp_eigene and wp_selbst, hence four arguments for four
        // placeholders.
        for (const auto& r : rows)
            ASSERT_TRUE(con->Execute(QStringLiteral("INSERT INTO Wegpunkte (wp_nummer, wp_karte, wp_name, wp_breite_g, wp_breite_m, "
                                                    "wp_breite_dir, wp_breite_grad, wp_laenge_g, wp_laenge_m, wp_laenge_dir, "
                                                    "wp_laenge_grad, wp_eigene, wp_selbst, Katalog) "
                                                    "VALUES (?, 'Demo', ?, 54, 30, 'N', 54.5, 10, 15, 'E', 10.25, ?, ?, '3/')"),
                                     {r.nr, QString::fromUtf8(r.name), r.eigene, r.eigene}));
        store(QStringLiteral("Förde"), 3);
        store(QStringLiteral("Elbe"), 2);
    }
    // An ASSERT needs a void function and leaves just this helper, so the calling test runs on
    // after a failure here. A count of 0 stores a route without points.
    void store(const QString& name, int n)
    {
        auto r = makeRoute(3);
        addPoints(*r, n);
        qint32 id = -1;
        ASSERT_TRUE(r->SaveDB(name, id));
    }
    // Chart automat and folder are set before the window is shown. The caller owns the window,
    // which closes with the test's scope.
    std::unique_ptr<frmImportExport> open()
    {
        auto w = std::make_unique<frmImportExport>(denv);
        w->setKartenautomat(&ka);
        w->setOrdner(stick);
        w->show();
        return w;
    }
    // -1 stands for a query that gave no row, so that a failure cannot pass for a count of 0.
    int count(const QString& sql)
    {
        modHVX::RecordsetPtr rs;
        modHVX::ADO_Open_RecordsetExt(con, rs, sql, true);
        return rs && !rs->Eof() ? rs->Value(0).toInt() : -1;
    }
    static QStringList entries(const QListWidget* l)
    {
        QStringList out;
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text();
        return out;
    }
    // Only the newest message; a test that depends on how many appeared has to clear the list
    // first and check its size.
    QString last() const { return messages.empty() ? QString() : messages.back().text; }

    QString stick;
};

}  // namespace

// A round trip: export, empty the home tables, import. The steps build on one another, as the
// files written in the first half are what the second half reads.
TEST_F(ImportExportTest, ExportThenImportBothKinds)
{
    auto w = open();
    EXPECT_EQ(w->size(), QSize(759, 441));
    EXPECT_EQ(w->windowTitle(), text(1313));
    EXPECT_EQ(w->basis(), stick);

    w->chkExport[0]->click();
    // "Tonne" is missing because it is not an own waypoint.
    EXPECT_EQ(entries(w->listWegpunkt), QStringList({"Bojenfeld", "Ankerbucht"}));
    EXPECT_EQ(w->lblWegpunkte->text(), QStringLiteral("exportierbare Wegpunkte"));
    w->chkExport[1]->click();
    EXPECT_TRUE(w->chkExport[0]->isChecked());
    EXPECT_EQ(entries(w->listRoute), QStringList({"Förde", "Elbe"}));
    EXPECT_EQ(w->lblRouten->text(), QStringLiteral("exportierbare Routen"));
    EXPECT_TRUE(w->pbExport->Enabled());
    // The export button centred in its frame with its picture, the cancel button at the bottom.
    EXPECT_EQ(w->pbExport->geometry(), QRect(305, 122, 144, 35));
    EXPECT_EQ(w->pbCancel->geometry(), QRect(307, 391, 144, 35));
    screenshot(*w, QStringLiteral("frmImportExport"));

    // Clicking a waypoint entry only explains.
    QTest::mouseClick(w->listWegpunkt->viewport(), Qt::LeftButton, {},
                      w->listWegpunkt->visualItemRect(w->listWegpunkt->item(0)).center());
    EXPECT_EQ(last(), text(1304));

    // Two routes, none chosen: the waypoints are written, then 1610.
    w->pbExport_Click();
    EXPECT_EQ(last(), text(1610));
    // The missing route choice does not hold back the waypoints: their file is there although the
    // message complains.
    EXPECT_TRUE(QFile::exists(stick + QStringLiteral("/wegpunkt/wp.txt")));
    EXPECT_TRUE(QDir(stick + QStringLiteral("/routen")).exists());
    w->listRoute->item(0)->setSelected(true);
    w->listRoute->item(1)->setSelected(true);
    w->pbExport_Click();
    EXPECT_EQ(last(), text(1611) + QStringLiteral("\n2 von 2 Routen wurden exportiert."));
    const QStringList files = QDir(stick + QStringLiteral("/routen")).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 2);
    // The extension numbers the files of one export, starting at 000.
    EXPECT_TRUE(files[0].endsWith(QStringLiteral(".000")));
    EXPECT_TRUE(files[1].endsWith(QStringLiteral(".001")));
    // Twelve characters of name plus four of extension, the dot included.
    EXPECT_EQ(files[0].size(), 12 + 4);

    // Everything at home gone; import it back.
    ASSERT_TRUE(con->Execute(QStringLiteral("DELETE FROM Wegpunkte WHERE wp_eigene <> 0")));
    // The waypoint deletion above spares "Tonne" with its wp_eigene of 0, which the last check of
    // this test relies on.
    ASSERT_TRUE(con->Execute(QStringLiteral("DELETE FROM Routenpunkte")));
    ASSERT_TRUE(con->Execute(QStringLiteral("DELETE FROM Routen")));
    w->chkImport[0]->click();
    // Import and export exclude each other: ticking one import box clears both export boxes,
    // whereas two boxes of the same direction may stand together.
    EXPECT_FALSE(w->chkExport[0]->isChecked());
    EXPECT_FALSE(w->chkExport[1]->isChecked());
    EXPECT_EQ(w->lblWegpunkte->text(), text(1306));
    EXPECT_EQ(entries(w->listWegpunkt), QStringList({"Bojenfeld", "Ankerbucht"}));
    w->chkImport[1]->click();
    EXPECT_EQ(w->lblRouten->text(), text(1308));
    EXPECT_EQ(entries(w->listRoute), QStringList({"Förde", "Elbe"}));
    w->pbImport_Click();
    EXPECT_EQ(last(), text(1613)) << "two routes, none chosen";
    // As in the export, the waypoints are already through when the route choice is found missing.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Wegpunkte WHERE wp_eigene <> 0")), 2);
    w->listRoute->item(1)->setSelected(true);
    w->pbImport_Click();
    EXPECT_EQ(last(), text(1607));
    // trim keeps the comparison independent of blanks an imported name may carry.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Routen WHERE trim(bezeichnung) = 'Elbe'")), 1);
    // The tables were emptied before, so a total of one proves that the unselected "Förde" was
    // left out.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Routen")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Wegpunkte WHERE wp_name = 'Tonne'")), 1) << "a catalogue point stays";
}

// With a single route in the list the selection can be left out; with no box ticked, each button
// asks with its own text.
TEST_F(ImportExportTest, OneEntryNeedsNoChoiceAndNothingTickedIsAsked)
{
    // Leaves "Förde" as the only route, so the list has exactly one entry in both directions.
    ASSERT_TRUE(con->Execute(QStringLiteral("DELETE FROM Routen WHERE bezeichnung = 'Elbe'")));
    auto w = open();
    w->pbExport_Click();
    EXPECT_EQ(last(), text(1609));
    w->pbImport_Click();
    EXPECT_EQ(last(), text(1605));
    w->chkExport[1]->click();
    ASSERT_EQ(w->listRoute->count(), 1);
    w->pbExport_Click();
    EXPECT_EQ(last(), text(1611) + QStringLiteral("\n1 von 1 Routen wurden exportiert."));
    EXPECT_EQ(QDir(stick + QStringLiteral("/routen")).entryList(QDir::Files).size(), 1);
    EXPECT_TRUE(QDir(stick + QStringLiteral("/routen")).exists());
    w->chkImport[1]->click();
    ASSERT_EQ(w->listRoute->count(), 1);
    w->pbImport_Click();
    EXPECT_EQ(last(), text(1607));
    // An import adds and does not replace: the route at home and its imported copy stand side by
    // side under one name.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Routen WHERE trim(bezeichnung) = 'Förde'")), 2);
}

// A route that cannot be written (no points, more than 255) is named and stops nothing: the
// routes before and after it are written, and the closing message counts them.
TEST_F(ImportExportTest, ARouteThatCannotBeWrittenIsNamedAndTheOthersAreWritten)
{
    // The two counts lie just outside the range that can be written, 1 to 255 points.
    store(QStringLiteral("Leer"), 0);
    store(QStringLiteral("Lang"), 256);
    auto w = open();
    w->chkExport[1]->click();
    ASSERT_EQ(entries(w->listRoute), QStringList({"Förde", "Elbe", "Leer", "Lang"}));
    for (int i = 0; i < 4; ++i)
        w->listRoute->item(i)->setSelected(true);
    // Cleared so that the size check below proves there is one closing message for the whole
    // export rather than one per refused route.
    messages.clear();
    w->pbExport_Click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.back().icon, QMessageBox::Critical);
    // The heading comes first, then one line for each refused route in list order, then the count.
    EXPECT_EQ(last(), text(1603) + QLatin1Char('-') + text(1614)
                          + QStringLiteral("\nDie Route „Leer“ hat keine Punkte und wurde nicht exportiert."
                                           "\nDie Route „Lang“ hat mehr als 255 Punkte und wurde nicht exportiert."
                                           "\n2 von 4 Routen wurden exportiert."));
    const QStringList files = QDir(stick + QStringLiteral("/routen")).entryList(QDir::Files, QDir::Name);
    // A refused route leaves no file behind, not even an empty one.
    ASSERT_EQ(files.size(), 2);
    EXPECT_TRUE(files[0].endsWith(QStringLiteral(".000")));
    EXPECT_TRUE(files[1].endsWith(QStringLiteral(".001")));

    // A stored route that is gone by the time of the export is named as well.
    ASSERT_TRUE(con->Execute(QStringLiteral("DELETE FROM Routen WHERE bezeichnung = 'Elbe'")));
    // The list was filled before the deletion and still shows "Elbe" as selected. So four routes
    // are chosen, but only "Förde" can be written now: "1 von 4".
    messages.clear();
    w->pbExport_Click();
    EXPECT_TRUE(last().contains(QStringLiteral("Die Route „Elbe“ konnte nicht geladen werden und wurde nicht exportiert.")))
        << last().toStdString();
    EXPECT_TRUE(last().endsWith(QStringLiteral("\n1 von 4 Routen wurden exportiert.")));
}

// One window goes through all the cases, so each step starts from the boxes and files the previous
// one left.
TEST_F(ImportExportTest, ForeignFileMissingFileAndMissingFolder)
{
    auto w = open();
    // A file in "routen" that is no route file: an empty entry, its import fails.
    ASSERT_TRUE(QDir().mkpath(stick + QStringLiteral("/routen")));
    ASSERT_TRUE(helmtest::writeTextFile(stick + QStringLiteral("/routen/liesmich.txt"), "kein Routenformat"));
    w->chkImport[1]->click();
    // A list holding one empty text, not an empty list: the file is offered, but no name could be
    // read from it.
    EXPECT_EQ(entries(w->listRoute), QStringList{QString()});
    w->pbImport_Click();
    EXPECT_EQ(last(), text(1603) + QStringLiteral("-") + text(1615) + QStringLiteral("\n") +
                          text(1606).replace(QStringLiteral("%1"), QString()));
    // The two routes of the fixture; the failed import adds no row.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Routen")), 2);

    // No waypoint file: 1301, the box cleared.
    messages.clear();
    w->chkImport[0]->click();
    EXPECT_EQ(last(), text(1301));
    // The box does not stay ticked when there is nothing to import, so a later import cannot start
    // from an empty choice.
    EXPECT_FALSE(w->chkImport[0]->isChecked());
    EXPECT_TRUE(w->listWegpunkt->count() == 0);

    // An empty route folder: 1301 as well.
    QFile::remove(stick + QStringLiteral("/routen/liesmich.txt"));
    // The box is still ticked from the foreign file. It has to go off first, because the folder is
    // read again when the box is ticked.
    w->chkImport[1]->click();  // off
    messages.clear();
    w->chkImport[1]->click();
    EXPECT_EQ(last(), text(1301));

    // The chosen folder is gone: 1303, every box cleared.
    ASSERT_TRUE(helmtest::writeTextFile(stick + QStringLiteral("/routen/andere.txt"), "x"));
    // The file just written is no route either, but its presence is enough for the box to stay
    // ticked, which the step after this needs.
    w->chkImport[1]->click();
    ASSERT_TRUE(w->chkImport[1]->isChecked());
    QDir(stick).removeRecursively();
    messages.clear();
    // Setting the same path again makes the window look at the folder anew; the removal alone goes
    // unnoticed until then.
    w->setOrdner(stick);
    EXPECT_EQ(last(), text(1303));
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(w->chkImport[i]->isChecked());
        EXPECT_FALSE(w->chkExport[i]->isChecked());
    }
}

// Needs no window or database: both functions work on plain paths.
TEST(ImportExportPaths, VolumesAndBase)
{
    const std::vector<helmui::Volume> volumes = {
        {QStringLiteral("/"), QStringLiteral("/")},
        {QStringLiteral("/media/usb"), QStringLiteral("usb")},
        {QStringLiteral("/home"), QStringLiteral("home")},
        {QStringLiteral("/run/media/skipper/KARTEN"), QStringLiteral("KARTEN")},
    };
    QStringList order;
    for (const auto& v : routes::RemovableFirst(volumes))
        order << v.rootPath;
    // The volumes under /media and /run/media move to the front. Within each group the given order
    // stays, so "/" still comes before "/home".
    EXPECT_EQ(order, QStringList({"/media/usb", "/run/media/skipper/KARTEN", "/", "/home"}));
    // The base has no slash at its end, because the folder is appended with one: "" gives
    // "/routen" and "/media/usb" gives "/media/usb/routen". A root kept as "/" would lead to a
    // double slash.
    EXPECT_EQ(routes::ExchangeBase(QStringLiteral("/")), QString());
    EXPECT_EQ(routes::ExchangeBase(QStringLiteral("/media/usb/")), QStringLiteral("/media/usb"));
    EXPECT_EQ(routes::ExchangeBase(QStringLiteral("/media/usb")), QStringLiteral("/media/usb"));
}
