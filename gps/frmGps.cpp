#include "gps/frmGps.h"

#include "support/modHVX.h"

#include <QCoreApplication>

namespace zrm3gps {

frmGps::frmGps(NmeaEmpfang& engine, GpsEinstellungen& einstellungen, const GpsUhr& uhr,
               std::function<QString(int)> portPfad, QObject* parent)
    : QObject(parent), engine_(engine), einst_(einstellungen), uhr_(uhr),
      portPfad_(std::move(portPfad))
{
    tmrReOpen.setInterval(ReopenIntervallMs);
    oEventTimerGPS.setInterval(WatchdogIntervallMs);
    connect(&tmrReOpen, &QTimer::timeout, this, &frmGps::tmrReOpen_Timer);
    connect(&oEventTimerGPS, &QTimer::timeout, this, &frmGps::oEventTimerGPS_Timer);
    connect(&mscGPS, &QSerialPort::readyRead, this, &frmGps::datenDa);
    connect(&mscGPS, &QSerialPort::errorOccurred, this, &frmGps::fehler);
    engine_.rueckrufe().neuOeffnen = [this] { ReopenGpsPort(); };
}

frmGps::~frmGps()
{
    engine_.rueckrufe().neuOeffnen = nullptr;
}

void frmGps::laden()
{
    tmrReOpen.start();
    engine_.ueberwachungStarten(uhr_.jetzt());
    oEventTimerGPS.start();
}

void frmGps::schliessen()
{
    tmrReOpen.stop();
    CloseGpsPort();
    oEventTimerGPS.stop();
}

bool frmGps::OpenGpsPort()
{
    if (einst_.intCommPort < 0)
        return false;
    strCommSettings = CommSettings(einst_);
    if (mscGPS.isOpen())
        CloseGpsPort();
    engine_.portGeoeffnetOderGeschlossen();
    pfad_ = portPfad_ ? portPfad_(einst_.intCommPort) : QString();
    mscGPS.setPortName(pfad_);
    mscGPS.setBaudRate(einst_.lngBaudrate > 0 ? einst_.lngBaudrate : 4800);
    mscGPS.setParity(QSerialPort::NoParity);
    mscGPS.setDataBits(QSerialPort::Data8);
    mscGPS.setStopBits(einst_.intEmpfaengerTyp == 7 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    QCoreApplication::processEvents();
    if (einst_.intCommPort == 0 || pfad_.isEmpty()) {
        letzterFehler_ = QSerialPort::DeviceNotFoundError;
        return false;
    }
    if (!mscGPS.open(QIODevice::ReadWrite)) {
        letzterFehler_ = mscGPS.error();
        mscGPS.clearError();
        engine_.portGeoeffnetOderGeschlossen();
        return false;
    }
    letzterFehler_ = QSerialPort::NoError;
    // RTS on, as receivers powered from the line expect it; pseudo-terminals and some adapters
    // have no modem lines, which is no reason to refuse the port.
    mscGPS.setRequestToSend(true);
    mscGPS.clearError();
    return true;
}

bool frmGps::CloseGpsPort()
{
    bool ok = true;
    if (mscGPS.isOpen()) {
        mscGPS.readAll();
        QCoreApplication::processEvents();
        mscGPS.close();
        ok = mscGPS.error() == QSerialPort::NoError;
        mscGPS.clearError();
    }
    engine_.portGeoeffnetOderGeschlossen();
    return ok;
}

void frmGps::ReopenGpsPort()
{
    CloseGpsPort();
    modHVX::WaitPumping(ReopenWarteMs, QStringLiteral("COMReopen"), QStringLiteral("ZRM3Gps"));
    OpenGpsPort();
}

bool frmGps::WriteToPort(const QByteArray& text)
{
    if (!mscGPS.isOpen())
        return false;
    return mscGPS.write(text) == text.size();
}

void frmGps::tmrReOpen_Timer()
{
    if (!engine_.empfang() && einst_.intCommPort >= 1 && !blnStandBy)
        OpenGpsPort();
}

void frmGps::oEventTimerGPS_Timer()
{
    engine_.watchdogTick(uhr_.jetzt());
}

void frmGps::datenDa()
{
    const QByteArray bytes = mscGPS.readAll();
    if (bytes.isEmpty())
        return;
    engine_.feed(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                 uhr_.jetzt());
}

void frmGps::fehler(QSerialPort::SerialPortError e)
{
    // The port reports no framing or overrun errors of its own; a read that fails or a device
    // that went away (an adapter pulled out, the other end of a pseudo-terminal closed) makes
    // the input unusable, and the port is reopened as after a line error. The reopen runs
    // from the event loop, outside the port's own signal.
    if (e != QSerialPort::ReadError && e != QSerialPort::ResourceError)
        return;
    if (neuOeffnenVorgemerkt_)
        return;
    neuOeffnenVorgemerkt_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            neuOeffnenVorgemerkt_ = false;
            engine_.leitungsFehler();
        },
        Qt::QueuedConnection);
}

}  // namespace zrm3gps
