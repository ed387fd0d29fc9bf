// Drawing of the program's pictures: button faces, symbols and pictograms.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace picturegen {

// The bevelled blue button face over the whole rectangle; `dunkel` a deep blue one for bright
// captions (a bright green reads on it, where the light face leaves it barely visible).
void drawFace(QPainter& p, const QRectF& r, bool dunkel = false);

// Draws the named symbol into the rectangle; false for an unknown name.
bool drawSymbol(QPainter& p, const QRectF& r, const QString& name);

// A harbour pictogram: white symbol on a blue sign, or pale when the facility is absent.
bool drawPictogram(QPainter& p, const QRectF& r, const QString& name, bool present);

// One picture of the picture table by its motif; false for an unknown motif.
bool drawMotif(QImage& image, const QString& motif);

// A text fitted into the rectangle (bold, centred), shrinking the font until it fits.
void fitText(QPainter& p, const QRectF& r, const QString& text, const QColor& colour,
             bool bold = true, int flags = Qt::AlignCenter);

}  // namespace picturegen
