// Replacing a file so that a write that cannot finish never costs the old file.
//
// The new content goes into a new file in the target's folder (so the same file system), which
// is written and flushed to the disk (fsync) without a name of its own; only when that
// succeeded does it get one (linkat) and take the target's place in one step (rename), and the
// folder is flushed too, so that the new name outlasts a power cut. A full
// disk, an input/output error or a folder that may not be written therefore leaves the old
// target byte for byte as it was (or, for a new target, no file at all), the caller learns
// why, and a program killed meanwhile leaves nothing behind. (A file system without unnamed
// files gets a named one beside the target, "<name>.<random>", from the start.)
//
// Every write of the program and its tools that replaces or creates a data file goes through
// here. QSaveFile is not enough: on Qt 6.4 a small write only fills its buffer, the buffer's
// failed write at commit() is not reported, and commit() renames the empty file over the old
// one.
//
// As QSaveFile does: a target that is a symbolic link is followed (the link stays, the file
// it names is replaced); a replaced file keeps its permission bits, a new one gets the usual
// ones (0666 less the umask); an existing target that this user may not write is not replaced.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class DateiErsatz {
public:
    explicit DateiErsatz(const QString& ziel);
    // An unfinished replacement is discarded (the new file removed, the target untouched).
    ~DateiErsatz();
    DateiErsatz(const DateiErsatz&) = delete;
    DateiErsatz& operator=(const DateiErsatz&) = delete;

    // Makes the new file beside the target. false (with the reason) when it cannot be made or
    // the target may not be replaced.
    bool Oeffnen();
    // Appends bytes to the new file; false at the first failure (later calls then do nothing
    // and fail too).
    bool Schreiben(const char* daten, qint64 laenge);
    bool Schreiben(const QByteArray& daten) { return Schreiben(daten.constData(), daten.size()); }
    // Flushes, closes and puts the new file in the target's place. false when any step
    // failed, now or before: then the target is as it was. Only a folder that cannot be
    // flushed after the rename differs: the new content stands, but a power cut may bring the
    // old one back, so that is said (false, with the reason) as well.
    bool Abschliessen();
    // Gives up: the new file goes, the target stays.
    void Verwerfen();

    // Whether a step failed; the reason in German ("der Datenträger ist voll", or the
    // system's own text for a rarer fault), and the system's error number.
    bool Gescheitert() const { return fehlerNr_ != 0; }
    QString Fehler() const { return fehler_; }
    int Fehlernummer() const { return fehlerNr_; }
    // The file that is replaced (the target, a symbolic link followed).
    QString Ziel() const { return ziel_; }

    // In one call: the bytes become the file's new content. false, with the reason in
    // `fehler` when given, when that could not be done; the old file then stays whole.
    static bool Ersetzen(const QString& ziel, const QByteArray& inhalt, QString* fehler = nullptr);
    // Copies the file `quelle` to `ziel` the same way (an existing target is replaced).
    static bool Kopieren(const QString& quelle, const QString& ziel, QString* fehler = nullptr);

    // The German reason for a system error number, as Fehler() gives it.
    static QString Grund(int fehlerNr);

    // Fault injection for tests: called before each step with the target; a non-zero answer
    // makes the step fail with that error number instead of running. Returns the hook it
    // replaced; an empty function switches it off.
    enum class Schritt { Oeffnen, Schreiben, Sync, Schliessen, Umbenennen, OrdnerSync };
    using Einspeisung = std::function<int(Schritt schritt, const QString& ziel)>;
    static Einspeisung SetFehlerEinspeisung(Einspeisung einspeisung);

private:
    bool scheitern(int fehlerNr);
    int ordnerSyncen() const;   // 0, or the error number of the folder's flush
    int eingespeist(Schritt schritt) const;
    QByteArray zweiterName() const;

    QString ziel_;
    QByteArray neu_;   // the new file's name beside the target, while it has one
    bool unterZiel_ = false;   // the new file has the target's name already (a new target)
    int fd_ = -1;
    int fehlerNr_ = 0;
    QString fehler_;
    bool fertig_ = false;
};
