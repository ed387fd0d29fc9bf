// Small tools of the installation: opening a database by its kind, database values as text,
// window size in pixels, the wait that keeps the window alive, counting and copying a folder
// with progress, and the free space of a folder's volume.
#pragma once

#include "support/Database.h"

#include <QString>
#include <QVariant>

#include <functional>

class QWidget;

namespace ChartImport {

class IKopierfenster;
struct Kontext;

// Opens a database read-write by its kind: 1 and 2 set databases of inland and coastal sets,
// 3 the user's databases, 4 the set database of a debug set (second login of the settings
// [ChartImport] ArbeitsgruppenBenutzer/ArbeitsgruppenPasswort). 0 when open, -1 otherwise (the
// connection is then empty); a mode outside 1 to 4 shows text 1068 with the path.
qint16 DatenbankOeffnen(Kontext& k, const QString& pfad, modHVX::ConnectionPtr& conn, int modus);

// Empty text for NULL or an unreadable value, else the value as text.
QString NullZuText(const QVariant& wert);

// Sets the window's size in screen pixels.
void FormGroesseSetzen(QWidget* fenster, int breite, int hoehe);

// Returns after more than the given seconds; events are processed meanwhile. The wait itself
// can be replaced (tests, the driver with skipped waits).
void Warten(int sekunden);
using WartenHook = std::function<void(int sekunden)>;
WartenHook SetWartenHook(WartenHook hook);

// Number of plain files of the folder (hidden files and folders do not count); -1 when the size
// check is on and their total length exceeds the free bytes; -2 when the folder cannot be
// listed or measured.
qint32 OrdnerZaehlen(const QString& ordner, bool groessePruefen, double freieBytes);

// Copies every file of the source folder (hidden ones too, no sub-folders) into the existing
// target folder, in name order, with status line and progress. Each file goes through a
// temporary file beside its target and one rename, and the copy is writable. 0 done; -1 not
// enough free space (nothing written); -2 the source cannot be listed, or a file failed (the
// files before it stay).
qint16 OrdnerKopieren(IKopierfenster& fenster, const QString& quelle, const QString& ziel,
                      double freieBytes);

// Copies one file through a temporary file beside the target and a rename; the target is
// writable afterwards. false on any failure (an existing target then stays as it was; the
// German reason in `grund` when given).
bool DateiKopieren(const QString& quelle, const QString& ziel, QString* grund = nullptr);

// Puts the file neu in the place of ziel with one rename (atomic on one volume); a ziel that
// exists passes its permissions on to the file that replaces it.
bool DateiErsetzen(const QString& neu, const QString& ziel);

// Free bytes of the volume that holds the path (its nearest existing folder); 0 on failure.
// The measuring can be replaced (tests of a full disk).
double FreierSpeicher(const QString& pfad);
using FreierSpeicherHook = std::function<double(const QString& pfad)>;
FreierSpeicherHook SetFreierSpeicherHook(FreierSpeicherHook hook);

// A name from a set database or a folder listing that may be used as one plain file name inside
// a folder: not empty after trimming, no separator, drive, parent reference or wildcard.
bool IstEinfacherDateiname(const QString& name);

// The file of the folder whose name equals `name` without regard to letter case (an exact match
// preferred); empty when there is none.
QString DateiImOrdner(const QString& ordner, const QString& name);

// The sub-folder of the folder whose name equals `name` without regard to letter case (an
// exact match preferred), with a trailing "/"; the folder + name + "/" when there is none.
QString UnterordnerFinden(const QString& ordner, const QString& name);

// Folder path with a trailing "/".
QString MitTrenner(const QString& ordner);

}  // namespace ChartImport
