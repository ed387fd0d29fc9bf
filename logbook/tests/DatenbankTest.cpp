// The logbook database's filters: a day's track points half-open from 0:00 to the next 0:00,
// from a moment on, the rows of one day, with the values bound and never in the SQL text.
#include "LogbuchTestHilfe.h"

#include "logbook/engine/LogbuchDatenbank.h"

using namespace logbuchtest;
namespace logdb = zrm3logbuch::logdb;

namespace {

class Datenbank : public LogbuchFixture {
protected:
    // Counts the rows a filter matches. The condition text and its bound values travel separately
    // and must fit each other in number and order. A failed query gives -1, which cannot be
    // mistaken for a count of 0.
    int zaehle(const QString& tabelle, const logdb::Filter& f)
    {
        modHVX::RecordsetPtr rs;
        if (!modHVX::ADO_Open_Recordset(log->conLog, rs, tabelle, logdb::kFelderAnzahl, f.text, QString(), true,
                                        f.werte))
            return -1;
        return rs->Value(0).toInt();
    }
};

TEST_F(Datenbank, FilterDerTageUndZeitpunkte)
{
    ASSERT_TRUE(starte(2));
    // The points sit on both edges of the 20th: the last second before it, its first, middle and
    // last second, and the first of the 21st. The day filter must take the middle three.
    for (const char* t : {"2026-06-19 23:59:59", "2026-06-20 00:00:00", "2026-06-20 12:00:00",
                          "2026-06-20 23:59:59", "2026-06-21 00:00:00"})
        ASSERT_TRUE(log->conLog->Execute(QStringLiteral("INSERT INTO GPRMC (TimeStamp) VALUES (?)"),
                                         {QString::fromLatin1(t)}));
    for (const char* d : {"2026-06-20", "2026-06-20", "2026-06-21"})
        ASSERT_TRUE(log->conLog->Execute(QStringLiteral("INSERT INTO Nautik (Datum, Uhrzeit) VALUES (?, '08:00:00')"),
                                         {QString::fromLatin1(d)}));
    const QDate tag(2026, 6, 20);
    EXPECT_EQ(logdb::TrackTagFilter(tag).werte, (QVariantList{"2026-06-20 00:00:00", "2026-06-21 00:00:00"}));
    // The year missing from the text shows that the dates travel as bound values.
    EXPECT_FALSE(logdb::TrackTagFilter(tag).text.contains(QLatin1String("2026")));
    EXPECT_EQ(zaehle(QStringLiteral("GPRMC"), logdb::TrackTagFilter(tag)), 3);
    // The start moment belongs to the result and there is no upper end: 12:00:00, 23:59:59 and the
    // next day's 00:00:00 make 3.
    EXPECT_EQ(zaehle(QStringLiteral("GPRMC"), logdb::TrackAbFilter(QDateTime(tag, QTime(12, 0)))), 3);
    EXPECT_EQ(zaehle(QStringLiteral("Nautik"), logdb::TagFilter(tag)), 2);
    // Relies on the three inserts above having been numbered from 1.
    EXPECT_EQ(zaehle(QStringLiteral("Nautik"), logdb::IdFilter(3)), 1);
    EXPECT_EQ(logdb::ZeitpunktAusText(QStringLiteral("2026-06-20 09:05:07")), QDateTime(tag, QTime(9, 5, 7)));
}

}  // namespace
