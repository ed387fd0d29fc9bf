#include "gps/frmProtokollLogik.h"

#include "support/DateiErsatz.h"

namespace zrm3gps {

bool ProtokollListe::neuerChunk(const QString& chunk)
{
    if (gehalten_)
        return false;
    while (eintraege_.size() >= MaxEintraege)
        eintraege_.removeFirst();
    eintraege_.append(chunk);
    return true;
}

void ProtokollListe::setGehalten(bool an)
{
    gehalten_ = an;
    if (!an)
        eintraege_.clear();
}

bool ProtokollListe::speichern(const QString& datei, QString* fehler) const
{
    QByteArray inhalt;
    for (const QString& e : eintraege_) {
        // The chunks are the receiver's bytes one to one (read as Latin-1).
        inhalt += e.toLatin1() + "\r\n";
    }
    return DateiErsatz::Ersetzen(datei, inhalt, fehler);
}

}  // namespace zrm3gps
