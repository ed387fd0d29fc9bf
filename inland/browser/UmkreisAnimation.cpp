/*
 * Draws the rings of a running search into one kept picture: Basis builds the start state, Schritt
 * then repaints two rings a tick, and both draw through kreis in the coordinates of skala. Basis
 * has to come first, since Schritt does nothing on a null picture.
 */
#include "inland/browser/UmkreisAnimation.h"

#include <QPainter>

namespace zrm3kanal {

namespace {
const QColor kBlau(0, 0, 255);
const QColor kGrau(200, 200, 200);

QTransform skala(const QSize& s)
{
    // (-14, 14) to the top left, (14, -14) to the bottom right.
    QTransform t;
    // Qt applies the scale to a point first and the shift second: in a 280 by 280 picture (14,
    // -14) becomes (140, 140), then (280, 280).
    t.translate(s.width() / 2.0, s.height() / 2.0);
    t.scale(s.width() / 28.0, -s.height() / 28.0);
    return t;
}
}  // namespace

void UmkreisAnimation::kreis(double r, const QColor& farbe, int breite, bool gepunktet)
{
    QPainter p(&bild_);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setTransform(skala(bild_.size()));
    QPen pen(farbe, breite, gepunktet ? Qt::DotLine : Qt::SolidLine);
    pen.setCosmetic(true);   // widths in pixels
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(0, 0), r, r);
}

void UmkreisAnimation::Basis(QSize groesse)
{
    // At least one pixel, because a QImage of size zero is null and cannot be painted on.
    bild_ = QImage(groesse.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    bild_.fill(Qt::white);
    {
        // The block ends this painter before kreis opens its own on the same picture; a QImage
        // takes one active painter at a time.
        QPainter p(&bild_);
        p.setTransform(skala(bild_.size()));
        QPen pen(Qt::black, 5, Qt::SolidLine, Qt::RoundCap);
        pen.setCosmetic(true);
        p.setPen(pen);
        p.drawPoint(QPointF(0, 0));
    }
    kreis(1, QColor(255, 0, 0), 3, false);
    for (int r = 2; r <= 19; ++r) {
        kreis(r, kBlau, 2, true);
        kreis(r, kGrau, 1, false);
    }
}

void UmkreisAnimation::Schritt(qint64 takt)
{
    if (takt < 1 || bild_.isNull())
        return;
    // Tick 17 draws radius 18; tick 18 starts again at 2 and greys 18.
    kreis(double((takt - 1) % 17 + 2), kBlau, 2, true);
    if (takt > 1)
        kreis(double((takt - 2) % 17 + 2), kGrau, 1, false);
}

QRgb UmkreisAnimation::FarbeBeiRadius(double r) const
{
    const QPointF punkt = skala(bild_.size()).map(QPointF(r, 0));
    return bild_.pixel(qBound(0, int(punkt.x()), bild_.width() - 1), qBound(0, int(punkt.y()), bild_.height() - 1));
}

QString UmkreisAnimation::ZeitText(qint64 s)
{
    const auto zwei = [](qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    // Hours are not wrapped: 360000 seconds give "100:00:00".
    return zwei(s / 3600) + QLatin1Char(':') + zwei((s / 60) % 60) + QLatin1Char(':') + zwei(s % 60);
}

}  // namespace zrm3kanal
