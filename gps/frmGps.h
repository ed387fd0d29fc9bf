// The receiver's serial port with the two clocks that keep the link alive: the 5-second reopen
// timer (while nothing arrives the port is opened afresh) and the 3-second watchdog that
// reports silence. A port is a device path; the settings' port number picks it from the port
// table (GpsEinstellungen.h). It never shows a window: the name is kept from the hidden window
// that carried the serial control.
#pragma once

#include "gps/GpsEinstellungen.h"
#include "gps/GpsUhr.h"
#include "gps/NmeaEmpfang.h"

#include <QObject>
#include <QSerialPort>
#include <QTimer>

#include <functional>

namespace zrm3gps {

class frmGps : public QObject {
    Q_OBJECT
public:
    static constexpr int ReopenIntervallMs = 5000;
    static constexpr int WatchdogIntervallMs = 3000;
    static constexpr int ReopenWarteMs = 400;

    // portPfad gives the device path of a port number (the settings' table).
    frmGps(NmeaEmpfang& engine, GpsEinstellungen& einstellungen, const GpsUhr& uhr,
           std::function<QString(int)> portPfad, QObject* parent = nullptr);
    ~frmGps() override;

    // Loading starts the reopen timer and the watchdog and counts data as arriving now;
    // closing stops both and closes the port.
    void laden();
    void schliessen();

    // Opens the port with the current settings (closing it first); false when the port
    // number is negative or 0 or the device cannot be opened. Nothing is shown.
    bool OpenGpsPort();
    // Throws pending input away and closes the port.
    bool CloseGpsPort();
    // Close, wait 400 ms while events go on, open.
    void ReopenGpsPort();
    // Sends the text when the port is open; false (and the text lost) otherwise.
    bool WriteToPort(const QByteArray& text);
    bool istOffen() const { return mscGPS.isOpen(); }
    // Why the last open failed (for the start-up's port test).
    QSerialPort::SerialPortError letzterOeffnungsFehler() const { return letzterFehler_; }
    QString geoeffneterPfad() const { return pfad_; }

    bool blnStandBy = false;  // while set, the reopen timer does nothing
    QString strCommSettings;

    // The timer handlers (tests call them with a hand-moved clock).
    void tmrReOpen_Timer();
    void oEventTimerGPS_Timer();

    QSerialPort mscGPS;
    QTimer tmrReOpen;
    QTimer oEventTimerGPS;

private:
    void datenDa();
    void fehler(QSerialPort::SerialPortError e);

    NmeaEmpfang& engine_;
    GpsEinstellungen& einst_;
    const GpsUhr& uhr_;
    std::function<QString(int)> portPfad_;
    QString pfad_;
    QSerialPort::SerialPortError letzterFehler_ = QSerialPort::NoError;
    bool neuOeffnenVorgemerkt_ = false;
};

}  // namespace zrm3gps
