// The reference pages of the information chest that show signs and buoys: the waterway signs
// as a skipper knows them on inland waters (information signs white on blue, prohibitions with
// the red border and the red bar, orders with the red border), the buoys of the buoyage system
// with their colours and top marks, and the grid that sets each caption right below its own
// picture.
#pragma once

#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

namespace picturegen {

// One cell of a page's grid: the picture's square and its caption's band right below it, the
// two together in the middle of the cell.
struct Zelle {
    QRectF rahmen, bild, beschriftung;
};

// A picture of the given size with its caption band (as wide as the frame) a few pixels
// below it, the two together in the middle of the frame.
Zelle BildZelle(const QRectF& rahmen, const QSizeF& bild, double beschriftungHoehe);
// The height of a caption in a frame.
double BeschriftungsHoehe(const QRectF& rahmen);

// The frames of a grid of spalten x zeilen over the area, row by row, a little inside their
// share.
std::vector<QRectF> Gitter(const QRectF& flaeche, int spalten, int zeilen);

// The cells of the sign and buoy pages (12 square pictures, 4 x 3) for a page of w x h pixels.
std::vector<Zelle> ZeichenSeitenRaster(int w, int h);
// The cells of a page of pictures (in rows of spalten): each picture at its size, made smaller
// to fit its frame's upper part, at most 1.5 times larger.
std::vector<Zelle> BilderSeitenRaster(int w, int h, const std::vector<QSizeF>& bilder, int spalten);

// The signs of the two sign pages and the buoys of the buoy page, in page order; the names are
// the captions.
QStringList HinweisZeichen();
QStringList VerbotsUndGebotsZeichen();
QStringList TonnenUndFeuer();

// Draws the named sign or buoy into the square; false for an unknown name.
bool ZeichneZeichen(QPainter& p, const QRectF& r, const QString& name);

// Draws the signal flag of the letter (A to Z of the international code of signals) into the
// rectangle, its hoist at the left; false for any other character.
bool ZeichneFlagge(QPainter& p, const QRectF& r, QChar buchstabe);

// The cells of the flag page (26 flags, 7 x 4) for a page of w x h pixels.
std::vector<Zelle> FlaggenSeitenRaster(int w, int h);

}  // namespace picturegen
