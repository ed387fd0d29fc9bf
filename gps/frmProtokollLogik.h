// The state of the NMEA protocol window: the last 50 chunks of raw text as read from the port,
// held or following the receiver, and the file they are saved to.
#pragma once

#include <QString>
#include <QStringList>

namespace zrm3gps {

class ProtokollListe {
public:
    static constexpr int MaxEintraege = 50;

    // A chunk as read (it may hold several sentences, parts of them and line breaks); dropped
    // while held. The oldest goes when 50 are there. true when it was taken.
    bool neuerChunk(const QString& chunk);
    // Holding keeps the list; releasing empties it.
    void setGehalten(bool an);
    bool gehalten() const { return gehalten_; }
    const QStringList& eintraege() const { return eintraege_; }

    // Writes every entry, oldest first, each followed by CR LF, into the file, replacing it as a
    // whole: the old file stays untouched when anything fails. false with the reason in fehler.
    bool speichern(const QString& datei, QString* fehler = nullptr) const;

private:
    QStringList eintraege_;
    bool gehalten_ = false;
};

// The file name of the protocol.
inline const QString ProtokollDateiName = QStringLiteral("GPSProtokoll.txt");

}  // namespace zrm3gps
