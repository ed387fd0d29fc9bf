// The steps of the chart-set installation that carry a set's tables and files into the user's
// databases and folders: record copy and replace-by-key, the chart and neighbour tables,
// withdrawn tiles, activation, catalogue waypoints, catalogues and the data version, harbour
// and plan pictures and their withdrawal lists, and the chart group and catalogue lookups.
//
// Every step runs inside its own savepoint of the target connection: a failing step rolls back
// only itself, and a step called inside the caller's transaction changes nothing on disk until
// the caller commits. Values read from a set database are bound, never pasted into SQL; file
// names read from it are used only as plain names inside their folder, found without regard to
// letter case.
#pragma once

#include "chartimport/engine/Kontext.h"
#include "support/Database.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <vector>

namespace ChartImport {

using modHVX::ConnectionPtr;

// --- record copy and replace-by-key ---------------------------------------------------------
// Appends the source table's rows (those matching the filter, evaluated in the source with its
// bound values) to the target table of the same name: one INSERT per row with the source's
// columns, a counter column (INTEGER PRIMARY KEY) left out. A column the target lacks fails the
// copy. 0, or -1 after the run-time error box.
qint16 DatensaetzeKopieren(Kontext& k, const ConnectionPtr& ziel, const ConnectionPtr& quelle,
                           const QString& tabelle, const QString& filter = QString(),
                           const QVariantList& werte = {});
// Replaces the target rows that share a key with the set's rows by the set's rows. A NULL key
// and the empty text match each other. 0 or -1 (nothing changed).
qint16 TabelleAbgleichen(Kontext& k, const ConnectionPtr& ziel, const ConnectionPtr& quelle,
                         const QString& tabelle, const QString& schluessel);
// The replace-by-key of Karten; GesamtkartenName becomes the text of KartenName before its
// first ".".
qint16 KartenAbgleichen(Kontext& k, const ConnectionPtr& karten, const ConnectionPtr& satz);
// The whole-chart name of a tile name.
QString GesamtkartenNameVon(const QString& kartenName);
// ID of the first Karten row of that name; -1 when there is none.
qint32 KartenID(const ConnectionPtr& conn, const QString& kartenName);

// --- neighbours ----------------------------------------------------------------------------
// Replaces the Nachbarn rows of the set's charts by the set's rows, then resolves ID and
// A_ID … H_ID of every row by name in the chart database's Karten (-1 for none). 0 or -1.
qint16 NachbarnAbgleichen(Kontext& k, const ConnectionPtr& karten, const ConnectionPtr& satz);

// --- withdrawn tiles, activation, waypoints, catalogues, data version ----------------------
qint16 KartenLoeschen(Kontext& k, const ConnectionPtr& satz);
// Sets KarteAktiv in every row whose KartenName is exactly the name of a file of the chart
// folder. -1 when the folder cannot be listed or an update fails.
qint16 KartenAktivieren(Kontext& k, const ConnectionPtr& karten);
qint16 WegpunkteAbgleichen(Kontext& k, const ConnectionPtr& wegpunkte, const ConnectionPtr& satz);
qint16 KatalogAbgleichen(Kontext& k, const ConnectionPtr& karten, const ConnectionPtr& satz);
qint16 StandAbgleichen(Kontext& k, const ConnectionPtr& karten, const ConnectionPtr& satz);

// --- harbour and plan pictures, withdrawal lists --------------------------------------------
// 0 done, -1 not enough free space (nothing copied), -2 error.
qint16 HafenkartenInstallieren(Kontext& k, const ConnectionPtr& satz, const QString& quelle,
                               const QString& ziel, double freieBytes);
qint16 DetailplaeneInstallieren(Kontext& k, const ConnectionPtr& satz, const QString& quelle,
                                const QString& ziel, double freieBytes);
// 0; -1 when the set's list cannot be read (the sequence treats it as a run-time error).
qint16 LoeschlisteAbarbeiten(Kontext& k, const ConnectionPtr& ziel, const ConnectionPtr& satz,
                             bool hafen);

// --- chart group and catalogue lookups -----------------------------------------------------
struct Kartenposition {
    qint32 Left = 0;
    qint32 Top = 0;
    qint32 GroesseXinPix = 0;
    qint32 GroesseYinPix = 0;
    qint32 Spalte = 0;
    qint32 Zeile = 0;
};
// Every active chart connected to the start chart through Nachbarn whose tile file exists, in
// the order of a depth-first walk in letter order A … H. The count, or -2 on an error (a start
// chart that is not active among them).
qint32 KartenverbundErmitteln(Kontext& k, const ConnectionPtr& karten, const QString& kartenPfad,
                              const QString& startKarte, QStringList& namen,
                              std::vector<Kartenposition>& positionen);
// KatalogNr of the first reference found in Katalog.KatalogRef (name in `katalogName`), or -1
// with "????".
qint32 KatalogSuchen(Kontext& k, const ConnectionPtr& karten, const QStringList& referenzen,
                     QString& katalogName);
// Replaces the rows of that catalogue number by one new row. 0 or -1 (rolled back).
qint16 KatalogEintragen(const ConnectionPtr& karten, qint32 katalogNr, const QString& katalogName,
                        const QString& katalogRef);

}  // namespace ChartImport
