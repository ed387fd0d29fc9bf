// The installation window and its background: bar and percentage, the hint pictures on a
// clock the test sets, a missing hint picture, the close requests, the log line, the
// critical-error report, and a refused installation leaving every file as it was.
#include "KomponenteFixture.h"

#include "chartimport/component/frmHintergrund.h"
#include "tools/democd/lib/DemoCd.h"
#include "tools/demochart/lib/DemoRender.h"

#include <cerrno>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDirIterator>
#include "support/AppTitle.h"
#include "support/DateiErsatz.h"
#include "testing/TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>

#include <gtest/gtest.h>

using namespace ChartImport;
using namespace citest;

namespace {

// Bar width is 5115 twips times wert/max and the text is the percentage. Halves go to the even
// neighbour: 1 of 2 gives 2557.5 and so 2558, but 6 of 4 gives 7672.5 and so 7672. The same rule
// turns 12.5 into "12 %" and 0.5 into "0 %". Values above the maximum are not capped here.
TEST(KopierLogik, StatusWert)
{
    const struct {
        qint32 max, wert;
        int twips;
        const char* text;
    } faelle[] = {{3, 1, 1705, "33 %"}, {2, 1, 2558, "50 %"}, {10, 10, 5115, "100 %"},
                  {8, 1, 639, "12 %"},  {200, 1, 26, "0 %"},   {4, 6, 7672, "150 %"}};
    for (const auto& f : faelle) {
        const auto r = StatusWertRechnen(f.max, f.wert);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->breiteTwips, f.twips) << f.max << "/" << f.wert;
        EXPECT_EQ(r->text, QString::fromUtf8(f.text));
    }
    // A maximum of zero yields no result instead of a division by zero; the window relies on this
    // to keep its last display.
    EXPECT_FALSE(StatusWertRechnen(0, 1));
}

TEST(KopierLogik, HinweisbilderReihenfolgeUndAbstand)
{
    // The start lies half a minute past a full minute on purpose, so that the first gap shows
    // whether the clock counts minute boundaries or elapsed seconds.
    QDateTime jetzt(QDate(2024, 5, 1), QTime(10, 0, 30));
    // The lambda holds jetzt by reference, so each addSecs below moves the clock without any real
    // waiting.
    Hinweisuhr uhr([&] { return jetzt; });
    uhr.Starten();
    QStringList bilder;
    QList<int> abstaende;
    QDateTime letztes = jetzt;
    for (int s = 0; s < 600; ++s) {
        jetzt = jetzt.addSecs(1);
        if (const auto b = uhr.Tick()) {
            bilder << *b;
            abstaende << int(letztes.secsTo(jetzt));
            letztes = jetzt;
        }
    }
    // With gaps of at most 120 seconds, four pictures need at most 480 of the 600 simulated
    // seconds. The fourth is needed to see the order wrap round to the first picture.
    ASSERT_GE(bilder.size(), 4);
    EXPECT_EQ(bilder.mid(0, 4), QStringList({"InfoKit.bmp", "InfoScan.bmp", "InfoWetter.bmp", "InfoKit.bmp"}));
    for (int a : abstaende) {
        EXPECT_GE(a, 60);
        EXPECT_LE(a, 120);
    }
    EXPECT_EQ(abstaende.value(0), 90) << "from 10:00:30 to the second boundary after it, 10:02:00";
}

TEST(KopierLogik, LogZeileUndSchliessen)
{
    EXPECT_EQ(LogZeile(QDateTime(QDate(2024, 3, 9), QTime(7, 5, 1)), "Text"), "09.03.24 07:05:01\tText");
    // Lines are appended to "ChartImport.log" in the user's log folder.
    const QString log = QDir(modHVX::LogFolder()).filePath("ChartImport.log");
    // The log is appended to, so lines left by an earlier run would spoil the count of two.
    QFile::remove(log);
    LogSchreiben("Erste");
    LogSchreiben("Zweite");
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList zeilen = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(zeilen.size(), 2);
    EXPECT_TRUE(zeilen[0].endsWith("\tErste"));
    // The time stamp is the real time and cannot be compared, so only the length is: 17 characters
    // of date and time, the tab and 6 of text make 24. The file is read without text mode, so a
    // carriage return would show up as one character more.
    EXPECT_EQ(zeilen[1].size(), QString("dd.MM.yy hh:mm:ss\tZweite").size());
    f.close();
    QFile::remove(log);
    // Only the first flag set without the second refuses the close; the second flag lifts the
    // refusal.
    EXPECT_FALSE(SchliessenZulassen(true, false));
    EXPECT_TRUE(SchliessenZulassen(false, false));
    EXPECT_TRUE(SchliessenZulassen(true, true));
}

class FensterTest : public KomponenteFixture {
protected:
    void SetUp() override
    {
        KomponenteFixture::SetUp();
        Vorbereiten(2, kSatzBinnen);
        // The background picks its picture from the source folder while it is constructed. No test
        // has written a setup.bmp there yet, so this one shows the built-in picture.
        hintergrund = std::make_unique<frmHintergrund>(state.strQuelle);
        fenster2 = std::make_unique<frmCopy>(*cfg, state, hintergrund.get());
    }
    // The installation window gets a plain pointer to the background. Members are destroyed in
    // reverse order, so the background must stay declared first to outlive the window.
    std::unique_ptr<frmHintergrund> hintergrund;
    std::unique_ptr<frmCopy> fenster2;
};

TEST_F(FensterTest, BalkenProzentUndStatus)
{
    EXPECT_EQ(fenster2->Prozent(), "0 %");
    fenster2->StatusWert(3, 1);
    EXPECT_EQ(fenster2->BalkenTwips(), 1705);
    EXPECT_EQ(fenster2->Prozent(), "33 %");
    // A zero maximum must leave both bar and percentage at the values of the call before, here
    // those of 1 of 3.
    fenster2->StatusWert(0, 2);
    EXPECT_EQ(fenster2->BalkenTwips(), 1705);
    EXPECT_EQ(fenster2->Prozent(), "33 %");
    fenster2->Status("Kopiere Datenbank...");
    EXPECT_EQ(fenster2->StatusText(), "Kopiere Datenbank...");
    EXPECT_EQ(fenster2->size(), QSize(447, 197));
    // The copy timer already runs after construction, although the window has not been shown.
    EXPECT_TRUE(fenster2->TimerCopy().isActive());
    EXPECT_EQ(fenster2->TimerCopy().interval(), 1000);
}

TEST_F(FensterTest, HinweisbildUndFehlendesBild)
{
    // Both windows get positions of their own, so that any move made by AnzeigeProdukt would show
    // in the comparisons below.
    hintergrund->move(100, 50);
    fenster2->move(300, 300);
    const QString bild = tempPath("InfoKit.bmp");
    QImage im(120, 80, QImage::Format_RGB32);
    im.fill(Qt::red);
    ASSERT_TRUE(im.save(bild, "BMP"));
    // A picture file that does not exist leaves the hint label hidden and raises no message the
    // test would have to answer.
    fenster2->AnzeigeProdukt(tempPath("fehlt.bmp"));
    EXPECT_TRUE(hintergrund->imgHinweis()->isHidden());
    EXPECT_EQ(fenster2->pos(), QPoint(300, 300));
    fenster2->AnzeigeProdukt(bild);
    EXPECT_FALSE(hintergrund->imgHinweis()->isHidden());
    // QRect::right() is the last pixel inside, hence the extra 1: the label ends at 794 and leaves
    // 5 pixels to the edge of the 800 wide background. The same holds for the bottom at 594.
    EXPECT_EQ(hintergrund->imgHinweis()->geometry().right(), 800 - 1 - 5);
    EXPECT_EQ(hintergrund->imgHinweis()->geometry().bottom(), 600 - 1 - 5);
    // The label is two pixels larger than the picture in each direction, 120 x 80 becoming 122 x
    // 82.
    EXPECT_EQ(hintergrund->imgHinweis()->size(), QSize(122, 82));
    // The installation window stays where it is.
    EXPECT_EQ(fenster2->pos(), QPoint(300, 300));
}

TEST(KopierLogik, HinweisPlatzNebenDemInstallationsfenster)
{
    // The background 800 x 600, the installation window (447 x 197) centred on it.
    const QSize hintergrund(800, 600);
    // Half of the remaining space, cut to whole pixels: (800 - 447) / 2 gives 176 and (600 - 197)
    // / 2 gives 201.
    const QRect mitte(176, 201, 447, 197);
    const struct {
        const char* name;
        QSize bild;
        QRect fenster;
        QRect platz;
    } faelle[] = {
        {"kleinesBildPasstUnterDasFenster", {120, 80}, mitte, {673, 513, 122, 82}},
        {"grossesBildWirdKleinerUnterDemFenster", {400, 300}, mitte, {540, 403, 255, 192}},
        {"fensterWoandersBildGanz", {400, 300}, {10, 65, 447, 197}, {393, 293, 402, 302}},
        {"ohneFenster", {400, 300}, {}, {393, 293, 402, 302}},
        {"keinRaumUnterDemFensterBildGanz", {400, 300}, {176, 395, 447, 205}, {393, 293, 402, 302}},
    };
    // The large picture under the centred window shows the scaling. The window ends at y 398, and
    // 5 pixels of margin above and below leave 403 to 595, so 192 with the frame and 190 for the
    // picture. Its width becomes 400 * 190 / 300 = 253, or 255 with the frame, and the left edge
    // 795 - 255 = 540. Where the window leaves no room below it, the picture keeps its full size
    // and may overlap the window.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const QRect p = HinweisPlatz(hintergrund, f.bild, f.fenster);
        EXPECT_EQ(p, f.platz);
        EXPECT_TRUE(QRect(QPoint(0, 0), hintergrund).contains(p));
    }
}

TEST_F(FensterTest, ProzentLesbarBeiJedemWert)
{
    // White text on the blue bar, never white on the window's light ground beside it.
    QLabel* prozent = fenster2->findChild<QLabel*>("lblProzent");
    ASSERT_TRUE(prozent);
    const QColor grund = fenster2->palette().color(QPalette::Window);
    // The pixel test below tells dark text from a light ground, so it has no meaning with a dark
    // palette.
    ASSERT_GT(grund.lightness(), 128);
    for (const int wert : {0, 1, 2, 3, 4}) {
        fenster2->StatusWert(4, wert);
        const QImage bild = fenster2->grab().toImage();
        // The bar starts at 780 twips. Start and width are turned into pixels separately, each cut
        // to a whole pixel, and pixels left of the sum count as bar.
        const int balkenEnde = 780 / kTwipsProPixel + fenster2->BalkenTwips() / kTwipsProPixel;
        const QRect r = prozent->geometry();
        int weissAufBlau = 0, weissAufHell = 0, dunkelAufHell = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = bild.pixelColor(x, y);
                // The limit of 230 also catches the nearly white edge pixels of smoothed text. A
                // window ground above 230 in all three channels would count as white too, so the
                // palette has to stay below that.
                const bool weiss = c.red() > 230 && c.green() > 230 && c.blue() > 230;
                if (x < balkenEnde)
                    weissAufBlau += weiss;
                else {
                    weissAufHell += weiss;
                    // A distance of 100 in lightness keeps the pale edge pixels of the letters
                    // from counting as dark text.
                    dunkelAufHell += c.lightness() < grund.lightness() - 100;
                }
            }
        SCOPED_TRACE(wert);
        EXPECT_EQ(weissAufHell, 0);
        // Only the full bar is certain to lie under the text and only the empty one to leave it
        // free. In between, the bar may end before, within or behind the text, so there just the
        // absence of white on the light ground is checked.
        if (wert == 4) {
            EXPECT_GT(weissAufBlau, 0);
        }
        if (wert == 0) {
            EXPECT_GT(dunkelAufHell, 0);
        }
    }
}

TEST_F(FensterTest, Bildschirmfoto)
{
    const QString ordner = qEnvironmentVariable("HELM_SHOTS");
    if (ordner.isEmpty())
        GTEST_SKIP() << "HELM_SHOTS not set";
    // The file has to exist before the next background is constructed, since that is when the
    // picture is chosen.
    QImage setup(800, 600, QImage::Format_RGB32);
    setup.fill(QColor(30, 60, 140));
    ASSERT_TRUE(setup.save(state.strQuelle + "/setup.bmp", "BMP"));
    frmHintergrund mit(state.strQuelle);
    frmCopy copy(*cfg, state, &mit);
    mit.move(0, 0);
    copy.AnzeigeProdukt(helmtest::dataDir() + "/pictures/Bilder/InfoWetter.bmp");
    copy.Status("Aktiviere Karten...");
    copy.StatusWert(2, 1);
    QImage bild = mit.grab().toImage();
    QPainter p(&bild);
    // The two are separate windows and grabbing one does not include the other, so the
    // installation window is painted in at its offset from the background.
    p.drawImage(copy.pos() - mit.pos(), copy.grab().toImage());
    p.end();
    bild.save(ordner + "/Installation.png");
    // The fixture's background was built before setup.bmp was written and so still shows the
    // built-in picture.
    QImage eingebaut = hintergrund->grab().toImage();
    eingebaut.save(ordner + "/Hintergrund.png");
}

TEST_F(FensterTest, SchliessenDurchDenBenutzerAbgelehnt)
{
    fenster2->show();
    fenster2->reject();  // Escape
    EXPECT_TRUE(fenster2->isVisible());
    // An event passed to sendEvent is not spontaneous in Qt, unlike one that comes from the window
    // system.
    QCloseEvent e;
    e.setAccepted(true);
    // A request of the program itself is obeyed.
    QCoreApplication::sendEvent(fenster2.get(), &e);
    EXPECT_TRUE(e.isAccepted());
    EXPECT_TRUE(fenster2->close());
    EXPECT_FALSE(fenster2->isVisible());
}

TEST_F(FensterTest, FehlerMeldenSetztBlnFehler)
{
    fenster2->FehlerMelden("Etwas ging schief");
    // The window works on the fixture's own state object, so the flag it sets can be read here and
    // by whatever runs after it.
    EXPECT_TRUE(state.blnFehler);
    ASSERT_EQ(boxen.size(), 1u);
    EXPECT_EQ(boxen[0].symbol, Symbol::Fehler);
    EXPECT_EQ(boxen[0].titel, cfg->ResourceString("ChartImport", "frmCopy", 1028));
    // Without a known reason the text itself stands after "Kritischer Fehler:".
    EXPECT_EQ(boxen[0].text, "Kritischer Fehler: Etwas ging schief\nDie Karteninstallation wird beendet.");
    // With one, the reason and its advice.
    fenster2->FehlerMelden("Die Kartensatz-Datenbank konnte nicht kopiert werden!", DateiErsatz::Grund(ENOSPC));
    // The error flag is already set from the first report; the second one still brings its own
    // box.
    ASSERT_EQ(boxen.size(), 2u);
    EXPECT_EQ(boxen[1].text, "Die Kartensatz-Datenbank konnte nicht kopiert werden!\nKritischer Fehler: der Datenträger ist "
                             "voll.\nBitte schaffen Sie Platz auf dem Datenträger.\nDie Karteninstallation wird beendet.");
}

TEST_F(FensterTest, EingebauterHintergrundOderSetupBmp)
{
    EXPECT_FALSE(frmHintergrund::EingebautesBild().isNull());
    // A pixmap's cache key is 0 only when the pixmap is null, so this checks that the label really
    // holds a picture.
    EXPECT_EQ(hintergrund->imgBackground()->pixmap().cacheKey() != 0, true);
    QImage setup(800, 600, QImage::Format_RGB32);
    setup.fill(QColor(0, 200, 0));
    ASSERT_TRUE(setup.save(state.strQuelle + "/setup.bmp", "BMP"));
    frmHintergrund mit(state.strQuelle);
    EXPECT_EQ(mit.grab().toImage().pixelColor(400, 300), QColor(0, 200, 0));
    EXPECT_NE(hintergrund->grab().toImage().pixelColor(400, 300), QColor(0, 200, 0));
    EXPECT_EQ(mit.size(), QSize(800, 600));
}

// Every file below the folder with its checksum.
QStringList Dateien(const QString& ordner)
{
    QStringList out;
    // Hidden files are included so that a stray dot file counts as a change. Folders are not
    // listed, so a new empty folder goes unnoticed.
    QDirIterator it(ordner, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        QFile f(p);
        f.open(QIODevice::ReadOnly);
        out << p + " " + QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5).toHex();
    }
    // QDirIterator promises no order, and two listings of the same folder must compare equal.
    out.sort();
    return out;
}

TEST_F(KomponenteFixture, NeinBeiFrage1000LaesstAllesWieEsWar)
{
    Komponente();
    QString fehler;
    const QString demo = tempPath("demo");
    demo::GenerateOptions o;
    o.outputFolder = demo;
    ASSERT_TRUE(demo::GenerateDemoData(o, &fehler)) << fehler.toStdString();
    ASSERT_TRUE(democd::SchreibeNokBinnen(demo, tempPath("cd/NOK-Binnen"), &fehler)) << fehler.toStdString();
    quellen = {{tempPath("cd/NOK-Binnen"), "NOK-Binnen"}};
    // The listing is taken after the component and the demo data are set up, so that only changes
    // made by CDImport can show.
    const QStringList vorher = Dateien(documentsDir()) + Dateien(programDir());
    antworten = {false};
    EXPECT_TRUE(ci->CDImport());
    // The whole list is compared: after the No there may be neither a success message nor an
    // error.
    EXPECT_EQ(Texte(), QStringList{cfg->ResourceString("ChartImport", "frmCopy", 1000)});
    EXPECT_EQ(Dateien(documentsDir()) + Dateien(programDir()), vorher);
}

TEST_F(KomponenteFixture, AmEndeBleibtDerFortschrittAnSeinemPlatzUndZeigtDasEnde)
{
    Komponente();
    // The program folder with the program's pictures, so that the hint picture of the chart
    // step loads.
    QDir().mkpath(cfg->strBilderpfad);
    for (const QFileInfo& fi : QDir(helmtest::dataDir() + "/pictures/Bilder").entryInfoList(QDir::Files))
        ASSERT_TRUE(QFile::copy(fi.filePath(), cfg->strBilderpfad + fi.fileName()));
    QString fehler;
    const QString demo = tempPath("demo");
    demo::GenerateOptions o;
    o.outputFolder = demo;
    ASSERT_TRUE(demo::GenerateDemoData(o, &fehler)) << fehler.toStdString();
    ASSERT_TRUE(democd::SchreibeNokBinnen(demo, tempPath("cd/NOK-Binnen"), &fehler)) << fehler.toStdString();
    quellen = {{tempPath("cd/NOK-Binnen"), "NOK-Binnen"}};

    frmCopy* copy = nullptr;
    QRect amAnfang;
    // The hook hands over the window CDImport creates itself. It is shown and the events are
    // processed first, so that the stored geometry is the settled one.
    beimKopieren = [&](frmCopy& c) {
        copy = &c;
        c.show();
        QCoreApplication::processEvents();
        amAnfang = c.geometry();
    };
    // The window as it stands when the success message comes.
    const QString erfolg = cfg->ResourceString("ChartImport", "frmCopy", 1049);
    QRect amEnde;
    QString prozent;
    int balken = -1;
    QImage bild;
    // Setting an empty hook returns the fixture's own. The new hook forwards every message to it,
    // so answers are still given and the boxes still recorded.
    const MeldungsHook fixture = SetMeldungsHook({});
    SetMeldungsHook([&](Symbol sym, const QString& titel, const QString& text, Knoepfe kn) {
        // The values are taken inside the message, while the window still exists; after CDImport
        // returns it may be gone.
        if (text == erfolg && copy) {
            amEnde = copy->geometry();
            prozent = copy->Prozent();
            balken = copy->BalkenTwips();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == "frmHintergrund" && w->isVisible()) {
                    // The hint picture beside the window, whole.
                    const QLabel* hinweis = w->findChild<QLabel*>("imgHinweis");
                    EXPECT_TRUE(hinweis && hinweis->isVisible());
                    // The label's geometry is relative to the background, so the window's
                    // rectangle is moved into the same coordinates before the two are compared.
                    if (hinweis)
                        EXPECT_FALSE(hinweis->geometry().intersects(QRect(copy->pos() - w->pos(), copy->size())));
                    bild = w->grab().toImage();
                    QPainter p(&bild);
                    p.drawImage(copy->pos() - w->pos(), copy->grab().toImage());
                }
        }
        return fixture(sym, titel, text, kn);
    });
    ASSERT_TRUE(ci->CDImport());
    ASSERT_TRUE(Texte().contains(erfolg)) << Texte().join("\n").toStdString();
    // The window pointer is only tested for null here and not followed, because the window belongs
    // to the finished CDImport call.
    ASSERT_TRUE(copy && !amEnde.isNull());
    EXPECT_EQ(amEnde, amAnfang);
    EXPECT_EQ(prozent, "100 %");
    EXPECT_EQ(balken, kBalkenTwips);
    const QString ordner = qEnvironmentVariable("HELM_SHOTS");
    if (!ordner.isEmpty() && !bild.isNull()) {
        QDir().mkpath(ordner);
        bild.save(ordner + "/Installation-Ende.png");
    }
}

}  // namespace
