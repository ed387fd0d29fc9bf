// The logbook files of the logbook folder: the list, the names a new logbook may have, the check
// of a logbook file from outside and the copies of logbook files.
//
// A copy never touches its target before it is complete: the source is copied through SQLite's
// backup API into a hidden temporary file beside the target, the copy is checked as a logbook
// and only then renamed to the target. A failed copy leaves the old target as it was.
#pragma once

#include <QString>
#include <QStringList>

namespace zrm3logbuch::logdateien {

// The file names "Log_*.mdb" of the folder, letter case ignored, sorted by name.
QStringList Logbuecher(const QString& ordner);
// True for a file name "Log_*.mdb" in any letter case.
bool IstLogbuchName(const QString& dateiname);
// Removes what copies of logbooks into the folder left when they were killed (the hidden
// ".<logbook>.<six characters>.neu" files of Kopieren, with their journals); the number removed.
int AlteKopienEntfernen(const QString& ordner);
// The name of a new logbook (trimmed): not empty, at most 50 characters, no "/", "\", ":" or
// control character, and not beginning with ".".
bool NameErlaubt(const QString& name);
// The file of the folder with that name in any letter case; empty when there is none.
QString VorhandeneDatei(const QString& ordner, const QString& dateiname);

// True when the file is an SQLite database with the six logbook tables and their columns
// (logdb::PruefeLogbuchdatei) that passes SQLite's integrity check. The file is opened
// read-only with SQLite's defensive settings and never changed. `grund` receives why not, as a
// message that names the file.
bool IstLogbuch(const QString& pfad, QString* grund = nullptr);
// The same without the integrity check (which reads the whole file): for the file about to be
// opened as the current logbook.
bool HatLogbuchTabellen(const QString& pfad, QString* grund = nullptr);

struct Fehler {
    int nr = 0;
    QString text;
};

// Copies the logbook file to `ziel` as described above. With `ersetzen` false an existing
// target is never replaced (the result is then false).
bool Kopieren(const QString& quelle, const QString& ziel, bool ersetzen, Fehler* fehler = nullptr);

// A new logbook `ziel` (which must not exist): a copy of the template when it exists, else made
// from the logbook schema.
bool Neu(const QString& vorlage, const QString& ziel, Fehler* fehler = nullptr);

// The same file (both exist and have the same canonical path).
bool DieselbeDatei(const QString& a, const QString& b);

}  // namespace zrm3logbuch::logdateien
