// The course pilot instrument: a narrow panel over the left edge of the chart with seven
// sections from top to bottom: GPS status (0), date and time (1), position with course and speed
// over ground (2), velocity made good with desired track and bearing, or the inland information
// in its place (3), course to steer with the cross-track bar (4), the active waypoint (5) and the
// active route (6). It computes nothing: the main window pushes every value, title and validity
// into it; it formats them, greys or blanks invalid fields and shows or hides whole sections.
#pragma once

#include "support/controls/OleColor.h"

#include <QDateTime>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <array>
#include <map>

class QFrame;
class QLabel;
class clsZRM3Cfg;

namespace helmui {
class PictureBox;
}

namespace helmnav {

// The instrument's formats and bar arithmetic, without a display.
namespace kurspilot {
// The value with a "0", "0.0" or "0.00" pattern and the locale's decimal mark.
QString Number(double value, const QString& pattern);
// Cross-track value: "------" beyond 1000 m, whole metres above 1 m, else two decimals.
QString AblageText(double metres);
// x of the bar in a box of inner width b for the value at the half range; false for a half
// range of 0 (the bar then stays where it is).
bool BarX(double b, double halfRange, double metres, double& x);
// A text that reads as a clock time shows as "hh:nn"; any other text shows unchanged.
QString TimeText(const QString& text);
}  // namespace kurspilot

class ucKurspilot : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBarBoxWidth = 139;
    static constexpr int kBarBoxHeight = 81;
    // The rows of the cross-track bar in the bar box, and of its coloured scale behind it.
    static constexpr int kBarTop = 40;
    static constexpr int kBarHeight = 20;

    explicit ucKurspilot(QWidget* parent = nullptr);

    // Texts 113 and 114 and the two theme colours come from the configuration object.
    void setConfig(clsZRM3Cfg* cfg) { cfg_ = cfg; }

    // ---- members in the order of the instrument's member table ----------------------------
    // The instrument's enabled state is the widget's (QWidget::setEnabled): True raises
    // OnEnable and then applies the section flags, False raises OnDisable.
    bool Enabled() const { return enabledFlag_; }
    void setBackcolor(helmui::OleColor) {}
    void StandardLayout();
    void setAnzeigeKanalInfo(bool value) { anzeigeKanalInfo_ = value; }
    bool VisibleKanalInfo() const { return visibleKanalInfo_; }
    void setVisibleKanalInfo(bool value);
    void SetSKKPic(const QPixmap& picture);
    // Tool tips: "Breite", "Laenge", "Datum", "Uhrzeit", "Geschw", "Kurs", "SKK", "VMG", "DTK",
    // "BRG", "BB", "SB", "WPDist", "WPZeit", "GPS", "WPETA", "RDist", "RZeit", "RETA".
    void setToolTipFor(const QString& field, const QString& strToolTip);
    void setRouteTitel(const QString& strTitel);
    void setWegpunktTitel(const QString& strTitel);
    void setSollTitel(const QString& text);
    void setSKKTitel(const QString& text);
    void setGPSTitel(const QString& strGPSTitel);
    void setKanalInfoBeschr(const QString& text);
    void KanalInfo(const QString& name, double dblAmtlKM, double dblVMax, bool blnVZull,
                   double depth);
    void setRouteBeschr(const QString& text);
    void setWPBeschr(const QString& text);
    // Throws std::out_of_range for an index outside 0 to 6 (nothing changes then).
    void setFeldanzeige(int index, bool value);
    bool Feldanzeige(int index) const { return flags_.at(static_cast<size_t>(index)); }
    void setValidZeit(bool valid);
    void setValidGPS(bool valid);
    void setZeit(const QDateTime& t);
    void setGPSStatus(const QString& text);
    void setValidPosition(bool valid);
    void setValidKanalInfo(bool valid);
    void Position(double dblGeoX, double dblGeoY, qint16 intGeoPosTyp);
    void setValidKurs(bool valid);
    void Kurs(double kueg, double vueg, const QString& strVUnit);
    void setValidSoll(bool) {}
    void Soll(double dblVmg, double dblDTK, double dblBRG, const QString& unit);
    void setValidSKK(bool visible);
    void SKK(double dblSKK, const QString& strRicht);
    void setValidWegpunkt(bool visible);
    void Wegpunkt(const QString& strName1, const QString& strName2, double dblDist,
                  const QString& zeit, const QString& eta, const QString& unit);
    void setValidRoute(bool visible);
    void Route(const QString& strName1, const QString& strName2, double dblDist,
               const QString& zeit, const QString& eta, const QString& unit);
    void setScaleVal(float sngValue);
    float ScaleVal() const { return scaleVal_; }
    void setAblage(double dblValue);
    void UpdateAnzeige();

    // For the window and its tests: a label or box by its name, the bar's x in its box.
    QLabel* label(const QString& name) const;
    QFrame* box(const QString& name) const;
    double barX() const { return barX_; }

signals:
    void OnEnable();
    void OnDisable();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QLabel* makeLabel(QWidget* box, const QString& name);
    void widthLayout();
    void place(const QString& name, int top, int left, int width, int height = 20);
    void setColour(QLabel* l, const QColor& c);
    void setLines(const QString& text, const std::array<const char*, 3>& labels);
    void fillSection(const char* prefix, const QString& n1, const QString& n2, double dist,
                     const QString& zeit, const QString& eta, const QString& unit);
    void showSection(const char* prefix, bool visible);
    void placeBar();
    QColor labelFore() const;
    QColor formBack() const;
    QString limited(double value, double lower, double upper, const QString& pattern) const;

    clsZRM3Cfg* cfg_ = nullptr;
    bool enabledFlag_ = true;
    std::array<bool, 7> flags_{};
    bool anzeigeKanalInfo_ = false;
    bool visibleKanalInfo_ = false;
    float scaleVal_ = 0.0f;
    double barX_ = 0.0;
    std::map<QString, QFrame*> boxes_;
    std::map<QString, QLabel*> labels_;
    helmui::PictureBox* pbAblage_ = nullptr;
    QFrame* lineAblage_ = nullptr;
};

// The main window's set-up of the instrument: layout, the bar picture "ablage.bmp" of the
// picture folder, titles and tool tips from the text table, every field invalid, the inland
// box allowed in the inland edition only.
void KurspilotEinrichten(ucKurspilot& pilot, clsZRM3Cfg& cfg);

}  // namespace helmnav
