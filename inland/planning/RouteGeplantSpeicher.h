// The stored planned inland routes of a catalogue in the waypoint-and-route database
// (`KanRouten`, `KanRoutenPunkte`): listing, finding the stored points again in the inland
// database open now, and saving, overwriting and deleting, each as one transaction, so that a
// failure leaves the stored routes as they were.
#pragma once

#include "inland/planning/RoutenpunktZeile.h"
#include "support/Database.h"

#include <QDateTime>
#include <QString>

#include <vector>

class clsZRM3Cfg;

namespace zrm3kanal {

struct GespeicherteRoute {
    qint32 id = 0;
    QString bezeichnung;
    QString bemerkung;
    QDateTime startzeit;     // invalid when the row holds none
    double marschgeschw = 0; // km/h
    bool marschgeschwFehlt = true;
    QDateTime gespeichert;
};

// One stored point as found again.
struct GefundenerPunkt {
    qint32 nr = 0;
    qint32 lngPunkteID = -1;   // -1: found by neither search
    QString status;            // "OK", "S", "B", "K 0.12", "--<nicht gefunden!!!>--  "
    bool zeileDa = false;      // the point's row could be read (always for a point not found)
    RoutenpunktZeile zeile;    // the row to show (for a point not found: the stored values)
};

struct PunkteAnzeige {
    std::vector<GefundenerPunkt> punkte;
    std::vector<qint32> ids;   // the identified point ids in display order
    qint32 lngAnzStrecke = 0, lngAnzKanal = 0, lngAnzKoordinaten = 0, lngAnzNichtGefunden = 0;
};

// A failure: the error number and description the window shows, and the procedure's name.
struct SpeicherFehler {
    qint32 nummer = 0;
    QString text;
};

class RouteGeplantSpeicher {
public:
    RouteGeplantSpeicher(modHVX::ConnectionPtr conWPundRouten, modHVX::ConnectionPtr conKanal, qint32 katalogNr,
                         const clsZRM3Cfg* cfg = nullptr);

    // The routes of the catalogue, newest first.
    bool Routen(std::vector<GespeicherteRoute>& routen, SpeicherFehler& fehler) const;
    // The stored points of a route, in order (or reversed), each looked up again.
    bool Punkte(qint32 routenID, bool invers, PunkteAnzeige& anzeige, SpeicherFehler& fehler) const;
    // A new route with its points, saved now (or at the given time); its new ID.
    bool Speichern(const QString& bezeichnung, const QString& bemerkung, const QDateTime& start, double marschV,
                   const std::vector<qint32>& punkte, qint32& neueID, SpeicherFehler& fehler,
                   const QDateTime& gespeichertUm = {}) const;
    // Replaces remark, times, speed and points of a stored route; its name stays.
    bool Ueberschreiben(qint32 routenID, const QString& bemerkung, const QDateTime& start, double marschV,
                        const std::vector<qint32>& punkte, SpeicherFehler& fehler) const;
    bool Loeschen(qint32 routenID, SpeicherFehler& fehler) const;

    // The question before loading: empty when every point was matched exactly.
    static QString Zuordnungsliste(const PunkteAnzeige& a);

    // Date and time as the tables keep them.
    static QString DatumText(const QDateTime& t);
    static QDateTime DatumAusText(const QVariant& v);

private:
    bool speichernPunkte(qint32 routenID, const std::vector<qint32>& punkte, SpeicherFehler& fehler) const;
    void fehlerAus(const modHVX::ConnectionPtr& con, SpeicherFehler& fehler) const;

    modHVX::ConnectionPtr wp_;
    modHVX::ConnectionPtr kanal_;
    qint32 katalogNr_;
    const clsZRM3Cfg* cfg_;
};

}  // namespace zrm3kanal
