// The replay start dialog: a day without points, the recorded span on the bar, the spin rules of
// the date and the hour, OK into the opener's target, Zurück and Esc.
#include "LogbuchTestHilfe.h"

#include "logbook/engine/LogbuchDatenbank.h"
#include "logbook/window/LogFilmstartLogik.h"
#include "logbook/window/frmLogFilmstart.h"
#include "support/controls/DateTimeField.h"
#include "support/controls/ucZRMButton.h"

#include <QKeyEvent>
#include <QTest>

using namespace logbuchtest;
using zrm3logbuch::LogFilmstartLogik;

namespace {

// Gives the logbook one day with three points. The first and last, at 08:15:40 and 17:02:10, set
// the span that the bar and the OK button depend on; a test chooses the day shown through
// dtLogbuchDatum before it calls StartZeit.
class Filmstart : public LogbuchFixture {
protected:
    void SetUp() override
    {
        LogbuchFixture::SetUp();
        ASSERT_TRUE(starte());
        for (const QTime t : {QTime(8, 15, 40), QTime(12, 0), QTime(17, 2, 10)})
            log->conLog->Execute(QStringLiteral("INSERT INTO GPRMC (TimeStamp) VALUES (?)"),
                                 {zrm3logbuch::logdb::ZeitpunktText(QDateTime(tag, t))});
    }
    // Looks at one pixel at half the height of the bar and compares the colour exactly, so a
    // blended edge does not count as green.
    bool gruen(const QImage& bild, int x) const
    {
        return bild.pixelColor(x, bild.height() / 2) == QColor(20, 250, 20);
    }
    const QDate tag{2026, 3, 2};
};

TEST_F(Filmstart, TagOhneAufzeichnungUndDerGrueneBereich)
{
    // The day after the recorded one, so the dialog opens on a day without points.
    log->dtLogbuchDatum = QDateTime(tag.addDays(1), QTime(15, 0));
    zrm3logbuch::frmLogFilmstart dlg;
    dlg.StartZeit(*log);
    EXPECT_EQ(dlg.txtUhrzeit->time(), QTime(0, 0));
    EXPECT_FALSE(dlg.cmdOk->Enabled());
    EXPECT_FALSE(dlg.pb->spanne().vorhanden);
    // -1 means that there is no start line on the bar.
    EXPECT_EQ(dlg.pb->startMinute(), -1);
    EXPECT_TRUE(fensterBild(dlg, QStringLiteral("frmLogFilmstart_leer")));

    dlg.txtDatum_Spin(1);  // back to the day with points
    EXPECT_EQ(dlg.txtDatum->date(), tag);
    EXPECT_TRUE(dlg.cmdOk->Enabled());
    // 8 times 60 plus 15 is 495, and 17 times 60 plus 2 is 1022. The seconds are dropped: 08:15:40
    // does not become minute 496.
    EXPECT_EQ(dlg.pb->spanne().vonMinute, 495);
    EXPECT_EQ(dlg.pb->spanne().bisMinute, 1022);
    dlg.txtUhrzeit->setTime(QTime(10, 30));
    EXPECT_EQ(dlg.pb->startMinute(), 630);

    // On the bar: green from minute 495 to minute 1022, not outside.
    const QImage bild = dlg.pb->grab().toImage();
    const int w = bild.width();
    using zrm3logbuch::LogTagesbalken;
    EXPECT_TRUE(gruen(bild, LogTagesbalken::PixelX(495, w)));
    EXPECT_TRUE(gruen(bild, LogTagesbalken::PixelX(1022, w)));
    // One pixel outside each end must no longer be green, which pins the edges of the span
    // exactly.
    EXPECT_FALSE(gruen(bild, LogTagesbalken::PixelX(495, w) - 1));
    EXPECT_FALSE(gruen(bild, LogTagesbalken::PixelX(1022, w) + 1));
    EXPECT_FALSE(gruen(bild, LogTagesbalken::PixelX(630, w)));  // the start line
    EXPECT_TRUE(fensterBild(dlg, QStringLiteral("frmLogFilmstart")));
}

TEST_F(Filmstart, SpinRegeln)
{
    // Direction 1 goes back an hour, 2 goes forward, and 3 changes nothing. A step that would
    // cross midnight is left out: 23:00 and 00:30 stay, while 22:59:59 may still become 23:59:59.
    // Minutes and seconds are kept.
    const struct {
        QTime von;
        int richtung;
        QTime nach;
    } stunden[] = {{QTime(23, 0), 2, QTime(23, 0)}, {QTime(22, 59, 59), 2, QTime(23, 59, 59)},
                   {QTime(0, 30), 1, QTime(0, 30)}, {QTime(1, 30), 1, QTime(0, 30)},
                   {QTime(10, 15), 2, QTime(11, 15)}, {QTime(10, 15), 3, QTime(10, 15)}};
    zrm3logbuch::frmLogFilmstart dlg;
    dlg.StartZeit(*log);
    for (const auto& s : stunden) {
        dlg.txtUhrzeit->setTime(s.von);
        dlg.txtUhrzeit_Spin(s.richtung);
        EXPECT_EQ(dlg.txtUhrzeit->time(), s.nach) << s.von.toString().toStdString() << " " << s.richtung;
    }
    // Unlike the hour, the date runs on across the ends of months and years, and 2028 has a 29
    // February. Direction 0 changes nothing.
    const struct {
        QDate von;
        int richtung;
        QDate nach;
    } tage[] = {{QDate(2026, 3, 1), 1, QDate(2026, 2, 28)}, {QDate(2028, 3, 1), 1, QDate(2028, 2, 29)},
                {QDate(2026, 12, 31), 2, QDate(2027, 1, 1)}, {QDate(2026, 5, 5), 0, QDate(2026, 5, 5)}};
    for (const auto& t : tage) {
        dlg.txtDatum->setDate(t.von);
        dlg.txtDatum_Spin(t.richtung);
        EXPECT_EQ(dlg.txtDatum->date(), t.nach) << t.von.toString().toStdString();
    }
}

TEST_F(Filmstart, OkSchreibtDenStartZurueckUndEscNicht)
{
    log->dtLogbuchDatum = QDateTime(tag, QTime(9, 0));
    QDateTime dtFilmstart;
    {
        zrm3logbuch::frmLogFilmstart dlg;
        // The dialog gets a pointer, so the target is declared outside the block and outlives it.
        dlg.setZiel(&dtFilmstart);
        dlg.StartZeit(*log);
        dlg.txtUhrzeit->setTime(QTime(14, 5, 30));
        dlg.cmdOk_Click();
        EXPECT_TRUE(dlg.bStart);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        // The day comes from the date field and the time from the time field, down to the seconds.
        EXPECT_EQ(dtFilmstart, QDateTime(tag, QTime(14, 5, 30)));
    }
    for (const bool esc : {false, true}) {
        zrm3logbuch::frmLogFilmstart dlg;
        // A new and thus invalid value for each round; if it is still invalid afterwards, the
        // dialog wrote nothing into it.
        QDateTime ziel;
        dlg.setZiel(&ziel);
        dlg.StartZeit(*log);
        if (esc) {
            QTest::keyClick(&dlg, Qt::Key_Escape);
        } else {
            dlg.cmdClose_Click();
        }
        EXPECT_FALSE(dlg.bStart);
        EXPECT_FALSE(ziel.isValid());
    }
}

TEST(FilmstartLogik, StartzeitNurAusGueltigenWerten)
{
    // A missing date or a missing time is enough to yield no start.
    EXPECT_FALSE(LogFilmstartLogik::Startzeit(QDate(), QTime(1, 0)));
    EXPECT_FALSE(LogFilmstartLogik::Startzeit(QDate(2026, 1, 1), QTime()));
    // 23 times 60 plus 59 is 1439; the 59 seconds do not round up to 1440, which would be past the
    // last minute of the day.
    EXPECT_EQ(LogFilmstartLogik::Minuten(QTime(23, 59, 59)), 1439);
}

}  // namespace
