// The import of a PocketPC track file into the track points of the open logbook.
#include "logbook/engine/LogbuchDatenbank.h"
#include "logbook/engine/LogbuchGlobal.h"
#include "logbook/engine/PocketPcTrack.h"
#include "logbook/engine/clsZRM3Logbuch.h"
#include "support/FehlerGrund.h"
#include "logbook/engine/modLogTool.h"
#include "support/FormatWithDot.h"
#include "support/modHVX.h"

#include <QFile>

namespace zrm3logbuch {

namespace {
const QString kModul = QStringLiteral("clsZRMLogbuch");
const QString kCrLf = QStringLiteral("\r\n");
// The largest file taken (a track of a handheld is far smaller).
constexpr qint64 kMaxDatei = 256LL * 1024 * 1024;
constexpr int kTypFehler = 13;  // a value of the wrong kind

// Columns and values are tied by position only: a change here needs the same change in the value
// list of the import.
const QString kEinfuegen = QStringLiteral(
    "INSERT INTO GPRMC (TrackKennung, Uhrzeit, Datum, TimeStamp, Status, Breite, BreiteDir, Laenge, LaengeDir, "
    "Speed, Heading, MagVar, MagRef, Art, GPS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

void fehler(qint32 nr, const QString& text)
{
    Meldung(QMessageBox::Warning,
            QStringLiteral("Fehler beim Import von PocketPC-Trackdatei!") + kCrLf + QString::number(nr) + QLatin1Char(' ') + text,
            kKomponente);
}
}  // namespace

// Writes the whole track in one transaction, so a damaged line or a failed insert leaves the
// logbook as it was. Each failure shows its own message; the caller gets only false.
bool clsZRM3Logbuch::ImportPocketPCTrack(const QString& sSrcName)
{
    // The destructor hides the hourglass on each way out, the early returns included.
    struct Zeiger {
        ~Zeiger() { modHVX::HideHourglass(); }
    } zeiger;
    if (!conLog) {
        fehler(0, Text(1792, kModul));
        return false;
    }
    QFile datei(sSrcName);
    if (!datei.open(QIODevice::ReadOnly) || datei.size() > kMaxDatei) {
        // The file being open at this point means that it exceeded the size limit; otherwise
        // opening failed and the reason comes from the file itself.
        fehler(datei.error(), datei.isOpen() ? Text(1805, kModul) : fehlergrund::Datei(datei).text);
        return false;
    }
    const QStringList zeilen = ppc::Zeilen(datei.readAll());
    datei.close();

    modHVX::Transaction t(conLog);
    // The statement runs within the transaction, so a later rollback undoes it together with the
    // rows inserted.
    if (!t.Active() || !conLog->Execute(logdb::kOffenenLaufSchliessen)) {
        fehler(conLog->LastErrorCode(), conLog->LastErrorText());
        return false;
    }
    for (int i = 0; i < zeilen.size(); ++i) {
        ppc::Punkt p;
        QString feld;
        switch (ppc::ZeileLesen(zeilen[i], p, &feld)) {
        // The continue acts on the loop, not on the switch. Empty lines still advance i, so the
        // line numbers in the messages, which start at 1, include them.
        case ppc::Ergebnis::Leer: continue;
        case ppc::Ergebnis::Beschaedigt:
            // Rolled back before the message, so that no transaction stays open while the user
            // reads it.
            t.Rollback();
            Meldung(QMessageBox::Critical,
                    QStringLiteral("Die PocketPC-Datei ist beschädigt!") + kCrLf + Text(1806, kModul).arg(i + 1),
                    kKomponente);
            return false;
        case ppc::Ergebnis::ZeitFehler:
            t.Rollback();
            // At most 40 characters of the field are quoted, since a damaged file may hold a very
            // long one.
            fehler(kTypFehler, Text(1807, kModul).arg(i + 1).arg(feld.left(40)));
            return false;
        case ppc::Ergebnis::Ok: break;
        }
        // The first character of each text is the direction and goes into its own column, the rest
        // is the coordinate.
        const QString lat = LatToText(p.breite), lon = LonToText(p.laenge);
        // The time is stored in several forms: 14:05:09 becomes "140509" in Uhrzeit, the day goes
        // to Datum as six digits, and TimeStamp holds both in the form of ZeitpunktText.
        const QVariantList werte = {p.kennung,
                                    p.zeit.toString(QStringLiteral("HHmmss")),
                                    p.zeit.toString(QStringLiteral("ddMMyy")),
                                    logdb::ZeitpunktText(p.zeit),
                                    p.status,
                                    lat.mid(1),
                                    lat.left(1),
                                    lon.mid(1),
                                    lon.left(1),
                                    modZRMConst::FormatWithDot(p.speed, QStringLiteral("0.0")),
                                    modZRMConst::FormatWithDot(p.kurs, QStringLiteral("0.0")),
                                    QStringLiteral("-1.0"),
                                    QStringLiteral("X"),
                                    QStringLiteral("/X"),
                                    p.gps ? 1 : 0};
        if (!conLog->Execute(kEinfuegen, werte)) {
            // Number and text are copied before the rollback, which runs on the same connection
            // and could replace them.
            const qint32 nr = conLog->LastErrorCode();
            const QString text = conLog->LastErrorText();
            t.Rollback();
            fehler(nr, text);
            return false;
        }
    }
    if (!t.Commit()) {
        fehler(conLog->LastErrorCode(), conLog->LastErrorText());
        return false;
    }
    return true;
}

}  // namespace zrm3logbuch
