// The layout arithmetic of the object information panel (ucZRMKanInfo), in twips: the rows of
// phones, radio channel and info text close up when hidden, the info box grows by the length of
// its text, and the visible buttons spread across the width. The panel shows the result at 15
// twips per pixel.
#pragma once

#include <array>
#include <cstddef>

namespace zrm3kanal {

// Twips per pixel of the panels and windows of the inland details.
constexpr int kTwipsProPixel = 15;
constexpr int Px(int pixel) { return pixel * kTwipsProPixel; }

struct TwipRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const TwipRect&) const = default;
};

class KanInfoLayout {
public:
    enum Teil {
        Bezeichnung, TitelTelefon, Telefon1, Telefon2, TitelUKWKanal, UKWKanal,
        TitelInfoText, InfoText, Bild1, Bild2, Button, AnzahlTeile
    };
    // Design size of the panel.
    static constexpr int kDesignBreite = 9735;
    static constexpr int kDesignHoehe = 4350;

    KanInfoLayout();

    std::array<TwipRect, AnzahlTeile> teil;
    int breite = kDesignBreite;   // inner width W
    int hoehe = kDesignHoehe;     // the panel's height

    bool visibleTelefon1 = true;
    bool visibleTelefon2 = true;
    bool visibleUKWKanal = true;
    bool visibleInfoText = true;
    bool visibleBild1 = true;
    bool visibleBild2 = true;
    bool visibleButton = false;
    // Buttons in default mode keep their size whatever width the row gives them.
    bool buttonsFesteGroesse = false;

    // Lines of the info box for a text of that many characters (1 to 3), and the box height.
    static int InfoZeilen(int zeichen);
    void SetInfoTextLaenge(int zeichen);

    // The whole layout, and the button row alone; MaxHeight() is the result.
    void Full();
    void Buttons();
    int MaxHeight() const { return maxHeight_; }
    // Index of each button among the visible ones ("Tag"), 0 for the invisible ones.
    int ButtonTag(Teil t) const { return tag_[static_cast<std::size_t>(t - Bild1)]; }

private:
    int maxHeight_ = 0;
    std::array<int, 3> tag_{};
};

}  // namespace zrm3kanal
