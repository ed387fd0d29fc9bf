// Failure reasons as the skipper reads them: the system's error numbers (errno) and the database
// engine's result codes, each turned into a short German reason ("der Datenträger ist voll",
// written to stand after a colon or in brackets) and the advice that fits it ("Bitte schaffen
// Sie Platz auf dem Datenträger."). Every place where a failure becomes text takes its words from
// here, so that no box shows the system's English words or a reason without advice.
#pragma once

#include <QFileDevice>
#include <QString>

namespace fehlergrund {

struct Grund {
    QString text;   // the reason, lower case, without a full stop
    QString rat;    // what to do, one or two whole sentences (may be empty)
    // "<reason>. <advice>" (just the reason when there is no advice).
    QString MitRat() const;
};

// A system error number (errno).
Grund System(int fehlerNr);
// A result code of the database engine (primary or extended).
Grund Datenbank(int code);

// The failure of a Qt file operation that just failed (its error kind and the system's error
// number it left behind).
Grund Datei(const QFileDevice& datei);

// The reason with its advice after it ("<reason>. <advice>"), for a reason that the functions
// above gave; any other text as it is.
QString MitRat(const QString& grundText);

// The advice for a reason that one of the two functions above gave (the reason's text as they
// word it); empty for any other text.
QString RatZu(const QString& grundText);

}  // namespace fehlergrund
