// What the settings dialog shows and stores, without the window: the values of its controls
// read from the configuration object, the distance-ring slider in the chart set's length unit,
// the reference speed in knots or km/h, the values the sliders write while they move (given
// back on Cancel) and the OK step that stores everything and writes the settings file.
#pragma once

#include <QString>

#include <array>

class clsZRM3Cfg;

namespace helmshell {

class IKartenautomat;

struct KonfigWerte {
    bool distanzring = false;
    bool distanzArt = true;      // true: rings by distance, false: by time
    int ringSlider = 0;          // 0..100
    int vuegSlider = 1;          // 1..50, knots or km/h
    int zeitzone = 0;            // 0 UT, 1 MEZ, 2 MESZ
    bool vorausPeilung = false;
    bool toolTip = false;
    bool kartenDatumWechsel = false;
    bool wendewinkel = false;
    bool windlupe = false;
    int scroll = 1;              // 1..100
    int schiffScale = 0;         // 0..200 per cent
    std::array<qint32, 3> farbe{};   // course/routes, ship's course line, distance rings
    std::array<qint32, 3> dicke{};
};

class KonfigModel {
public:
    static constexpr double kKmhInKnoten = 0.5399568034557236;

    KonfigModel(clsZRM3Cfg& cfg, IKartenautomat* automat);

    // The controls' values from the configuration object; remembers what the sliders may
    // change while the dialog is open.
    KonfigWerte Load();

    // The length unit of the rings: 0 nautical miles, 1 kilometres, 2 metres.
    int einheit() const { return einheit_; }
    // Length units per step of the ring slider: a tenth of a nautical mile or kilometre,
    // 100 metres.
    double ringStep() const;
    // The slider position of the stored ring size or time; 0 when it does not fit.
    int RingSliderFor(bool distanzArt) const;
    // The label beside the ring slider.
    QString RingLabel(bool distanzArt, int slider) const;
    // The user moved the ring slider: the configuration follows at once.
    void RingSliderMoved(bool distanzArt, int slider);
    // The user moved the scroll-speed slider.
    void ScrollMoved(int value);

    // Reference speed: slider value of a speed in knots and back.
    int VuegSliderFor(int knoten) const;
    int KnotenFromSlider(int slider) const;

    // OK: every value into the configuration object, the three change events, the settings
    // file. False when the file could not be written.
    bool Ok(const KonfigWerte& w);
    // Cancel: the values the sliders wrote while the dialog was open are given back.
    void Cancel();

private:
    double lengthFromSm(double sm) const;
    double smFromLength(double l) const;

    clsZRM3Cfg& cfg_;
    IKartenautomat* automat_;
    int einheit_ = 0;
    double savedDistanz_ = 0.0;
    qint16 savedZeit_ = 0;
    qint16 savedScroll_ = 0;
};

}  // namespace helmshell
