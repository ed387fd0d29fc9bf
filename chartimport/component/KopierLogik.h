// The installation window's arithmetic and timing without a display: the progress bar and its
// percentage, the hint pictures' order and spacing on a clock that tests set, the log line and
// which close requests the window obeys.
#pragma once

#include <QDateTime>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

namespace ChartImport {

// The window's measures (twips; 15 twips a pixel).
constexpr int kTwipsProPixel = 15;
constexpr int kBalkenTwips = 5115;

// Bar width in twips and the label's text for lWert of lMax (halves to even); nothing when
// lMax is 0. Values above the maximum are shown as they come.
struct Fortschritt {
    int breiteTwips = 0;
    QString text;
};
std::optional<Fortschritt> StatusWertRechnen(qint32 lMax, qint32 lWert);

// The hint pictures: one 60 to 120 seconds after the last (two clock-minute boundaries), in
// the order InfoKit, InfoScan, InfoWetter.
class Hinweisuhr {
public:
    using Uhr = std::function<QDateTime()>;
    explicit Hinweisuhr(Uhr uhr = {});

    // The installation starts: the clock's time, no picture shown yet.
    void Starten();
    // Called by the hint timer: the name of the picture to show now, if one is due.
    std::optional<QString> Tick();

    int intInfobild() const { return intInfobild_; }
    QDateTime datInfobild() const { return datInfobild_; }

private:
    Uhr uhr_;
    QDateTime datInfobild_;
    int intInfobild_ = 0;
};

// The place of the hint picture (its size, a frame of one pixel around it) on the background
// window: its right and bottom edges 5 pixels inside the window's. The installation window
// (fenster, in the background's coordinates) stays where it is; a picture that would reach
// under it is made smaller, keeping its proportions, to the room below it.
QRect HinweisPlatz(const QSize& hintergrund, const QSize& bild, const QRect& fenster);

// Clock-minute boundaries between two times (seconds ignored).
qint64 MinutenGrenzen(const QDateTime& von, const QDateTime& bis);

// One line of the installation log: "dd.MM.yy hh:mm:ss", a tab, the text.
QString LogZeile(const QDateTime& wann, const QString& text);
// Appends the line to "ChartImport.log" in the user's log folder; failures are ignored.
void LogSchreiben(const QString& text);

// A close request by the user is refused; one from the program itself or from the system's
// shut-down is obeyed.
bool SchliessenZulassen(bool vomBenutzer, bool systemEndet);

}  // namespace ChartImport
