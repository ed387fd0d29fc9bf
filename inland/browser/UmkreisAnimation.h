// The rings of the running radius search, drawn into a kept picture so that they survive
// repaints. The picture's coordinates run from (-14, 14) at the top left to (14, -14) at the
// bottom right: (0, 0) is the centre and y grows upwards.
#pragma once

#include <QImage>
#include <QString>

namespace zrm3kanal {

class UmkreisAnimation {
public:
    // A black dot at the centre, a red ring of radius 1, then for every radius 2 to 19 a dotted
    // blue ring under a solid light-grey one.
    void Basis(QSize groesse);
    // Tick n (from 1): the blue ring at radius ((n - 1) mod 17) + 2, the ring of the tick before
    // grey again.
    void Schritt(qint64 takt);
    const QImage& Bild() const { return bild_; }
    // The colour of the ring of radius r on the right of the centre.
    QRgb FarbeBeiRadius(double r) const;

    // Elapsed seconds as "hh:mm:ss".
    static QString ZeitText(qint64 sekunden);

private:
    void kreis(double r, const QColor& farbe, int breite, bool gepunktet);
    QImage bild_;
};

}  // namespace zrm3kanal
