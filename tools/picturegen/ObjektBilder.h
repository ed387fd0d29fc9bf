// The demo pictures of the inland objects ("KISBilder"): a lock chamber seen from the lock
// head and from above, a high bridge (twice), a weir seen from downstream and from above, a
// harbour view and a jetty plan of 2400 x 1600 px. Written as 8-bit bitmaps, the first bridge
// picture as a "Q3" picture of the program's own kind (with the chart sets' header key); the
// demo database names them, and no other.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace picturegen {

// The drawings.
QImage SchleusenKammer(int breite, int hoehe, bool vonOben);
QImage HochBruecke(int breite, int hoehe);
QImage Wehr(int breite, int hoehe, bool vonOben);
QImage Stegplan(int breite, int hoehe);

// The file names, as the files are written (the database names one of them in capitals).
QStringList ObjektBildDateien();

// Writes every picture into the folder (made when missing). False with a German text.
bool SchreibeObjektBilder(const QString& ordner, QString* fehler = nullptr);

}  // namespace picturegen
