/*
 * Builds the list of serial ports for the port choice and decides which of them are busy.
 * EnumerateComPorts collects paths from the port table and the system, drops those that lead to
 * the same device, gives each a number through NummerFuerPfad, sorts by number and asks PortBelegt
 * about each. PortBelegt looks for lock files first and then through the open files under /proc,
 * so no port has to be opened. The functions keep no state between calls, and the result shows the
 * moment of the call.
 */
#include "gps/GpsPortListe.h"

#include "gps/GpsEinstellungen.h"
#include "support/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSerialPortInfo>

#include <algorithm>
#include <set>

namespace zrm3gps {

namespace {

// A lock file left behind by a program that has ended names a pid without a /proc entry, and so
// does not make the port busy.
bool prozessLebt(qint64 pid)
{
    return pid > 0 && QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid));
}

// "LCK..ttyUSB0" for /dev/ttyUSB0, "LCK..pts_3" for /dev/pts/3, as serial programs write them.
QString lockName(const QString& geraet)
{
    QString name = geraet;
    if (name.startsWith(QLatin1String("/dev/")))
        name = name.mid(5);
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return QStringLiteral("LCK..") + name;
}

bool lockDateiBelegt(const QString& geraet)
{
    for (const char* dir : {"/var/lock", "/run/lock", "/etc/locks", "/var/spool/locks",
                            "/var/spool/uucp", "/tmp"}) {
        QFile f(QString::fromLatin1(dir) + QLatin1Char('/') + lockName(geraet));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        // Text locks start with the pid; the old binary form is a 4-byte pid.
        const QByteArray inhalt = f.read(64);
        bool ok = false;
        qint64 pid = inhalt.split('\n').value(0).trimmed().toLongLong(&ok);
        // The text form is tried first, so the four bytes "123" plus line break are read as pid
        // 123. Only four bytes that are no number are taken as a binary pid, in the byte order of
        // this machine.
        if (!ok && inhalt.size() == 4)
            pid = *reinterpret_cast<const qint32*>(inhalt.constData()), ok = true;
        if (ok && prozessLebt(pid))
            return true;
    }
    return false;
}

// Compares the targets of the links in /proc/<pid>/fd with the device, so geraet must be the path
// with links resolved. The folder of a process this user may not read lists nothing and is passed
// over.
bool offenBeiEinemProzess(const QString& geraet)
{
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (pid.isEmpty() || !pid[0].isDigit())
            continue;
        const QDir fds(QStringLiteral("/proc/") + pid + QStringLiteral("/fd"));
        // QDir::System is needed for device files to be listed, and a link to a serial port leads
        // to one.
        for (const QFileInfo& fd : fds.entryInfoList(QDir::System | QDir::NoDotAndDotDot)) {
            if (fd.symLinkTarget() == geraet)
                return true;
        }
    }
    return false;
}

struct Gefunden {
    QString pfad;
    QString geraet;  // with links resolved
};

}  // namespace

bool PortBelegt(const QString& pfad)
{
    const QString geraet = QFileInfo(pfad).canonicalFilePath();
    if (geraet.isEmpty())
        return false;
    // Another program may have named its lock after the link or after the device, so both names
    // are tried. The walk through all processes comes last and runs only when no lock file has
    // settled the answer.
    return lockDateiBelegt(geraet) || (geraet != pfad && lockDateiBelegt(pfad))
           || offenBeiEinemProzess(geraet);
}

int NummerFuerPfad(const IniFile& ini, const QString& pfad, const std::vector<int>& vergeben)
{
    if (const int n = PortNummerInTabelle(ini, pfad); n > 0)
        return n;
    // A number with a table entry is taken even when its device is not present now, so a device
    // that is plugged in again finds its number still reserved.
    auto frei = [&](int n) {
        return PortTabellenEintrag(ini, n).isEmpty()
               && std::find(vergeben.begin(), vergeben.end(), n) == vergeben.end();
    };
    if (pfad.startsWith(QLatin1String("/dev/ttyS"))) {
        bool ok = false;
        // "/dev/ttyS" has 9 characters, so /dev/ttyS4 leaves "4" and asks for port 5. A name such
        // as /dev/ttySAC0 leaves no number and goes on to the general search.
        const int k = pfad.mid(9).toInt(&ok);
        if (ok && k >= 0 && k < MaxPortNummer && frei(k + 1))
            return k + 1;
    }
    // Numbers of the system's own serial ports stay theirs while those exist.
    for (int n = 1; n <= MaxPortNummer; ++n) {
        // With /dev/ttyS0 to /dev/ttyS3 present and an empty table, /dev/ttyUSB0 gets number 5.
        if (frei(n) && !QFileInfo::exists(QStringLiteral("/dev/ttyS%1").arg(n - 1)))
            return n;
    }
    // Second pass for the case that every free number belongs to an existing /dev/ttyS port: now
    // such a number is given away too.
    for (int n = 1; n <= MaxPortNummer; ++n) {
        if (frei(n))
            return n;
    }
    return 0;
}

PortListe EnumerateComPorts(const IniFile& ini, int aktuellerPort)
{
    std::vector<Gefunden> gefunden;
    std::set<QString> geraete;
    auto aufnehmen = [&](const QString& pfad) {
        const QString geraet = QFileInfo(pfad).canonicalFilePath();
        // The set holds resolved paths, so a device reached by a link and by its own name is
        // listed once, under the name that came first. Paths that do not exist are dropped here.
        if (geraet.isEmpty() || !geraete.insert(geraet).second)
            return;
        gefunden.push_back({pfad, geraet});
    };
    // The table's paths first, so a link the user configured keeps its own name.
    for (int n = 1; n <= MaxPortNummer; ++n) {
        const QString eintrag = PortTabellenEintrag(ini, n);
        if (!eintrag.isEmpty())
            aufnehmen(eintrag);
    }
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        aufnehmen(info.systemLocation());

    struct Nummeriert {
        int nummer;
        Gefunden g;
        bool neu;
    };
    std::vector<Nummeriert> liste;
    std::vector<int> vergeben;
    for (const Gefunden& g : gefunden) {
        const int inTabelle = PortNummerInTabelle(ini, g.pfad);
        const int n = inTabelle > 0 ? inTabelle : NummerFuerPfad(ini, g.pfad, vergeben);
        if (n <= 0)
            continue;
        // Each number is noted at once, so that the next new port in this loop cannot get the same
        // one.
        vergeben.push_back(n);
        liste.push_back({n, g, inTabelle == 0});
    }
    std::sort(liste.begin(), liste.end(),
              [](const Nummeriert& a, const Nummeriert& b) { return a.nummer < b.nummer; });

    PortListe erg;
    for (const Nummeriert& e : liste) {
        PortEintrag p;
        p.pfad = e.g.pfad;
        p.neu = e.neu;
        p.text = QStringLiteral("COM %1: %2").arg(e.nummer).arg(e.g.pfad);
        p.portNummer = e.nummer;
        p.belegt = PortBelegt(e.g.pfad);
        if (p.belegt) {
            p.text += QStringLiteral(" (belegt)");
            // A busy port has 0 as its item data. If it is the current port, index is not set to
            // it and stays -1.
            p.nummer = 0;
        } else {
            p.nummer = e.nummer;
            if (e.nummer == aktuellerPort)
                erg.index = static_cast<int>(erg.eintraege.size());
        }
        erg.eintraege.push_back(p);
    }
    PortEintrag offen;
    offen.text = QStringLiteral("offen");
    offen.nummer = -1;
    offen.portNummer = -1;
    // The size before the push_back below is the position "offen" will have.
    if (aktuellerPort < 1)
        erg.index = static_cast<int>(erg.eintraege.size());
    erg.eintraege.push_back(offen);
    return erg;
}

}  // namespace zrm3gps
