// The checks of a window of the running program: a new window appears, one Esc key stroke
// closes it and nothing else, and a termination signal ends the program through its shut-down.
#pragma once

#include "LaufendesProgramm.h"

#include "support/IniFile.h"

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <string>
#include <vector>

namespace apptest {

inline QSet<qulonglong> Ids(const std::vector<Fenster>& liste)
{
    QSet<qulonglong> s;
    for (const Fenster& f : liste)
        s.insert(f.id);
    return s;
}

inline std::string Liste(const std::vector<Fenster>& liste)
{
    std::string t;
    for (const Fenster& f : liste)
        t += (t.empty() ? "\"" : ", \"") + f.Bezeichnung().toStdString() + "\"";
    return t;
}

// Waits for a window that the list before did not have. Where a command opens more than one,
// the one with the keyboard focus (the one in front) is taken, once the list holds still.
inline std::optional<Fenster> NeuesFenster(const LaufendesProgramm& p, const QSet<qulonglong>& vorher, int ms)
{
    std::vector<Fenster> neue;
    QSet<qulonglong> letzte;
    int gleich = 0;
    WarteBis(
        [&] {
            neue.clear();
            for (const Fenster& f : p.Fensterliste())
                if (!vorher.contains(f.id))
                    neue.push_back(f);
            const QSet<qulonglong> jetzt = Ids(neue);
            gleich = !neue.empty() && jetzt == letzte ? gleich + 1 : 0;
            letzte = jetzt;
            return gleich >= 2;
        },
        ms, 250);
    if (neue.empty())
        return std::nullopt;
    const qulonglong fokus = p.Fokus();
    for (const Fenster& f : neue)
        if (f.id == fokus)
            return f;
    return neue.back();
}

// One Esc key stroke (press and release) to the window. A window that closes on Esc closes and
// nothing else does; a window that Esc does not close stays, and so does everything else. The
// key's release comes after the press, so the list is read again until it has held for a while.
enum class Esc {
    Schliesst,   // closes the window
    Bleibt,      // is no key of the window: nothing closes
    Zurueck,     // cancels what the command opened: the windows from before it are back
};

inline ::testing::AssertionResult EscSchliesstNur(const LaufendesProgramm& p, const Fenster& fenster,
                                                   Esc art = Esc::Schliesst,
                                                   const std::vector<Fenster>& vorDemBefehl = {})
{
    const std::vector<Fenster> vorher = p.Fensterliste();
    QSet<qulonglong> erwartet = Ids(vorher);
    const bool schliesst = art != Esc::Bleibt;
    if (art == Esc::Schliesst)
        erwartet.remove(fenster.id);
    if (art == Esc::Zurueck)
        erwartet = Ids(vorDemBefehl);
    if (!p.Taste(QStringLiteral("Escape"), fenster.id))
        return ::testing::AssertionFailure() << "xdotool could not send Esc";
    if (schliesst && !WarteBis([&] { return !Ids(p.Fensterliste()).contains(fenster.id); }, 30000, 250))
        return ::testing::AssertionFailure() << "Esc did not close \"" << fenster.Bezeichnung().toStdString() << "\"";
    int gleich = 0;
    std::vector<Fenster> danach;
    WarteBis(
        [&] {
            danach = p.Fensterliste();
            gleich = Ids(danach) == erwartet ? gleich + 1 : 0;
            return gleich >= 8;
        },
        20000, 250);
    if (Ids(danach) != erwartet)
        return ::testing::AssertionFailure() << "after Esc on \"" << fenster.Bezeichnung().toStdString()
                                             << "\": before " << Liste(vorher) << ", after " << Liste(danach);
    return ::testing::AssertionSuccess();
}

// SIGTERM ends the program through its shut-down: exit code 0, the settings written (the wind
// instrument's size, taken out of the file here, is back) and the signal logged.
inline ::testing::AssertionResult EndetRegulaer(LaufendesProgramm& p)
{
    if (!p.Laeuft())
        return ::testing::AssertionFailure() << "the program ended before the signal: " << p.Ausgabe().toStdString();
    IniFile ini;
    if (!ini.load(p.Benutzerini()))
        return ::testing::AssertionFailure() << "no settings file";
    ini.removeKey(QStringLiteral("Wind"), QStringLiteral("Size"));
    ini.save();
    if (!p.Signal(SIGTERM, 120000))
        return ::testing::AssertionFailure() << "the program did not end on SIGTERM";
    if (p.ExitStatus() != QProcess::NormalExit)
        return ::testing::AssertionFailure() << "the program crashed on SIGTERM: " << p.Ausgabe().toStdString();
    if (p.ExitCode() != 0)
        return ::testing::AssertionFailure() << "exit code " << p.ExitCode() << ": " << p.Ausgabe().toStdString();
    if (IniFile::readValue(p.Benutzerini(), QStringLiteral("Wind"), QStringLiteral("Size"), QStringLiteral("<none>"))
        == QLatin1String("<none>"))
        return ::testing::AssertionFailure() << "the settings were not written";
    QFile log(p.Logdatei());
    if (!log.open(QIODevice::ReadOnly) || !log.readAll().contains("\tSignal\t15\t"))
        return ::testing::AssertionFailure() << "the signal is not in the log";
    return ::testing::AssertionSuccess();
}

}  // namespace apptest
