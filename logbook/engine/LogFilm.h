// The replay's reading side: the track points of the logbook read page by page in time order
// (keyset on TimeStamp, rowid), so the replay holds one page whatever the length of the logbook,
// and the conversion of one point into the replay record.
//
// A row's record number is its place in its own day (0 for the day's first point); the cursor
// keeps the day of its current row and that day's point count, and moves within it by index.
#pragma once

#include "support/Database.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <vector>

namespace zrm3logbuch {

// The fields of one track point that the replay reads, as stored (NULL as a null QVariant).
struct LogFilmZeile {
    qint64 rowid = 0;
    QString timeStamp;
    QVariant datum, uhrzeit, status, breite, breiteDir, laenge, laengeDir, speed, heading, magVar,
        magRef, art;
};

// The replay record: the values of the event NavdataToernChanged that come from a row.
struct FilmSatz {
    QDateTime datDatumZeit;
    double dblBreite = 0;
    double dblLaenge = 0;
    QString strStatus;
    double dblKueg = 0;
    double dblVueG = 0;
    double dblMagnVar = 0;
    qint16 intSegel = 0;
    QString strFahrtArt;
};

// The code of an Art text: 10..14 motor, 20..24 sail (units digit the voyage status), else 0.
qint16 SegelCode(const QString& art);

// Converts a row. Fills satz field by field in the record's order and stops at the first field
// that cannot be read (false): the time from TimeStamp, or from Datum ("ddmmyy") and Uhrzeit
// ("hhnnss") when TimeStamp is empty or unreadable; then latitude, longitude, course, speed,
// status, Art and its code, variation. A NULL in a required field fails the row.
bool FilmZeileUmsetzen(const LogFilmZeile& zeile, FilmSatz& satz);

class LogFilmCursor {
public:
    static constexpr int kSeite = 256;

    explicit LogFilmCursor(modHVX::ConnectionPtr con);

    // Stands on the first point at or after `ab`; its day becomes the current day and its
    // place in that day the position. False (Eof) when a query failed; Eof without error when
    // there is no such point.
    bool Oeffnen(const QDateTime& ab);
    bool Eof() const { return eof_; }
    const LogFilmZeile& Zeile() const { return seite_[static_cast<size_t>(index_)]; }
    // Place of the current row in its day; after the last row one more than the last place.
    qint32 Position() const { return position_; }
    QDate Tag() const { return tag_; }
    // Points of the current day; -1 when counting failed.
    qint32 TagAnzahl() const { return tagAnzahl_; }
    // The next row (a later day's first row restarts the position at 0). False on a failed query.
    bool Weiter();
    // The row with that place in the current day. False (position unchanged) when the index lies
    // outside the day or a query failed.
    bool Gehe(qint32 index);
    // Rows held in memory.
    size_t Gehalten() const { return seite_.size(); }
    int FehlerNr() const { return fehlerNr_; }
    QString FehlerText() const { return fehlerText_; }

private:
    bool laden(const QString& sql, const QVariantList& werte);
    void tagSetzen(const QDate& tag);

    modHVX::ConnectionPtr con_;
    std::vector<LogFilmZeile> seite_;
    int index_ = 0;
    bool eof_ = true;
    QDate tag_;
    qint32 tagAnzahl_ = 0;
    qint32 position_ = 0;
    int fehlerNr_ = 0;
    QString fehlerText_;
};

// Points whose TimeStamp lies in that day (00:00 to the next 00:00); -1 on a failure.
qint32 TrackpunkteDesTages(const modHVX::ConnectionPtr& con, const QDate& tag);

}  // namespace zrm3logbuch
