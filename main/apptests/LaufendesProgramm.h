// The real program as a skipper runs it, driven from outside: a display of its own (a private
// Xvfb, so no other test's window stands in front of it or takes its keys), a home and runtime
// folder of its own, a copy of the demo folders, the recorded canal trip played in as its GPS
// receiver, and the program binary of this build. The test clicks and types through xdotool and
// reads the windows and the picture of its display.
#pragma once

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

namespace apptest {

// The demo folders (program folder with charts, documents folder with the inland database,
// pictures and the demo logbook), made once for the build by tools/demo-folders.sh into the
// build folder and copied for every run. Empty when they could not be made (the reason in
// `fehler`).
QString DemoVorlage(QString* fehler = nullptr);

// Waits while the condition is false, up to ms; true when it held in time.
bool WarteBis(const std::function<bool()>& bedingung, int ms, int schritt = 100);

// A receiver at rest for the run's receiver (LaufendesProgramm::Optionen::empfaengerLog): a log
// that holds one fix (RMC, GGA and GSA, WGS 84 degrees, course in degrees, speed in knots),
// played over and over (the harness loops it; with the options "--rate", "3" one fix a second).
// False when the file cannot be written.
bool SchreibeRuhendenEmpfaenger(const QString& pfad, double lg, double bg, double kurs, double fahrt);

struct Fenster {
    qulonglong id = 0;
    QString name;   // the caption; empty for a window without one
    QRect rect;
    // The caption, or the size of a window without one ("[640x400]").
    QString Bezeichnung() const
    {
        return name.isEmpty() ? QStringLiteral("[%1x%2]").arg(rect.width()).arg(rect.height()) : name;
    }
};

class LaufendesProgramm {
public:
    static constexpr const char* kHauptfenster = "VH Brightware: Kanal Wavelore";

    LaufendesProgramm();
    ~LaufendesProgramm();

    // What the run lacks, or empty when it can run (the program, the tools, a display server).
    // Under CI=true a lack is a failure of the test that asks (it is added to the test and the
    // test goes on to its skip), so that a machine without the tools never passes silently.
    static QString Fehlt();

    // Copies the demo folders, writes the given settings into the user's settings file, starts
    // the display, the receiver and the program; waits for the main window.
    struct Einstellung {
        QString sektion, schluessel, wert;
    };
    struct Optionen {
        std::vector<Einstellung> einstellungen;
        // The log the receiver plays (empty: the recorded canal trip) and further options of
        // nmea_replay (e.g. "--rate", "10").
        QString empfaengerLog;
        QStringList empfaengerOptionen;
        // The documents folder of the run (empty: a folder inside the run's own folder), e.g. on
        // a small filesystem of the test's; it gets the demo documents.
        QString dokumente;
        // A slow machine (as a sanitizer build is): the program shares one processor with two
        // busy loops, so that what it does between two presses of the skipper takes its time.
        bool langsam = false;
        // The size of the display; the program covers the whole screen.
        QSize bildschirm{1920, 1200};
        // Further variables of the program's environment, each "NAME=wert".
        QStringList umgebung;
    };
    bool Starten(const std::vector<Einstellung>& einstellungen = {});
    bool Starten(const Optionen& optionen);
    // Starts with a receiver that lies still at (lg, bg), heading 37.5° at 3 kn, one fix a
    // second (the other options as given).
    bool StartenRuhend(double lg, double bg);
    bool StartenRuhend(double lg, double bg, Optionen optionen);
    // Starts the program once more on the same folders, display and receiver, after it ended;
    // waits for the main window (false, with the reason in Fehler(), when none came).
    bool Neustart();
    // From now on the receiver plays another log (with further options of nmea_replay), on the
    // same device link: the program's port loses the old receiver and reopens on the new one.
    bool EmpfaengerWechseln(const QString& log, const QStringList& optionen = {});
    // Whether the program holds the receiver's device open (the one the link points at now).
    bool EmpfaengerOffen() const;
    // The same, but returns as soon as the program runs, without waiting for its main window
    // (a start that is to end with a message).
    bool NeustartOhneHauptfenster();

    // The visible top-level windows, asked of the display.
    std::vector<Fenster> Fensterliste() const;
    bool HauptfensterDa() const;
    // The window with the keyboard focus (0: none known).
    qulonglong Fokus() const;
    // The image of the whole display.
    QImage Bild() const;

    // Mouse click at a point of the display; a key stroke (press and release) to the window with
    // the focus, after giving the focus to the window (0: leave it).
    bool Klick(QPoint p) const;
    bool Taste(const QString& taste, qulonglong fenster = 0) const;
    // Moves the mouse pointer to a point of the display, without a click (it rests there).
    bool Zeige(QPoint p) const;
    // A click of the right button at a point of the display.
    bool RechtsKlick(QPoint p) const;
    // Holds the left button down at a point of the display until the condition holds (up to ms),
    // then lets it go; false when it did not hold in time (the button is let go all the same).
    bool Halte(QPoint p, const std::function<bool()>& bis, int ms) const;

    bool Laeuft() const;
    // Waits for the program's end (without sending anything); false when it still runs after ms.
    bool WarteAufEnde(int ms);
    // Sends the signal and waits for the end; false when the program did not end in time.
    bool Signal(int nummer, int ms);
    int ExitCode() const { return programm_.exitCode(); }
    QProcess::ExitStatus ExitStatus() const { return programm_.exitStatus(); }
    QString Ausgabe();

    QString Benutzerini() const;
    QString Logdatei() const;
    // The chart automat's debug file of the run: its diagnostic switch is on in every run, so
    // the views the chart drew are there (SchiffsMarke.h reads them).
    QString Ansichtsdatei() const;
    // Waits until the program is idle: for haltenMs on end its window list and the picture of
    // the display do not change (but for under 0.1 % of its pixels: the receiver's clock in the
    // status box goes on) and its window thread runs (or waits to run) at most a fifth of
    // the time, the rest it sleeps waiting for events. False
    // when it did not come to rest within hoechstensMs. A receiver whose fixes move the chart
    // keeps the picture moving: idleness is for runs with a receiver at rest.
    bool WarteAufRuhe(int haltenMs = 3000, int hoechstensMs = 90000) const;
    QString Ordner() const { return dir_.path(); }
    QString Dokumente() const { return dokumente_; }
    QString Fehler() const { return fehler_; }

private:
    static QString FehltOhneCi();
    bool StarteAnzeige();
    bool StarteProgramm();
    QProcessEnvironment Umgebung() const;
    QString Werkzeug(const QString& name, const QStringList& args, int ms = 20000) const;
    // The share of the time over ms in which the program's window thread used a processor
    // (1 when the program is not running).
    double Beschaeftigt(int ms) const;

    QTemporaryDir dir_;
    QString anzeige_;
    QProcess xvfb_;
    QProcess empfaenger_;
    QProcess programm_;
    QString fehler_;
    QString dokumente_;
    int langsamCpu_ = -1;                            // the processor of a slow run
    std::vector<std::unique_ptr<QProcess>> bremsen_;   // its busy loops
    QSize bildschirm_{1920, 1200};
    QStringList umgebung_;
};

}  // namespace apptest
