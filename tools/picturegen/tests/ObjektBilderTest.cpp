#include <gtest/gtest.h>

#include "ObjektBilder.h"

#include <functional>

namespace {

// The dark pixels of the note line "Demodaten, nicht zur Navigation." in the picture's bottom
// band: columns from x on.
bool dunkelAbSpalte(const QImage& bild, int x)
{
    for (int y = bild.height() * 7 / 8; y < bild.height(); ++y)
        for (int s = x; s < bild.width(); ++s)
            if (qGray(bild.pixel(s, y)) < 40)
                return true;
    return false;
}

struct Bild {
    const char* name;
    std::function<QImage()> zeichnen;
};

// Every demo picture carries its note whole: text in the bottom band, none at the right end of
// the note's field (8 px inside the picture), where a line too long for a narrow picture is cut.
TEST(ObjektBilder, DerHinweisStehtGanzImBild)
{
    using namespace picturegen;
    const Bild bilder[] = {
        {"Kammer vom Haupt", [] { return SchleusenKammer(640, 420, false); }},
        {"Kammer von oben, schmal und hoch", [] { return SchleusenKammer(480, 900, true); }},
        {"Brücke", [] { return HochBruecke(720, 360); }},
        {"Brücke vom Ufer", [] { return HochBruecke(640, 400); }},
        {"Wehr", [] { return Wehr(640, 420, false); }},
        {"Wehr von oben", [] { return Wehr(480, 600, true); }},
        {"Stegplan", [] { return Stegplan(600, 400); }},
        {"großer Stegplan", [] { return Stegplan(2400, 1600); }},
    };
    for (const Bild& b : bilder) {
        const QImage bild = b.zeichnen();
        EXPECT_TRUE(dunkelAbSpalte(bild, 0)) << b.name << ": no note";
        EXPECT_FALSE(dunkelAbSpalte(bild, bild.width() - 10)) << b.name << ": the note runs out of the picture";
    }
}

}  // namespace
