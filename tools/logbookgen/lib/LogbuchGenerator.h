// A large logbook for benchmarks: a new logbook file with `zeilen` track points on consecutive
// days, 1 Hz from 08:00 each day along a line off the Kieler Förde, each day one recording with
// its start and end mark. Deterministic: the same arguments give the same rows.
#pragma once

#include <QDate>
#include <QString>

namespace logbuchgen {

struct Vorgabe {
    qint64 zeilen = 1000000;
    int tage = 116;
    QDate ersterTag{2025, 4, 1};
};

// Writes the file (which must not exist yet); false with `fehler` set on failure.
bool SchreibeLogbuch(const QString& pfad, const Vorgabe& v, QString* fehler = nullptr);

// The rows on day `tag` (0-based) of the plan.
qint64 ZeilenAmTag(const Vorgabe& v, int tag);

}  // namespace logbuchgen
