/*
 * Replays a recorded NMEA log into a logbook and adds the entries a skipper would make on the way.
 * DemoLog supplies the text, and DemoFahrt feeds it to the receiver engine sentence by sentence;
 * the engine's callback passes each record to the logbook and decides from position and speed when
 * the trip starts, when the lock is entered and left and when a place is passed. The entries take
 * their date from the logbook's current navigation data, so a record has to reach the logbook
 * before anything is noted for it. After the last sentence the trip is closed, and DemoTagesseiten
 * can fill the pages of that day.
 */
#include "tools/logbookdemo/lib/LogbuchDemo.h"

#include "tools/demogeo/lib/DemoGeo.h"
#include "gps/GpsUhr.h"
#include "gps/NmeaEmpfang.h"
#include "gps/NmeaLogLauf.h"
#include "logbook/engine/LogbuchGlobal.h"
#include "logbook/window/LogbuchSeiten.h"
#include "logbook/window/LogEintragLogik.h"

#include <QFile>

namespace logbuchdemo {

// A file that cannot be opened gives an empty text, for which DemoFahrt feeds no sentence at all.
std::string DemoLog(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray b = f.readAll();
    return zrm3gps::LogOhneKommentare(std::string_view(b.constData(), static_cast<std::size_t>(b.size())));
}

// The order matters: DemoFahrt writes the second weather entry when it passes index 1, and the
// text of that entry speaks of Rendsburg.
std::vector<QString> DemoOrte()
{
    return {QStringLiteral("Brunsbüttel"), QStringLiteral("Rendsburg"), QStringLiteral("Kiel-Holtenau")};
}

namespace {

// A nautical entry of the skipper at the last fix, as the dialog saves it.
void NautikEintrag(zrm3logbuch::clsZRM3Logbuch& log, int status, const QString& segel, const QString& bemerkung)
{
    // Dates the entry by the replayed fix instead of the computer's clock, so that it falls within
    // the recorded trip.
    log.dtLogbuchDatum = log.oNavData.datDatumZeit;
    zrm3logbuch::NautikLogik e(log, -1);
    e.Init();
    e.motor = true;
    e.status = status;
    e.segel = segel;
    e.bemerkung = bemerkung;
    zrm3logbuch::SpeicherFehler fehler;
    // A failed save is reported, but the replay goes on without the entry.
    if (!e.Speichern(fehler))
        zrm3logbuch::Meldung(QMessageBox::Critical, fehler.text, {});
}

// The values of one weather entry. The texts are UTF-8 literals and are converted with fromUtf8,
// which umlauts as in "mäßig" need.
struct Wetter {
    int zehntelMs;
    double richtung;
    const char *druck, *temperatur, *feuchte, *seegang, *sicht, *bewoelkung, *kommentar;
};

void WetterEintrag(zrm3logbuch::clsZRM3Logbuch& log, const Wetter& w)
{
    log.dtLogbuchDatum = log.oNavData.datDatumZeit;
    zrm3logbuch::WetterLogik e(log, -1);
    e.Init();
    e.SetSkala(w.zehntelMs);
    e.SetRichtung(w.richtung);
    e.luftdruck = QString::fromUtf8(w.druck);
    e.temperatur = QString::fromUtf8(w.temperatur);
    e.luftfeuchte = QString::fromUtf8(w.feuchte);
    e.seegang = QString::fromUtf8(w.seegang);
    e.sicht = QString::fromUtf8(w.sicht);
    e.bewoelkung = QString::fromUtf8(w.bewoelkung);
    e.kommentar = QString::fromUtf8(w.kommentar);
    zrm3logbuch::SpeicherFehler fehler;
    if (!e.Speichern(fehler))
        zrm3logbuch::Meldung(QMessageBox::Critical, fehler.text, {});
}

// Picked by position in DemoFahrt: the first just before the trip starts, the second at Rendsburg,
// the third after the last sentence.
const Wetter kWetter[3] = {
    {42, 247.5, "1016", "17", "72", "ruhig", "gut", "3/8", "Morgendunst über der Elbe"},
    {61, 270.0, "1014", "19", "65", "leicht", "gut", "5/8", "Schauer über Rendsburg"},
    {35, 292.5, "1013", "16", "78", "ruhig", "mäßig", "7/8", ""},
};

}  // namespace

// Returns one element for each record the engine reports, in log order and including those without
// a valid fix. The logbook has to be open already, as entries and boat data are written through
// it.
std::vector<UebergebenerFix> DemoFahrt(zrm3logbuch::clsZRM3Logbuch& log, std::string_view nmea,
                                       const Optionen& optionen)
{
    std::vector<UebergebenerFix> fixes;
    if (optionen.bootdaten) {
        zrm3logbuch::clsBootdaten& b = log.oBootdaten;
        b.sName = QStringLiteral("Kanalfee");
        b.sEigner = QStringLiteral("Familie Petersen, Kiel");
        b.sVersicherung = QStringLiteral("Nordsee Yachtversicherung, Police 4711");
        b.sYachtdaten = QStringLiteral("Motoryacht, 12,0 m x 3,8 m, Tiefgang 1,5 m");
        b.sMotor = QStringLiteral("Diesel 120 kW, UKW-Funk, Echolot");
        b.bNurMotor = true;
        for (int i : {0, 1, 2})  // water, diesel, gas
            b.setMedium(i, true);
        b.Speichern(log.conLog);
        log.sFahrtSM = QStringLiteral("M");
    }
    // Kept off until FahrtStarten has run; only then does the callback apply the option's value.
    log.bDistanzAus = false;
    std::vector<QString> orte = DemoOrte();
    // Runs parallel to orte and keeps a place from being noted again while the boat is still near
    // it.
    std::vector<bool> passiert(orte.size(), false);
    const QString vorlage = zrm3logbuch::Text(1616, QStringLiteral("frmMain"));
    bool gestartet = false;
    // Index of a place whose weather entry is still due, -1 for none. It is set in the loop over
    // the places and used up later in the same callback, so the weather follows the passing event.
    int ortWetter = -1;
    // The lock at Brunsbüttel as the track shows it: made fast at the first fix that stands in
    // the chamber, cast off at the first that moves again.
    enum class Schleuse { Davor, Fest, Verlassen } schleuse = Schleuse::Davor;
    // Stays null when the demo geography has no lock of this name; the two lock entries are then
    // left out.
    const demogeo::Schleuse* kammer = nullptr;
    for (const demogeo::Schleuse& s : demogeo::Schleusen())
        if (std::string_view(s.name) == "Kleine Schleuse Brunsbüttel")
            kammer = &s;
    // The main window's record: a valid fix replaces it, any other only brings time and status.
    zrm3gps::typGPSDaten d;
    zrm3gps::NmeaEmpfang engine;
    zrm3gps::NmeaEmpfang::Rueckrufe r;
    // The callback works on the locals of this function by reference, so the engine may only be
    // fed while they exist, as the loop below does.
    r.gpsDaten = [&] {
        const zrm3gps::typGPSDaten& neu = engine.daten();
        // Without a valid fix d keeps the last good position, course and speed. The logbook then
        // receives that old position together with the new time and status, so the status tells
        // whether it is current.
        if (neu.strStatus == "A")
            d = neu;
        d.datDatumZeit = neu.datDatumZeit;
        d.strStatus = neu.strStatus;
        UebergebenerFix f;
        f.zeit = zrm3gps::AlsQDateTime(d.datDatumZeit, Qt::LocalTime);
        f.bg = d.dblBreite;
        f.lg = d.dblLaenge;
        f.kueg = d.dblKueg;
        f.vueg = d.dblVueg;
        f.status = QString::fromStdString(d.strStatus);
        log.setNavDatenTyp(1);
        // Comes before the entries below, which read their date from log.oNavData.
        f.gespeichert = log.NavDataAnnehmen(f.zeit, d.dblBreite, d.dblLaenge, f.status, d.dblKueg, d.dblVueg,
                                            d.dblMagnVar, d.dblHDOP, d.dblHoehe, d.dblWindv, d.dblWindDir,
                                            d.dblTiefe);
        if (f.status == QLatin1String("A")) {
            // FahrtStarten is tried on each valid fix until it succeeds. Lock and place events
            // wait for that, so nothing is noted ahead of the start mark.
            if (!gestartet) {
                if (optionen.eintraege)
                    WetterEintrag(log, kWetter[0]);
                gestartet = log.FahrtStarten();
                log.bDistanzAus = optionen.distanzAus;
                f.gespeichert = gestartet;  // the start mark
            }
            if (gestartet && optionen.eintraege && kammer) {
                // Standing still alone is not enough: the fix must also lie less than 100 m from
                // the chamber. The state only moves forward, from Davor to Fest to Verlassen, so
                // each lock entry is written at most once and a later stop nearby adds none.
                if (schleuse == Schleuse::Davor && f.vueg == 0
                    && demogeo::AbstandMeter(kammer->kammer, {f.lg, f.bg}) < 100) {
                    NautikEintrag(log, 3, QStringLiteral("Segel geborgen"),
                                  QStringLiteral("In der Schleuse Brunsbüttel festgemacht"));
                    // The skipper notes the casting off himself (below): no warning for it.
                    log.bZeigeFahrtmeldung = false;
                    schleuse = Schleuse::Fest;
                } else if (schleuse == Schleuse::Fest && f.vueg > 0) {
                    NautikEintrag(log, 0, QStringLiteral("Segel geborgen, Mast gelegt"),
                                  QStringLiteral("Schleuse verlassen, Fahrt unter Motor in den Kanal"));
                    schleuse = Schleuse::Verlassen;
                }
            }
            for (std::size_t i = 0; gestartet && i < orte.size(); ++i) {
                const demogeo::Ort* o = demogeo::OrtNamens(orte[i].toUtf8().constData());
                if (!passiert[i] && o && demogeo::AbstandMeter(o->lage, {f.lg, f.bg}) < kPassierAbstand) {
                    passiert[i] = true;
                    // A fresh copy for each place, because replace changes the string itself; in a
                    // shared one the first place would use up the %1.
                    QString text = vorlage;
                    log.Fahrt_EreignisSpeichern(text.replace(QLatin1String("%1"), orte[i]));
                    if (optionen.eintraege && i == 1)
                        ortWetter = int(i);
                }
            }
        }
        if (ortWetter >= 0) {
            WetterEintrag(log, kWetter[1]);
            ortWetter = -1;
        }
        // Done last, so that gespeichert already includes the start mark set above.
        fixes.push_back(f);
    };
    engine.setRueckrufe(std::move(r));
    // Sentence by sentence, each with the log's clock at its end, as a 1 Hz receiver delivers.
    const zrm3gps::LogUhr uhr(nmea);
    std::size_t anfang = 0;
    while (anfang < nmea.size()) {
        std::size_t ende = nmea.find('\n', anfang);
        // Moves one past the line break, so each piece includes its own; a last line without one
        // runs to the end of the text. For "A\nBC" the pieces are offsets 0 to 2 and 2 to 4. As
        // ende always exceeds anfang, the loop ends.
        ende = ende == std::string_view::npos ? nmea.size() : ende + 1;
        engine.feed(nmea.substr(anfang, ende - anfang), uhr.zeitBis(ende));
        anfang = ende;
    }
    // Ends at Kiel-Holtenau (the end mark on the last fix).
    if (optionen.eintraege)
        WetterEintrag(log, kWetter[2]);
    log.FahrtBeenden();
    // The pages belong to the day of the last fix, so a log without any record gets none.
    if (optionen.tagesseiten && !fixes.empty())
        DemoTagesseiten(log, fixes.back().zeit.date());
    return fixes;
}

// Saves the technical page first and the events only if that worked. The result is true when both
// are stored; if the second save fails, the first is not undone here.
bool DemoTagesseiten(zrm3logbuch::clsZRM3Logbuch& log, const QDate& tag)
{
    using zrm3logbuch::TechnikSeite;
    TechnikSeite seite;
    // Motor oil, gear oil, V-belt, tightness, steering, lights, battery checked before leaving.
    for (int i : {0, 1, 2, 3, 4, 5, 6})
        seite.checks[static_cast<std::size_t>(i)] = true;
    const auto& schluessel = zrm3logbuch::clsBootdaten::MediumSchluessel();
    // Carry-over, consumption, refuelling, new stock, as the skipper types them.
    const std::array<std::array<const char*, 4>, 3> werte = {{
        {"180 l", "35 l", "60 l", "205 l"},       // water
        {"240,5 l", "48,5 l", "", "192 l"},       // diesel
        {"2 Fl.", "0,5 Fl.", "", "1,5 Fl."},      // gas
    }};
    // The index means the same medium in the boat data, the keys and the table: 0 water, 1 diesel,
    // 2 gas. A medium the boat does not have gets no row. The figures add up and should be changed
    // together: for water 180 - 35 + 60 = 205, for diesel 240.5 - 48.5 = 192.
    for (int m = 0; m < 3; ++m) {
        if (!log.oBootdaten.Medium(m))
            continue;
        TechnikSeite::Medium z;
        z.schluessel = schluessel[static_cast<std::size_t>(m)];
        for (std::size_t c = 0; c < 4; ++c)
            z.werte[c] = QString::fromUtf8(werte[static_cast<std::size_t>(m)][c]);
        seite.medien.push_back(z);
    }
    seite.kommentar = QStringLiteral("Kühlwasserfilter gereinigt, Keilriemen nachgespannt. "
                                     "Diesel in Brunsbüttel nicht getankt.");
    const QString ereignisse = QStringLiteral(
        "Früh in Brunsbüttel ohne Wartezeit geschleust, 20 Minuten in der Kammer.\n"
        "Kanalfahrt bei leichtem Westwind, Höchstgeschwindigkeit 15 km/h beachtet.\n"
        "Am Nachmittag in Kiel-Holtenau geschleust und im Yachthafen fest.");
    // A fixed time in the evening of the trip's day, so the stamp does not depend on when the demo
    // is built.
    const QDateTime jetzt(tag, QTime(18, 30));
    zrm3logbuch::SpeicherFehler f;
    return zrm3logbuch::SpeichereTechnik(log.conLog, tag, seite, jetzt, f)
        && zrm3logbuch::SpeichereEreignisse(log.conLog, tag, ereignisse, jetzt, f);
}

}  // namespace logbuchdemo
