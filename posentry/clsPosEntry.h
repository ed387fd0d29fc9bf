// The position entry component: lets the user type a position, or the start values of dead
// reckoning, in a modal window, in degrees and decimal minutes ("GRAD") or Gauss-Krüger
// easting and northing ("GK"). It only shows, tests and returns values; the caller converts
// positions into the named system before the call and back afterwards.
#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

#include "posentry/interfaces/IPosEntryShell.h"

class QDialog;
class clsZRM3Cfg;

class clsPosEntry : public QObject, public helmshell::IPosEntry {
    Q_OBJECT
public:
    explicit clsPosEntry(QObject* parent = nullptr);

    // Keeps the configuration object (shared, owned by the main program) for the windows.
    void Init(clsZRM3Cfg* objConfig) override;

    // "GRAD": latitude dblBg and longitude dblLg in decimal degrees (north and east positive);
    // "GK": easting dblLg and northing dblBg. With blnInit the window shows the values.
    // True when the user confirmed; only then are dblLg and dblBg written. Any other system
    // text (compared exactly) returns false at once without a window.
    bool Positionseingabe(bool blnInit, const QString& strKoordSysten, double& dblLg,
                          double& dblBg) override;

    // The dead-reckoning start: 0 cancelled (or an unknown system text; nothing written),
    // 1 position, course and speed entered (all four written), 2 course and speed entered with
    // the position to be taken from the chart (only dblK and dblV written). Speed in knots,
    // course in degrees; in the inland edition the degree window shows and takes km/h.
    std::int16_t PositionseingabeExt(bool blnInit, const QString& strKoordSysten, double& dblLg,
                                     double& dblBg, double& dblV, double& dblK) override;

    // How a loaded window is shown modally; the default runs its exec(). Tests put a driver
    // here that works the window and closes it.
    using Anzeige = std::function<void(QDialog& fenster)>;
    void setAnzeige(Anzeige anzeige) { anzeige_ = std::move(anzeige); }

private:
    void zeige(QDialog& fenster);

    clsZRM3Cfg* config_ = nullptr;
    Anzeige anzeige_;
};
