/*
 * Walks forward from an arrival, one calendar day at a time, until the lock can be passed, and
 * adds up the minutes waited on the way. For each day GetFT names the holiday, if there is one;
 * its holiday rows are tried first, and the normal weekday rows answer when none of them fits. The
 * day's rows are compared with the current instant, which moves to the next midnight when no
 * window is left. After seven different weekdays without operation the walk jumps ahead over the
 * closed season.
 */
#include "inland/planning/SchleusenZeiten.h"

#include "inland/planning/KanalQueries.h"
#include "inland/planning/modZRM3Kanal.h"

#include <QCoreApplication>
#include <QSet>

#include <vector>

namespace zrm3kanal {

namespace {

// Bounds the turns of the day loop, so that a lock that never operates still ends the walk. A jump
// over the closed season adds no turn of its own, however many days it covers.
constexpr int kTageMax = 366;

// Trimmed, because the callers test with isEmpty() whether a column is filled: blanks alone count
// as empty.
QString feld(const modHVX::Recordset& rs, const char* name)
{
    return modHVX::FieldText(rs, QString::fromLatin1(name)).trimmed();
}

// A time of day from its text ('HH:MM:SS', 'HH:MM' or a date-time); empty or unreadable is 00:00.
QTime uhrzeit(const QString& t)
{
    if (t.isEmpty())
        return QTime(0, 0);
    // The first format that fits wins. A text such as 24:00 fits none and ends as 00:00, which
    // GetSchleusenBZ reads as the coming midnight when it closes a window.
    for (const char* f : {"HH:mm:ss", "H:mm:ss", "HH:mm", "H:mm"}) {
        const QTime z = QTime::fromString(t, QString::fromLatin1(f));
        if (z.isValid())
            return z;
    }
    const QDateTime dt = QDateTime::fromString(t, Qt::ISODate);
    return dt.isValid() ? dt.time() : QTime(0, 0);
}

// Minutes between two instants, seconds dropped from both.
qint64 minuten(const QDateTime& von, const QDateTime& bis)
{
    // Seconds go before the subtraction: 08:00:45 to 09:30:10 gives 90 minutes, where the plain
    // difference would be cut to 89.
    auto abMinute = [](const QDateTime& t) {
        return t.toSecsSinceEpoch() - t.time().second();
    };
    return (abMinute(bis) - abMinute(von)) / 60;
}

bool gleich(const QString& a, const char* b)
{
    return a.compare(QString::fromLatin1(b), Qt::CaseInsensitive) == 0;
}

bool wochenende(const QString& wd)
{
    return gleich(wd, "Sa") || gleich(wd, "So");
}

bool betrieb(const modHVX::Recordset& rs)
{
    // NULL or no value counts as operating; only an explicit 0 marks a row without operation.
    const QVariant v = rs.Value(QStringLiteral("Betrieb"));
    return v.isNull() || !v.isValid() || v.toLongLong() != 0;
}

void pumpen()
{
    // A walk can take hundreds of turns with queries in each, and this lets the windows repaint in
    // between. Other event handlers can run here too.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

// Is this holiday rule row one the day takes for weekday wd?
bool regelPasst(const modHVX::Recordset& rs, const QString& wd)
{
    // Without a weekday the row holds on whichever day the holiday falls.
    const QString ref = feld(rs, "RefWT");
    if (ref.isEmpty())
        return true;
    // A weekday without hours refers to another day's hours and is no window. GetSchleusenBZ
    // resolves such rows in its first pass; here they are kept out when it steps on to a later
    // window.
    if (feld(rs, "UhrzeitVon").isEmpty() && feld(rs, "UhrzeitBis").isEmpty())
        return false;
    // A Tuesday takes rows marked "Di" or "WT", a Saturday only those marked "Sa".
    return ref.compare(wd, Qt::CaseInsensitive) == 0 || (gleich(ref, "WT") && !wochenende(wd));
}

}  // namespace

QString WochentagCode(const QDate& datum)
{
    static const char* codes[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    // dayOfWeek() is 0 for an invalid date, which gives the empty text instead of the index -1.
    const int n = datum.dayOfWeek();
    return n >= 1 && n <= 7 ? QString::fromLatin1(codes[n - 1]) : QString();
}

QDateTime Zeitpunkt(const QDate& datum, const QTime& zeit)
{
    return QDateTime(datum, zeit, Qt::UTC);
}

QString PruefeFeiertag(QDateTime& datum, const QDate& feiertag, const QString& code, bool blnSuche)
{
    // A holiday already past has a negative k and gives nothing. A hit on the day itself leaves
    // the time of day in datum alone; only a move forward sets it to 00:00.
    const qint64 k = datum.date().daysTo(feiertag);
    if (k == 0)
        return code;
    if (blnSuche && k > 0) {
        datum = Zeitpunkt(feiertag);
        return code;
    }
    return {};
}

QString GetFT(const modHVX::ConnectionPtr& conKanal, QDateTime& datum, qint32 lngSchleusenID,
              bool& blnRegel, bool blnSuche)
{
    blnRegel = false;
    const int y = datum.date().year();
    const QDate e = Ostersonntag(y);
    const QDate mai(y, 5, 1), himmelfahrt = e.addDays(kHimmelfahrt), fronleichnam = e.addDays(kFronleichnam),
                mariae(y, 8, 15), weihnacht(y, 12, 25);
    struct Tag {
        QDate datum;
        const char* code;     // the code it is tested under
        const char* bericht;  // the code reported
    };
    // Kept in date order, because the loop below takes the first hit and a search has to stop at
    // the nearest holiday. 31 December closes the list, so a search finds an entry from any day of
    // the year.
    std::vector<Tag> tage = {
        {QDate(y, 1, 1), "NJ", "NJ"}, {QDate(y, 1, 6), "DK", "DK"},
        {e.addDays(kKarfreitag), "O", "O"}, {e.addDays(kOstersamstag), "O", "OSam"},
        {e, "O", "O"},                {e.addDays(kOstermontag), "O", "O"},
    };
    // The order also settles a tie: in 2008 Ascension Day fell on 1 May, so HF stands first and is
    // the code reported.
    if (himmelfahrt > mai)
        tage.insert(tage.end(), {{mai, "MF", "MF"}, {himmelfahrt, "HF", "HF"}});
    else
        tage.insert(tage.end(), {{himmelfahrt, "HF", "HF"}, {mai, "MF", "MF"}});
    tage.insert(tage.end(), {{e.addDays(kPfingstsamstag), "Pf", "PfSam"}, {e.addDays(kPfingstsonntag), "Pf", "Pf"},
                             {e.addDays(kPfingstmontag), "Pf", "Pf"}});
    if (mariae > fronleichnam)
        tage.insert(tage.end(), {{fronleichnam, "Fl", "Fl"}, {mariae, "MHF", "MHF"}});
    else
        tage.insert(tage.end(), {{mariae, "MHF", "MHF"}, {fronleichnam, "Fl", "Fl"}});
    tage.insert(tage.end(),
                {{QDate(y, 10, 3), "TDE", "TDE"},
                 {QDate(y, 10, 31), "RT", "RT"},
                 {QDate(y, 11, 1), "AllH", "AllH"},
                 {BussUndBettag(y), "BBT", "BBT"},
                 {QDate(y, 12, 24), "HllA", "HllA"},
                 {weihnacht, "W", "W"},
                 {QDate(y, 12, 26), "W", "W"},
                 {QDate(y, 12, 31), "Silv", "Silv"}});
    for (const Tag& t : tage) {
        // In a search datum has already moved when a code comes back, and it stays moved even if
        // the lookup below fails.
        const QString code = PruefeFeiertag(datum, t.datum, QString::fromLatin1(t.code), blnSuche);
        if (code.isEmpty())
            continue;
        const QString bericht = QString::fromLatin1(t.bericht);
        if (bericht != code)
            return bericht;  // Holy and Whit Saturday: no lookup
        if (!conKanal)
            return code;
        modHVX::RecordsetPtr rs;
        qint64 affected = 0;
        if (!modHVX::HasNamedQuery(kQueryIstFeiertag))
            RegisterKanalQueries();
        if (!modHVX::ADO_GetFromCmd_Recordset(conKanal, kQueryIstFeiertag, {lngSchleusenID, code},
                                              rs, affected)
            || !rs)
            return {};
        // The presence of a row is the answer; none of its columns is read.
        blnRegel = !rs->Eof();
        return code;
    }
    return {};
}

bool GetSchleusenBZ(const modHVX::ConnectionPtr& conKanal, qint32 lngSchleusenID,
                    const QDateTime& ankunft, double& dblWarten, QString& strNB, QString& strSR,
                    BzFehler* fehler)
{
    auto ende = [&](bool ok, BzFehler f) {
        if (fehler)
            *fehler = f;
        return ok;
    };
    dblWarten = 0;
    if (!conKanal || !conKanal->IsOpen())
        return ende(false, BzFehler::Abfrage);
    if (!modHVX::HasNamedQuery(kQueryBzWt))
        RegisterKanalQueries();
    // Rebuilt from the arrival's own date and time digits: 08:00 local time stays 08:00.
    QDateTime d = Zeitpunkt(ankunft.date(), ankunft.time());
    qint64 wartenMin = 0;  // whole minutes, so that the hours add up without drift
    auto stand = [&] { dblWarten = double(wartenMin) / 60.0; };
    QSet<QString> gesehen;
    int c = 0;
    QString saisonBis;
    for (int i = 1;; ++i) {
        strSR.clear();
        QString wd = WochentagCode(d.date());
        bool regel = false;
        // GetFT takes the date by reference; the copy keeps d out of its reach.
        QDateTime tag = d;
        const QString h = GetFT(conKanal, tag, lngSchleusenID, regel, false);
        // Holidays are not counted, and a weekday counts once. An operating row sets c back to 0,
        // so it first reaches 7 after seven different weekdays without one in between.
        if (h.isEmpty() && !gesehen.contains(wd)) {
            ++c;
            gesehen.insert(wd);
        }
        modHVX::RecordsetPtr rs;
        qint64 affected = 0;
        bool feiertagsZeile = false;
        if (!h.isEmpty()) {
            if (!modHVX::ADO_GetFromCmd_Recordset(conKanal, kQueryBzFt,
                                                  {lngSchleusenID, h, regel ? 1 : 0, wd}, rs,
                                                  affected)
                || !rs) {
                stand();
                return ende(false, BzFehler::Abfrage);
            }
            // A reference row changes wd for the rows after it and for the normal query below. A
            // holiday on a Wednesday that refers to "So" is thus looked up with Sunday's hours,
            // while the date stays the Wednesday's.
            for (; !rs->Eof(); rs->MoveNext()) {
                const QString ref = feld(*rs, "RefWT");
                if (!ref.isEmpty() && feld(*rs, "UhrzeitVon").isEmpty()
                    && feld(*rs, "UhrzeitBis").isEmpty()) {
                    // A reference: the hours of that day hold ("WT": a working day).
                    if (gleich(ref, "WT"))
                        wd = wochenende(wd) ? QStringLiteral("Mo") : wd;
                    else
                        wd = ref;
                    continue;
                }
                if (regelPasst(*rs, wd)) {
                    feiertagsZeile = true;
                    break;
                }
            }
        }
        if (!feiertagsZeile) {
            rs.reset();
            if (!modHVX::ADO_GetFromCmd_Recordset(conKanal, kQueryBzWt,
                                                  {lngSchleusenID, d.date().toString(Qt::ISODate), wd},
                                                  rs, affected)
                || !rs) {
                stand();
                return ende(false, BzFehler::Abfrage);
            }
            // A closed day has a row with Betrieb 0. No row at all means that no hours are on
            // record, and the walk ends as an error.
            if (rs->Eof()) {
                stand();
                LogZeile(QStringLiteral("clsZRM3Kanal.GetSchleusenBZ"), 0,
                         QStringLiteral("Schleuse %1: keine Betriebszeiten für %2 (%3)")
                             .arg(lngSchleusenID)
                             .arg(d.date().toString(Qt::ISODate), wd));
                return ende(false, BzFehler::KeineZeiten);
            }
            strNB = feld(*rs, "NB");
        }
        strSR = feld(*rs, "SRID");
        const QDateTime mitternacht = Zeitpunkt(d.date().addDays(1));
        bool tagEnde = false;
        while (!tagEnde) {
            // Kept beyond the row, because the season jump further down needs the end date of the
            // last row looked at.
            saisonBis = feld(*rs, "saisonbis");
            const QString bisText = feld(*rs, "UhrzeitBIS");
            QDateTime v = Zeitpunkt(d.date(), uhrzeit(feld(*rs, "UhrzeitVON")));
            QDateTime b = Zeitpunkt(d.date(), uhrzeit(bisText));
            if (betrieb(*rs)) {
                c = 0;
                // An end of 00:00, or an empty one, is the coming midnight. With an empty start as
                // well, the window covers the whole day.
                if (b.time() == QTime(0, 0))
                    b = b.addDays(1);
                if (v > b) {  // a window across midnight
                    // For 22:00 to 06:00: at 03:00 the window began the evening before, so v moves
                    // back and there is no wait. At 12:00 it ends tomorrow, so b moves on and the
                    // wait is 10 hours.
                    if (d < b)
                        v = v.addDays(-1);
                    else
                        b = b.addDays(1);
                }
                // Both ends belong to the window: an arrival exactly at closing time does not
                // wait.
                if (v <= d && d <= b) {
                    stand();
                    return ende(true, BzFehler::Keiner);
                }
                // The first window that starts later ends the walk, so the rows have to come in
                // order of their start times.
                if (d < v) {
                    wartenMin += minuten(d, v);
                    stand();
                    return ende(true, BzFehler::Keiner);
                }
                // After this window: the next of the day's windows.
                bool weiter = false;
                for (rs->MoveNext(); !rs->Eof(); rs->MoveNext())
                    if (!feiertagsZeile || regelPasst(*rs, wd)) {
                        weiter = true;
                        break;
                    }
                if (!weiter)
                    tagEnde = true;
            } else {
                // On-demand service has no opening to wait for, so the time walked so far is the
                // result. Otherwise a row without operation closes the rest of the day and later
                // rows are not read.
                if (gleich(strSR, "NB") || gleich(strNB, "NB")) {
                    stand();
                    return ende(true, BzFehler::Keiner);
                }
                tagEnde = true;
            }
        }
        // An arrival at 23:30 with hours from 06:00 to 22:00 adds 30 minutes here and 360 on the
        // next turn: 390 minutes, or 6.5 hours.
        wartenMin += minuten(d, mitternacht);
        d = mitternacht;
        if (i >= kTageMax) {
            stand();
            LogZeile(QStringLiteral("clsZRM3Kanal.GetSchleusenBZ"), 0,
                     QStringLiteral("Schleuse %1 öffnet nicht innerhalb von %2 Tagen ab %3")
                         .arg(lngSchleusenID)
                         .arg(kTageMax)
                         .arg(ankunft.toString(QStringLiteral("yyyy-MM-dd HH:mm"))));
            return ende(false, BzFehler::OeffnetNicht);
        }
        if (c >= 7) {
            // Closed for the season: on to the next holiday of the year, or to the day after
            // the season's end.
            QDateTime n = Zeitpunkt(d.date().addDays(1));
            bool r = false;
            // The search stops at any holiday in the list, whether or not the lock keeps it; r is
            // not read.
            GetFT(conKanal, n, lngSchleusenID, r, true);
            const QDate sb = QDate::fromString(saisonBis.left(10), Qt::ISODate);
            if (sb.isValid()) {
                const QDate e(n.date().year(), sb.month(), sb.day());
                // The season's end counts by month and day only. With 31 March and d on 8
                // November, e lies before n, so n becomes 1 April; that is before d, so the step
                // below adds a year and the walk resumes next spring.
                if (e.isValid() && e < n.date()) {
                    n = Zeitpunkt(e.addDays(1));
                    gesehen.clear();
                }
            }
            if (n.date() < d.date())
                n = Zeitpunkt(n.date().addYears(1));
            wartenMin += minuten(d, n);
            d = n;
        }
        pumpen();
    }
}

}  // namespace zrm3kanal
