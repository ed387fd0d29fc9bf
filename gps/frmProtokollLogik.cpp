#include "gps/frmProtokollLogik.h"

#include <QSaveFile>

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
    QSaveFile f(datei);
    auto scheitern = [&] {
        if (fehler)
            *fehler = f.errorString();
        f.cancelWriting();
        return false;
    };
    if (!f.open(QIODevice::WriteOnly))
        return scheitern();
    for (const QString& e : eintraege_) {
        // The chunks are the receiver's bytes one to one (read as Latin-1).
        const QByteArray b = e.toLatin1() + "\r\n";
        if (f.write(b) != b.size())
            return scheitern();
    }
    if (!f.commit()) {
        if (fehler)
            *fehler = f.errorString();
        return false;
    }
    return true;
}

}  // namespace zrm3gps
