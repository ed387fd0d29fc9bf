// Helpers of the component tests: a configuration stand-in with the component's texts, a
// pseudo-terminal pair, and an event recorder.
#pragma once

#include "gps/GpsKonfig.h"
#include "gps/clsZRM3Gps.h"
#include "support/IniFile.h"
#include "testing/TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <map>

namespace gpstest {

class TestKonfig : public zrm3gps::IGpsKonfig {
public:
    explicit TestKonfig(QString ini) : ini_(std::move(ini)) {}
    QString iniDatei() const override { return ini_; }
    QString ResourceString(const QString&, const QString&, qint32 id,
                           const QString& def) const override
    {
        static const std::map<qint32, QString> texte = {
            {400, QStringLiteral("&OK")},
            {524, QStringLiteral("Information")},
            {529, QStringLiteral("Fehler")},
            {591, QStringLiteral("Schnittstelle festlegen")},
            {592, QStringLiteral("Schnittstelle wählen:")},
            {1860, QStringLiteral("Bitte eine Schnittstelle aus der Liste wählen oder ihren Gerätepfad "
                                  "eingeben („offen“: ohne GPS-Empfänger).")},
            {693, QStringLiteral("Die ausgewählte GPS-Schnittstelle %1 existiert nicht! Bitte stellen "
                                 "Sie die Schnittstelle neu ein.")},
            {1950, QStringLiteral("Die ausgewählte GPS-Schnittstelle %1 ist keine serielle Schnittstelle! "
                                  "Bitte stellen Sie die Schnittstelle neu ein.")},
            // "#p" of the text table arrives as a line feed, as the configuration object gives it.
            {1216, QStringLiteral("Die angegebene Schnittstelle kann nicht geöffnet werden oder ist "
                                  "nicht vorhanden!\nProgramm wird beendet!")},
        };
        auto it = texte.find(id);
        if (it != texte.end())
            return it->second;
        return def == QLatin1String("x?x") ? QStringLiteral("?? ID=%1 ??").arg(id) : def;
    }
    qint16 AppTyp() const override { return 2; }
    bool Simulationsmodus() const override { return simulation; }
    bool simulation = false;

private:
    QString ini_;
};

// A pseudo-terminal pair: the test writes into the master, the component reads the slave.
struct Pty {
    int master = -1;
    QString slave;
    bool oeffnen()
    {
        int s = -1;
        char name[256] = {0};
        if (::openpty(&master, &s, name, nullptr, nullptr) != 0)
            return false;
        // Raw mode: no echo, no line-end translation.
        termios t{};
        ::tcgetattr(s, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(s, TCSANOW, &t);
        ::close(s);
        ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
        slave = QString::fromLatin1(name);
        return true;
    }
    void schreiben(const std::string& s)
    {
        if (master >= 0)
            (void)!::write(master, s.data(), s.size());
    }
    void schliessen()
    {
        if (master >= 0)
            ::close(master);
        master = -1;
    }
    ~Pty() { schliessen(); }
};

// Runs the event loop until the condition holds or the time is up.
template <typename F>
bool warteBis(F bedingung, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!bedingung()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

}  // namespace gpstest
