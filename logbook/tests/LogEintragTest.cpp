// The nautical and weather entry dialogs: what a new and an edited entry show, what they store,
// what they change of the component and the settings file, and their keys and controls.
// Pictures of the dialogs go to HELM_SHOTS when that folder is named.
#include "LogbuchTestHilfe.h"

#include "logbook/engine/LogbuchDatenbank.h"
#include "logbook/window/LogEintragLogik.h"
#include "logbook/window/frmLogNautik.h"
#include "logbook/window/frmLogWetter.h"
#include "support/controls/DateTimeField.h"
#include "support/controls/NumberField.h"
#include "support/DateiErsatz.h"
#include "support/FehlerGrund.h"
#include "support/modHVX.h"
#include "testing/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <cerrno>
#include <functional>

using namespace logbuchtest;
using zrm3logbuch::NautikLogik;
using zrm3logbuch::SpeicherFehler;
using zrm3logbuch::WetterLogik;

namespace {

// Runs the component under a German default locale, where numbers are shown with a comma. That
// lets the tests tell displayed text from stored text, which keeps the point. The helpers read
// settings and rows directly, past the dialogs, so a test does not rely on the code it checks.
class Eintrag : public LogbuchFixture {
protected:
    void SetUp() override
    {
        LogbuchFixture::SetUp();
        alt_ = QLocale();
        // The locale is set before starte(), so the component also initialises under it. The old
        // default was saved just before and goes back in TearDown.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        ASSERT_TRUE(starte());
        log->dtLogbuchDatum = zeit(0);
    }
    void TearDown() override
    {
        QLocale::setDefault(alt_);
        LogbuchFixture::TearDown();
    }
    // A missing key comes back as "<leer>", which lets a test show that a setting was not written
    // at all.
    QString ini(const char* key)
    {
        return modHVX::ReadIniString(cfg->strIniDatei, QStringLiteral("Logbuch"), QString::fromLatin1(key),
                                     QStringLiteral("<leer>"));
    }
    // The tests use the column order by index: 0 Art, 1 Status, 2 to 5 the position, 8 Segel, 9
    // Bemerkung, 10 Datum, 11 Uhrzeit. An unknown id gives an empty list, so a new column belongs
    // at the end.
    QVariantList nautik(qint64 id)
    {
        const auto z = zeilen(QStringLiteral("SELECT Art, Status, Lat, LatDir, \"Long\", LongDir, Kueg, Vueg, Segel, "
                                             "Bemerkung, Datum, Uhrzeit FROM Nautik WHERE ID = %1")
                                  .arg(id));
        return z.empty() ? QVariantList() : z[0];
    }
    // Inserts an older entry without a dialog and returns its id. Position, course, speed, day and
    // time are fixed: 53° 53.5' N, 9° 8.25' E, 08:15 on 20 June 2026. Only kind, status and sails
    // vary.
    qint64 nautikZeile(const QString& art, const QVariant& status, const QString& segel = {})
    {
        EXPECT_TRUE(log->conLog->Execute(
            QStringLiteral("INSERT INTO Nautik (Datum, Uhrzeit, Art, Status, Lat, LatDir, \"Long\", LongDir, Kueg, "
                           "Vueg, Segel, Bemerkung) VALUES ('2026-06-20', '08:15:00', ?, ?, '5353.5000', 'N', "
                           "'00908.2500', 'E', '123.0', '5.5', ?, 'Schleuse')"),
            {art, status, segel}));
        return log->conLog->LastInsertRowId();
    }
    QLocale alt_;
};

// ------------------------------------------------------------------------------------------
TEST_F(Eintrag, NautikNeuOhneFix)
{
    // An id of -1 asks for a new entry, any other id in these tests for the row that has it.
    NautikLogik l(*log, -1);
    ASSERT_TRUE(l.Init());
    // Without a fix the date is 30 December 1899 at midnight, the zero of the OLE date type, and
    // the position is zero with the letters N and E.
    EXPECT_EQ(l.datum.date(), QDate(1899, 12, 30));
    EXPECT_EQ(l.uhrzeit, QTime(0, 0));
    EXPECT_EQ(l.latDir, QStringLiteral("N"));
    EXPECT_EQ(l.lat, QStringLiteral("00° 00.0000' "));
    EXPECT_EQ(l.lonDir, QStringLiteral("E"));
    EXPECT_EQ(l.lon, QStringLiteral("000° 00.0000' "));
    EXPECT_EQ(l.kueg, QStringLiteral("0.0"));
    EXPECT_EQ(l.vueg, QStringLiteral("0.0"));
}

TEST_F(Eintrag, NautikNeuSpeichertPositionUndFahrtzustand)
{
    // The position in three forms: the signed degrees of the fix, the text shown with degree and
    // minute signs, and the raw digits stored. -70.125 has 0.125 * 60 = 7.5 minutes, so it is
    // shown as 070° 07.5000' with W and stored as 07007.5000.
    struct Fall {
        double bg, lg;
        const char *latDir, *lat, *lonDir, *lon, *latRoh, *lonRoh;
    };
    const Fall faelle[] = {
        {54.75, 8.75, "N", "54° 45.0000' ", "E", "008° 45.0000' ", "5445.0000", "00845.0000"},
        {-33.5, -70.125, "S", "33° 30.0000' ", "W", "070° 07.5000' ", "3330.0000", "07007.5000"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.lat);
        // The arguments after the time are latitude, longitude, validity letter, course and speed.
        // zeit() counts seconds from 06:00 on 20 June 2026, so 600 gives the 06:10 expected below.
        // The course 87.25 is shown as 87.3.
        fix(zeit(600), f.bg, f.lg, QStringLiteral("A"), 87.25, 5.04);
        log->sFahrtSM = QStringLiteral("S");
        log->sFahrtSegel = QStringLiteral("Groß und Genua");
        log->iFahrtStatus = 0;
        // Cleared first, so that the true expected after saving can come from Speichern alone.
        log->bZeigeFahrtmeldung = false;
        NautikLogik l(*log, -1);
        ASSERT_TRUE(l.Init());
        EXPECT_EQ(l.latDir, QString::fromLatin1(f.latDir));
        EXPECT_EQ(l.lat, QString::fromUtf8(f.lat));
        EXPECT_EQ(l.lonDir, QString::fromLatin1(f.lonDir));
        EXPECT_EQ(l.lon, QString::fromUtf8(f.lon));
        EXPECT_EQ(l.kueg, QStringLiteral("87.3"));
        EXPECT_EQ(l.uhrzeit, QTime(6, 10));
        EXPECT_FALSE(l.motor);
        EXPECT_EQ(l.segel, QStringLiteral("Groß und Genua"));
        SpeicherFehler fehler;
        ASSERT_TRUE(l.Speichern(fehler));
        // The id has to be read right after saving, because a further insert on this connection
        // would replace it.
        const QVariantList z = nautik(log->conLog->LastInsertRowId());
        ASSERT_EQ(z.size(), 12);
        EXPECT_EQ(z[0].toString(), QStringLiteral("S"));
        EXPECT_EQ(z[1].toString(), QStringLiteral("0"));
        EXPECT_EQ(z[2].toString(), QString::fromLatin1(f.latRoh));
        EXPECT_EQ(z[3].toString(), QString::fromLatin1(f.latDir));
        EXPECT_EQ(z[4].toString(), QString::fromLatin1(f.lonRoh));
        EXPECT_EQ(z[5].toString(), QString::fromLatin1(f.lonDir));
        EXPECT_EQ(z[8].toString(), QStringLiteral("Groß und Genua"));
        EXPECT_EQ(z[10].toString(), QStringLiteral("2026-06-20"));
        EXPECT_EQ(z[11].toString(), QStringLiteral("06:10:00"));
        EXPECT_TRUE(log->bZeigeFahrtmeldung);
    }
    // A motor entry at the berth: no sails stored, but the component keeps the text.
    NautikLogik l(*log, -1);
    ASSERT_TRUE(l.Init());
    l.motor = true;
    // The status is the index of the box plus one, so box 2 stands for status 3. In the database
    // no checked box is 0.
    l.StatusBox(2, true);
    l.segel = QStringLiteral("Fock");
    SpeicherFehler fehler;
    ASSERT_TRUE(l.Speichern(fehler));
    const QVariantList z = nautik(log->conLog->LastInsertRowId());
    EXPECT_EQ(z[0].toString(), QStringLiteral("M"));
    EXPECT_EQ(z[1].toString(), QStringLiteral("3"));
    // The column stays null for a motor entry, while sFahrtSegel still takes "Fock" for a later
    // entry under sail.
    EXPECT_TRUE(z[8].isNull());
    EXPECT_EQ(log->sFahrtSM, QStringLiteral("M"));
    EXPECT_EQ(log->sFahrtSegel, QStringLiteral("Fock"));
    EXPECT_EQ(log->iFahrtStatus, 3);
    EXPECT_EQ(ini("SegelMotor"), QStringLiteral("M"));
    EXPECT_EQ(ini("Fahrtstatus"), QStringLiteral("3"));
    // ArtCode joins the drive and the voyage status: "M" with status 3 gives "M/L". Older rows can
    // carry such a code in Art, with Status left empty.
    EXPECT_EQ(log->ArtCode(), QStringLiteral("M/L"));
}

// An older entry changes only its row: the live voyage state, the warning and the settings
// file stay as they are; its kind and status are kept.
TEST_F(Eintrag, NautikAlterEintragAendertNurSeineZeile)
{
    // The row as stored and what the dialog must show for it. With a null status the value comes
    // from the letter after the slash: "M/A" gives 2 and "S/W" gives 1. A filled status column is
    // shown as it is.
    struct Fall {
        const char* art;
        QVariant status;
        bool motor;
        int gezeigt;
    };
    const Fall faelle[] = {
        {"S", QStringLiteral("2"), false, 2},
        {"M/A", QVariant(), true, 2},   // recorded at anchor under motor
        {"S/W", QVariant(), false, 1},
        {"M", QStringLiteral("0"), true, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.art);
        const qint64 id = nautikZeile(QString::fromLatin1(f.art), f.status, QStringLiteral("Groß"));
        // The live state is set apart from the rows, with other sails and mostly another status.
        // If editing an old entry leaked into the component, the checks after saving would see it.
        log->sFahrtSM = QStringLiteral("M");
        log->sFahrtSegel = QStringLiteral("keine");
        log->iFahrtStatus = 0;
        log->bZeigeFahrtmeldung = false;
        const QString vorherSM = ini("SegelMotor");
        NautikLogik l(*log, static_cast<qint32>(id));
        ASSERT_TRUE(l.Init());
        EXPECT_EQ(l.motor, f.motor);
        EXPECT_EQ(l.status, f.gezeigt);
        EXPECT_EQ(l.lat, QStringLiteral("53° 53.5000' "));
        EXPECT_EQ(l.lon, QStringLiteral("009° 08.2500' "));
        EXPECT_EQ(l.uhrzeit, QTime(8, 15));
        l.bemerkung = QStringLiteral("Schleuse Brunsbüttel");
        l.StatusBox(3, true);  // the frame is disabled; even so nothing of it is stored
        SpeicherFehler fehler;
        ASSERT_TRUE(l.Speichern(fehler));
        const QVariantList z = nautik(id);
        EXPECT_EQ(z[0].toString(), QString::fromLatin1(f.art));
        // A null status must stay null. Writing the 2 or 1 that the dialog derived from the kind
        // would change an old row that was opened just for its remark.
        EXPECT_EQ(z[1], f.status.isNull() ? QVariant() : QVariant(f.status.toString()));
        EXPECT_EQ(z[2].toString(), QStringLiteral("5353.5000"));
        EXPECT_EQ(z[4].toString(), QStringLiteral("00908.2500"));
        EXPECT_EQ(z[9].toString(), QStringLiteral("Schleuse Brunsbüttel"));
        EXPECT_EQ(log->sFahrtSM, QStringLiteral("M"));
        EXPECT_EQ(log->sFahrtSegel, QStringLiteral("keine"));
        EXPECT_EQ(log->iFahrtStatus, 0);
        EXPECT_FALSE(log->bZeigeFahrtmeldung);
        EXPECT_EQ(ini("SegelMotor"), vorherSM);
    }
    // Four cases inserted four rows by hand, so saving added none and worked on the existing ones.
    EXPECT_EQ(anzahl(QStringLiteral("Nautik")), 4);
}

// An entry is stored on the day its dialog shows, whatever day the logbook window was set to:
// a new one on its fix's day, an older one on its own.
struct TagFall {
    // nautik chooses between the nautical and the weather entry, neu between a new entry and a row
    // inserted beforehand.
    const char* name;
    bool nautik;
    bool neu;
};
// GoogleTest finds this function by the argument's type and prints the name instead of the bytes
// of the struct.
void PrintTo(const TagFall& f, std::ostream* o) { *o << f.name; }

// WithParamInterface adds the parameter to the existing fixture. TestWithParam would bring in
// ::testing::Test a second time, as Eintrag already derives from it.
class EintragsTag : public Eintrag, public ::testing::WithParamInterface<TagFall> {};

TEST_P(EintragsTag, IstDerGezeigteTag)
{
    const TagFall f = GetParam();
    const QString tabelle = f.nautik ? QStringLiteral("Nautik") : QStringLiteral("Wetter");
    fix(zeit(600), 54.75, 8.75, QStringLiteral("A"), 87.25, 5.04);
    qint64 id = -1;
    if (!f.neu) {
        if (f.nautik) {
            id = nautikZeile(QStringLiteral("M"), QStringLiteral("0"));
        } else {
            ASSERT_TRUE(log->conLog->Execute(
                QStringLiteral("INSERT INTO Wetter (Datum, Uhrzeit, Windstaerke_ms, Windrichtung) "
                               "VALUES ('2026-06-20', '08:15:00', 3, 90)")));
            id = log->conLog->LastInsertRowId();
        }
    }
    // The logbook window was set to another day (and kept it when opened again).
    log->dtLogbuchDatum = QDateTime(QDate(2026, 12, 28), QTime(0, 0));
    // The shown day is kept outside the branches, because the logic object that holds it ends with
    // its branch. It is compared with the fixed day and the stored one, which must agree.
    QDate gezeigt;
    SpeicherFehler fehler;
    bool gespeichert = false;
    if (f.nautik) {
        NautikLogik l(*log, qint32(id));
        ASSERT_TRUE(l.Init());
        gezeigt = l.datum.date();
        gespeichert = l.Speichern(fehler);
    } else {
        WetterLogik l(*log, qint32(id));
        ASSERT_TRUE(l.Init());
        gezeigt = l.datum.date();
        gespeichert = l.Speichern(fehler);
    }
    ASSERT_TRUE(gespeichert) << fehler.text.toStdString();
    EXPECT_EQ(gezeigt, QDate(2026, 6, 20));
    // A new entry has no id before saving, so it is looked up by the last insert. The older one
    // keeps its own id, and the count at the end shows that it was updated and not copied.
    const auto z = zeilen(QStringLiteral("SELECT Datum FROM %1 WHERE ID = %2")
                              .arg(tabelle)
                              .arg(f.neu ? log->conLog->LastInsertRowId() : id));
    ASSERT_EQ(z.size(), 1u);
    EXPECT_EQ(z[0][0].toString(), QStringLiteral("2026-06-20"));
    EXPECT_EQ(anzahl(tabelle), 1);
}

INSTANTIATE_TEST_SUITE_P(Eintraege, EintragsTag,
                         ::testing::Values(TagFall{"NautikNeu", true, true}, TagFall{"NautikAlt", true, false},
                                           TagFall{"WetterNeu", false, true}, TagFall{"WetterAlt", false, false}),
                         [](const ::testing::TestParamInfo<TagFall>& i) { return std::string(i.param.name); });

TEST_F(Eintrag, NautikStatusEinerOderKeiner)
{
    NautikLogik l(*log, -1);
    ASSERT_TRUE(l.Init());
    // The boxes behave like radio buttons that can also be cleared. Box 1 displaces box 0 and
    // gives status 2. Clearing box 0 then changes nothing, as it is not the checked one, while
    // clearing box 1 leads back to 0.
    l.StatusBox(0, true);
    l.StatusBox(1, true);
    EXPECT_EQ(l.status, 2);
    l.StatusBox(0, false);  // not the checked one
    EXPECT_EQ(l.status, 2);
    l.StatusBox(1, false);
    EXPECT_EQ(l.status, 0);

    zrm3logbuch::frmLogNautik dlg;
    dlg.Init(*log, -1);
    // The same rule through the real check boxes. The clicks are sent straight to the widgets, so
    // the dialog need not be shown.
    QTest::mouseClick(dlg.cbArt[0], Qt::LeftButton);
    QTest::mouseClick(dlg.cbArt[1], Qt::LeftButton);
    EXPECT_FALSE(dlg.cbArt[0]->isChecked());
    EXPECT_TRUE(dlg.cbArt[1]->isChecked());
    QTest::mouseClick(dlg.cbArt[1], Qt::LeftButton);
    for (QCheckBox* b : dlg.cbArt)
        EXPECT_FALSE(b->isChecked());
    dlg.cmdSave_Click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(nautik(log->conLog->LastInsertRowId())[1].toString(), QStringLiteral("0"));
}

TEST_F(Eintrag, NautikNurMotorboot)
{
    // The sail entry is written before the boat becomes motor only, so it stands for an entry from
    // earlier times.
    const qint64 id = nautikZeile(QStringLiteral("S"), QStringLiteral("0"));
    log->oBootdaten.bNurMotor = true;
    log->sFahrtSM = QStringLiteral("S");
    zrm3logbuch::frmLogNautik neu;
    neu.Init(*log, -1);
    // isVisibleTo asks whether the control would show if the dialog did. Plain isVisible would be
    // false for everything here, as the dialog is not opened.
    EXPECT_FALSE(neu.obArt[1]->isVisibleTo(&neu));
    EXPECT_TRUE(neu.obArt[0]->isChecked());
    EXPECT_TRUE(neu.frameMotor->isVisibleTo(&neu));
    EXPECT_FALSE(neu.frameSegel->isVisibleTo(&neu));
    // Init of a new entry also corrects the component: the "S" set above no longer fits the boat
    // and becomes "M".
    EXPECT_EQ(log->sFahrtSM, QStringLiteral("M"));
    zrm3logbuch::frmLogNautik alt;
    alt.Init(*log, static_cast<qint32>(id));
    // An old entry is shown as it was recorded, under sail, even on a motor-only boat. Its frame
    // is disabled, so the kind cannot be changed.
    EXPECT_TRUE(alt.obArt[1]->isChecked());
    EXPECT_TRUE(alt.frameSegel->isVisibleTo(&alt));
    EXPECT_FALSE(alt.frameMS->isEnabled());
}

TEST_F(Eintrag, NautikStrgF1SchaltetDieSperre)
{
    zrm3logbuch::frmLogNautik dlg;
    dlg.Init(*log, -1);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Nautischer Logbucheintrag"));
    // The switch reacts to the release of Ctrl+F1, and the window title tells the new state. It
    // lives in the component, so the tests read it from log and not from the dialog.
    QTest::keyRelease(&dlg, Qt::Key_F1, Qt::ControlModifier);
    EXPECT_TRUE(log->bDistanzAus);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Nautischer Logbucheintrag (80m Sperre ausgeschaltet)"));
    bild(dlg, QStringLiteral("nautik_neu_sperre_aus"));
    // With Shift added, or without Ctrl, the key must do nothing. The next release goes to the
    // remark field, which shows that the key also works while a child control has it.
    QTest::keyRelease(&dlg, Qt::Key_F1, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyRelease(&dlg, Qt::Key_F1);
    EXPECT_TRUE(log->bDistanzAus);
    QTest::keyRelease(dlg.memKommentar, Qt::Key_F1, Qt::ControlModifier);
    EXPECT_FALSE(log->bDistanzAus);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Nautischer Logbucheintrag"));
    QTest::keyClick(dlg.memKommentar, Qt::Key_Escape);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(anzahl(QStringLiteral("Nautik")), 0);
}

TEST_F(Eintrag, NautikFenster)
{
    fix(zeit(3600), 53.89, 9.14, QStringLiteral("A"), 112.5, 6.2);
    log->sFahrtSegel = QStringLiteral("Groß im 1. Reff, Fock");
    zrm3logbuch::frmLogNautik neu;
    neu.Init(*log, -1);
    EXPECT_EQ(neu.dfLat[0]->text(), neu.dfLat[1]->text());
    // 3600 seconds after 06:00 is 07:00.
    EXPECT_EQ(neu.txtUhrzeit->text(), QStringLiteral("07:00:00"));
    // The sails field holds 500 characters, and a longer text is cut there even when it is set by
    // code.
    neu.dfSegel->setPlainText(QString(600, QLatin1Char('x')));
    EXPECT_EQ(neu.dfSegel->toPlainText().size(), 500);
    neu.dfSegel->setPlainText(log->sFahrtSegel);
    bild(neu, QStringLiteral("nautik_neu"));
    // "M/L" without a status must check the third box, index 2, and the motor button, both derived
    // from the kind alone.
    const qint64 id = nautikZeile(QStringLiteral("M/L"), QVariant());
    zrm3logbuch::frmLogNautik alt;
    alt.Init(*log, static_cast<qint32>(id));
    EXPECT_TRUE(alt.cbArt[2]->isChecked());
    EXPECT_TRUE(alt.obArt[0]->isChecked());
    bild(alt, QStringLiteral("nautik_bearbeitet"));
}

// ------------------------------------------------------------------------------------------
TEST(WetterAnzeige, BeaufortUndEinheiten)
{
    // This test has no fixture, so it saves and restores the default locale itself. The checks in
    // between are EXPECTs, which do not leave the test early, so the restore at the end is
    // reached.
    QLocale alt;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The numbers are bar positions in tenths of a metre per second. Most pairs sit on both sides
    // of a class limit: 33 is 3.3 m/s and Bft 2, while 34 is 3.4 m/s and Bft 3.
    const std::pair<int, const char*> grenzen[] = {{0, "Bft 0"},     {2, "Bft 0"},    {3, "Bft 1"},   {15, "Bft 1"},
                                                   {16, "Bft 2"},    {33, "Bft 2"},   {34, "Bft 3"},  {79, "Bft 4"},
                                                   {80, "Bft 5"},    {138, "Bft 6"},  {139, "Bft 7"}, {207, "Bft 8"},
                                                   {244, "Bft 9"},   {284, "Bft 10"}, {285, "Bft 11"},
                                                   {326, "Bft 11"},  {327, "Bft 12"}, {400, "Bft 12"}};
    for (const auto& [skala, text] : grenzen)
        EXPECT_EQ(WetterLogik::Beaufort(skala / 10.0), QString::fromLatin1(text)) << skala;
    // Every step of the bar lies in exactly one class, and the classes rise.
    int vorher = 0;
    for (int s = 0; s <= 400; ++s) {
        // mid(4) drops the leading "Bft " and leaves the number. A class may stay or rise by one
        // per step, so a gap or a step back fails, and the last position must reach 12.
        const int bft = WetterLogik::Beaufort(s / 10.0).mid(4).toInt();
        EXPECT_TRUE(bft == vorher || bft == vorher + 1) << s;
        vorher = bft;
    }
    EXPECT_EQ(vorher, 12);
    QLocale::setDefault(alt);
}

TEST_F(Eintrag, WetterWindAnzeigeUndRichtung)
{
    WetterLogik l(*log, -1);
    ASSERT_TRUE(l.Init());
    EXPECT_EQ(l.MsText(), QStringLiteral("0,0m/s"));
    EXPECT_EQ(l.KnText(), QStringLiteral("0,0kn"));
    // The bar counts tenths: 100 is 10 m/s, which is 19.4 knots, and its end at 400 is 40 m/s or
    // 77.8 knots.
    l.SetSkala(100);
    EXPECT_EQ(l.KnText(), QStringLiteral("19,4kn"));
    l.SetSkala(400);
    EXPECT_EQ(l.MsText(), QStringLiteral("40,0m/s"));
    EXPECT_EQ(l.KnText(), QStringLiteral("77,8kn"));
    EXPECT_EQ(l.BftText(), QStringLiteral("Bft 12"));
    // The direction moves in steps of 22.5 degrees and wraps at north: one step below 0 is 337.5,
    // and the step back gives 0, not 360.
    l.SetRichtung(0);
    l.Minus();
    EXPECT_DOUBLE_EQ(l.Richtung(), 337.5);
    l.Plus();
    EXPECT_DOUBLE_EQ(l.Richtung(), 0);
    // A direction off the steps snaps to the nearest one: 100 / 22.5 is 4.44, so step 4, which is
    // 90 degrees.
    l.SetRichtung(100);
    EXPECT_DOUBLE_EQ(l.Richtung(), 90);
    EXPECT_EQ(l.RichtungText(), QStringLiteral("90,0 °"));
    EXPECT_NEAR(l.WindLinie().x2(), 153, 1e-9);
    EXPECT_NEAR(l.WindLinie().y2(), 84, 1e-9);
}

TEST_F(Eintrag, WetterNeuUebernimmtDenLetztenWind)
{
    // 12.54 does not fit the bar's tenths and becomes position 125. Saving then stores 12.5, the
    // value that was shown, and not the finer one the component held.
    log->dWindv = 12.54;
    log->dWindDir = 100;
    // The small "a" must count as a valid fix too. The entry then takes the time of the fix, 1800
    // seconds after 06:00.
    fix(zeit(1800), 54, 9, QStringLiteral("a"));
    WetterLogik l(*log, -1);
    ASSERT_TRUE(l.Init());
    EXPECT_EQ(l.Skala(), 125);
    EXPECT_EQ(l.uhrzeit, QTime(6, 30));
    EXPECT_DOUBLE_EQ(l.Richtung(), 90);
    l.luftdruck = QStringLiteral("1013");
    // An empty field and a text that is no number are both stored as null in a new entry, so a
    // missing reading cannot be taken for 0.
    l.temperatur = QString();
    l.luftfeuchte = QStringLiteral("abc");
    SpeicherFehler fehler;
    ASSERT_TRUE(l.Speichern(fehler));
    const auto z = zeilen(QStringLiteral("SELECT Windstaerke_ms, Windrichtung, Luftdruck, Temperatur, Luftfeuchte, "
                                         "Datum FROM Wetter"));
    ASSERT_EQ(z.size(), 1u);
    EXPECT_DOUBLE_EQ(z[0][0].toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(z[0][1].toDouble(), 90);
    EXPECT_EQ(z[0][2].toInt(), 1013);
    EXPECT_TRUE(z[0][3].isNull());
    EXPECT_TRUE(z[0][4].isNull());
    // The settings keep the point although the default locale is German. That way the file reads
    // the same under another locale.
    EXPECT_EQ(ini("Windstaerke"), QStringLiteral("12.5"));
    EXPECT_EQ(ini("Windrichtung"), QStringLiteral("90"));
    // The component reads the wind back at its next start.
    zrm3logbuch::clsZRM3Logbuch neu;
    ASSERT_TRUE(neu.Init(*cfg, 2));
    EXPECT_DOUBLE_EQ(neu.dWindv, 12.5);
    EXPECT_DOUBLE_EQ(neu.dWindDir, 90);
}

TEST_F(Eintrag, WetterOhneGueltigenFixJetzt)
{
    fix(zeit(1800), 54, 9, QStringLiteral("V"));
    // The "V" fix must not give the time, so the entry has to show the current one. The second
    // taken off leaves room for a time cut to whole seconds.
    const QDateTime vorher = QDateTime::currentDateTime().addSecs(-1);
    WetterLogik l(*log, -1);
    ASSERT_TRUE(l.Init());
    EXPECT_GE(l.datum, vorher);
}

TEST_F(Eintrag, WetterZuGrosseZahlSpeichertNichts)
{
    // The component starts with 3 m/s and the bar is moved to 8.0. If the refused save had handed
    // the wind on, the check for 3 further down would fail.
    log->dWindv = 3;
    WetterLogik l(*log, -1);
    ASSERT_TRUE(l.Init());
    l.SetSkala(80);
    // 40000 is above 32767, the largest number these columns take. The save must refuse the whole
    // entry, not just this field.
    l.temperatur = QStringLiteral("40000");
    SpeicherFehler fehler;
    EXPECT_FALSE(l.Speichern(fehler));
    EXPECT_EQ(fehler.nummer, 6);
    EXPECT_TRUE(fehler.text.contains(QStringLiteral("40000")));
    EXPECT_EQ(anzahl(QStringLiteral("Wetter")), 0);
    EXPECT_DOUBLE_EQ(log->dWindv, 3);
    EXPECT_EQ(ini("Windstaerke"), QStringLiteral("<leer>"));

    // The dialog shows text 1395 and stays open.
    zrm3logbuch::frmLogWetter dlg;
    dlg.Init(*log, -1);
    dlg.txtTemperatur->setText(QStringLiteral("40000"));
    dlg.cmdSave_Click();
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_TRUE(meldungen[0].text.startsWith(QStringLiteral("Fehler beim Speichern der Änderungen!\nFehler: 6 ")));
    EXPECT_EQ(meldungen[0].icon, QMessageBox::Critical);
    EXPECT_EQ(dlg.result(), 0);
    EXPECT_EQ(anzahl(QStringLiteral("Wetter")), 0);
}

// An older entry changes its row only; a stored speed off the bar stays unless the bar moves.
TEST_F(Eintrag, WetterAlterEintrag)
{
    // 55.5 m/s lies beyond the bar's end of 40.0, and 100 degrees lies between two direction
    // steps. Both are values the dialog cannot show exactly.
    ASSERT_TRUE(log->conLog->Execute(
        QStringLiteral("INSERT INTO Wetter (Datum, Uhrzeit, Windstaerke_ms, Windrichtung, Luftdruck, Seegang) "
                       "VALUES ('2026-06-20', '09:00:00', 55.5, 100, 998, 'ruhig')")));
    const qint32 id = static_cast<qint32>(log->conLog->LastInsertRowId());
    log->dWindv = 4;
    log->dWindDir = 180;
    // In the first pass the bar is left alone: it shows its end, 400, and the stored 55.5 must
    // survive. In the second the row holds 39.1, so the bar starts at 391, and the value set there
    // is stored.
    for (bool bewegt : {false, true}) {
        SCOPED_TRACE(bewegt);
        WetterLogik l(*log, id);
        ASSERT_TRUE(l.Init());
        EXPECT_EQ(l.Skala(), bewegt ? 391 : 400);
        EXPECT_EQ(l.luftdruck, QStringLiteral("998"));
        EXPECT_EQ(l.seegang, QStringLiteral("ruhig"));
        EXPECT_DOUBLE_EQ(l.Richtung(), 90);
        if (!bewegt) {
            EXPECT_EQ(l.MsText(), QStringLiteral("40,0m/s"));
        } else {
            l.SetSkala(391);
        }
        // In an older entry an unreadable number leaves the stored one in place, so 998 stays. A
        // new entry has nothing to keep and stores null.
        l.luftdruck = QStringLiteral("xyz");
        SpeicherFehler fehler;
        ASSERT_TRUE(l.Speichern(fehler));
        const auto z = zeilen(QStringLiteral("SELECT Windstaerke_ms, Luftdruck, Windrichtung FROM Wetter"));
        EXPECT_DOUBLE_EQ(z[0][0].toDouble(), bewegt ? 39.1 : 55.5);
        EXPECT_EQ(z[0][1].toInt(), 998);
        // The direction has no such protection: the 100 of the row is shown as 90 and stored as 90
        // even when nobody turned it.
        EXPECT_DOUBLE_EQ(z[0][2].toDouble(), 90);
        if (!bewegt) {
            // the first pass stored 55.5 again; put the row into the bar's range for the second
            ASSERT_TRUE(log->conLog->Execute(QStringLiteral("UPDATE Wetter SET Windstaerke_ms = 39.1")));
        }
    }
    EXPECT_DOUBLE_EQ(log->dWindv, 4);
    EXPECT_DOUBLE_EQ(log->dWindDir, 180);
    EXPECT_EQ(ini("Windstaerke"), QStringLiteral("<leer>"));
}

// What is typed key by key into the whole-number fields is what is stored: "." groups thousands
// ("1.013" hPa once stored 1); a decimal figure is said and not stored, never rounded or joined
// into a number of another size ("18,5" once stored 185 °C); a letter is refused at its key, so
// the field shows and stores the digits typed; a number beyond the column or the field is said,
// and nothing is stored.
TEST_F(Eintrag, WetterGetippteZahlenUndWasGespeichertWird)
{
    // Tells who reports the number. The field itself does so when the text is no whole number or
    // too long for it, and saving does so when the number is whole but does not fit the column.
    enum class Meldung { Keine, VomFeld, VomSpeichern };
    struct Fall {
        // The text is typed into three fields of one dialog, and the same result is expected in
        // each of the three columns. 32767 and -32768 are the last numbers that fit, and 32768 is
        // the first that saving refuses.
        const char* getippt;
        QVariant gespeichert;             // Null: the column stays empty
        Meldung gemeldet = Meldung::Keine;  // who says that the number cannot be stored; no row
    };
    const QVariant leer;
    const Fall faelle[] = {
        {"18", 18},
        {"1.013", 1013},  // "." groups thousands
        {"-3", -3},
        {"  7", 7},
        {"1e3", 13},      // a letter key does not stand
        {"abc", leer},
        {"", leer},
        {"32767", 32767},
        {"-32768", -32768},
        {"18,5", leer, Meldung::VomFeld},  // a whole number is asked for: not rounded
        {"18.5", leer, Meldung::VomFeld},
        {"-0,4", leer, Meldung::VomFeld},
        {",", leer, Meldung::VomFeld},
        {"32768", leer, Meldung::VomSpeichern},
        {"99999999999", leer, Meldung::VomFeld},
    };
    // Counts the rows stored so far. It grows just in the cases that save, so a refused case is
    // checked against the old count.
    int zeilenVorher = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.getippt);
        meldungen.clear();
        zrm3logbuch::frmLogWetter dlg;
        dlg.Init(*log, -1);
        dlg.show();
        dlg.activateWindow();
        // Qt gives keyboard focus only within an active window. Without this wait the fields might
        // not see focus come and go, and the notice on leaving would be missing.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        for (helmui::NumberField* feld : {dlg.txtTemperatur, dlg.txtLuftdruck, dlg.txtLuftfeuchte}) {
            feld->setFocus();
            QTest::keyClicks(feld, QString::fromLatin1(f.getippt));
        }
        // Moving the focus makes the last field end its input as well. The other two were already
        // left when the next one took the focus.
        dlg.memKommentar->setFocus();  // the last field is left as a click elsewhere leaves it
        if (f.gemeldet == Meldung::VomFeld) {
            // Left, the field keeps the text and says why it cannot take it.
            EXPECT_EQ(dlg.txtLuftfeuchte->text(), QString::fromLatin1(f.getippt));
            EXPECT_TRUE(dlg.txtLuftfeuchte->noticeText().startsWith(
                QStringLiteral("„%1“").arg(QString::fromLatin1(f.getippt))))
                << dlg.txtLuftfeuchte->noticeText().toStdString();
            if (QByteArray(f.getippt) == "18,5")
                bild(dlg, QStringLiteral("wetter_keine_ganze_zahl"));
        }
        dlg.cmdSave_Click();
        if (f.gemeldet != Meldung::Keine) {
            // Three fields hold the same bad text, yet just one message may appear for the click.
            // The ASSERT also guards the access to meldungen[0].
            ASSERT_EQ(meldungen.size(), 1u);
            if (f.gemeldet == Meldung::VomSpeichern)
                EXPECT_TRUE(meldungen[0].text.startsWith(QStringLiteral("Fehler beim Speichern der Änderungen!")));
            else
                EXPECT_TRUE(meldungen[0].text.startsWith(QStringLiteral("„%1“").arg(QString::fromLatin1(f.getippt))))
                    << meldungen[0].text.toStdString();
            EXPECT_EQ(anzahl(QStringLiteral("Wetter")), zeilenVorher);
            EXPECT_NE(dlg.result(), QDialog::Accepted);
            continue;
        }
        EXPECT_TRUE(meldungen.empty());
        // The counter is raised inside the check, so it already holds the new total for the next
        // case.
        ASSERT_EQ(anzahl(QStringLiteral("Wetter")), ++zeilenVorher);
        const auto z = zeilen(QStringLiteral("SELECT Temperatur, Luftdruck, Luftfeuchte FROM Wetter WHERE Id = %1")
                                  .arg(log->conLog->LastInsertRowId()));
        ASSERT_EQ(z.size(), 1u);
        for (const QVariant& wert : z[0]) {
            EXPECT_EQ(wert.isNull(), f.gespeichert.isNull()) << wert.toString().toStdString();
            if (!f.gespeichert.isNull()) {
                EXPECT_EQ(wert.toInt(), f.gespeichert.toInt());
            }
        }
        // The field shows what was stored.
        EXPECT_EQ(dlg.txtTemperatur->text().trimmed(), f.gespeichert.isNull() ? QString() : f.gespeichert.toString());
    }
}

// Return is no key of the weather entry: typed in a field, it neither turns the wind direction
// (the direction buttons are no default buttons) nor closes or stores anything.
TEST_F(Eintrag, WetterReturnImFeldAendertNichts)
{
    // A known starting direction: a button set off by Return would turn it by 22.5 degrees, and
    // the label below would no longer read 90,0 °.
    log->dWindDir = 90;
    zrm3logbuch::frmLogWetter dlg;
    dlg.Init(*log, -1);
    dlg.show();
    // The fields are of different classes, so the list names QWidget* as their common type.
    for (QWidget* feld : std::initializer_list<QWidget*>{dlg.txtTemperatur, dlg.txtSeegang, dlg.txtUhrzeit}) {
        feld->setFocus();
        QTest::keyClick(feld, Qt::Key_Return);
    }
    EXPECT_EQ(dlg.lblWind->text(), QStringLiteral("90,0 °"));
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(anzahl(QStringLiteral("Wetter")), 0);
}

TEST_F(Eintrag, WetterFenster)
{
    fix(zeit(5400), 53.89, 9.14);
    // 6.1 m/s is bar position 61 and lies in Bft 4. 247.5 is exactly eleven steps of 22.5 degrees,
    // so it is shown unchanged, and one click on plus makes it 270.
    log->dWindv = 6.1;
    log->dWindDir = 247.5;
    zrm3logbuch::frmLogWetter dlg;
    dlg.Init(*log, -1);
    EXPECT_EQ(dlg.lblSpeed[0]->text(), QStringLiteral("6,1m/s"));
    EXPECT_EQ(dlg.lblSpeed[2]->text(), QStringLiteral("Bft 4"));
    EXPECT_EQ(dlg.lblWind->text(), QStringLiteral("247,5 °"));
    EXPECT_FALSE(dlg.picWind->eigenesBild());
    // Moving the bar must refresh the labels by itself: 10.0 m/s is 19.4 knots.
    dlg.hscWindstaerke->setValue(100);
    EXPECT_EQ(dlg.lblSpeed[1]->text(), QStringLiteral("19,4kn"));
    QTest::mouseClick(dlg.pbPlus, Qt::LeftButton);
    EXPECT_EQ(dlg.lblWind->text(), QStringLiteral("270,0 °"));
    dlg.txtLuftdruck->setText(QStringLiteral("1012"));
    dlg.txtSeegang->setText(QStringLiteral("leichte See"));
    // The sea state field holds 7 characters, so "leichte See" is cut to "leichte".
    EXPECT_EQ(dlg.txtSeegang->text().size(), 7);
    bild(dlg, QStringLiteral("wetter_neu"));
    dlg.cmdSave_Click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // Saving a new entry hands the wind on to the component, from where the next new entry takes
    // it.
    EXPECT_DOUBLE_EQ(log->dWindv, 10);
    EXPECT_DOUBLE_EQ(log->dWindDir, 270);
    const qint32 id = static_cast<qint32>(log->conLog->LastInsertRowId());
    // A second dialog opens the row by its id, so its texts come from the database and not from
    // the first dialog.
    zrm3logbuch::frmLogWetter alt;
    alt.Init(*log, id);
    EXPECT_EQ(alt.txtLuftdruck->text(), QStringLiteral("1012"));
    EXPECT_EQ(alt.lblSpeed[0]->text(), QStringLiteral("10,0m/s"));
    bild(alt, QStringLiteral("wetter_bearbeitet"));
}

}  // namespace

namespace {

// The window side offers both entry dialogs and the statistics window to the logbook window.
TEST(LogbuchFenster, EintraegeUndStatistikRegistriert)
{
    // Reads the registration without opening a window. An entry that was not filled in counts as
    // false.
    const zrm3logbuch::LogbuchFenster& f = zrm3logbuch::RegistrierteLogbuchFenster();
    EXPECT_TRUE(f.nautik);
    EXPECT_TRUE(f.wetter);
    EXPECT_TRUE(f.statistik);
}

}  // namespace

namespace {

// A save that fails shows text 1395 with the error and changes nothing of the component.
TEST_F(Eintrag, NautikSpeicherfehler)
{
    zrm3logbuch::frmLogNautik dlg;
    dlg.Init(*log, -1);
    // Box 1 stands for status 2, which differs from the 0 set next. If a failed save changed the
    // component, iFahrtStatus would show it.
    dlg.cbArt[1]->setChecked(true);
    log->iFahrtStatus = 0;
    log->bZeigeFahrtmeldung = false;
    // Fails just statements that begin with INSERT, so reading still works. The hook is taken off
    // right after the click, before an ASSERT could leave the test with it still set.
    modHVX::SetDbFaultHook([](const modHVX::Connection&, const QString& sql) {
        return sql.startsWith(QLatin1String("INSERT")) ? 10 /* SQLITE_IOERR */ : 0;
    });
    dlg.cmdSave_Click();
    modHVX::SetDbFaultHook({});
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_TRUE(meldungen[0].text.startsWith(QStringLiteral("Fehler beim Speichern der Änderungen!\nFehler: ")));
    EXPECT_EQ(meldungen[0].icon, QMessageBox::Critical);
    EXPECT_EQ(dlg.result(), 0);
    EXPECT_EQ(log->iFahrtStatus, 0);
    EXPECT_FALSE(log->bZeigeFahrtmeldung);
    EXPECT_EQ(ini("Fahrtstatus"), QStringLiteral("<leer>"));
    EXPECT_EQ(anzahl(QStringLiteral("Nautik")), 0);
}

}  // namespace

namespace {

// A new entry whose state for the next entry or start cannot be kept (the settings on a full
// disk): the entry is stored all the same, the component keeps the state until the end of the
// program, the settings stay as they were, and the window gets the warning with the reason.
struct NichtGemerkt {
    const char* name;
    int textNr;
    // Saves a new entry; the warning it leaves in `warnung`.
    std::function<bool(zrm3logbuch::clsZRM3Logbuch&, QString& warnung)> speichern;
    const char* tabelle;
};

void PrintTo(const NichtGemerkt& f, std::ostream* os)
{
    *os << f.name;
}

class EintragNichtGemerkt : public Eintrag, public ::testing::WithParamInterface<NichtGemerkt> {};

TEST_P(EintragNichtGemerkt, WirdGesagtUndDerEintragBleibt)
{
    const NichtGemerkt& f = GetParam();
    fix(zeit(600), 54, 9, QStringLiteral("A"), 87.25, 5.04);
    // The canonical path resolves symbolic links, so the hook recognises the settings file however
    // it is reached. Qt returns an empty path for a missing file, so the file has to exist at this
    // point.
    const QString datei = QFileInfo(cfg->strIniDatei).canonicalFilePath();
    const QByteArray vorher = helmtest::readFileBytes(datei);
    // Reports a full disk for the write step of the settings file alone. Other files and steps get
    // 0 and go on as usual. The hook set before is returned and put back right after saving.
    const auto alt = DateiErsatz::SetFehlerEinspeisung([datei](DateiErsatz::Schritt s, const QString& ziel) {
        return s == DateiErsatz::Schritt::Schreiben && QFileInfo(ziel).canonicalFilePath() == datei ? ENOSPC : 0;
    });
    QString warnung;
    const bool gespeichert = f.speichern(*log, warnung);
    DateiErsatz::SetFehlerEinspeisung(alt);
    EXPECT_TRUE(gespeichert);
    EXPECT_EQ(zeilen(QStringLiteral("SELECT 1 FROM %1").arg(QString::fromLatin1(f.tabelle))).size(), 1u);
    // Compares the bytes, so a settings file that was cut short or half written would be noticed
    // too.
    EXPECT_EQ(helmtest::readFileBytes(datei), vorher);
    // The expected warning is the numbered text with the reason for ENOSPC and the advice on it
    // put in place of %1.
    EXPECT_EQ(warnung, zrm3logbuch::Text(f.textNr, QStringLiteral("frmLogNautik"))
                                        .replace("%1", fehlergrund::MitRat(DateiErsatz::Grund(ENOSPC))));
}

// Both functions run inside the test body, after the hook is set, so the settings fail while the
// database row goes through.
INSTANTIATE_TEST_SUITE_P(
    Faelle, EintragNichtGemerkt,
    ::testing::Values(
        NichtGemerkt{"SegelUndStatus", 1870,
                     [](zrm3logbuch::clsZRM3Logbuch& log, QString& warnung) {
                         NautikLogik l(log, -1);
                         l.Init();
                         l.motor = true;
                         l.StatusBox(1, true);
                         SpeicherFehler fehler;
                         const bool ok = l.Speichern(fehler);
                         // The warning is a member of the logic object, separate from
                         // SpeicherFehler. Speichern still returns true, because the entry itself
                         // was stored.
                         warnung = l.einstellungenNichtGespeichert;
                         EXPECT_EQ(log.sFahrtSM, QStringLiteral("M")) << "kept until the end";
                         EXPECT_EQ(log.iFahrtStatus, 2);
                         return ok;
                     },
                     "Nautik"},
        NichtGemerkt{"Wind", 1871,
                     [](zrm3logbuch::clsZRM3Logbuch& log, QString& warnung) {
                         WetterLogik l(log, -1);
                         l.Init();
                         // One filled field is enough for a weather entry. What cannot be kept
                         // here is the wind, which a new entry also writes to the settings.
                         l.luftdruck = QStringLiteral("1013");
                         SpeicherFehler fehler;
                         const bool ok = l.Speichern(fehler);
                         warnung = l.einstellungenNichtGespeichert;
                         return ok;
                     },
                     "Wetter"}),
    [](const ::testing::TestParamInfo<NichtGemerkt>& i) { return std::string(i.param.name); });

}  // namespace
