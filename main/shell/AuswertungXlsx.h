// The area evaluation as a spreadsheet: a new .xlsx workbook whose named cells (See, ADatum,
// AZeit, Ages, A1x .. A8x, ASee) hold the evaluation, next to their labels. The file is always
// a new one: a name already taken gets a number appended.
#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace helmshell {

struct AuswertungExport {
    QString datenbasis;
    QDateTime zeitpunkt;
    // The labels and values of the grid rows that have one (name, label, value).
    struct Zeile {
        QString name;
        QString label;
        double wert;
    };
    std::vector<Zeile> zeilen;
};

// A free file name in the folder for the data base at the time: "Auswertung <data base>
// <yyyyMMdd_HHmmss>.xlsx", then " (2)", " (3)" ... when taken.
QString AuswertungDateiname(const QString& folder, const QString& datenbasis, const QDateTime& t);

// Writes the workbook; an empty text when it was written, else why not. An existing file is
// never replaced or removed, also one that takes the name while the workbook is written.
// `nachPruefung`, when given, runs once the name was found free and before anything is
// written: where a test lets another program take the name or the disk fill up.
QString SchreibeAuswertungXlsx(const QString& path, const AuswertungExport& daten,
                               const std::function<void()>& nachPruefung = {});

}  // namespace helmshell
