/*
 * Builds and sends waypoints and routes in the sentence dialect of the chosen receiver type. The
 * table Typen holds what differs between types, and the functions look up their row through
 * typVon. SendWPL sends a single waypoint; SendWPLRoute sets laeuft_ and lets route() send the
 * waypoints first, collecting their ids, and then the route sentences that refer to these ids.
 * Sentences go out through schreibe, and a failure ends as one text for protokoll_. While laeuft_
 * is set, both public senders refuse further work.
 */
#include "gps/WegpunktUpload.h"

#include <QStringList>

#include <limits>

namespace zrm3gps {

namespace {

// Layouts of the waypoint sentence: each begins with latitude, longitude and, except for Magellan,
// the id directly after them; WegpunktSatz adds the rest.
enum class WpForm { Standard, MitName, Furuno, Magellan };
// Layouts of the route sentence. Keine means that the type gets its waypoints and no route
// sentences at all.
enum class RtForm { Keine, Standard, Kurz, Magellan };

// By type 0 "NMEA 0183 2.0 (WPL/RTE)", 1 "NMEA 0183 1.5 (WPL/R00)", 2 "Garmin",
// 3 "Phillips/Leica APN 8", 4 "Furuno GPS 30 /GPS 31", 5 "JRC J-NAV 500", 6 "Trimble NT-Serie",
// 7 "MLR FX 312/412", 8 "Silva Nexus", 9 "Phillips/Leica APN 9", 10 "Magellan" (the entries of
// the receiver list in the settings window).
struct Empfaenger {
    WpForm wpForm;
    const char* wpAdresse;
    int idStellen;       // waypoint number, and the ids in the route sentences
    RtForm rtForm;
    const char* rtAdresse;
    bool einSatz;        // one route sentence with every id
    int routenIdStellen;  // 0: decimal
    qint32 maxNummer;
    bool nummer16;       // the number is taken as a 16-bit integer
};

// The row index is the type number, so rows must keep their order. The number 7 is also tested
// directly in route().
const Empfaenger Typen[AnzahlEmpfaengerTypen] = {
    {WpForm::Standard, "ECWPL", 3, RtForm::Standard, "ECRTE", false, 3, 999, true},
    {WpForm::Standard, "ECWPL", 3, RtForm::Kurz, "GPRTE", true, 2, 999, true},
    {WpForm::Standard, "ECWPL", 3, RtForm::Keine, "", false, 0, 999, false},
    {WpForm::Standard, "ECWPL", 2, RtForm::Keine, "", false, 0, 99, false},
    {WpForm::Furuno, "PFEC,GPwpl", 6, RtForm::Standard, "GPRTE", false, 2, 999999, false},
    {WpForm::Standard, "PJWPL", 3, RtForm::Standard, "PJRTE", false, 3, 999999, false},
    {WpForm::Standard, "GPWPL", 3, RtForm::Kurz, "GPRTE", true, 2, 999, false},
    {WpForm::MitName, "ECWPL", 6, RtForm::Standard, "ECRTE", false, 2, 999999, false},
    {WpForm::Standard, "IIWPL", 3, RtForm::Keine, "", false, 0, 399, false},
    {WpForm::Standard, "ECWPL", 2, RtForm::Standard, "GPRTE", true, 2, 999, false},
    {WpForm::Magellan, "PMGNWPL", 4, RtForm::Magellan, "PMGNRTE", false, 0, 9999, true},
};

// Points of a route sentence; the Furuno receivers take the first 30 points only.
constexpr int IdsProSatz = 8;
constexpr int FurunoMaxRoutenPunkte = 30;

// Gives nullptr for a number outside the table, so callers test the result before using it.
const Empfaenger* typVon(int typ)
{
    return typ >= 0 && typ < AnzahlEmpfaengerTypen ? &Typen[typ] : nullptr;
}

// Takes 64 bits so that the value arrives unshortened and the comparison sees its real size.
bool passt16(qint64 n)
{
    return n >= std::numeric_limits<qint16>::min() && n <= std::numeric_limits<qint16>::max();
}

QString latin1(const char* s) { return QString::fromLatin1(s); }

}  // namespace

qint32 MaxWaypointNumber(int typ)
{
    const Empfaenger* e = typVon(typ);
    return e ? e->maxNummer : 0;
}

// An empty result stands for an unknown type, a number beyond 16 bits where the type demands them,
// or a sentence that could not be built. SendWPL and route() rule out the first two beforehand and
// so can report an empty result as a bad position.
QByteArray WegpunktSatz(int typ, double breite, double laenge, qint32 nummer)
{
    const Empfaenger* e = typVon(typ);
    if (!e || (e->nummer16 && !passt16(nummer)))
        return {};
    const QString id = NummerText(nummer, e->idStellen);
    NmeaSatz s(latin1(e->wpAdresse));
    switch (e->wpForm) {
    case WpForm::Standard:
        s.breite(breite, 8).laenge(laenge, 9).feld(id);
        break;
    case WpForm::MitName:
        s.breite(breite, 8).laenge(laenge, 9).feld(id).feld(QStringLiteral("e"))
            .feld(QStringLiteral("WPT") + id);
        break;
    case WpForm::Furuno:
        // The tail brings its own commas and is therefore added as raw text instead of field by
        // field.
        s.breite(breite, 8).laenge(laenge, 9).feld(id).roh(QStringLiteral(",,  MARLEVANT,A,,,,"));
        break;
    case WpForm::Magellan:
        // Here the id comes behind two fixed fields and appears a second time as part of the name.
        // The position is written with 9 and 10 where the other layouts pass 8 and 9.
        s.breite(breite, 9).laenge(laenge, 10).feld(QStringLiteral("0000")).feld(QStringLiteral("M"))
            .feld(id).feld(QStringLiteral("VHNAV") + id).feld(QStringLiteral("a"));
        break;
    }
    return s.fertig();
}

QByteArray FurunoRoutenSatz(qint32 routenNr)
{
    // Written out by hand instead of through NmeaSatz: the sentence carries no "*" and no
    // checksum, and its line end is part of the literal.
    return QStringLiteral("$PFEC,GPrtc,%1,ROUTE\r\n").arg(NummerText(routenNr, 2)).toLatin1();
}

QByteArray FurunoUebertragungsEnde() { return QByteArrayLiteral("$PFEC,GPxfr,CTL,E\r\n"); }

WegpunktUpload::WegpunktUpload(SatzSchreiber schreiben, std::function<void()> warten,
                               Protokoll protokoll)
    : schreiben_(std::move(schreiben)), warten_(std::move(warten)),
      protokoll_(std::move(protokoll))
{
}

// The order of the tests matters: an empty sentence never reaches the writer, and a missing writer
// counts as a failed write.
bool WegpunktUpload::schreibe(const QByteArray& satz)
{
    return !satz.isEmpty() && schreiben_ && schreiben_(satz);
}

void WegpunktUpload::SendWPL(int typ, double dblBreite, double dblLaenge, qint32 nWP)
{
    const QString quelle = QStringLiteral("clsZRM3Gps.SendWPL");
    auto melde = [&](const QString& grund) {
        if (protokoll_)
            protokoll_(quelle, QStringLiteral("Wegpunkt %1 nicht gesendet: %2").arg(nWP).arg(grund));
    };
    // The callbacks run in the middle of route() and may lead back here; a single waypoint sent
    // then would land among those of the route.
    if (laeuft_) {
        melde(QStringLiteral("eine Route wird gerade gesendet."));
        return;
    }
    const Empfaenger* e = typVon(typ);
    if (!e) {
        melde(QStringLiteral("unbekannter Empfängertyp %1.").arg(typ));
        return;
    }
    // WegpunktSatz makes the same test, but its empty result would be reported below as a bad
    // position.
    if (e->nummer16 && !passt16(nWP)) {
        melde(QStringLiteral("die Nummer ist für diesen Empfängertyp zu groß."));
        return;
    }
    const QByteArray satz = WegpunktSatz(typ, dblBreite, dblLaenge, nWP);
    // The end sentence further down stands to the left of && so that it is sent even when ok is
    // already false.
    bool ok = !satz.isEmpty();
    if (ok)
        ok = schreibe(satz);
    // The Furuno receivers end every transfer, also one whose waypoint did not go out.
    if (e->wpForm == WpForm::Furuno)
        ok = schreibe(FurunoUebertragungsEnde()) && ok;
    if (ok)
        return;
    // Type and number have passed by now, so an empty sentence points to the position; otherwise a
    // write failed.
    melde(satz.isEmpty() ? QStringLiteral("die Position ist keine Zahl.")
                         : QStringLiteral("die Schnittstelle ist geschlossen."));
}

bool WegpunktUpload::SendWPLRoute(int typ, qint32 lngRoutenNr, qint32 lngAbPktNr,
                                  const std::vector<double>& adblBg,
                                  const std::vector<double>& adblLg)
{
    QString grund;
    bool ok = false;
    if (laeuft_) {
        grund = QStringLiteral("eine andere Route wird gerade gesendet.");
    } else {
        // The destructor clears the flag however route() is left, also when a callback throws; a
        // flag left set would block all later transfers.
        struct Laeuft {
            bool& flag;
            explicit Laeuft(bool& f) : flag(f) { flag = true; }
            ~Laeuft() { flag = false; }
        } laeuft(laeuft_);
        ok = route(typ, lngRoutenNr, lngAbPktNr, adblBg, adblLg, grund);
    }
    if (!ok && protokoll_)
        protokoll_(QStringLiteral("clsZRM3Gps.SendWPLRoute"),
                   QStringLiteral("Route %1 nicht vollständig gesendet: %2").arg(lngRoutenNr).arg(grund));
    return ok;
}

// Checks run point by point while sending, so on false the waypoints before the failing one have
// already gone out. Each return of false sets grund, which SendWPLRoute puts into its message.
bool WegpunktUpload::route(int typ, qint32 lngRoutenNr, qint32 lngAbPktNr,
                           const std::vector<double>& adblBg, const std::vector<double>& adblLg,
                           QString& grund)
{
    const auto nichtGeschrieben = QStringLiteral("die Schnittstelle ist geschlossen.");
    const auto zuGross = QStringLiteral("eine Nummer ist für diesen Empfängertyp zu groß.");
    // The latitudes decide the number of points. Surplus longitudes are ignored; a missing one is
    // noticed only when its point is reached.
    const qint64 n = static_cast<qint64>(adblBg.size());
    if (n < 1) {
        grund = QStringLiteral("die Route hat keine Punkte.");
        return false;
    }
    const qint32 max = MaxWaypointNumber(typ);
    const Empfaenger* e = typVon(typ);
    if (!e) {
        grund = QStringLiteral("unbekannter Empfängertyp %1.").arg(typ);
        return false;
    }

    // The waypoints, numbered upwards; the ids of each route sentence collected on the way.
    qint64 gruppen = n / IdsProSatz + (n % IdsProSatz != 0 ? 1 : 0);
    // So far gruppen is the number of points divided by 8, rounded up: 17 points give 3. Types
    // with einSatz put all ids into one sentence, whatever their number.
    if (e->einSatz)
        gruppen = 1;
    // Left empty for types without route sentences, which also switches off the collecting of ids
    // in the loop.
    std::vector<QStringList> ids(e->rtForm == RtForm::Keine ? 0 : static_cast<std::size_t>(gruppen));
    qint32 nr = lngAbPktNr;
    for (qint64 i = 0; i < n; ++i) {
        if (i >= static_cast<qint64>(adblLg.size())) {
            grund = QStringLiteral("zu Punkt %1 fehlt die Länge.").arg(i + 1);
            return false;
        }
        if (e->nummer16 && !passt16(nr)) {
            grund = zuGross;
            return false;
        }
        const QByteArray satz = WegpunktSatz(typ, adblBg[static_cast<std::size_t>(i)],
                                             adblLg[static_cast<std::size_t>(i)], nr);
        if (satz.isEmpty()) {
            grund = QStringLiteral("die Position von Punkt %1 ist keine Zahl.").arg(i + 1);
            return false;
        }
        if (!schreibe(satz)) {
            grund = nichtGeschrieben;
            return false;
        }
        // This type gets a pause after each waypoint. The caller supplies the waiting, and without
        // warten_ the sentences follow each other directly.
        if (typ == 7 && warten_)
            warten_();
        // The limit applies to the ids in the route alone: waypoints with index 30 and above are
        // still sent.
        const bool inRoute = !ids.empty()
                             && (e->wpForm != WpForm::Furuno || i < FurunoMaxRoutenPunkte);
        // With several groups, index 7 goes into list 0 and index 8 into list 1. With one group
        // the division is skipped, since for einSatz index 8 belongs into list 0 too.
        if (inRoute)
            ids[gruppen == 1 ? 0 : static_cast<std::size_t>(i / IdsProSatz)]
                << NummerText(nr, e->idStellen);
        // Counted in 64 bits because adding 1 to the largest qint32 would be undefined behaviour.
        const qint64 naechste = static_cast<qint64>(nr) + 1;
        if (naechste > std::numeric_limits<qint32>::max()) {
            grund = zuGross;
            return false;
        }
        // Behind the highest number the count goes on at 0, not 1: with a maximum of 999, a route
        // starting at 998 gets 998, 999, 0, 1.
        nr = naechste > max ? 0 : static_cast<qint32>(naechste);
    }
    if (e->rtForm == RtForm::Keine)
        return true;

    // The route sentences.
    if (!passt16(gruppen) || (e->rtForm == RtForm::Magellan && !passt16(lngRoutenNr))) {
        // Reached after the waypoints have been sent. The number of sentences must fit 16 bits for
        // all types, the route number only for the Magellan layout.
        grund = zuGross;
        return false;
    }
    const QString routenId = e->routenIdStellen > 0 ? NummerText(lngRoutenNr, e->routenIdStellen)
                                                    : QString::number(lngRoutenNr);
    // Counts from 1 because j is written into the sentence as its number: 17 points give "3,1",
    // "3,2" and "3,3", the last with a single id.
    for (qint64 j = 1; j <= gruppen; ++j) {
        const QStringList& liste = ids[static_cast<std::size_t>(j - 1)];
        QByteArray satz;
        switch (e->rtForm) {
        case RtForm::Standard: {
            NmeaSatz s(latin1(e->rtAdresse));
            s.feld(QString::number(gruppen)).feld(QString::number(j)).feld(QStringLiteral("C"))
                .feld(routenId);
            // For this one receiver a blank follows the comma in front of each id, which is why
            // the id is added raw.
            for (const QString& id : liste) {
                if (e->wpForm == WpForm::Furuno)
                    s.roh(QStringLiteral(", ") + id);
                else
                    s.feld(id);
            }
            satz = s.fertig();
            break;
        }
        // The route id is joined to the address without a comma. No total and no sentence number
        // are written; the types with this layout have einSatz set, so there is one sentence.
        case RtForm::Kurz: {
            NmeaSatz s(latin1(e->rtAdresse) + routenId);
            for (const QString& id : liste)
                s.feld(id);
            satz = s.fertig();
            break;
        }
        // The route id appears twice, alone and behind "VHNAV", and each waypoint id is followed
        // by an extra comma.
        case RtForm::Magellan: {
            NmeaSatz s(latin1(e->rtAdresse));
            s.feld(QString::number(gruppen)).feld(QString::number(j)).feld(QStringLiteral("c"))
                .feld(routenId).feld(QStringLiteral("VHNAV") + routenId);
            for (const QString& id : liste)
                s.feld(id).roh(QStringLiteral(","));
            satz = s.fertig();
            break;
        }
        // Not reached, as such types have returned above; it completes the switch.
        case RtForm::Keine:
            break;
        }
        if (!schreibe(satz)) {
            grund = nichtGeschrieben;
            return false;
        }
    }
    // These two must come last and in this order: first the sentence with the route number, then
    // the end of the transfer.
    if (e->wpForm == WpForm::Furuno) {
        // Their results are of no account: the route is in the receiver.
        schreibe(FurunoRoutenSatz(lngRoutenNr));
        schreibe(FurunoUebertragungsEnde());
    }
    return true;
}

}  // namespace zrm3gps
