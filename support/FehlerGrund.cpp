/*
 * Turns errno values, SQLite result codes and failed Qt file operations into a German reason
 * paired with fitting advice. Small builders hold the pairs that System() and Datenbank() share,
 * and Datei() only picks an errno value and leaves the wording to System(). RatZu() goes the other
 * way: it rebuilds the known reasons and compares their text to find the advice again, so its
 * lists of codes have to keep up with the two switches.
 */
#include "support/FehlerGrund.h"

#include "support/Database.h"

#include <sqlite3.h>

#include <cerrno>

namespace fehlergrund {

namespace {

// Nothing is cached: a reason is built anew at each call. A stored reason therefore finds its
// advice in RatZu() only while its number still yields the same text.
QString t(int nummer, const char* eingebaut) { return modHVX::ProgrammText(nummer, eingebaut); }

QString ratVoll() { return t(1850, "Bitte schaffen Sie Platz auf dem Datenträger."); }
QString ratEa() { return t(1851, "Bitte prüfen Sie den Datenträger und seinen Anschluss."); }
QString ratRechte() { return t(1852, "Bitte prüfen Sie die Zugriffsrechte der Datei und ihres Ordners."); }
QString ratSchutz()
{
    return t(1853, "Bitte heben Sie den Schreibschutz auf oder wählen Sie einen anderen Datenträger.");
}
QString ratPfad() { return t(1854, "Bitte prüfen Sie den Pfad und die Verknüpfungen darin."); }
QString ratFehlt() { return t(1855, "Bitte prüfen Sie, ob der Datenträger angeschlossen und die Datei vorhanden ist."); }
QString ratKaputt() { return t(1856, "Bitte ersetzen Sie die Datei durch eine Sicherung."); }
QString ratBelegt() { return t(1857, "Bitte schließen Sie das andere Programm und versuchen Sie es erneut."); }
QString ratMittel() { return t(1858, "Bitte schließen Sie andere Programme und versuchen Sie es erneut."); }
QString ratSonst() { return t(1859, "Bitte versuchen Sie es erneut."); }

// These four serve both switches, so a full disk reads the same whether the file system or SQLite
// noticed it.
Grund voll() { return {t(1935, "der Datenträger ist voll"), ratVoll()}; }
Grund ea() { return {t(1936, "Ein-/Ausgabefehler des Datenträgers"), ratEa()}; }
Grund rechte() { return {t(1937, "keine Schreibberechtigung"), ratRechte()}; }
Grund mittel() { return {t(1837, "dem System fehlen gerade Arbeitsspeicher oder Dateien"), ratMittel()}; }

}  // namespace

QString Grund::MitRat() const { return rat.isEmpty() ? text : text + QStringLiteral(". ") + rat; }

Grund System(int fehlerNr)
{
    // Codes that share a case share their text, so RatZu() has to try just one of them. A new case
    // with a text of its own must also go into kSystem there, or its advice is not found.
    switch (fehlerNr) {
    case ENOSPC:
    case EDQUOT:
        return voll();
    case EIO:
        return ea();
    case EACCES:
    case EPERM:
        return rechte();
    case EROFS:
        return {t(1938, "der Datenträger ist schreibgeschützt"), ratSchutz()};
    case ELOOP:
        return {t(1832, "die symbolischen Verknüpfungen des Pfades bilden einen Kreis"), ratPfad()};
    case ENOENT:
        return {t(1833, "die Datei oder ihr Ordner ist nicht vorhanden"), ratFehlt()};
    case ENOTDIR:
        return {t(1834, "ein Teil des Pfades ist kein Ordner"), ratPfad()};
    case EISDIR:
        return {t(1835, "an der Stelle der Datei steht ein Ordner"), ratPfad()};
    case ENAMETOOLONG:
        return {t(1836, "der Pfad ist zu lang"), ratPfad()};
    case ENOMEM:
    case EMFILE:
    case ENFILE:
        return mittel();
    case EFBIG:
        return {t(1839, "die Datei wird zu groß für den Datenträger"), ratVoll()};
    case EBUSY:
    case ETXTBSY:
    case EAGAIN:
        return {t(1840, "die Datei ist gerade von einem anderen Programm belegt"), ratBelegt()};
    default:
        return {t(1841, "Systemfehler Nr. %1").arg(fehlerNr), ratSonst()};
    }
}

Grund Datenbank(int code)
{
    // The low byte of an extended result code is its primary code: SQLITE_BUSY_SNAPSHOT is 517,
    // and 517 & 0xff gives 5, SQLITE_BUSY.
    switch (code & 0xff) {
    case SQLITE_FULL:
        return voll();
    case SQLITE_IOERR:
        return ea();
    case SQLITE_READONLY:
        return {t(1842, "die Datenbank ist schreibgeschützt"), ratSchutz()};
    case SQLITE_CORRUPT:
        return {t(1843, "die Datenbank ist beschädigt"), ratKaputt()};
    case SQLITE_NOTADB:
        return {t(1844, "die Datei ist keine Datenbank"), ratKaputt()};
    case SQLITE_CANTOPEN:
        return {t(1845, "die Datenbankdatei kann nicht geöffnet werden"), ratFehlt()};
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return {t(1846, "die Datenbank wird gerade von einem anderen Programm benutzt"), ratBelegt()};
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return rechte();
    case SQLITE_NOMEM:
        return mittel();
    case SQLITE_CONSTRAINT:
    case SQLITE_TOOBIG:
    case SQLITE_MISMATCH:
        return {t(1847, "der Eintrag passt nicht in die Datenbank"), ratSonst()};
    default:
        // The number shown is the whole code, not the masked one, so an extended code keeps its
        // detail.
        return {t(1848, "die Datenbank meldet den Fehler Nr. %1").arg(code), ratSonst()};
    }
}

Grund Datei(const QFileDevice& datei)
{
    // Read before anything else, since a later library call may overwrite errno. Callers must
    // likewise come here right after the operation that failed.
    const int nr = errno;
    // EPERM and EROFS pass through, so a write-protected medium gets its own reason; any other
    // number beside a permission error, such as 0, is replaced by EACCES.
    if (datei.error() == QFileDevice::PermissionsError)
        return System(nr == EPERM || nr == EROFS ? nr : EACCES);
    // An errno of 0 names no cause, so it is reported as an input/output error.
    return System(nr != 0 ? nr : EIO);
}

QString MitRat(const QString& grundText)
{
    const QString rat = RatZu(grundText);
    return rat.isEmpty() ? grundText : grundText + QStringLiteral(". ") + rat;
}

QString RatZu(const QString& grundText)
{
    if (grundText.isEmpty())
        return QString();
    // One code stands for each distinct text of System(): EDQUOT is left out because ENOSPC gives
    // the same wording.
    static const int kSystem[] = {ENOSPC, EIO, EACCES, EROFS, ELOOP, ENOENT, ENOTDIR, EISDIR,
                                  ENAMETOOLONG, ENOMEM, EFBIG, EBUSY};
    for (int nr : kSystem)
        if (const Grund g = System(nr); g.text == grundText)
            return g.rat;
    // Only texts that System() does not give are tried here; the reason for SQLITE_FULL has
    // already matched as ENOSPC above.
    static const int kDatenbank[] = {SQLITE_READONLY, SQLITE_CORRUPT, SQLITE_NOTADB, SQLITE_CANTOPEN,
                                     SQLITE_BUSY, SQLITE_CONSTRAINT};
    for (int code : kDatenbank)
        if (const Grund g = Datenbank(code); g.text == grundText)
            return g.rat;
    // The reasons that carry a number.
    for (const QString& muster : {t(1841, "Systemfehler Nr. %1"), t(1848, "die Datenbank meldet den Fehler Nr. %1")}) {
        // The text is split at the mark because the number in it can be any. "Systemfehler Nr. 71"
        // matches by the part before the mark, and the empty part after it fits every ending.
        const qsizetype stelle = muster.indexOf(QLatin1String("%1"));
        if (stelle >= 0 && grundText.startsWith(muster.left(stelle)) && grundText.endsWith(muster.mid(stelle + 2)))
            return ratSonst();
    }
    return QString();
}

}  // namespace fehlergrund
