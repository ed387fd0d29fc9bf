// The wind instrument over the chart: a dial picture with a pointer for the apparent wind angle
// and six values below it (apparent wind angle and speed, true wind direction and speed, speed
// through the water, depth). It shows only what it is given.
//
// A left press reports MouseDown with the press position inside the instrument in twips, and the
// release reports where the pointer was let go (the main window drops the instrument there when
// that lies on the chart). Any other button enlarges the instrument by one step, and after the
// largest step it falls back to its small size.
#pragma once

#include <QLabel>
#include <QLineF>
#include <QPixmap>
#include <QWidget>

#include <array>
#include <functional>

class clsZRM3Cfg;

namespace helmnav {

class ucWind : public QWidget {
    Q_OBJECT
public:
    explicit ucWind(QWidget* parent = nullptr);

    static constexpr int kTwipsPerPixel = 15;

    void Refresh(const QString& strneuWindstatus, double dblneuSWR, double dblneuSWG,
                 double dblneuWWR, double dblneuWWG, double dblneuVdWasser, double dblneuTiefe);
    qint32 UC_Size() const;
    void setUC_Size(qint32 pixels);
    qint16 Font_Size() const { return fontSize_; }
    void setFont_Size(qint16 size);
    qint16 ZeigerBorder() const { return zeigerBorder_; }
    void setZeigerBorder(qint16 width);
    // Loads the dial picture; an unreadable file leaves the dial empty.
    void setPicture(const QString& file);

    // What a test reads: the pointer (pixels) and the six labels in their order.
    bool pointerVisible() const { return pointerVisible_; }
    QLineF pointer() const { return pointer_; }
    enum Label { SWR, SWG, WWR, WWG, VdWasser, Tiefe };
    QLabel* label(Label which) const { return labels_[which]; }

    // A redraw error is shown once in a message box, later ones are logged.
    std::function<void(const QString&)> showError;
    std::function<void(const QString&)> logError;

signals:
    // Left button pressed at (x, y) twips inside the instrument.
    void MouseDown(int Button, int X, int Y);
    // The left button was released at this screen position after a MouseDown.
    void Released(const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void press(Qt::MouseButton button, const QPoint& posInInstrument);
    void grow();
    void redraw();
    void applyFont();

    QPixmap dial_;
    std::array<QLabel*, 6> labels_{};
    QString status_;
    double swr_ = 0, swg_ = 0, wwr_ = 0, wwg_ = 0, vdw_ = 0, tiefe_ = 0;
    qint16 fontSize_ = 8;
    qint16 zeigerBorder_ = 2;
    bool pointerVisible_ = false;
    QLineF pointer_;
    bool fehlerGezeigt_ = false;
    bool pressed_ = false;
};

// Moving the instrument over the chart: the grab point from the press, the place on the drop.
class WindDrag {
public:
    // The press inside the instrument, in twips.
    void MouseDown(int xTwips, int yTwips);
    // The instrument dropped at chart pixel (x, y); false (nothing moved) when not on the chart.
    // Stores the new place in the configuration.
    bool DragDrop(bool onChart, int x, int y, QWidget* instrument, clsZRM3Cfg* cfg);
    int grabX() const { return grabX_; }
    int grabY() const { return grabY_; }

private:
    int grabX_ = 0;
    int grabY_ = 0;
};

}  // namespace helmnav
