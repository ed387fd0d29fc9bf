// The detail windows on the demo inland database and its pictures, through the real picture
// loader and configuration: the objects the demo holds for them. The database and the pictures
// are the ones the demo script (tools/demo-folders.sh) puts into the demo's documents folder,
// and the configuration finds them there as the program does. With HELM_SHOTS set to a
// folder, every window shown is also written there as a PNG.
#include "config/testing/CfgTestFixture.h"
#include "inland/details/KISBilder.h"
#include "inland/details/frmBild.h"
#include "inland/details/frmHaefen.h"
#include "inland/details/frmSchleusen.h"
#include "inland/details/frmSchleusenBZ.h"
#include "inland/details/frmTankstellen.h"
#include "inland/details/ucZRMKanInfo.h"
#include "inland/planning/KanalQueries.h"
#include "inland/planning/clsZRM3Kanal.h"
#include "pictures/clsZRM3QGF.h"
#include "support/controls/FlexGrid.h"
#include "support/controls/ucZRMButton.h"
#include "support/tiles/SceneTileReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>

using namespace zrm3kanal;

#include <QRegularExpression>

#include <functional>

namespace {

// Runs the detail windows on a complete set of demo data, without anyone at the screen. The folder
// is made once for the whole suite, and SetUp then builds configuration, database connection and
// picture loader anew for each test and ties them together in umgebung, from which the windows
// take what they need. Windows opened from other windows do not run modally: they land in the
// zeigeModal hook, which notes their titles, texts and pictures in lists. A test therefore calls
// Init on a window, sends its click signals and reads the lists. As the demo folder is shared, a
// test that changes data works on a copy of the database.
class DemoFensterTest : public cfgtest::CfgFixture {
protected:
    // The demo's inland folders, made once by the demo script with the build's tools.
    static void SetUpTestSuite()
    {
        // Shared by all tests of the suite, as running the script for each of them would be slow.
        demo_ = new QTemporaryDir;
        QProcess skript;
        // Error output joins the normal output, so the text kept in ausgabe_ shows both in their
        // order.
        skript.setProcessChannelMode(QProcess::MergedChannels);
        // After the command text bash takes the next word as its own name, $0, so "bash" stands
        // there a second time. The three paths follow as $1 to $3: the folder above the data, the
        // build folder and the target folder. set -e ends the run at the first command that fails.
        skript.start(QStringLiteral("bash"),
                     {QStringLiteral("-c"), QStringLiteral("set -e; source \"$1/tools/demo-folders.sh\"; helm_demo_kanal \"$2\" \"$3\""),
                      QStringLiteral("bash"), QStringLiteral(HELM_DATA_DIR "/.."), QStringLiteral(HELM_BINARY_DIR),
                      demo_->filePath(QStringLiteral("Dokumente"))});
        // Waits up to two minutes. A failed run is not reported here but in SetUp, where the
        // database is then missing and the script's output is printed with the message.
        skript.waitForFinished(120000);
        ausgabe_ = new QString(QString::fromUtf8(skript.readAll()));
    }
    static void TearDownTestSuite()
    {
        // Deleting the QTemporaryDir also removes the folder with all the demo data.
        delete demo_;
        delete ausgabe_;
        demo_ = nullptr;
        ausgabe_ = nullptr;
    }
    static QString demoDokumente() { return demo_->filePath(QStringLiteral("Dokumente")); }

    // Builds everything from the settings upwards: settings file, configuration, database, loader
    // and last the surroundings for the windows, each step using what came before.
    void SetUp() override
    {
        CfgFixture::SetUp();
        // The program's own seed settings, on the demo's documents folder.
        ASSERT_TRUE(QFile::copy(QStringLiteral(HELM_DATA_DIR "/settings/ZRMKanal.ini"), programDir() + "ZRMKanal.ini"));
        cfg = makeConfig();
        // Has to come before Init, so that the configuration finds the demo's folders and not
        // those of the user.
        cfg->setDokumenteOrdner(demoDokumente());
        ASSERT_TRUE(cfg->Init(2, programDir())) << messageLog().toStdString();
        kanalMdb = cfg->ApplDaten_Pfad() + QStringLiteral("KanalMDB/Kanal.mdb");
        ASSERT_TRUE(QFile::exists(kanalMdb)) << "the demo script made no " << kanalMdb.toStdString() << ":\n"
                                             << ausgabe_->toStdString();
        // The last argument is true here and false for the copy that a later test writes to: the
        // shared database is only read.
        ASSERT_TRUE(modHVX::AdoOpenConnection(kanalMdb, con, {}, {}, {}, true));
        RegisterKanalQueries();
        qgf.Init(tempPath("Helm.ini"), tempPath(), tempPath());
        qgf.InitDC(tiles::screenDevice());
        // Plain pointers to members of the fixture, so windows and surroundings must not outlive
        // the test.
        umgebung.cfg = cfg.get();
        umgebung.con = con;
        umgebung.qgf = &qgf;
        umgebung.meldung = [this](const QString& t, const QString& m) { meldungen << t + ": " + m; };
        // Stands in for the modal run and returns at once. Because the click signals lead here
        // directly, the lists are filled by the time an emit comes back.
        umgebung.zeigeModal = [this](QDialog& d) {
            gezeigt << d.objectName() + ": " + d.windowTitle();
            if (auto* t = qobject_cast<frmInfoText*>(&d))
                infoTexte << t->Text();
            if (auto* b = qobject_cast<frmBild*>(&d)) {
                // A fixed screen size keeps the sizing the same on every machine. Form_Activate is
                // called by hand because no modal run does it here.
                b->SetBildschirm(QSize(1024, 768));
                b->Form_Activate();
                // Every picture window adds an entry here, but only loaded pictures go into
                // bilder. The two lists therefore match by index as long as all pictures load, and
                // the tests check bildGeladen before they compare pictures.
                bildGeladen << b->BildGeladen();
                if (b->BildGeladen()) {
                    b->show();
                    QCoreApplication::processEvents();
                    // Brought to the same pixel format as the pictures from datei(), so that the
                    // comparison depends on the colours alone.
                    bilder << b->picBild()->grab().toImage().convertToFormat(QImage::Format_RGB32);
                    b->hide();
                }
            }
            // The title is already in gezeigt, so the numbers start at 1. They keep apart the
            // shots of equal windows within one test.
            bildschirmfoto(d, QStringLiteral("%1_%2_%3")
                                  .arg(QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()))
                                  .arg(gezeigt.size())
                                  .arg(d.objectName()));
        };
    }
    // Finds the point of an object by its name, in whichever of the object tables is given.
    // Inactive records are found too, which the tests need to show that the windows refuse them.
    // Without a match the result is -1.
    qint32 punkt(const char* tabelle, const char* name)
    {
        modHVX::RecordsetPtr rs;
        // A table name cannot be passed as a parameter of the query, so it is put into the text,
        // while the object's name is passed as one. EXPECT is used because ASSERT needs a function
        // that returns nothing.
        EXPECT_TRUE(modHVX::ADO_Open_RecordsetExt(
            con, rs, QStringLiteral("SELECT PunkteID FROM %1 WHERE Bezeichnung = ?").arg(QString::fromLatin1(tabelle)), true,
            {QString::fromUtf8(name)}));
        return rs && !rs->Eof() ? rs->Value(0).toInt() : -1;
    }
    // Without HELM_SHOTS it leaves before show(), so the window stays hidden in a normal run. With
    // it the window is shown and its events are handled first, so that the layout is done before
    // the grab.
    static void bildschirmfoto(QWidget& w, const QString& name)
    {
        const QString ordner = qEnvironmentVariable("HELM_SHOTS");
        if (ordner.isEmpty())
            return;
        QDir().mkpath(ordner);
        w.show();
        QCoreApplication::processEvents();
        w.grab().save(QDir(ordner).filePath(name + QStringLiteral(".png")));
    }
    // A picture file of the demo as it shows on the screen.
    QImage datei(const QString& name) const
    {
        // An unreadable file gives a null image and no error, so a test that relies on the picture
        // has to ask for isNull().
        return QImage(KISBilderPfad(*cfg) + QLatin1Char('/') + name).convertToFormat(QImage::Format_RGB32);
    }
    // Static because they belong to the suite and not to one test: made in SetUpTestSuite, deleted
    // in TearDownTestSuite.
    static QTemporaryDir* demo_;
    static QString* ausgabe_;
    QString kanalMdb;
    modHVX::ConnectionPtr con;
    clsZRM3QGF qgf;
    DetailUmgebung umgebung;
    // Filled by the two hooks in the order of the clicks and new for each test, so a test can
    // compare whole lists.
    QStringList meldungen, gezeigt, infoTexte;
    QList<bool> bildGeladen;
    QList<QImage> bilder;   // the grabbed pictures of the picture windows
};
QTemporaryDir* DemoFensterTest::demo_ = nullptr;
QString* DemoFensterTest::ausgabe_ = nullptr;

TEST_F(DemoFensterTest, KielHoltenauLockWithPicturesAndOperatingTimes)
{
    frmSchleusen w(umgebung);
    ASSERT_TRUE(w.Init(punkt("Schleusen", "Große Schleuse Kiel-Holtenau")));
    bildschirmfoto(w, QStringLiteral("frmSchleusen_KielHoltenau"));
    ucZRMKanInfo* p = w.Panel();
    // All rows of the panel in one check: this lock has both telephone numbers, a radio channel
    // and a text, which makes it the opposite of Nordfeld in the next test.
    EXPECT_TRUE(p->Visible_Telefon1() && p->Visible_Telefon2() && p->Visible_UKWKanal() && p->Visible_InfoText());
    EXPECT_TRUE(p->Visible_Bild1() && p->Visible_Bild2());
    emit p->Bild1Click();
    emit p->Bild2Click();   // "SCHLEUSE_KAMMER.BMP", the file is "schleuse_kammer.bmp"
    // The whole list is compared, so a click that opened no window or two would show as well.
    EXPECT_EQ(bildGeladen, (QList<bool>{true, true}));
    // The windows show the demo's picture files, pixel for pixel.
    ASSERT_EQ(bilder.size(), 2);
    const QImage holtenau = datei(QStringLiteral("schleuse_holtenau.bmp")), kammer = datei(QStringLiteral("schleuse_kammer.bmp"));
    ASSERT_FALSE(holtenau.isNull());
    ASSERT_FALSE(kammer.isNull());
    EXPECT_EQ(bilder[0], holtenau);
    EXPECT_EQ(bilder[1], kammer);
    // Makes sure that the demo's two files differ, as otherwise the comparisons above could not
    // tell one button from the other.
    EXPECT_NE(bilder[0], bilder[1]);
    emit w.pbBZ()->Click();
    EXPECT_EQ(gezeigt.last(), "frmSchleusenBZ: Betriebszeiten");
}

TEST_F(DemoFensterTest, SmallLockTimesWithAndWithoutADate)
{
    // The times window goes by the lock's own key and not by its point, so punkt() is of no use
    // here.
    const qint32 ksb = [this] {
        modHVX::RecordsetPtr rs;
        modHVX::ADO_Open_RecordsetExt(con, rs, "SELECT SchleusenID FROM Schleusen WHERE Bezeichnung = 'Kleine Schleuse Brunsbüttel'", true);
        return rs->Value(0).toInt();
    }();
    // The first round has no date, the second has Easter Monday of 2026. Both must list the same
    // rows, and the date adds only the calendar day to the names and the bold type.
    for (const QDateTime& datum : {QDateTime(), QDateTime(QDate(2026, 4, 6), QTime(10, 0))}) {
        frmSchleusenBZ w(cfg.get(), con);
        w.resize(1000, 550);
        ASSERT_TRUE(w.Init(ksb, datum));
        EXPECT_FALSE(w.lblSR()->isHidden());
        EXPECT_EQ(w.grdWT()->Cols(), 4);
        // One heading row, seven weekdays and a second row for Saturday make 9.
        EXPECT_EQ(w.grdWT()->Rows(), 9) << "Saturday has two windows in summer";
        EXPECT_GE(w.grdFT()->Rows(), 8);
        // The three days of Easter under their one rule, the Sunday hours; the date's day bold.
        EXPECT_EQ(w.grdFT()->TextMatrix(1, 0), datum.isValid() ? "Karfreitag (03.04.2026)" : "Karfreitag");
        EXPECT_EQ(w.grdFT()->TextMatrix(2, 0), datum.isValid() ? "Ostersonntag (05.04.2026)" : "Ostersonntag");
        EXPECT_EQ(w.grdFT()->TextMatrix(3, 0), datum.isValid() ? "Ostermontag (06.04.2026)" : "Ostermontag");
        // All three days must show the same hours in column 1, as they come from one rule.
        for (int r : {2, 3})
            EXPECT_EQ(w.grdFT()->TextMatrix(r, 1), w.grdFT()->TextMatrix(1, 1)) << r;
        // Row 2 is Easter Sunday and is not bold in either round; row 3 is Easter Monday and is
        // bold only when the date is given.
        EXPECT_FALSE(w.grdFT()->CellFontBold(2, 0));
        EXPECT_EQ(w.grdFT()->CellFontBold(3, 0), datum.isValid());
        bildschirmfoto(w, datum.isValid() ? QStringLiteral("frmSchleusenBZ_Ostermontag") : QStringLiteral("frmSchleusenBZ_ohneDatum"));
    }
    // Nordfeld: no holiday rules, the weekday times still show; its panel has blanks only.
    frmSchleusen n(umgebung);
    ASSERT_TRUE(n.Init(punkt("Schleusen", "Schleuse Nordfeld")));
    EXPECT_FALSE(n.Panel()->Visible_Telefon1() || n.Panel()->Visible_Telefon2() || n.Panel()->Visible_UKWKanal());
    EXPECT_FALSE(n.Panel()->Visible_InfoText());
    bildschirmfoto(n, QStringLiteral("frmSchleusen_ohneTelefon"));
    // The button has to open the times window here too, though the lock has no holiday rules.
    emit n.pbBZ()->Click();
    EXPECT_EQ(gezeigt.last(), "frmSchleusenBZ: Betriebszeiten");
}

// The lock and bridge windows: every title stands level with its field.
TEST_F(DemoFensterTest, DataTitlesStandLevelWithTheirFields)
{
    frmSchleusen schleuse(umgebung);
    ASSERT_TRUE(schleuse.Init(punkt("Schleusen", "Große Schleuse Kiel-Holtenau")));
    frmBruecken bruecke(umgebung);
    ASSERT_TRUE(bruecke.Init(punkt("Bruecken", "Eisenbahnhochbrücke Hochdonn")));
    // The list names its type because the two windows are of different classes and the compiler
    // would find no common one by itself.
    for (QDialog* w : std::initializer_list<QDialog*>{&schleuse, &bruecke}) {
        int paare = 0;
        for (QLabel* titel : w->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^lblTitel")))) {
            // Title and field belong together by name: a title lblTitelTyp goes with the field
            // lblTyp.
            auto* feld = w->findChild<QLabel*>(titel->objectName().replace(QStringLiteral("lblTitel"), QStringLiteral("lbl")));
            // A title without such a field is passed over, and so is a pair in two different
            // frames, because geometry() counts from the parent and the two heights could not be
            // compared.
            if (!feld || feld->parentWidget() != titel->parentWidget())
                continue;
            // Counts the pairs that were really compared. If the names changed, none would be
            // found and the loop would prove nothing, so at least three are asked for below.
            ++paare;
            // Both texts are centred in their boxes: the boxes' middles are the texts' middles.
            EXPECT_NEAR(titel->geometry().center().y(), feld->geometry().center().y(), 2) << titel->objectName().toStdString();
            EXPECT_TRUE(titel->alignment() & Qt::AlignVCenter) << titel->objectName().toStdString();
        }
        EXPECT_GE(paare, 3) << w->objectName().toStdString();
    }
}

TEST_F(DemoFensterTest, HochdonnBridgeQ3PictureAndAPlainOne)
{
    frmBruecken w(umgebung);
    // The bridge's name finds its point, and the point finds the record; the record then supplies
    // the clearance and the names of both pictures.
    ASSERT_TRUE(w.Init(punkt("Bruecken", "Eisenbahnhochbrücke Hochdonn")));
    bildschirmfoto(w, QStringLiteral("frmBruecken_Hochdonn"));
    EXPECT_EQ(w.lblDurchfHoehe()->text(), "42 m");
    emit w.Panel()->Bild1Click();
    emit w.Panel()->Bild2Click();
    // Both kinds of file must load through the same two buttons, without the window knowing which
    // kind it has.
    EXPECT_EQ(bildGeladen, (QList<bool>{true, true}));
    ASSERT_EQ(bilder.size(), 2);
    // The plain picture can be compared with its file because QImage reads it too. For the Q3
    // picture there is only the program's own loader, so it is enough that it loads.
    EXPECT_EQ(bilder[1], datei(QStringLiteral("bruecke_hochdonn_ufer.bmp")));
}

TEST_F(DemoFensterTest, RendsburgHarbourPlanAndFuelStation)
{
    frmHaefen w(umgebung);
    ASSERT_TRUE(w.Init(punkt("Haefen", "Stadthafen Rendsburg")));
    bildschirmfoto(w, QStringLiteral("frmHaefen_Rendsburg"));
    EXPECT_FALSE(w.pbTankstelle()->isHidden());
    emit w.Panel()->ButtonClick();   // the plan of 2400 x 1600 px
    EXPECT_EQ(bildGeladen, QList<bool>{true});
    // The fuel station opens from the harbour's record here. The same station is then opened
    // directly by its point, so that its panel can be looked at.
    emit w.pbTankstelle()->Click();
    EXPECT_EQ(gezeigt.last(), "frmTankstellen: Tankstellen");
    frmTankstellen t(umgebung);
    // Init takes a point and a key, and -1 stands for the one that is not given.
    qint32 pt = punkt("Tankstellen", "Bootstankstelle Rendsburg"), key = -1;
    ASSERT_TRUE(t.Init(pt, key));
    // 221 is the picture for a station with both petrol and diesel; petrol alone gives 219.
    EXPECT_EQ(t.Kraftstoffbild(), 221);
    EXPECT_TRUE(t.Panel()->Visible_Button());
    bildschirmfoto(t, QStringLiteral("frmTankstellen_Rendsburg"));
    emit t.Panel()->ButtonClick();
    EXPECT_EQ(gezeigt.last(), "frmInfoText: Bootstankstelle Rendsburg");
    // Kiel's harbour names an inactive station: said, not passed over.
    frmHaefen kiel(umgebung);
    ASSERT_TRUE(kiel.Init(punkt("Haefen", "Sportboothafen Kiel")));
    // The button can be pressed because the harbour names a station. That the station is inactive
    // comes out on the click, and then as a message instead of a window.
    emit kiel.pbTankstelle()->Click();
    EXPECT_EQ(meldungen, QStringList{"Häfen: Details nicht vorhanden."});
    frmHaefen fs(umgebung);
    ASSERT_TRUE(fs.Init(punkt("Haefen", "Hafen Friedrichstadt")));
    // No station in the harbour's record means no button at all.
    EXPECT_TRUE(fs.pbTankstelle()->isHidden());
}

// Every text of an inland object shows with its marks expanded ("%1" a line break, "%2" a
// gap), in every window that shows it; the demo's fuel station carries marks, the others get
// them in a copy of the demo database.
TEST_F(DemoFensterTest, ObjectTextsShowTheirMarksExpanded)
{
    // The other tests read the same demo database, so the changes go into a copy.
    const QString kopie = tempPath("Marken.mdb");
    ASSERT_TRUE(QFile::copy(kanalMdb, kopie));
    // QFile::copy takes over the permissions of the source, and a copy of a read-only file would
    // refuse the updates below.
    QFile::setPermissions(kopie, QFile::permissions(kopie) | QFileDevice::WriteOwner);
    modHVX::ConnectionPtr rw;
    ASSERT_TRUE(modHVX::AdoOpenConnection(kopie, rw, {}, {}, {}, false));
    // In "%1300 m" the mark is followed directly by digits. It must be read as "%1" and then "300
    // m"; a replacement by QString::arg would take "%13" for the mark.
    ASSERT_TRUE(rw->Execute("UPDATE Tankstellen SET Wegbeschreibung = 'Vom Stadthafen%1300 m%2kanalaufwärts' "
                            "WHERE Bezeichnung = 'Bootstankstelle Rendsburg'"));
    ASSERT_TRUE(rw->Execute("UPDATE SBZ_Sonderregelung SET SRText = 'Sonntags%1nur%2nach Voranmeldung'"));
    ASSERT_TRUE(rw->Execute("UPDATE Schleusen SET InfoText = 'Kammer%1Tor%2offen' WHERE Bezeichnung = 'Große Schleuse Kiel-Holtenau'"));
    ASSERT_TRUE(rw->Execute("UPDATE Haefen SET InfoText = 'Stege%1A und B%2Gäste' WHERE Bezeichnung = 'Stadthafen Rendsburg'"));
    // Windows built from here on read the copy. punkt() still asks the original through con, which
    // works because the updates change texts and no keys.
    umgebung.con = rw;
    const qint32 ksb = [&rw] {
        modHVX::RecordsetPtr rs;
        modHVX::ADO_Open_RecordsetExt(rw, rs, "SELECT SchleusenID FROM Schleusen WHERE Bezeichnung = 'Kleine Schleuse Brunsbüttel'", true);
        return rs->Value(0).toInt();
    }();

    // A window's name for the messages and a function that opens the window and brings back the
    // text it shows. If the window does not open, the text is empty and the check for an empty
    // text fails under that name.
    struct Fall {
        const char* fenster;
        std::function<QString()> gezeigterText;
    };
    // The functions capture by reference and run in the loop below, after all updates are made and
    // while ksb and rw still exist.
    const Fall faelle[] = {
        {"fuel station's description", [&] {
             frmTankstellen t(umgebung);
             qint32 pt = punkt("Tankstellen", "Bootstankstelle Rendsburg"), key = -1;
             return t.Init(pt, key) ? t.Panel()->Text_InfoText() : QString();
         }},
        {"fuel station's route description", [&] {
             frmTankstellen t(umgebung);
             qint32 pt = punkt("Tankstellen", "Bootstankstelle Rendsburg"), key = -1;
             if (!t.Init(pt, key))
                 return QString();
             // The route description stands in a window of its own, so it is read from what the
             // hook noted when the button opened it.
             emit t.Panel()->ButtonClick();
             // value() gives an empty string for an index outside the list, here -1 if no text
             // window was opened, where operator[] would not be allowed.
             return infoTexte.value(infoTexte.size() - 1);
         }},
        {"lock's description", [&] {
             frmSchleusen w(umgebung);
             return w.Init(punkt("Schleusen", "Große Schleuse Kiel-Holtenau")) ? w.Panel()->Text_InfoText() : QString();
         }},
        {"harbour's description", [&] {
             frmHaefen w(umgebung);
             return w.Init(punkt("Haefen", "Stadthafen Rendsburg")) ? w.Panel()->Text_InfoText() : QString();
         }},
        {"lock times' special rule", [&] {
             frmSchleusenBZ w(cfg.get(), rw);
             return w.Init(ksb, QDateTime()) ? w.lblSR()->text() : QString();
         }},
    };
    for (const Fall& f : faelle) {
        const QString text = f.gezeigterText();
        EXPECT_FALSE(text.isEmpty()) << f.fenster;
        EXPECT_FALSE(text.contains(QLatin1String("%1")) || text.contains(QLatin1String("%2")))
            << f.fenster << ": " << text.toStdString();
        // "Kammer%1Tor%2offen" has to become "Kammer", a line break, "Tor", a gap of at least five
        // blanks and "offen". Both are asked for, as marks that were merely removed would pass the
        // check before.
        EXPECT_TRUE(text.contains(QLatin1Char('\n')) && text.contains(QStringLiteral("     ")))
            << f.fenster << ": " << text.toStdString();
    }
    rw->Close();
}

// Elsewhere the fixture puts the surroundings together; here they come from clsZRM3Kanal, as in
// the program. The pointers must be the very objects that were handed in.
TEST_F(DemoFensterTest, TheComponentsObjectsReachTheWindows)
{
    // Both settings are made before Init, so that the component opens the demo database.
    cfg->blnKanalMDB = true;
    cfg->strDBKanal = kanalMdb;
    clsZRM3Kanal kanal;
    ASSERT_TRUE(kanal.Init(*cfg, nullptr, &qgf));
    const DetailUmgebung u = DetailUmgebungVon(kanal);
    EXPECT_EQ(u.cfg, cfg.get());
    EXPECT_EQ(u.qgf, &qgf);
    ASSERT_TRUE(u.con);
    // Opening a window shows that the connection handed on by the component really answers a
    // query.
    frmWehre w(u);
    EXPECT_TRUE(w.Init(punkt("Wehre", "Wehr Eider bei Rendsburg")));
}

// Brings together the records that are easy to get wrong: names that occur twice and objects that
// are switched off.
TEST_F(DemoFensterTest, BerthWeirInactiveAndDoubledObjects)
{
    frmLiegestellen l(umgebung);
    ASSERT_TRUE(l.Init(punkt("Liegestellen", "Wartestelle Brunsbüttel")));
    EXPECT_EQ(l.Panel()->Text_Bezeichnung(), "Wartestelle Brunsbüttel") << "the lowest key of two";
    bildschirmfoto(l, QStringLiteral("frmLiegestellen_Brunsbuettel"));
    frmWehre w(umgebung);
    ASSERT_TRUE(w.Init(punkt("Wehre", "Wehr Eider bei Rendsburg")));
    bildschirmfoto(w, QStringLiteral("frmWehre_Eider"));
    emit w.Panel()->Bild1Click();
    emit w.Panel()->Bild2Click();
    EXPECT_EQ(bildGeladen, (QList<bool>{true, true}));
    ASSERT_EQ(bilder.size(), 2);
    EXPECT_EQ(bilder[0], datei(QStringLiteral("wehr_eider.bmp")));
    EXPECT_EQ(bilder[1], datei(QStringLiteral("wehr_eider_oben.bmp")));
    frmLiegestellen inaktiv(umgebung);
    // punkt() does not look at the active flag and so can find the point; it is the window's query
    // that leaves the record out.
    EXPECT_FALSE(inaktiv.Init(punkt("Liegestellen", "Wartestelle Kiel-Holtenau")));
    frmSchleusen g(umgebung);
    ASSERT_TRUE(g.Init(punkt("Schleusen", "Gieselauschleuse")));
    // Doubled in the data like the berth above, and the window still has to open with one record.
    EXPECT_EQ(g.Panel()->Text_Bezeichnung(), "Gieselauschleuse");
    frmSchleusen alt(umgebung);
    EXPECT_FALSE(alt.Init(punkt("Schleusen", "Alte Schleuse (außer Betrieb)")));
}

}  // namespace
