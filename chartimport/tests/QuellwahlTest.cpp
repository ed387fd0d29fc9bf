// The source choice: the list of sources, the readiness test and the dialog's flows.
#include "KomponenteFixture.h"

#include "chartimport/component/frmCDSelect.h"
#include "support/controls/ucZRMButton.h"
#include "support/modHVX.h"

#include <QComboBox>
#include <QLabel>

#include <gtest/gtest.h>

using namespace ChartImport;
using namespace citest;

namespace {

// Runs the source choice mostly without a window. Logik() builds a CDSelectLogik whose hooks read
// from and record into the fixture, so a test fills liste or gewaehlt first, then calls Laden,
// Aktivieren and, in CD mode, Ok or Abbrechen, and finally reads sLw and the recorded calls. The
// last tests leave the logic object aside and check the source table of the settings file, the
// start folder of the file dialog and the real frmCDSelect window with hooks of its own.
class QuellwahlTest : public KomponenteFixture {
protected:
    void SetUp() override
    {
        KomponenteFixture::SetUp();
        ASSERT_TRUE(initConfig(2));
        a = tempPath("E");
        b = tempPath("G");
        QDir().mkpath(a);
        QDir().mkpath(b);
    }
    // The hooks capture the fixture, not the returned object, so all logic objects of one test
    // share the same counters and warning list.
    CDSelectLogik Logik()
    {
        CDSelectLogik::Hooks h;
        h.quellen = [this] { return liste; };
        h.warnung = [this](qint32 id) { warnungen << id; };
        h.dateiWaehlen = [this]() -> std::optional<QString> {
            ++dialoge;
            // The folder is noted before it is changed, so a test can check both where the dialog
            // opened and that the logic went back there afterwards.
            dialogOrdner = QDir::currentPath();
            QDir::setCurrent(tempPath());  // the dialog may change the current folder
            if (gewaehlt.isEmpty())
                return std::nullopt;
            return gewaehlt;
        };
        h.verbergen = [this] { ++verborgen; };
        return CDSelectLogik(h);
    }
    QString a, b;
    std::vector<Quelle> liste;
    QList<qint32> warnungen;
    int dialoge = 0, verborgen = 0;
    QString gewaehlt, dialogOrdner;
};

TEST_F(QuellwahlTest, ZweiQuellenErsteGewaehlt)
{
    liste = {{a, "E"}, {b, "G"}};
    CDSelectLogik l = Logik();
    l.Laden(true, false);
    ASSERT_EQ(l.Liste().size(), 2u);
    EXPECT_EQ(l.Liste()[0].pfad, a);
    EXPECT_EQ(l.Liste()[1].pfad, b);
    EXPECT_EQ(l.Auswahl(), 0);
    EXPECT_TRUE(l.ListeAktiv());
    l.Aktivieren();
    EXPECT_EQ(verborgen, 0) << "CD mode waits for the user";
    // Moves off the preselected entry 0, so that b in sLw can only come from this choice.
    l.setAuswahl(1);
    l.Ok();
    EXPECT_EQ(l.sLw, b);
    EXPECT_EQ(verborgen, 1);
    EXPECT_TRUE(warnungen.isEmpty());
}

TEST_F(QuellwahlTest, NichtBereitBleibtOffenDannAbbrechen)
{
    // This folder is never created, so the source is not ready: Ok warns with 1067 and stays open,
    // yet sLw already holds the path until Abbrechen empties it.
    liste = {{tempPath("keinMedium"), "F"}};
    CDSelectLogik l = Logik();
    l.Laden(true, false);
    l.Aktivieren();
    l.Ok();
    EXPECT_EQ(warnungen, QList<qint32>{1067});
    EXPECT_EQ(verborgen, 0);
    EXPECT_EQ(l.sLw, tempPath("keinMedium"));
    l.Abbrechen();
    EXPECT_TRUE(l.sLw.isEmpty());
    EXPECT_EQ(verborgen, 1);
}

TEST_F(QuellwahlTest, OhneQuelleText1066NurImCdModus)
{
    CDSelectLogik l = Logik();
    l.Laden(true, false);
    EXPECT_EQ(warnungen, QList<qint32>{1066});
    l.Aktivieren();
    EXPECT_EQ(verborgen, 1);
    EXPECT_EQ(dialoge, 0);
    // Drops the 1066 of the first logic object, which would otherwise count against the second.
    warnungen.clear();
    CDSelectLogik datei = Logik();
    datei.Laden(false, false);
    EXPECT_TRUE(warnungen.isEmpty()) << "the file mode needs no drive";
}

TEST_F(QuellwahlTest, DateiModusUndDebugModus)
{
    gewaehlt = a + "/kis.mdb";
    DateiSchreiben(gewaehlt, "x");
    const QString vorher = QDir::currentPath();
    // The second round passes true for both flags: debug mode wins over CD mode and still asks for
    // a file.
    for (const bool debug : {false, true}) {
        dialoge = 0;
        CDSelectLogik l = Logik();
        l.Laden(/*cdOnly=*/debug, debug);
        l.Aktivieren();
        EXPECT_EQ(dialoge, 1);
        EXPECT_EQ(dialogOrdner, vorher);
        EXPECT_EQ(QDir::currentPath(), vorher) << "the current folder is restored";
        EXPECT_EQ(l.sLw, a);
        EXPECT_EQ(l.sFullfilename, gewaehlt);
        EXPECT_FALSE(l.ListeAktiv());
        EXPECT_TRUE(l.ListeBreit());
        EXPECT_TRUE(l.Verborgen());
        // Only the first activation acts.
        l.Aktivieren();
        EXPECT_EQ(dialoge, 1);
    }
    // An empty choice makes the hook return nullopt, like a cancelled dialog.
    gewaehlt.clear();
    CDSelectLogik abbruch = Logik();
    abbruch.Laden(false, false);
    abbruch.Aktivieren();
    EXPECT_TRUE(abbruch.sLw.isEmpty());
    EXPECT_TRUE(abbruch.Verborgen());
    EXPECT_EQ(QDir::currentPath(), vorher);
}

TEST_F(QuellwahlTest, TabelleDerEinstellungen)
{
    // Written out of order, with a trailing slash and a repeated folder: the given medium comes
    // first, then Laufwerk1 as a without its slash, then Laufwerk2 as b; Laufwerk3 repeats a and
    // is dropped, so four inputs give three sources.
    modHVX::WriteIniString(cfg->strIniDatei, kQuellenSektion, "Laufwerk2", b);
    modHVX::WriteIniString(cfg->strIniDatei, kQuellenSektion, "Laufwerk1", a + "/");
    modHVX::WriteIniString(cfg->strIniDatei, kQuellenSektion, "Laufwerk3", a);
    const std::vector<Quelle> q = QuellenAusTabelle(cfg->strIniDatei, {{"/media/cdrom", "/media/cdrom (CD)"}});
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(q[0].pfad, "/media/cdrom");
    EXPECT_EQ(q[1].pfad, a);
    EXPECT_EQ(q[1].anzeige, a);
    EXPECT_EQ(q[2].pfad, b);
    EXPECT_TRUE(LaufwerkBereit(a));
    EXPECT_FALSE(LaufwerkBereit(tempPath("fehlt")));
    EXPECT_FALSE(IstWechselmedium(tempPath()));
}

// The file dialog of the file mode opens in the folder of the last chosen file, else in the
// user's documents folder, never in the working folder.
TEST_F(QuellwahlTest, DateidialogBeginntImZuletztGenutztenOderDokumenteOrdner)
{
    const QString arbeit = QDir::currentPath();
    // Makes the working folder differ from the documents folder, so that falling back to it would
    // show.
    QDir::setCurrent(b);
    const QString zuletzt = tempPath("Zuletzt");
    ASSERT_TRUE(QDir().mkpath(zuletzt));
    // Only the folder part is kept; the zip file itself does not exist.
    frmCDSelect::MerkeOrdner(zuletzt + "/Kanal_12.zip");
    EXPECT_EQ(frmCDSelect::StartOrdner(*cfg), zuletzt);
    // The last folder is gone: the documents folder.
    ASSERT_TRUE(QDir(zuletzt).removeRecursively());
    EXPECT_EQ(frmCDSelect::StartOrdner(*cfg), cfg->DokumentePfad());
    EXPECT_NE(frmCDSelect::StartOrdner(*cfg), QDir::currentPath());
    // The current folder belongs to the whole process and would carry over into later tests.
    QDir::setCurrent(arbeit);
}

TEST_F(QuellwahlTest, FensterZeigtDieListe)
{
    CDSelectLogik::Hooks h;
    h.quellen = [this] { return std::vector<Quelle>{{a, a}, {b, b}}; };
    h.warnung = [this](qint32 id) { warnungen << id; };
    frmCDSelect d(*cfg, true, h);
    EXPECT_EQ(d.windowTitle(), cfg->ResourceString("ChartImport", "frmCDSelect", 1064));
    EXPECT_EQ(d.lblCD()->text(), cfg->ResourceString("ChartImport", "frmCDSelect", 1065));
    // Its designed size, wider as far as the longest source path needs.
    EXPECT_EQ(d.height(), 229);
    EXPECT_GE(d.width(), 417);
    EXPECT_EQ(d.ComboLw()->count(), 2);
    EXPECT_EQ(d.ComboLw()->currentIndex(), 0);
    EXPECT_EQ(d.ComboLw()->itemData(1, Qt::ToolTipRole).toString(), b);
    EXPECT_EQ(d.cmdOk()->Text(), "Weiter");
    EXPECT_EQ(d.cmdCancel()->Text(), "Abbrechen");
    d.ComboLw()->setCurrentIndex(1);
    // Emits the button's signal directly, in place of a mouse click.
    emit d.cmdOk()->Click();
    EXPECT_EQ(d.sLw(), b);
    const QString bild = qEnvironmentVariable("HELM_SHOTS");
    if (!bild.isEmpty())
        d.grab().save(bild + "/frmCDSelect.png");
}

}  // namespace
