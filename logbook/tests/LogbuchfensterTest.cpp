// The logbook window on a logbook of its own: binding, the menu commands with recording
// stand-ins for the component's commands, the day label and day steps, the day pages and the
// saves of the technical and events pages. Pictures go to HELM_SHOTS when that folder is named.
#include "LogbuchTestHilfe.h"

#include "logbook/engine/LogbuchDatenbank.h"
#include "logbook/window/LogbuchEintragFabrik.h"
#include "logbook/window/frmLogbuch.h"
#include "support/PrinterSeam.h"
#include "support/controls/DateTimeField.h"
#include "support/controls/FlexGrid.h"
#include "support/controls/PulseClock.h"
#include "support/controls/fpBln.h"
#include "support/controls/fpBtn.h"
#include "support/controls/ucZRMButton.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QTest>
#include <QTimer>

#include <sqlite3.h>

using namespace logbuchtest;
using zrm3logbuch::frmLogbuch;
using zrm3logbuch::LogbuchFabrik;

namespace {

// Binds a real frmLogbuch to a logbook component on temporary folders, works its buttons and keys,
// and compares widgets, calls and stored rows. A test first prepares the component; oeffne then
// sets the demo day, and binde builds, binds and shows the window. Status, page, printer and tip
// setting are put in place before that, because the window takes them over when it is bound. What
// leaves the window ends up in aufrufe, fragen and the inherited meldungen. Tests of the modal
// window go through ShowLogbuch and work from zero timers inside its event loop.
const QDate kTag(2026, 6, 20);  // a Saturday

// With this factory in place when the window is bound, the print button is locked.
class OhneDrucker : public helmprint::PrinterFactory {
public:
    bool PrinterVorhanden() const override { return false; }
    std::unique_ptr<QPrinter> MakePrinter() override { return nullptr; }
};
// Reports a printer yet makes none, which is enough for the lock and the tip of button 7.
class MitDrucker : public helmprint::PrinterFactory {
public:
    bool PrinterVorhanden() const override { return true; }
    std::unique_ptr<QPrinter> MakePrinter() override { return nullptr; }
};

// Adds the window and its surroundings to LogbuchFixture, which owns the component and collects
// the messages. What SetUp replaces for the whole process (dialog factory, default locale, printer
// factory) is undone in TearDown, as it would otherwise leak into the next test.
class Logbuchfenster : public LogbuchFixture {
protected:
    void SetUp() override
    {
        LogbuchFixture::SetUp();
        // The window's call points are the test's stand-ins; the program's dialogs come back after.
        programmFabrik_ = LogbuchFabrik();
        LogbuchFabrik() = {};
        alt_ = QLocale();
        // Cells such as 5,5 m/s are expected with a decimal comma, so the default locale is German
        // whatever the machine uses.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        helmprint::SetPrinterFactory(std::make_unique<MitDrucker>());
    }
    void TearDown() override
    {
        // The window holds the bare pointer from log.get(), so it has to go before the base class
        // destroys the component.
        frm.reset();
        LogbuchFabrik() = programmFabrik_;
        helmprint::SetPrinterFactory(nullptr);
        QLocale::setDefault(alt_);
        LogbuchFixture::TearDown();
    }

    zrm3logbuch::LogbuchEintragFabrik programmFabrik_;

    // The component on the demo day with water, diesel and gas on board, and the window bound.
    bool oeffne(qint16 code = 2, int w = 1024, int h = 768)
    {
        // A component already made by starte is kept, so a test can prepare its state before
        // binding; code then has no effect.
        if (!log && !starte(code))
            return false;
        log->dtLogbuchDatum = QDateTime(kTag, QTime(0, 0));
        for (int m : {0, 1, 2})
            log->oBootdaten.setMedium(m, true);
        binde(w, h);
        return true;
    }
    // Builds a fresh window on the present component. The assignment destroys the old window, so
    // widget pointers taken before a call to binde dangle afterwards. The callbacks are put on
    // after setLogbuch, which therefore runs without them.
    void binde(int w = 1024, int h = 768)
    {
        frm = std::make_unique<frmLogbuch>();
        frm->Position(0, 0, w, h);
        frm->setLogbuch(log.get());
        // startErgebnis, like antwort below, is read when the command runs and not when the window
        // is bound, so a test can change the answer between two presses.
        frm->befehle.fahrtStarten = [this] {
            aufrufe << QStringLiteral("FahrtStarten");
            return startErgebnis;
        };
        frm->befehle.fahrtBeenden = [this] { aufrufe << QStringLiteral("FahrtBeenden"); };
        frm->befehle.filmBeenden = [this] { aufrufe << QStringLiteral("FilmBeenden"); };
        frm->frage = [this](const QString& t, const QString&) {
            fragen << t;
            return antwort;
        };
        frm->show();
    }
    // ASSERT_TRUE leaves only this helper and not the test that called it: a failing statement is
    // reported, and the test runs on without the row.
    void ausfuehren(const QString& sql, const QVariantList& werte = {})
    {
        ASSERT_TRUE(log->conLog->Execute(sql, werte)) << qPrintable(sql);
    }
    // The demo day: nautical entries with every status, two weather entries, two events rows.
    void demoTag()
    {
        const QString tag = zrm3logbuch::logdb::TagText(kTag);
        // One entry per status, at 10:00 to 15:00. The remark goes to the first entry alone and
        // the sail to the second alone, so a value in the wrong row or column shows.
        const char* status[] = {"0", "1", "2", "3", "4", ""};
        for (int i = 0; i < 6; ++i)
            ausfuehren(QStringLiteral("INSERT INTO Nautik (Datum, Uhrzeit, Status, Lat, LatDir, \"Long\", LongDir, "
                                      "Vueg, Kueg, Art, Segel, Bemerkung) VALUES (?, ?, ?, ?, 'N', ?, 'E', ?, ?, "
                                      "'M/A', ?, ?)"),
                       {tag, QStringLiteral("%1:00:00").arg(10 + i, 2, 10, QLatin1Char('0')),
                        QString::fromLatin1(status[i]), QStringLiteral("5412.3456"), QStringLiteral("01005.5000"),
                        QStringLiteral("5.5"), QStringLiteral("82"), i == 1 ? QStringLiteral("Genua") : QString(),
                        i == 0 ? QStringLiteral("Schleuse Brunsbüttel") : QString()});
        // Belongs to the next day and must not turn up among the demo day's six entries.
        ausfuehren(QStringLiteral("INSERT INTO Nautik (Datum, Uhrzeit, Status) VALUES ('2026-06-21', '09:00:00', '1')"));
        ausfuehren(QStringLiteral("INSERT INTO Wetter (Datum, Uhrzeit, Windstaerke_ms, Windrichtung, Luftdruck, "
                                  "Temperatur, Luftfeuchte, Seegang, Sicht, Bewoelkung, Kommentar) VALUES "
                                  "(?, '12:00:00', 5.5, 240, 1013, 18, 70, 'leicht', 'gut', '3/8', 'Schauer')"),
                   {tag});
        // Stored after the 12:00 entry though it is earlier, so the page's order by time differs
        // from the order of storing. The columns it leaves out test the cells without a value.
        ausfuehren(QStringLiteral("INSERT INTO Wetter (Datum, Uhrzeit, Windstaerke_ms) VALUES (?, '08:00:00', 3)"), {tag});
        ausfuehren(QStringLiteral("INSERT INTO Ereignisse (Datum, Eintrag) VALUES (?, 'Erster Eintrag')"), {tag});
        ausfuehren(QStringLiteral("INSERT INTO Ereignisse (Datum, Eintrag) VALUES (?, 'Zweiter Eintrag')"), {tag});
    }
    // k counts menu buttons, and button k stands for page k - 1: seite(3) brings up page 2, the
    // technical one. Setting the value sets off the same handling as a press.
    void seite(int k) { frm->cmdMenu[k]->SetValue(true); }
    QString T(int n) const { return zrm3logbuch::Text(n, QStringLiteral("frmLogbuch")); }
    // A message has its placeholder filled in, so only the part before %1 is compared. The number
    // must name a text with words before %1, since an empty beginning would match any message.
    bool hatMeldung(int nummer) const
    {
        const QString anfang = T(nummer).section(QStringLiteral("%1"), 0, 0);
        for (const auto& m : meldungen)
            if (m.text.startsWith(anfang))
                return true;
        return false;
    }
    // Reads the row stored first, which is the one the page shows and saves. The text in angle
    // brackets tells a missing row from an empty entry.
    QString ereignisText(const QDate& tag)
    {
        const auto z = zeilen(QStringLiteral("SELECT Eintrag FROM Ereignisse WHERE Datum = '%1' ORDER BY rowid")
                                  .arg(zrm3logbuch::logdb::TagText(tag)));
        return z.empty() ? QStringLiteral("<keine Zeile>") : z[0][0].toString();
    }
    // Grabs the window as it stands and, unlike the helper of this name in the fixture's header,
    // does not show it first. Inside this class the member hides that helper.
    void bild(const QString& name)
    {
        const QString ziel = qEnvironmentVariable("HELM_SHOTS");
        if (ziel.isEmpty())
            return;
        QApplication::processEvents();
        EXPECT_TRUE(frm->grab().save(ziel + QLatin1Char('/') + name + QStringLiteral(".png")));
    }

    std::unique_ptr<frmLogbuch> frm;
    QStringList aufrufe;
    QStringList fragen;
    bool startErgebnis = true;
    bool antwort = true;
    QLocale alt_;
};

// ---- binding and frame -------------------------------------------------------------------------

TEST_F(Logbuchfenster, ErsteAnzeigeAufSeiteNullNurIhrRahmenSichtbar)
{
    ASSERT_TRUE(oeffne());
    EXPECT_EQ(frm->aktiveSeite(), 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(frm->fraView[i]->isVisible(), i == 0) << i;
    EXPECT_TRUE(frm->cmdMenu[1]->Value());
    EXPECT_EQ(frm->lblLogbuch->text(), QStringLiteral("Standard"));
    EXPECT_EQ(frm->lblNavart->text(), T(1328));
    EXPECT_EQ(frm->lblBuchtitel->text(), T(1320));
    EXPECT_EQ(frm->calDate->text(), QStringLiteral("20.06.2026"));
    EXPECT_EQ(frm->cmdMenu[0]->geometry(), QRect(0, 35, 148, 70));
    EXPECT_EQ(frm->cmdMenu[9]->geometry().top(), 767 - 35);
    EXPECT_FALSE(frm->pbNautikNeu->Enabled());  // no navigation data
    // Binding on page 2 after closing there: only that frame shows.
    log->iActiveView = 2;
    // The new window takes its page from iActiveView. Button 3 belongs to page 2 and has to come
    // up pressed in place of button 1.
    binde();
    EXPECT_EQ(frm->aktiveSeite(), 2);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(frm->fraView[i]->isVisible(), i == 2) << i;
    EXPECT_TRUE(frm->cmdMenu[3]->Value() && !frm->cmdMenu[1]->Value());
}

TEST_F(Logbuchfenster, OhneDruckerKnopfSiebenGesperrtMitTipp1436)
{
    ASSERT_TRUE(starte(2));
    // Exchanged before the window is bound, since lock and tip are settled then; the second half
    // changes the factory again and needs a new window for it.
    helmprint::SetPrinterFactory(std::make_unique<OhneDrucker>());
    ASSERT_TRUE(oeffne());
    // The cell index chooses what the button's getters refer to. Index -1 is set here before the
    // lock is read and index 0 before the tip; other tests do the same for the pressed state and
    // the text.
    frm->cmdMenu[7]->SetCellIndex(-1);
    EXPECT_FALSE(frm->cmdMenu[7]->ButtonEnabled());
    frm->cmdMenu[7]->SetCellIndex(0);
    EXPECT_EQ(frm->cmdMenu[7]->CellTag(), T(1436));
    helmprint::SetPrinterFactory(std::make_unique<MitDrucker>());
    binde();
    EXPECT_TRUE(frm->cmdMenu[7]->ButtonEnabled());
    frm->cmdMenu[7]->SetCellIndex(0);
    EXPECT_EQ(frm->cmdMenu[7]->CellTag(), T(1437));
}

TEST_F(Logbuchfenster, ShowLogbuchZeigtDasFensterAufSeinemRechteck)
{
    ASSERT_TRUE(starte(2));
    log->dtLogbuchDatum = QDateTime(kTag, QTime(0, 0));
    QRect gesehen;
    QString seiteGesehen;
    // ShowLogbuch blocks until the window closes, so the checks are queued first and run in its
    // event loop. What they see is copied out for the comparison after the call. Button 9 ends the
    // loop; without that click the test would hang.
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<frmLogbuch*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        gesehen = f->geometry();
        seiteGesehen = f->lblBuchtitel->text();
        f->cmdMenu_Click(9);
    });
    EXPECT_TRUE(log->ShowLogbuch(true, 10, 20, 800, 600));
    EXPECT_EQ(gesehen, QRect(10, 20, 800, 600));
    EXPECT_EQ(seiteGesehen, T(1320));
    EXPECT_TRUE(log->bGPSGueltig);
}

TEST_F(Logbuchfenster, BallonNachDerEinstellung)
{
    ASSERT_TRUE(starte(2));
    // The window takes the setting over when it is bound, so each round needs a new one; the
    // component stays the same, as oeffne keeps it.
    for (bool tipps : {true, false}) {
        SCOPED_TRACE(tipps);
        cfg->blnToolTip = tipps;
        ASSERT_TRUE(oeffne());
        EXPECT_EQ(frm->fpTT->AutoScan(), tipps ? 1 : 0);
        EXPECT_EQ(frm->fpTT->ScanAllDescendants(), tipps);
        EXPECT_EQ(frm->fpTT->HideOnFocus(), !tipps);
        const QPoint mitte = frm->cmdMenu[4]->rect().center();
        EXPECT_EQ(frm->fpTT->TipTextFor(frm->cmdMenu[4], mitte), tipps ? T(1433) : QString());
    }
}

TEST_F(Logbuchfenster, CodeEinsVersteckteKnoepfe)
{
    ASSERT_TRUE(oeffne(1));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(frm->cmdMenu[i]->isHidden(), i == 2 || i == 3 || i == 4 || i == 7 || i == 8) << i;
    EXPECT_TRUE(frm->gridNautik->ColHidden(7));
    bild(QStringLiteral("frmLogbuch_code1_nautik"));
}

TEST_F(Logbuchfenster, ZustaendeDerKomponenteInDenKnoepfen)
{
    ASSERT_TRUE(starte(2));
    // Navigation data and status are set directly and no recording runs. From these values alone
    // the window has to show button 0 pressed with text 1339, and to lock buttons 5 and 8.
    log->setNavDatenTyp(1);
    log->iLogStatus = 2;
    ASSERT_TRUE(oeffne());
    EXPECT_EQ(frm->lblNavart->text(), T(1327));
    frm->cmdMenu[0]->SetCellIndex(-1);
    EXPECT_TRUE(frm->cmdMenu[0]->Value());
    frm->cmdMenu[0]->SetCellIndex(0);
    EXPECT_EQ(frm->cmdMenu[0]->Text(), T(1339));
    EXPECT_FALSE(frm->cmdMenu[5]->ButtonEnabled());
    EXPECT_FALSE(frm->cmdMenu[8]->ButtonEnabled());
    EXPECT_TRUE(frm->pbNautikNeu->Enabled());
    bild(QStringLiteral("frmLogbuch_aufzeichnung"));
    log->iLogStatus = 1;
    binde();
    // In a replay button 5 stays free, as it is the way to end it, while button 0 and the date
    // field are locked.
    frm->cmdMenu[5]->SetCellIndex(-1);
    EXPECT_TRUE(frm->cmdMenu[5]->Value());
    EXPECT_TRUE(frm->cmdMenu[5]->ButtonEnabled());
    EXPECT_FALSE(frm->cmdMenu[0]->ButtonEnabled());
    EXPECT_FALSE(frm->calDate->isEnabled());
    bild(QStringLiteral("frmLogbuch_wiedergabe"));
    log->iLogStatus = 0;
}

// ---- commands ----------------------------------------------------------------------------------

TEST_F(Logbuchfenster, AufzeichnungOhneGueltigesSignal)
{
    ASSERT_TRUE(oeffne());
    // Setting the value below reaches the press handler, which checks the signal itself. On an
    // invalid signal it reports 1332, lets the button up again and does not call fahrtStarten.
    log->bGPSGueltig = false;
    frm->cmdMenu[0]->SetValue(true);
    EXPECT_TRUE(hatMeldung(1332));
    frm->cmdMenu[0]->SetCellIndex(-1);
    EXPECT_FALSE(frm->cmdMenu[0]->Value());
    EXPECT_TRUE(aufrufe.isEmpty());
    EXPECT_TRUE(frm->isVisible());
}

TEST_F(Logbuchfenster, StartUndStoppSchliessenDasFenster)
{
    ASSERT_TRUE(starte(2));
    log->setNavDatenTyp(1);
    ASSERT_TRUE(oeffne());
    log->bGPSGueltig = true;
    startErgebnis = false;
    frm->cmdMenu[0]->SetValue(true);
    EXPECT_EQ(aufrufe, QStringList{QStringLiteral("FahrtStarten")});
    EXPECT_TRUE(frm->isVisible());
    frm->cmdMenu[0]->SetCellIndex(-1);
    // The button is already up after the refused start, and with status 0 there is no recording
    // that letting it up could end.
    frm->cmdMenu[0]->SetValue(false);  // no recording runs: nothing
    startErgebnis = true;
    aufrufe.clear();
    frm->cmdMenu[0]->SetValue(true);
    EXPECT_EQ(aufrufe, QStringList{QStringLiteral("FahrtStarten")});
    EXPECT_FALSE(frm->isVisible());

    log->iLogStatus = 2;
    binde();
    aufrufe.clear();
    frm->cmdMenu[0]->SetCellIndex(-1);
    frm->cmdMenu[0]->SetValue(false);
    EXPECT_EQ(aufrufe, QStringList{QStringLiteral("FahrtBeenden")});
    EXPECT_FALSE(frm->isVisible());
    log->iLogStatus = 0;
}

// A start that the logbook refuses (text 1386): the button comes back up with "EIN", nothing
// looks like a recording, and the next press tries again.
TEST_F(Logbuchfenster, FehlgeschlagenerStartZeigtKeineAufzeichnung)
{
    ASSERT_TRUE(starte(2));
    log->setNavDatenTyp(1);
    fix(zeit(0), 54.0, 9.5);
    ASSERT_TRUE(oeffne());
    frm->befehle.fahrtStarten = [this] { return log->FahrtStarten(); };
    log->bGPSGueltig = true;
    // Taken before the press and compared pixel by pixel after the refusal, which catches a
    // pressed look that the getters do not report.
    const QImage vorher = frm->cmdMenu[0]->grab().toImage();
    // A SELECT passes with 0 and any other statement fails with an I/O error, so the component can
    // still read while its start cannot store anything.
    modHVX::SetDbFaultHook([](const modHVX::Connection&, const QString& sql) {
        return sql.startsWith(QStringLiteral("SELECT")) ? 0 : SQLITE_IOERR;
    });
    frm->cmdMenu[0]->SetValue(true);  // as the user presses it
    modHVX::SetDbFaultHook({});
    EXPECT_TRUE(hatMeldung(1386));
    EXPECT_EQ(log->iLogStatus, 0);
    EXPECT_TRUE(frm->isVisible());
    frm->cmdMenu[0]->SetCellIndex(-1);
    EXPECT_FALSE(frm->cmdMenu[0]->Value());
    frm->cmdMenu[0]->SetCellIndex(0);
    EXPECT_EQ(frm->cmdMenu[0]->Text(), T(1338));
    EXPECT_EQ(frm->cmdMenu[0]->ForeColor(), helmui::RGB(255, 0, 0));
    EXPECT_TRUE(frm->cmdMenu[0]->ButtonEnabled());
    EXPECT_TRUE(frm->cmdMenu[5]->ButtonEnabled());
    EXPECT_TRUE(frm->cmdMenu[8]->ButtonEnabled());
    // The button looks as before the press.
    EXPECT_EQ(frm->cmdMenu[0]->grab().toImage(), vorher);
    bild(QStringLiteral("frmLogbuch_start_fehlgeschlagen"));
    EXPECT_EQ(anzahl(QStringLiteral("GPRMC")), 0);

    frm->cmdMenu[0]->SetValue(true);
    EXPECT_EQ(log->iLogStatus, 2);
    EXPECT_EQ(anzahl(QStringLiteral("GPRMC")), 1);
    EXPECT_FALSE(frm->isVisible());
    log->FahrtBeenden();
}

// The navigation label during a replay tells what the receiver delivers, and after the replay
// has ended in the window it follows the fixes that come in.
TEST_F(Logbuchfenster, NavigationsartWaehrendUndNachDerWiedergabe)
{
    ASSERT_TRUE(starte(2));
    log->setFilmUhr(std::make_unique<helmui::ManualPulseClock>());
    ausfuehren(QStringLiteral("INSERT INTO GPRMC (TimeStamp, Datum, Uhrzeit, Status, Breite, BreiteDir, Laenge, "
                              "LaengeDir, Speed, Heading, MagVar, MagRef, Art) VALUES ('2026-06-20 06:00:00', "
                              "'200626', '060000', 'A', '5418.0000', 'N', '00940.0000', 'E', '5.0', '90.0', "
                              "'1.0', 'E', 'M')"));
    ASSERT_TRUE(log->FilmStarten(QDateTime(kTag, QTime(6, 0))));
    // What the host does: no feed while a replay runs; the receiver delivers.
    log->setNavDatenTyp(0);
    QStringList waehrend, danach;
    // Both begin as the opposite of what is expected, so the test fails if the timer function does
    // not get as far as writing them.
    bool nautikWaehrend = true, aufzeichnungDanach = false;
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<frmLogbuch*>(QApplication::activeModalWidget());
        if (!f) {
            ADD_FAILURE() << "no logbook window";
            return;
        }
        // During the replay the label follows the first argument of ShowLogbuch and not the
        // navigation type: the type is 0 here and 2 after the next line, and both times 1327 is
        // expected.
        waehrend << f->lblNavart->text();
        log->setNavDatenTyp(2);  // a replayed record went through the host
        waehrend << f->lblNavart->text();
        nautikWaehrend = f->pbNautikNeu->Enabled();
        // The replay ends from the window; the host's end handler stops the replay's feed.
        f->cmdMenu[5]->SetCellIndex(-1);
        f->cmdMenu[5]->SetValue(false);
        log->setNavDatenTyp(0);
        danach << f->lblNavart->text();
        log->setNavDatenTyp(1);  // the receiver's next fix
        danach << f->lblNavart->text();
        aufzeichnungDanach = f->pbNautikNeu->Enabled() && log->bGPSGueltig;
        f->cmdMenu_Click(9);
    });
    ASSERT_TRUE(log->ShowLogbuch(true, 0, 0, 1024, 768));
    EXPECT_EQ(waehrend, (QStringList{T(1327), T(1327)}));
    EXPECT_FALSE(nautikWaehrend);
    EXPECT_EQ(log->iLogStatus, 0);
    EXPECT_EQ(danach, (QStringList{T(1328), T(1327)}));
    EXPECT_TRUE(aufzeichnungDanach);
    // Without a receiver the label says so during the replay.
    ASSERT_TRUE(log->FilmStarten(QDateTime(kTag, QTime(6, 0))));
    QString ohne;
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<frmLogbuch*>(QApplication::activeModalWidget());
        if (!f)
            return;
        ohne = f->lblNavart->text();
        f->cmdMenu_Click(9);
    });
    ASSERT_TRUE(log->ShowLogbuch(false, 0, 0, 1024, 768));
    EXPECT_EQ(ohne, T(1328));
    // The timer function above only closes the window, so the second replay is ended here.
    log->FilmBeenden();
}

TEST_F(Logbuchfenster, Wiedergabe)
{
    ASSERT_TRUE(oeffne());
    // Without the replay start dialog (or when it is closed) button 5 comes back up.
    frm->cmdMenu[5]->SetValue(true);
    frm->cmdMenu[5]->SetCellIndex(-1);
    EXPECT_FALSE(frm->cmdMenu[5]->Value());
    // An empty optional stands for a dialog closed without a choice; the outcome must be the same
    // as with no dialog at all.
    LogbuchFabrik().filmStartDialog = [](zrm3logbuch::clsZRM3Logbuch&) { return std::optional<QDateTime>(); };
    frm->cmdMenu[5]->SetValue(true);
    EXPECT_FALSE(frm->cmdMenu[5]->Value());
    EXPECT_TRUE(frm->isVisible());

    const QDateTime start(QDate(2026, 6, 18), QTime(9, 30));
    LogbuchFabrik().filmStartDialog = [&](zrm3logbuch::clsZRM3Logbuch&) { return std::optional<QDateTime>(start); };
    QDateTime gestartet;
    bool ergebnis = false;
    LogbuchFabrik().filmStarten = [&](zrm3logbuch::clsZRM3Logbuch&, const QDateTime& t) {
        gestartet = t;
        return ergebnis;
    };
    frm->cmdMenu[5]->SetValue(true);
    EXPECT_EQ(gestartet, start);
    // The day moves to the chosen start even though the replay is then refused; field and
    // component keep the 18th while the button comes back up.
    EXPECT_EQ(frm->calDate->text(), QStringLiteral("18.06.2026"));
    EXPECT_EQ(log->dtLogbuchDatum.date(), start.date());
    EXPECT_FALSE(frm->cmdMenu[5]->Value());
    EXPECT_TRUE(frm->isVisible());
    ergebnis = true;
    frm->cmdMenu[5]->SetValue(true);
    EXPECT_FALSE(frm->isVisible());

    log->iLogStatus = 1;
    binde();
    frm->cmdMenu[5]->SetCellIndex(-1);
    frm->cmdMenu[5]->SetValue(false);
    // Ending a replay leaves the window open, where ending a recording closes it.
    EXPECT_EQ(aufrufe, QStringList{QStringLiteral("FilmBeenden")});
    EXPECT_TRUE(frm->isVisible());
    log->iLogStatus = 0;
}

TEST_F(Logbuchfenster, SeitenknopfSchonGedruecktAendertNichts)
{
    ASSERT_TRUE(oeffne());
    seite(3);
    EXPECT_EQ(frm->aktiveSeite(), 2);
    EXPECT_FALSE(frm->cmdMenu[1]->Value());
    // The page buttons work as a group with one pressed. Letting the active one up is undone,
    // since the window would otherwise show a page with no button for it; it comes up when another
    // page's button is pressed.
    frm->cmdMenu[3]->SetValue(false);
    EXPECT_EQ(frm->aktiveSeite(), 2);
    EXPECT_TRUE(frm->cmdMenu[3]->Value());
    EXPECT_TRUE(frm->fraView[2]->isVisible());
    seite(4);
    EXPECT_FALSE(frm->fraView[2]->isVisible());
    EXPECT_TRUE(frm->fraView[3]->isVisible());
    EXPECT_EQ(frm->lblBuchtitel->text(), T(1323));
}

TEST_F(Logbuchfenster, TageslabelUndTagesschritte)
{
    ASSERT_TRUE(oeffne());
    // The weekday's text number is 1448 plus QDate::dayOfWeek, with Monday as 1: Saturday gives
    // 1448 + 6 = 1454 and Friday 1453. Text 1325 in red marks a day other than today, text 1324 in
    // blue marks today.
    EXPECT_EQ(frm->lblDatum->text(), T(1325).replace(QStringLiteral("%1"), T(1454)) + QStringLiteral(" 20.06.2026"));
    EXPECT_EQ(frm->lblDatum->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // The whole sentence fits its label, in the small window too.
    for (const int breite : {1024, 800}) {
        binde(breite, 600);
        frm->calDate->setText(QStringLiteral("28.09.2026"));  // a Monday: the longest name
        // horizontalAdvance is the width of the sentence in the label's own font, so a text or
        // font that no longer fits fails here instead of being cut off on screen.
        EXPECT_LE(frm->lblDatum->fontMetrics().horizontalAdvance(frm->lblDatum->text()), frm->lblDatum->width());
        EXPECT_GE(frm->lblDatum->x(), frm->lblBuchtitel->geometry().right());
    }
    frm->calDate->setText(QStringLiteral("31.12.2026"));
    // 2 steps one day forward and 1 one day back; 7 is neither and must leave the day alone.
    // Starting from 31.12. takes the step over the end of the year, where field, component and
    // label have to change together.
    frm->calDate_Spin(2);
    EXPECT_EQ(frm->calDate->text(), QStringLiteral("01.01.2027"));
    EXPECT_EQ(log->dtLogbuchDatum, QDateTime(QDate(2027, 1, 1), QTime(0, 0)));
    EXPECT_EQ(frm->lblDatum->text(),
              T(1325).replace(QStringLiteral("%1"), T(1453)) + QStringLiteral(" 01.01.2027"));  // a Friday
    frm->calDate_Spin(1);
    EXPECT_EQ(frm->calDate->text(), QStringLiteral("31.12.2026"));
    frm->calDate_Spin(7);
    EXPECT_EQ(frm->calDate->text(), QStringLiteral("31.12.2026"));
    const QDate heute = QDate::currentDate();
    frm->calDate->setDate(heute);
    EXPECT_EQ(frm->lblDatum->text(), T(1324).replace(QStringLiteral("%1"), T(1448 + heute.dayOfWeek())) + QLatin1Char(' ')
                                         + heute.toString(QStringLiteral("dd.MM.yyyy")));
    EXPECT_EQ(frm->lblDatum->palette().color(QPalette::WindowText), QColor(0, 0, 192));
}

TEST_F(Logbuchfenster, EscSchliesstUndMerktSichDieSeite)
{
    ASSERT_TRUE(oeffne());
    seite(2);
    frm->gridWetter->setFocus();
    // The key goes to the grid that has the focus and not to the window, so it must also work from
    // inside a control.
    QTest::keyClick(frm->gridWetter, Qt::Key_Escape);
    EXPECT_FALSE(frm->isVisible());
    // Button 2 is page 1. Closing writes that number to the component, from where the next window
    // takes it.
    EXPECT_EQ(log->iActiveView, 1);
    binde();
    EXPECT_EQ(frm->aktiveSeite(), 1);
    EXPECT_TRUE(frm->fraView[1]->isVisible());
}

// A whole Esc key stroke as the keyboard delivers it: the press to the control that has the
// focus in the topmost modal window, the release to whatever holds the focus once the press has
// been handled (the window below, when the press closed a dialog).
void escTastendruck()
{
    const auto ziel = [] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w)
            w = QApplication::activeWindow();
        return w && w->focusWidget() ? w->focusWidget() : w;
    };
    QWidget* w = ziel();
    ASSERT_NE(w, nullptr);
    QTest::keyPress(w, Qt::Key_Escape);
    // Events run before the target is looked up again, so a dialog closed by the press is gone and
    // the release lands on the window below. Sending both halves to one widget would miss a
    // logbook that closes on the stray release.
    QApplication::processEvents();
    w = ziel();
    ASSERT_NE(w, nullptr);
    QTest::keyRelease(w, Qt::Key_Escape);
    QApplication::processEvents();
}

// Each dialog of the logbook window, opened over the real window as the component shows it:
// one Esc closes the dialog, and the logbook stays open.
TEST_F(Logbuchfenster, EscSchliesstNurDenDialogDarueber)
{
    // SetUp emptied the factory; this test needs the real dialogs, so the program's entries are
    // put back.
    LogbuchFabrik() = programmFabrik_;
    ASSERT_TRUE(starte(2));
    demoTag();
    for (int i = 0; i < 3; ++i)
        ausfuehren(QStringLiteral("INSERT INTO GPRMC (TimeStamp, TrackKennung, Datum, Uhrzeit, Status, Breite, "
                                  "BreiteDir, Laenge, LaengeDir, Speed, Heading, MagVar, MagRef, Art, GPS) VALUES "
                                  "(?, 0, '200626', ?, 'A', ?, 'N', '00959.1234', 'E', '5.0', '90.0', '1.0', 'E', "
                                  "'M', 1)"),
                   {QStringLiteral("2026-06-20 06:0%1:00").arg(i), QStringLiteral("060%100").arg(i),
                    QStringLiteral("5412.%1000").arg(3 + i)});
    log->dtLogbuchDatum = QDateTime(kTag, QTime(0, 0));
    log->setNavDatenTyp(1);
    struct Fall {
        const char* dialog;
        std::function<void(frmLogbuch&)> oeffnen;
    };
    const std::vector<Fall> faelle = {
        {"zrm3logbuch::frmLogNautik", [](frmLogbuch& f) { emit f.pbNautikNeu->Click(); }},
        {"zrm3logbuch::frmLogWetter", [](frmLogbuch& f) {
             // The button for a new weather entry belongs to the weather page, so that page is
             // brought up first.
             f.cmdMenu[2]->SetValue(true);
             emit f.pbWetterNeu->Click();
         }},
        {"zrm3logbuch::frmLogFilmstart", [](frmLogbuch& f) { f.cmdMenu[5]->SetValue(true); }},
        {"zrm3logbuch::frmLogService", [](frmLogbuch& f) { f.cmdMenu_Click(8); }},
        {"zrm3logbuch::frmLogStatistik", [](frmLogbuch& f) { f.cmdMenu_Click(6); }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.dialog);
        QString gesehen;
        bool dialogOffen = true, logbuchOffen = false;
        // This function runs in the logbook's event loop. It queues the inner timer before it
        // opens the dialog, because the opening call blocks until the dialog is closed. The inner
        // function then runs in the dialog's own loop, notes the class name and sends Esc.
        QTimer::singleShot(0, [&] {
            // A QPointer turns null when its window is destroyed, so a logbook that went away
            // together with the dialog counts as closed and is not read through a dangling
            // pointer.
            QPointer<frmLogbuch> f = qobject_cast<frmLogbuch*>(QApplication::activeModalWidget());
            if (!f) {
                ADD_FAILURE() << "no logbook window";
                return;
            }
            QTimer::singleShot(0, [&] {
                QPointer<QWidget> d = QApplication::activeModalWidget();
                gesehen = d ? QString::fromLatin1(d->metaObject()->className()) : QString();
                escTastendruck();
                dialogOffen = d && d->isVisible();
                // A dialog that ignored Esc would keep its loop and block the test. It is rejected
                // after its state has been noted, so the failure still shows.
                if (dialogOffen)  // so the test goes on
                    QTimer::singleShot(0, d, [d] { qobject_cast<QDialog*>(d.data())->reject(); });
            });
            fall.oeffnen(*f);
            QApplication::processEvents();
            logbuchOffen = f && f->isVisible();
            if (logbuchOffen)
                f->cmdMenu_Click(9);
        });
        EXPECT_TRUE(log->ShowLogbuch(true, 0, 0, 1024, 768));
        EXPECT_EQ(gesehen, QString::fromLatin1(fall.dialog));
        EXPECT_FALSE(dialogOffen);
        EXPECT_TRUE(logbuchOffen);
    }
    // The logbook itself closes on a whole stroke, and not on a release whose press it never saw.
    bool offen = false;
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<frmLogbuch*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        // A release alone is what the logbook receives when the press has closed a dialog above
        // it.
        QTest::keyRelease(f->gridNautik, Qt::Key_Escape);
        offen = f->isVisible();
        QTimer::singleShot(0, [f] {
            escTastendruck();
            // If Esc has no effect the window is closed by its button, since ShowLogbuch would not
            // return otherwise.
            if (f->isVisible()) {
                ADD_FAILURE() << "the logbook stayed open";
                f->cmdMenu_Click(9);
            }
        });
    });
    EXPECT_TRUE(log->ShowLogbuch(true, 0, 0, 1024, 768));
    EXPECT_TRUE(offen);
}

// Every command that leaves the events page or the day saves a typed events text first, once.
TEST_F(Logbuchfenster, VerlassendeBefehleSpeichernDieEreignisse)
{
    ASSERT_TRUE(starte(2));
    log->setNavDatenTyp(1);
    struct Fall {
        const char* name;
        std::function<void()> befehl;
    };
    const std::vector<Fall> faelle = {
        {"Seite", [this] { seite(1); }},
        {"Schritt zurück", [this] { frm->calDate_Spin(1); }},
        {"Schritt vor", [this] { frm->calDate_Spin(2); }},
        {"Datum getippt", [this] { frm->calDate->setText(QStringLiteral("01.07.2026")); }},
        {"Aufzeichnung", [this] {
             // Without a valid signal the press would end at message 1332 and not reach the start.
             log->bGPSGueltig = true;
             frm->cmdMenu[0]->SetValue(true);
         }},
        {"Wiedergabe", [this] { frm->cmdMenu[5]->SetValue(true); }},
        {"Statistik", [this] { frm->cmdMenu[6]->SetValue(true); }},
        {"Drucken", [this] { frm->cmdMenu_Click(7); }},
        {"Service", [this] { frm->cmdMenu_Click(8); }},
        {"Zurück", [this] { frm->cmdMenu_Click(9); }},
        {"Esc", [this] { QTest::keyClick(frm->memEreignisse, Qt::Key_Escape); }},
    };
    int nr = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Each round opens a new window on the events page, and oeffne sets the day back to kTag,
        // which the steps and the typed date move.
        log->iActiveView = 3;
        ASSERT_TRUE(oeffne());
        // The number makes the text differ from round to round, so what an earlier round stored
        // cannot pass for a save.
        const QString text = QStringLiteral("Eintrag %1").arg(++nr);
        frm->memEreignisse->setPlainText(text);
        ASSERT_TRUE(frm->bEreignisseGeaendert);
        int speicherungen = 0;
        // Counts the statements that write to Ereignisse and lets them through with 0. The
        // function refers to the local counter, so it is taken off before the round ends.
        modHVX::SetDbFaultHook([&](const modHVX::Connection&, const QString& sql) {
            if (sql.contains(QStringLiteral("Ereignisse")) && !sql.startsWith(QStringLiteral("SELECT")))
                ++speicherungen;
            return 0;
        });
        f.befehl();
        modHVX::SetDbFaultHook({});
        // Read on kTag even where the command has moved the day: the text belongs to the day it
        // was typed on, so the save has to come before the change of day.
        EXPECT_EQ(ereignisText(kTag), text);
        EXPECT_EQ(speicherungen, 1);
        EXPECT_FALSE(frm->bEreignisseGeaendert);
    }
}

TEST_F(Logbuchfenster, ServiceSetztDasDatumsfeldAufDenTagDerKomponente)
{
    ASSERT_TRUE(oeffne());
    const QDate heute = QDate::currentDate();
    LogbuchFabrik().service = [&](zrm3logbuch::clsZRM3Logbuch& l) {
        l.dtLogbuchDatum = QDateTime(heute, QTime(0, 0));
        l.strDBName = QStringLiteral("Log_Ostsee.mdb");
    };
    frm->cmdMenu_Click(8);
    EXPECT_EQ(frm->calDate->date(), heute);
    EXPECT_EQ(frm->lblLogbuch->text(), QStringLiteral("Ostsee"));
    EXPECT_EQ(frm->lblDatum->text(), T(1324).replace(QStringLiteral("%1"), T(1448 + heute.dayOfWeek())) + QLatin1Char(' ')
                                         + heute.toString(QStringLiteral("dd.MM.yyyy")));
}

// ---- pages -------------------------------------------------------------------------------------

TEST_F(Logbuchfenster, NautischeSeiteDesDemotags)
{
    ASSERT_TRUE(starte(2));
    demoTag();
    ASSERT_TRUE(oeffne());
    helmui::FlexGrid* g = frm->gridNautik;
    // The header and six entries; the entry stored for 21.06. is left out.
    ASSERT_EQ(g->Rows(), 7);
    EXPECT_TRUE(g->ColHidden(0));
    EXPECT_FALSE(g->ColHidden(7));
    EXPECT_EQ(g->TextMatrix(0, 3), QStringLiteral("VüG"));
    // The stored position has degrees and minutes run together: 5412.3456 is 54 degrees and
    // 12.3456 minutes, 01005.5000 is 10 degrees and 5.5 minutes.
    EXPECT_EQ(g->TextMatrix(1, 2), QStringLiteral("N 54° 12.3456' E 010° 05.5000' "));
    // Status 1 to 4 give W, A, L and X; status 0 and an empty status both leave the cell blank.
    const char* buchstaben[] = {"", "W", "A", "L", "X", ""};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(g->TextMatrix(i + 1, 5), QString::fromLatin1(buchstaben[i])) << i;
    EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("10:00:00"));
    EXPECT_EQ(g->TextMatrix(2, 7), QStringLiteral("Genua"));
    EXPECT_EQ(g->TextMatrix(1, 8), QStringLiteral("Schleuse Brunsbüttel"));
    // Each row carries the ID of its entry, by which it is opened and deleted. The IDs grow with
    // the rows because the demo entries were stored in order of time.
    EXPECT_GT(g->RowData(2).toLongLong(), g->RowData(1).toLongLong());
    EXPECT_TRUE(frm->pbNautikDel->Enabled());
    EXPECT_TRUE(frm->pbNautikNeu->isVisible());
    EXPECT_FALSE(frm->pbWetterNeu->isVisible());
    bild(QStringLiteral("frmLogbuch_nautik"));

    // Delete: No keeps the row, Yes removes exactly that entry.
    const qint64 id = g->RowData(3).toLongLong();
    g->SetRow(3);
    antwort = false;
    // true stands for the nautical entries and false for the weather. The current row is what
    // would be deleted, so it is set before each try, and antwort decides.
    frm->LoescheEintrag(true);
    EXPECT_EQ(g->Rows(), 7);
    antwort = true;
    g->SetRow(3);
    frm->LoescheEintrag(true);
    EXPECT_EQ(fragen.size(), 2);
    EXPECT_EQ(g->Rows(), 6);
    EXPECT_TRUE(zeilen(QStringLiteral("SELECT ID FROM Nautik WHERE ID = %1").arg(id)).empty());
}

TEST_F(Logbuchfenster, EintraegeOeffnenUeberDieFabrik)
{
    ASSERT_TRUE(starte(2));
    demoTag();
    ASSERT_TRUE(oeffne());
    std::vector<std::pair<QString, qint64>> geoeffnet;
    LogbuchFabrik().nautik = [&](zrm3logbuch::clsZRM3Logbuch&, qint64 id) { geoeffnet.push_back({"N", id}); };
    LogbuchFabrik().wetter = [&](zrm3logbuch::clsZRM3Logbuch&, qint64 id) { geoeffnet.push_back({"W", id}); };
    // A new entry is opened with ID -1, an existing one with the ID kept in its row.
    frm->NeuerEintrag(true);
    frm->OeffneEintrag(true, 0);  // the header row opens nothing
    frm->OeffneEintrag(true, 2);
    ASSERT_EQ(geoeffnet.size(), 2u);
    EXPECT_EQ(geoeffnet[0].second, -1);
    EXPECT_EQ(geoeffnet[1].second, frm->gridNautik->RowData(2).toLongLong());
    seite(2);
    frm->gridWetter->setFocus();
    frm->gridWetter->SetRow(1);
    // Return on the grid has to open the current row by itself, here the weather entry in row 1.
    QTest::keyClick(frm->gridWetter, Qt::Key_Return);
    ASSERT_EQ(geoeffnet.size(), 3u);
    EXPECT_EQ(geoeffnet[2].first, QStringLiteral("W"));
}

TEST_F(Logbuchfenster, WetterseiteEinheitenNurBeiWert)
{
    ASSERT_TRUE(starte(2));
    demoTag();
    ASSERT_TRUE(oeffne());
    seite(2);
    helmui::FlexGrid* g = frm->gridWetter;
    ASSERT_EQ(g->Rows(), 3);
    EXPECT_TRUE(g->ColHidden(0));
    // Ordered by time: 08:00 first.
    EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("08:00:00"));
    EXPECT_EQ(g->TextMatrix(1, 3), QStringLiteral("3 m/s"));
    // The 08:00 entry has nothing but a wind speed; a missing value must give an empty cell and
    // not a bare unit.
    EXPECT_EQ(g->TextMatrix(1, 4), QString());
    EXPECT_EQ(g->TextMatrix(1, 2), QString());
    EXPECT_EQ(g->TextMatrix(2, 2), QStringLiteral("240 °"));
    EXPECT_EQ(g->TextMatrix(2, 3), QStringLiteral("5,5 m/s"));
    EXPECT_EQ(g->TextMatrix(2, 4), QStringLiteral("1013 mbar"));
    EXPECT_EQ(g->TextMatrix(2, 5), QStringLiteral("18°C"));
    EXPECT_EQ(g->TextMatrix(2, 6), QStringLiteral("70 %"));
    EXPECT_EQ(g->TextMatrix(2, 10), QStringLiteral("Schauer"));
    EXPECT_TRUE(frm->pbWetterNeu->isVisible());
    bild(QStringLiteral("frmLogbuch_wetter"));
    // A day without entries: the header alone, nothing to delete.
    frm->calDate_Spin(2);
    EXPECT_EQ(g->Rows(), 1);
    EXPECT_FALSE(frm->pbWetterDel->Enabled());
    // With the header alone there is no entry to delete, so the question must not be asked at all.
    frm->LoescheEintrag(false);
    EXPECT_TRUE(fragen.isEmpty());
}

TEST_F(Logbuchfenster, EreignisseZweiZeilenDieErsteGezeigt)
{
    ASSERT_TRUE(starte(2));
    demoTag();
    log->iActiveView = 3;
    ASSERT_TRUE(oeffne());
    EXPECT_EQ(frm->memEreignisse->toPlainText(), QStringLiteral("Erster Eintrag"));
    // Loading also fills the memo, yet only a change made afterwards may raise the flag; otherwise
    // leaving the page would save a day nobody has edited.
    EXPECT_FALSE(frm->bEreignisseGeaendert);
    frm->memEreignisse->setPlainText(QStringLiteral("Geändert"));
    frm->pbEreignisseSave_Click();
    EXPECT_EQ(ereignisText(kTag), QStringLiteral("Geändert"));
    const auto z = zeilen(QStringLiteral("SELECT Eintrag FROM Ereignisse ORDER BY rowid"));
    ASSERT_EQ(z.size(), 2u);
    // The save has to address the one row that was shown. Matching on the day alone would put the
    // new text into both rows.
    EXPECT_EQ(z[1][0].toString(), QStringLiteral("Zweiter Eintrag"));
    bild(QStringLiteral("frmLogbuch_ereignisse"));
}

// Between the page's edge and the events memo nothing is drawn: the strip is of one colour.
TEST_F(Logbuchfenster, UeberDemEreignisfeldKeinStrich)
{
    ASSERT_TRUE(starte(2));
    log->iActiveView = 3;
    ASSERT_TRUE(oeffne());
    QApplication::processEvents();
    const QImage b = frm->fraView[3]->grab().toImage();
    // The strip keeps 4 pixels from either side and starts at row 3, clear of the frame's edge.
    // With the memo at y 12 it is 12 - 4 = 8 rows high and covers rows 3 to 10. The check after it
    // keeps an empty strip from passing.
    const QRect streifen(4, 3, b.width() - 8, frm->memEreignisse->y() - 4);
    ASSERT_GT(streifen.height(), 4);
    const QRgb grund = b.pixel(streifen.topLeft());
    int andere = 0;
    for (int y = streifen.top(); y <= streifen.bottom(); ++y)
        for (int x = streifen.left(); x <= streifen.right(); ++x)
            andere += b.pixel(x, y) != grund;
    EXPECT_EQ(andere, 0);
}

TEST_F(Logbuchfenster, TechnischeSeiteMedienInReihenfolge)
{
    ASSERT_TRUE(starte(2));
    // Medium 6 joins the three that oeffne puts on board. The grid lists these four one after
    // another, with no rows for the media in between.
    log->oBootdaten.setMedium(6, true);
    ausfuehren(QStringLiteral("INSERT INTO Technik (Datum, Chk_Batterie, Verbrauch_Diesel, Bestand_Zweitaktoel, "
                              "Uebertrag_Gas, Kommentar) VALUES ('2026-06-20', 1, '12,5', '2', NULL, 'Filter neu')"));
    log->iActiveView = 2;
    ASSERT_TRUE(oeffne());
    helmui::FlexGrid* g1 = frm->gridTechnik1;
    helmui::FlexGrid* g2 = frm->gridTechnik2;
    ASSERT_EQ(g1->Rows(), 13);
    EXPECT_EQ(g1->TextMatrix(1, 0), QStringLiteral("Motoröl"));
    EXPECT_EQ(g1->TextMatrix(12, 0), QStringLiteral("Laufendes Gut"));
    // Chk_Batterie is the seventh check, so row 7 is ticked; the checks that the INSERT does not
    // name show as unticked.
    for (int r = 1; r <= 12; ++r)
        EXPECT_EQ(g1->CellCheck(r, 1), r == 7 ? helmui::ZellenCheck::Ja : helmui::ZellenCheck::Nein) << r;
    ASSERT_EQ(g2->Rows(), 5);
    const char* medien[] = {"Wasser", "Diesel", "Gas", "Zweitaktöl"};
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(g2->TextMatrix(r, 0), QString::fromUtf8(medien[r - 1]));
    EXPECT_EQ(g2->RowData(4).toString(), QStringLiteral("Zweitaktoel"));
    // Verbrauch_Diesel stands in row 2, column 2 and Bestand_Zweitaktoel in row 4, column 4. The
    // NULL in Uebertrag_Gas, row 3, column 1, has to give an empty cell.
    EXPECT_EQ(g2->TextMatrix(2, 2), QStringLiteral("12,5"));
    EXPECT_EQ(g2->TextMatrix(4, 4), QStringLiteral("2"));
    EXPECT_EQ(g2->TextMatrix(3, 1), QString());
    EXPECT_EQ(frm->memTechnik->toPlainText(), QStringLiteral("Filter neu"));
    EXPECT_EQ(g1->height(), zrm3logbuch::kChecklisteHoehe);
    EXPECT_EQ(frm->memTechnik->y(), 12 + zrm3logbuch::kChecklisteHoehe + 30);
    bild(QStringLiteral("frmLogbuch_technik"));
    // The small window: the memo still stands under the check list, above the save button.
    binde(800, 600);
    EXPECT_EQ(frm->memTechnik->y(), 12 + zrm3logbuch::kChecklisteHoehe + 30);
    EXPECT_EQ(frm->memTechnik->geometry().bottom() + 1 + 10, frm->pbTechnikSave->y() + 5);
    bild(QStringLiteral("frmLogbuch_technik_800"));
    // binde has destroyed the window these pointers led into, so they are fetched again from the
    // new one.
    g1 = frm->gridTechnik1;
    g2 = frm->gridTechnik2;
    // The next day has no row: all empty.
    frm->calDate_Spin(2);
    EXPECT_EQ(g1->CellCheck(7, 1), helmui::ZellenCheck::Nein);
    EXPECT_EQ(g2->TextMatrix(2, 2), QString());
    EXPECT_TRUE(frm->memTechnik->toPlainText().isEmpty());
}

// ---- saves -------------------------------------------------------------------------------------

TEST_F(Logbuchfenster, ErsterHakenLegtDieZeileMitAllenZwoelfPruefungenAn)
{
    ASSERT_TRUE(starte(2));
    log->iActiveView = 2;
    ASSERT_TRUE(oeffne());
    helmui::FlexGrid* g1 = frm->gridTechnik1;
    g1->setFocus();
    // Row 3 is the third check, Chk_Keilriemen, which has index 2 in the query below. Space
    // toggles the box and stores it at once, without the save button.
    ASSERT_TRUE(g1->SetCursor(3, 1));
    QTest::keyClick(g1, Qt::Key_Space);
    EXPECT_EQ(g1->CellCheck(3, 1), helmui::ZellenCheck::Ja);
    const auto z = zeilen(QStringLiteral(
        "SELECT Chk_Motoroel, Chk_Getriebeoel, Chk_Keilriemen, Chk_Dichtigkeit, Chk_Ruderanlage, Chk_Laternen, "
        "Chk_Batterie, Chk_Seenotsignale, Chk_Rettungskragen, Chk_Rettungswesten, Chk_StehendesGut, "
        "Chk_LaufendesGut, Datum, TimeStamp FROM Technik"));
    ASSERT_EQ(z.size(), 1u);
    for (int c = 0; c < 12; ++c) {
        // toInt() turns NULL into 0 as well, so NULL is ruled out first: the eleven unticked
        // checks must be stored as a real 0.
        ASSERT_FALSE(z[0][c].isNull()) << c;
        EXPECT_EQ(z[0][c].toInt(), c == 2 ? 1 : 0) << c;
    }
    EXPECT_EQ(z[0][12].toString(), QStringLiteral("2026-06-20"));
    EXPECT_FALSE(z[0][13].toString().isEmpty());
    // Return ticks the box again off; the same row changes.
    QTest::keyClick(g1, Qt::Key_Return);
    // The second toggle has to update the day's row; another INSERT would leave two rows for one
    // day.
    EXPECT_EQ(zeilen(QStringLiteral("SELECT Chk_Keilriemen FROM Technik"))[0][0].toInt(), 0);
    EXPECT_EQ(anzahl(QStringLiteral("Technik")), 1);
}

TEST_F(Logbuchfenster, TreibstoffZehnZeichenJaElfNein)
{
    ASSERT_TRUE(starte(2));
    // Benzin is not on board: its stored figure stays untouched.
    ausfuehren(QStringLiteral("INSERT INTO Technik (Datum, Verbrauch_Benzin) VALUES ('2026-06-20', '7')"));
    log->iActiveView = 2;
    ASSERT_TRUE(oeffne());
    helmui::FlexGrid* g2 = frm->gridTechnik2;
    g2->setFocus();
    ASSERT_TRUE(g2->EditCell(2, 2));
    auto* edit = qobject_cast<QLineEdit*>(frm->TreibstoffEditor());
    ASSERT_NE(edit, nullptr);
    // Eleven characters are one above the limit. The value is refused with message 1334, which
    // names the 10, the same editor stays open for correction, and the table keeps its empty
    // figure.
    edit->setText(QStringLiteral("12345678901"));
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(hatMeldung(1334));
    EXPECT_TRUE(meldungen.back().text.contains(QStringLiteral("10")));
    EXPECT_TRUE(g2->Editing());
    EXPECT_EQ(frm->TreibstoffEditor(), edit);
    EXPECT_EQ(zeilen(QStringLiteral("SELECT Verbrauch_Diesel FROM Technik"))[0][0].toString(), QString());
    edit->setText(QStringLiteral("1234567890"));
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(g2->Editing());
    EXPECT_EQ(g2->TextMatrix(2, 2), QStringLiteral("1234567890"));
    // typeof is asked because NULL and an empty text both read as an empty string here. Saving the
    // grid must not touch the 7 for Benzin, which has no row in it.
    const auto z = zeilen(QStringLiteral("SELECT Verbrauch_Diesel, Verbrauch_Benzin, Bestand_Wasser, typeof(Bestand_Wasser) "
                                         "FROM Technik"));
    ASSERT_EQ(z.size(), 1u);
    EXPECT_EQ(z[0][0].toString(), QStringLiteral("1234567890"));
    EXPECT_EQ(z[0][1].toString(), QStringLiteral("7"));
    EXPECT_EQ(z[0][3].toString(), QStringLiteral("text"));  // an empty cell stores ''
}

TEST_F(Logbuchfenster, OffenerTreibstoffEditUndKommentarVorDemSeitenwechsel)
{
    ASSERT_TRUE(starte(2));
    log->iActiveView = 2;
    ASSERT_TRUE(oeffne());
    frm->gridTechnik2->setFocus();
    ASSERT_TRUE(frm->gridTechnik2->EditCell(1, 4));
    auto* edit = qobject_cast<QLineEdit*>(frm->TreibstoffEditor());
    ASSERT_NE(edit, nullptr);
    // The stock of water is only typed, without Return, and the comment is not saved by its
    // button. Leaving the page has to finish the open edit and store both in the same row.
    edit->setText(QStringLiteral("80 l"));
    frm->memTechnik->setPlainText(QStringLiteral("Impeller getauscht"));
    seite(1);
    const auto z = zeilen(QStringLiteral("SELECT Bestand_Wasser, Kommentar FROM Technik"));
    ASSERT_EQ(z.size(), 1u);
    EXPECT_EQ(z[0][0].toString(), QStringLiteral("80 l"));
    EXPECT_EQ(z[0][1].toString(), QStringLiteral("Impeller getauscht"));
}

TEST_F(Logbuchfenster, FehlgeschlageneSpeicherungMeldet1331UndSpeichertNichts)
{
    ASSERT_TRUE(starte(2));
    log->iActiveView = 3;
    ASSERT_TRUE(oeffne());
    // Reading works and writing fails. The hook stays on through both saves and the page change
    // between them, so the tables must still be empty at the end.
    modHVX::SetDbFaultHook([](const modHVX::Connection&, const QString& sql) {
        return sql.startsWith(QStringLiteral("SELECT")) ? 0 : SQLITE_IOERR;
    });
    frm->memEreignisse->setPlainText(QStringLiteral("Nicht verlieren"));
    frm->pbEreignisseSave_Click();
    EXPECT_TRUE(hatMeldung(1331));
    EXPECT_TRUE(meldungen.back().text.contains(T(529)));
    // The typed text and its flag stay.
    EXPECT_EQ(frm->memEreignisse->toPlainText(), QStringLiteral("Nicht verlieren"));
    EXPECT_TRUE(frm->bEreignisseGeaendert);
    seite(3);
    // Emptied so that the next 1331 can only come from the technical page's save.
    meldungen.clear();
    frm->memTechnik->setPlainText(QStringLiteral("Kommentar"));
    frm->pbTechnikSave_Click();
    EXPECT_TRUE(hatMeldung(1331));
    EXPECT_EQ(frm->memTechnik->toPlainText(), QStringLiteral("Kommentar"));
    modHVX::SetDbFaultHook({});
    EXPECT_EQ(anzahl(QStringLiteral("Technik")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("Ereignisse")), 0);
}

// A recording whose points cannot be stored says so in the navigation label while the window is
// open, on red, and the label comes back when points are stored again; the record button
// stays pressed, so the recording can still be switched off.
TEST_F(Logbuchfenster, AufzeichnungOhneSpeicherungImNavigationsfeld)
{
    ASSERT_TRUE(starte(2));
    log->setNavDatenTyp(1);
    fix(zeit(0), 54.0, 9.5);
    // The recording starts with a known position and a working database, before the window is
    // opened, so the label begins in its normal state.
    ASSERT_TRUE(log->FahrtStarten());
    ASSERT_TRUE(oeffne());
    const auto hintergrund = [this] { return frm->lblNavart->palette().color(QPalette::Window); };
    EXPECT_EQ(frm->lblNavart->text(), T(1327));
    EXPECT_EQ(hintergrund(), QColor(255, 255, 0));
    // Only storing points fails, as on a full disk; other statements go through.
    modHVX::SetDbFaultHook([](const modHVX::Connection&, const QString& sql) {
        return sql.startsWith(QLatin1String("INSERT INTO GPRMC")) ? SQLITE_FULL : SQLITE_OK;
    });
    // Ten seconds later and 0.001 degrees further north, about 111 metres. false reports that the
    // point was not stored, and the open window has to show it by the next line without being
    // bound again.
    EXPECT_FALSE(fix(zeit(10), 54.001, 9.5));
    EXPECT_EQ(frm->lblNavart->text(), T(1941));
    EXPECT_EQ(hintergrund(), QColor(255, 0, 0));
    frm->cmdMenu[0]->SetCellIndex(-1);
    EXPECT_TRUE(frm->cmdMenu[0]->Value());
    EXPECT_TRUE(frm->cmdMenu[0]->ButtonEnabled());
    frm->cmdMenu[0]->SetCellIndex(0);
    EXPECT_EQ(frm->cmdMenu[0]->Text(), T(1339));
    bild(QStringLiteral("frmLogbuch_aufzeichnung_ohne_speicherung"));
    modHVX::SetDbFaultHook({});
    // One stored point is enough to bring back text and yellow; the recording is not started again
    // for it.
    EXPECT_TRUE(fix(zeit(20), 54.002, 9.5));
    EXPECT_EQ(frm->lblNavart->text(), T(1327));
    EXPECT_EQ(hintergrund(), QColor(255, 255, 0));
    log->FahrtBeenden();
}

}  // namespace
