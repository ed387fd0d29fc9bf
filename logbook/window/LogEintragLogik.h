// What the nautical and the weather entry dialogs show and store, without a window: the entry
// read from the logbook or started from the component's last fix and wind, and its saving.
//
// Only a new entry changes the component's live state (the voyage state, the last wind and
// the one-time warning of the recording) and the settings file; saving an older entry changes
// just its row, so a running recording never marks its points with an old status.
#pragma once

#include "logbook/window/SpeicherFehler.h"

#include <QDateTime>
#include <QLineF>
#include <QString>

namespace zrm3logbuch {

class clsZRM3Logbuch;

// A failure of a save: the error number and description of the message text 1395.

// ------------------------------------------------------------------------------------------
class NautikLogik {
public:
    NautikLogik(clsZRM3Logbuch& log, qint32 id);

    // Fills the shown values; false when an existing entry could not be read (the database
    // helper has said why; the values then stay empty).
    bool Init();
    bool Neu() const { return id_ < 0; }

    QDateTime datum;       // date of the fix or row (shown only)
    QTime uhrzeit;         // time of the entry
    QString latDir, lat;   // "N", "54° 45.0000' "
    QString lonDir, lon;   // "E", "008° 45.0000' "
    QString kueg, vueg;    // "0.0"
    bool motor = false;    // "Motor" selected, else "Segel"
    int status = 0;        // 0 under way, 1 to 4 the checked box
    QString segel;         // sails set, at most 500 characters
    QString bemerkung;
    bool segelErlaubt = true;  // "Segel" offered (not on a motor-only boat)

    // Checking box i (0 to 3) unchecks the others; unchecking leaves none.
    void StatusBox(int index, bool an);

    // Stores the entry; false with the failure for message 1395 (nothing stored then).
    bool Speichern(SpeicherFehler& fehler);
    // After a save of a new entry: the warning that the settings could not keep the state the
    // next entry or start begins from (it holds until the end of the program); else empty.
    QString einstellungenNichtGespeichert;

    // The caption: 1420 while the distance lock is off, else 1421.
    QString Caption() const;
    // Ctrl+F1: the recording's distance lock off or on again.
    void DistanzUmschalten();

    static constexpr int kSegelMax = 500;
    // "M/A" gives status 2 and so on ("/W" 1, "/A" 2, "/L" 3, "/X" 4), a plain kind 0.
    static int StatusAusArt(const QString& art);

private:
    clsZRM3Logbuch& log_;
    qint32 id_;
    QString artGespeichert_;
    QString statusGespeichert_;
};

// ------------------------------------------------------------------------------------------
class WetterLogik {
public:
    WetterLogik(clsZRM3Logbuch& log, qint32 id);

    bool Init();
    bool Neu() const { return id_ < 0; }

    QDateTime datum;
    QTime uhrzeit;
    QString luftdruck, temperatur, luftfeuchte;  // whole numbers or empty
    QString seegang, sicht, bewoelkung;          // at most 7 characters each
    QString kommentar;

    // The scroll bar: tenths of m/s, 0 to 400. A stored speed outside 0 to 40 m/s is shown at
    // the nearest end and kept as it is until the bar is moved.
    int Skala() const { return skala_; }
    void SetSkala(int wert);  // the user moved the bar
    double Windstaerke() const { return speed_; }
    QString MsText() const;   // "12,5m/s"
    QString KnText() const;   // "24,3kn"
    QString BftText() const { return Beaufort(double(skala_) / 10.0); }

    double Richtung() const { return richtung_; }
    void SetRichtung(double grad);  // snapped down to 22.5 degrees
    void Minus();
    void Plus();
    QString RichtungText() const;  // "90,0 °"
    // The red line on the compass: from (88, 84) 65 pixels towards the direction.
    QLineF WindLinie() const;

    bool Speichern(SpeicherFehler& fehler);
    // After a save of a new entry: the warning that the settings could not keep the state the
    // next entry or start begins from (it holds until the end of the program); else empty.
    QString einstellungenNichtGespeichert;

    static constexpr int kTextMax = 7;
    static QString Beaufort(double ms);
    static double Einrasten(double grad);

private:
    void setSpeed(double ms);
    clsZRM3Logbuch& log_;
    qint32 id_;
    int skala_ = 0;
    double speed_ = 0;
    double richtung_ = 0;
};

}  // namespace zrm3logbuch
