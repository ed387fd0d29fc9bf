// The service dialog and the drive chooser: the list and its choice, a new logbook from the name
// view, export and import through the dialog, Esc, the inland edition's menu, and the places an
// export can go to.
#include "LogbuchTestHilfe.h"
#include "ListenTasten.h"

#include "logbook/engine/LogbuchDateien.h"
#include "logbook/window/LogLaufwerke.h"
#include "logbook/window/frmLogIOSelect.h"
#include "logbook/window/frmLogService.h"
#include "support/controls/fpBtn.h"
#include "support/controls/ucZRMButton.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

using namespace logbuchtest;
using zrm3logbuch::frmLogService;

namespace {

// Fixture for the dialog tests: every test starts from a running logbook and builds its own dialog
// on the stack. The two helpers go through the combo box, so the tests see the list as the dialog
// filled it and not as the folder holds it.
class Service : public LogbuchFixture {
protected:
    void SetUp() override
    {
        // A failed assertion in SetUp makes GoogleTest skip the test body, so the tests may use
        // log and ordner without checking them again.
        LogbuchFixture::SetUp();
        ASSERT_TRUE(starte());
        // The tests append file names to this path directly, so it has to end in a separator.
        ordner = cfg->strLogbuchpfad;
    }
    QStringList eintraege(const frmLogService& d) const
    {
        QStringList l;
        for (int i = 0; i < d.cmbBuch->count(); ++i)
            l << d.cmbBuch->itemText(i);
        return l;
    }
    // The name must match exactly, letter case included. A name that is not in the list gives
    // index -1, which clears the choice without failing here; only the test's later expectations
    // would show it.
    void waehle(frmLogService& d, const QString& name) { d.cmbBuch->setCurrentIndex(d.cmbBuch->findText(name)); }
    QString ordner;
};

// Each menu button is one cell as wide as the strip, and its face fills it: its left and right
// edges show the face's bevel as the close button's do, not the empty cell around a narrow face.
TEST_F(Service, MenueknoepfeFuellenIhreZelle)
{
    frmLogService d;
    d.Logbuch(*log);
    d.show();
    // The close button serves as the reference picture for all the others. It is also in the array
    // below, where its own pixel comparison holds trivially and only its width is really checked.
    const QImage schliessen = d.cmdClose->grab().toImage();
    helmui::fpBtn* knoepfe[] = {d.cmdNeu, d.cmdExport, d.cmdImport, d.cmdBootsdaten, d.cmdClose};
    for (helmui::fpBtn* b : knoepfe) {
        SCOPED_TRACE(b->objectName().toStdString());
        EXPECT_EQ(b->width(), d.pbMenu->width());
        const QImage bild = b->grab().toImage();
        // Fatal on purpose: the x positions come from one picture and are read in both, so
        // pictures of different sizes would be read outside their bounds.
        ASSERT_EQ(bild.size(), schliessen.size());
        const int mitte = bild.height() / 2;
        // Two points near each edge at half height; for a width of 100 these are x = 1, 3, 96 and
        // 98. The middle with the caption is left out, since captions differ between the buttons.
        for (const int x : {1, 3, bild.width() - 4, bild.width() - 2})
            EXPECT_EQ(bild.pixelColor(x, mitte), schliessen.pixelColor(x, mitte)) << "x " << x;
    }
}

TEST_F(Service, NeuesLogbuchAusDerNamensansicht)
{
    frmLogService d;
    d.Logbuch(*log);
    EXPECT_EQ(eintraege(d), QStringList{QStringLiteral("Log_Standard.mdb")});  // not the template
    EXPECT_EQ(d.cmbBuch->currentText(), QStringLiteral("Log_Standard.mdb"));
    EXPECT_TRUE(fensterBild(d, QStringLiteral("frmLogService_Liste")));

    d.cmdNeu_Click();
    // isHidden tells whether the frame itself was hidden. isVisible would also depend on the
    // dialog being on screen, and this test never calls show() itself.
    EXPECT_TRUE(d.fra1->isHidden());
    EXPECT_FALSE(d.fraNeu->isHidden());
    // Four blanks are text but no name, so OK has to stay disabled.
    d.txtName->setText(QStringLiteral("    "));
    EXPECT_FALSE(d.pbNeuOk->Enabled());
    // The field cuts 60 characters to 50, the longest name that NameErlaubt accepts in the file
    // tests.
    d.txtName->setText(QString(60, QLatin1Char('n')));
    EXPECT_EQ(d.txtName->text().size(), 50);
    // The outer blanks are dropped and the inner one is kept: "  Reise 2006 " becomes Log_Reise
    // 2006.mdb.
    d.txtName->setText(QStringLiteral("  Reise 2006 "));
    EXPECT_TRUE(d.pbNeuOk->Enabled());
    EXPECT_TRUE(fensterBild(d, QStringLiteral("frmLogService_Name")));
    d.pbNeuOk_Click();
    EXPECT_FALSE(d.fra1->isHidden());
    EXPECT_EQ(log->strDBName, QStringLiteral("Log_Reise 2006.mdb"));
    EXPECT_EQ(d.cmbBuch->currentText(), QStringLiteral("Log_Reise 2006.mdb"));
    EXPECT_EQ(eintraege(d).size(), 2);
    EXPECT_TRUE(meldungen.empty());
}

// A file of the list that is no logbook: one message, the open logbook stays and the list
// shows it again, so closing does not try the file a second time.
TEST_F(Service, FremdeDateiInDerListeBleibtAbgelehnt)
{
    {
        // All six tables have the right names but only a column x, so a check by table names alone
        // would let the file through. The block closes the connection before the dialog looks at
        // the folder.
        modHVX::Connection c;
        ASSERT_TRUE(c.Open(ordner + QStringLiteral("Log_Fremd.mdb"), modHVX::OpenMode::ReadWriteCreate));
        ASSERT_TRUE(c.ExecuteScript(QStringLiteral("CREATE TABLE GPRMC (x); CREATE TABLE Nautik (x); "
                                                   "CREATE TABLE Wetter (x); CREATE TABLE Technik (x); "
                                                   "CREATE TABLE Ereignisse (x); CREATE TABLE Allgemein (x);")));
    }
    frmLogService d;
    d.Logbuch(*log);
    // Choosing in the list changes nothing yet; the dialog applies the choice when it closes.
    waehle(d, QStringLiteral("Log_Fremd.mdb"));
    d.cmdClose_Click();
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_TRUE(meldungen[0].text.contains(ordner + QStringLiteral("Log_Fremd.mdb")));
    EXPECT_EQ(log->strDBName, QStringLiteral("Log_Standard.mdb"));
    EXPECT_EQ(d.cmbBuch->currentText(), QStringLiteral("Log_Standard.mdb"));
    EXPECT_TRUE(log->conLog);
    // The list is back on the open logbook, so this close has nothing to change and the count of
    // messages stays at one.
    d.cmdClose_Click();
    EXPECT_EQ(meldungen.size(), 1u);
}

TEST_F(Service, ExportNimmtDasOffeneUndSchliessenDieWahl)
{
    // A new logbook becomes the current one at once, so the test switches back to have
    // Log_Standard.mdb open and Log_Zwei.mdb merely in the list.
    ASSERT_TRUE(log->NeuesLogbuch(QStringLiteral("Zwei")));
    ASSERT_TRUE(log->LogbuchWechseln(QStringLiteral("Log_Standard.mdb")));
    const QString ziel = tempPath(QStringLiteral("stick"));
    QDir().mkpath(ziel);
    frmLogService d;
    // Stands in for the drive chooser, so the export gets its target without a second dialog. The
    // lambda holds ziel by reference, which works because ziel is declared before the dialog and
    // outlives it.
    d.laufwerkWaehlen = [&](QWidget*) { return ziel; };
    d.Logbuch(*log);
    waehle(d, QStringLiteral("Log_Zwei.mdb"));
    d.cmdExport_Click();
    EXPECT_TRUE(QFileInfo::exists(ziel + QStringLiteral("/Log_Standard.mdb")));
    EXPECT_FALSE(QFileInfo::exists(ziel + QStringLiteral("/Log_Zwei.mdb")));
    EXPECT_EQ(log->strDBName, QStringLiteral("Log_Standard.mdb"));
    // Esc in the name view closes the whole dialog with the list's choice; no logbook is made.
    d.cmdNeu_Click();
    d.txtName->setText(QStringLiteral("Verworfen"));
    // QDialog by itself answers Esc with Rejected. Here Esc has to end as Accepted, because it
    // applies the list's choice, Log_Zwei.mdb, just as the close button does.
    QTest::keyClick(d.txtName, Qt::Key_Escape);
    EXPECT_EQ(log->strDBName, QStringLiteral("Log_Zwei.mdb"));
    EXPECT_FALSE(QFileInfo::exists(ordner + QStringLiteral("Log_Verworfen.mdb")));
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(Service, ImportUndAbbruchStellenDenOrdnerWiederHer)
{
    const QString vorher = QDir::currentPath();
    frmLogService d;
    d.Logbuch(*log);
    const QString quelle = tempPath(QStringLiteral("Log_Fremd.mdb"));
    ASSERT_TRUE(zrm3logbuch::logdateien::Neu(ordner + QStringLiteral("LogVorlage.mdb"), quelle));
    d.dateiWaehlen = [&](QWidget*, const QString& titel, const QString&) {
        EXPECT_EQ(titel, QStringLiteral("Auswahl der Logbuch-Datenbank"));
        QDir::setCurrent(tempPath());
        return quelle;
    };
    d.cmdImport_Click();
    EXPECT_EQ(QDir::currentPath(), vorher);
    // The import adds the file to the list but does not select it, so closing afterwards would not
    // change the logbook.
    EXPECT_EQ(eintraege(d), (QStringList{QStringLiteral("Log_Fremd.mdb"), QStringLiteral("Log_Standard.mdb")}));
    EXPECT_EQ(d.cmbBuch->currentText(), QStringLiteral("Log_Standard.mdb"));
    d.dateiWaehlen = [&](QWidget*, const QString&, const QString&) {
        QDir::setCurrent(tempPath());
        // An empty path means the user cancelled. The directory has to be restored on this way out
        // too, and the list keeps its two entries.
        return QString();
    };
    d.cmdImport_Click();
    EXPECT_EQ(QDir::currentPath(), vorher);
    EXPECT_EQ(eintraege(d).size(), 2);
}

TEST_F(Service, MenueJeAusgabe)
{
    for (const qint16 code : {qint16(2), qint16(1)}) {
        // Set before the dialog is constructed, so each pass gets a fresh dialog built for its
        // edition; cmdImportAlt is there only for code 1.
        zrm3logbuch::Global().clientApp = code;
        frmLogService d;
        EXPECT_EQ(d.cmdImportAlt->isHidden(), code != 1);
        // The menu cells are 35 pixels high, so the fifth one starts at 4 * 35 = 140. A layout
        // that closed the gap of the hidden button would move this one up.
        EXPECT_EQ(d.cmdBootsdaten->y(), 4 * 35);  // its place, with or without the button above
        // QRect::bottom() is the last row inside the rectangle, hence the -1 for a button flush
        // with the end of the strip.
        EXPECT_EQ(d.cmdClose->geometry().bottom(), d.pbMenu->height() - 1);
        EXPECT_EQ(d.cmdNeu->CellTag(), QStringLiteral("neues Logbuch anlegen"));
    }
}

// On the open list of the service dialog and of the drive chooser, Esc and Return are the list's:
// Esc closes only the list, Return picks its entry; neither makes another logbook current or
// takes a drive. The next Esc closes the dialog.
TEST_F(Service, OffeneListeNimmtEscUndReturn)
{
    // A second logbook gives the open list another entry to move to; with one entry, Return could
    // not pick anything different.
    ASSERT_TRUE(QFile::copy(ordner + QStringLiteral("Log_Standard.mdb"), ordner + QStringLiteral("Log_Reise.mdb")));
    const QString aktuell = log->strDBName;
    frmLogService service;
    service.Logbuch(*log);
    service.show();
    // The lambda is the condition that the keys in the open list must not break: here the current
    // logbook stays the same, and for the drive chooser below sLw stays empty.
    EXPECT_TRUE(helmtest::ListeNimmtIhreTasten(&service, service.cmbBuch, [&] { return log->strDBName == aktuell; }));
    helmtest::Tastendruck(Qt::Key_Escape, &service);
    EXPECT_FALSE(service.isVisible());
    EXPECT_EQ(log->strDBName, aktuell);

    zrm3logbuch::frmLogIOSelect laufwerk;
    laufwerk.sTitle = QStringLiteral("Export");
    ASSERT_TRUE(laufwerk.ListDrives({{QStringLiteral("Persönlicher Ordner (/home/skipper)"), QStringLiteral("/home/skipper")},
                                     {QStringLiteral("STICK (/media/skipper/STICK)"), QStringLiteral("/media/skipper/STICK")}}));
    laufwerk.show();
    EXPECT_TRUE(helmtest::ListeNimmtIhreTasten(&laufwerk, laufwerk.comboLw, [&] { return laufwerk.sLw.isEmpty(); }));
    helmtest::Tastendruck(Qt::Key_Escape, &laufwerk);
    EXPECT_FALSE(laufwerk.isVisible());
    EXPECT_TRUE(laufwerk.sLw.isEmpty());
}

TEST_F(Service, LaufwerkswahlUndIhreOrte)
{
    zrm3logbuch::frmLogIOSelect d;
    d.sTitle = QStringLiteral("Export");
    // Without any drive the list and OK are disabled. The handler is then called directly, past
    // the disabled button, and still must not set a path.
    EXPECT_FALSE(d.ListDrives({}));
    EXPECT_FALSE(d.cmdOk->Enabled());
    EXPECT_FALSE(d.comboLw->isEnabled());
    d.cmdOk_Click();
    EXPECT_TRUE(d.sLw.isEmpty());
    // Each entry pairs the text shown with the path behind it; sLw receives the path, never the
    // text.
    ASSERT_TRUE(d.ListDrives({{QStringLiteral("Persönlicher Ordner (/home/skipper)"), QStringLiteral("/home/skipper")},
                              {QStringLiteral("STICK (/media/skipper/STICK)"), QStringLiteral("/media/skipper/STICK")}}));
    EXPECT_TRUE(d.cmdOk->Enabled());
    EXPECT_TRUE(fensterBild(d, QStringLiteral("frmLogIOSelect")));
    d.show();  // the caption is set on every showing
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Auswahl des Laufwerks für den Export"));
    d.comboLw->setCurrentIndex(1);
    d.cmdOk_Click();
    EXPECT_EQ(d.sLw, QStringLiteral("/media/skipper/STICK"));
    // Esc also drops a choice already taken with OK, so an empty sLw is how a caller recognises a
    // cancelled dialog.
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_TRUE(d.sLw.isEmpty());

    const std::vector<helmui::Volume> volumes = {
        {QStringLiteral("/"), QStringLiteral("/")},
        {QStringLiteral("/media/skipper/STICK"), QStringLiteral("STICK")},
        {QStringLiteral("/run/media/skipper/KARTE"), QStringLiteral("KARTE")},
        {QStringLiteral("/media/skipper/DVD"), QStringLiteral("DVD")},
        {QStringLiteral("/media/skipper/GESCHUETZT"), QStringLiteral("GESCHUETZT")},
        {QStringLiteral("/mnt/hafen"), QStringLiteral("hafen")},
        {QStringLiteral("/boot"), QStringLiteral("/boot")}};
    // Replaces the query of the real mounts, so the result does not depend on the machine.
    // GESCHUETZT and STICK are both vfat and differ only in the second value, which alone decides
    // that GESCHUETZT is left out.
    const auto info = [](const QString& root) -> zrm3logbuch::LaufwerkInfo {
        if (root.endsWith(QLatin1String("DVD")))
            return {"iso9660", true};
        if (root.endsWith(QLatin1String("GESCHUETZT")))
            return {"vfat", true};
        if (root == QLatin1String("/mnt/hafen"))
            return {"cifs", false};
        return {root.startsWith(QLatin1String("/media")) || root.startsWith(QLatin1String("/run")) ? "vfat" : "ext4", false};
    };
    QStringList pfade;
    for (const auto& l : zrm3logbuch::LogLaufwerke(QStringLiteral("/home/skipper"), volumes, info))
        pfade << l.pfad;
    // The personal folder comes first, then the volumes in their given order. "/" and "/boot" drop
    // out as ext4 system places, DVD and GESCHUETZT because of their flag, while the cifs share
    // /mnt/hafen stays although it is not under a media folder.
    EXPECT_EQ(pfade, (QStringList{QStringLiteral("/home/skipper"), QStringLiteral("/media/skipper/STICK"),
                                  QStringLiteral("/run/media/skipper/KARTE"), QStringLiteral("/mnt/hafen")}));
}

}  // namespace
