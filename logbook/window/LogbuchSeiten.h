// The logbook window's day pages as data: what the nautical, weather, technical and events pages
// show of one day, the delete of an entry, and the two saves of the technical and events pages.
//
// Days travel bound as 'YYYY-MM-DD'. Each save is one transaction: it changes the first row of
// the day or adds one; on any failure nothing of it is stored and the error comes back.
#pragma once

#include "logbook/window/SpeicherFehler.h"

#include "support/Database.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace zrm3logbuch {

// One row of a list page: the entry's key and the texts of its columns.
struct SeitenZeile {
    qint64 id = 0;
    QStringList spalten;
};

// The position text of a nautical entry: "N 54° 12.3456' E 010° 05.5000' ".
QString PositionsText(const QString& latDir, const QString& lat, const QString& longDir, const QString& lng);
// "1" W, "2" A, "3" L, "4" X; anything else empty.
QString StatusBuchstabe(const QString& status);

// Column headers (text numbers) of the two list grids.
const std::array<qint32, 9>& NautikKoepfe();
const std::array<qint32, 11>& WetterKoepfe();

// The day's nautical entries (9 columns) and weather entries (11 columns) in their order; false
// when the query could not be opened (the opener has reported it).
bool LeseNautik(const modHVX::ConnectionPtr& con, const QDate& tag, std::vector<SeitenZeile>& zeilen);
bool LeseWetter(const modHVX::ConnectionPtr& con, const QDate& tag, std::vector<SeitenZeile>& zeilen);

// The twelve check columns (rows 1..12 of the check list) with the item text numbers.
struct ChecklistenPunkt {
    qint32 text;
    const char* spalte;
};
const std::array<ChecklistenPunkt, 12>& Checkliste();
// Column keys of the fuel grid's value columns 1..4, their header texts 1369..1372.
const std::array<QString, 4>& TreibstoffSpalten();
// Row text numbers of the media 0..6 (1442..1448).
inline qint32 MediumText(int medium) { return 1442 + medium; }

// What the technical page holds.
struct TechnikSeite {
    std::array<bool, 12> checks{};
    // One row per medium on board, in the order of the media: its key and the four texts.
    struct Medium {
        QString schluessel;
        std::array<QString, 4> werte;
    };
    std::vector<Medium> medien;
    QString kommentar;
};

// Fills the page of the day for the media keys given (the rows the grid has); false when the
// query could not be opened. Without a row of the day the page stays empty.
bool LeseTechnik(const modHVX::ConnectionPtr& con, const QDate& tag, TechnikSeite& seite);
// The day's events text (the first row's); false when the query could not be opened.
bool LeseEreignisse(const modHVX::ConnectionPtr& con, const QDate& tag, QString& text);

// The reason of a failed save.

// Stores the technical page for the day (datum) with the time stamp jetzt. The columns of media
// without a row are not written.
bool SpeichereTechnik(const modHVX::ConnectionPtr& con, const QDate& tag, const TechnikSeite& seite,
                      const QDateTime& jetzt, SpeicherFehler& fehler);
bool SpeichereEreignisse(const modHVX::ConnectionPtr& con, const QDate& tag, const QString& text,
                         const QDateTime& jetzt, SpeicherFehler& fehler);

// Deletes the nautical (nautik true) or weather entry with that key; false with the reason
// when the database refused (a full disk, a read-only file): the entry then stays.
bool LoescheEintrag(const modHVX::ConnectionPtr& con, bool nautik, qint64 id, SpeicherFehler& fehler);

// The longest text a fuel cell takes.
inline constexpr int kTreibstoffLaenge = 10;

}  // namespace zrm3logbuch
