/*
 * Turns the last set of wind values into label texts and a pointer line, and paints them over a
 * dial picture. Setters, new values and resizes lead to redraw(), which recomputes texts, label
 * places and pointer from the stored values and the current size; paintEvent() then draws only the
 * prepared result. Mouse presses on the widget or its labels meet in press(), which either starts
 * a drag through signals or enlarges the instrument. WindDrag keeps the grab point of such a press
 * and uses it when the instrument is dropped.
 */
#include "main/navview/ucWind.h"

#include "config/clsZRM3Cfg.h"
#include "main/navview/NavTools.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <exception>
#include <stdexcept>

namespace helmnav {

namespace {

// Top edge of each label as a fraction of the height, in the order of the Label enum: at height
// 156 the first sits at 63 and the last at 136.
constexpr double kLabelTops[6] = {0.405, 0.533, 0.621, 0.704, 0.792, 0.873};

}  // namespace

// The labels must exist before applyFont() and setUC_Size(), because both dereference every one of
// them.
ucWind::ucWind(QWidget* parent) : QWidget(parent)
{
    // Without this the palette's Window colour would not be painted behind the dial.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x40, 0x40, 0x00));   // &H00004040& (BGR)
    setPalette(pal);
    for (QLabel*& l : labels_) {
        l = new QLabel(this);
        QPalette lp = l->palette();
        lp.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(lp);
        l->setAlignment(Qt::AlignCenter);
        l->installEventFilter(this);
    }
    applyFont();
    setUC_Size(100);
}

qint32 ucWind::UC_Size() const
{
    return width();
}

// The height follows from the width at 1.56 to 1: 100 pixels are 1500 twips, giving 2340 twips or
// 156 pixels. The explicit redraw() is needed because Qt holds back the resize event of a hidden
// widget.
void ucWind::setUC_Size(qint32 pixels)
{
    const int widthTwips = pixels * kTwipsPerPixel;
    const int heightTwips = int(std::lround(widthTwips * 1.56));
    resize(pixels, int(std::lround(double(heightTwips) / kTwipsPerPixel)));
    redraw();
}

void ucWind::setFont_Size(qint16 size)
{
    fontSize_ = size;
    applyFont();
    redraw();
}

void ucWind::setZeigerBorder(qint16 width)
{
    zeigerBorder_ = width;
    update();
}

void ucWind::setPicture(const QString& file)
{
    dial_ = QPixmap(file);
    update();
}

// Runs before redraw() wherever both are called, since the labels are measured with their new font
// there. Sizes below 1 are raised to 1, as Qt accepts only positive point sizes.
void ucWind::applyFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(qMax<int>(1, fontSize_));
    for (QLabel* l : labels_)
        l->setFont(f);
}

void ucWind::Refresh(const QString& strneuWindstatus, double dblneuSWR, double dblneuSWG,
                     double dblneuWWR, double dblneuWWG, double dblneuVdWasser, double dblneuTiefe)
{
    status_ = strneuWindstatus;
    swr_ = dblneuSWR;
    swg_ = dblneuSWG;
    wwr_ = dblneuWWR;
    wwg_ = dblneuWWG;
    vdw_ = dblneuVdWasser;
    tiefe_ = dblneuTiefe;
    redraw();
}

void ucWind::redraw()
{
    try {
        // A NaN or infinity in one value stops the whole redraw before anything changes, so the
        // previous texts and pointer stay.
        for (double v : {swr_, swg_, wwr_, wwg_, vdw_, tiefe_})
            if (!std::isfinite(v))
                throw std::domain_error("Ungültiger Wert");
        const bool valid = status_ == QLatin1String("A");
        // With a valid status the pointer still hides when all four wind values are exactly 0.
        pointerVisible_ = valid && (swr_ != 0 || swg_ != 0 || wwr_ != 0 || wwg_ != 0);
        // Pointer geometry in twips, kept in pixels for drawing.
        const double w = double(width()) * kTwipsPerPixel;
        const double h = double(height()) * kTwipsPerPixel;
        const double r = std::round(0.4 * w);
        const double cx = w / 2.0, cy = h / 3.334;
        // Degrees to radians; 0 points straight up and angles grow clockwise. At 100 by 156 pixels
        // the pointer starts near (50, 46.8) and is 40 long, so 90 degrees ends near (90, 46.8).
        const double a = swr_ * 0.017453292519944444;
        pointer_ = QLineF(cx / kTwipsPerPixel, cy / kTwipsPerPixel,
                          (cx + r * std::sin(a)) / kTwipsPerPixel,
                          (cy - r * std::cos(a)) / kTwipsPerPixel);
        auto positive = [](double v) {
            return v > 0 ? FormatDecimals(v, 1, 1) : QStringLiteral("---");
        };
        // Speed through the water and depth don't depend on the wind status; zero or less shows as
        // dashes.
        labels_[VdWasser]->setText(positive(vdw_));
        labels_[Tiefe]->setText(positive(tiefe_));
        if (!valid) {
            for (Label l : {SWR, SWG, WWR, WWG})
                labels_[l]->setText(QStringLiteral("---"));
        } else {
            labels_[SWR]->setText(FormatDecimals(swr_, 0, 0));
            labels_[SWG]->setText(FormatDecimals(swg_, 1, 1));
            labels_[WWR]->setText(FormatDecimals(wwr_, 0, 0));
            labels_[WWG]->setText(FormatDecimals(wwg_, 1, 1));
        }
        const int H = height();
        for (int i = 0; i < 6; ++i) {
            QLabel* l = labels_[size_t(i)];
            // The label must fit its new text first, because centring uses its width.
            l->adjustSize();
            l->move(width() / 2 - l->width() / 2, int(std::lround(kLabelTops[i] * H)));
        }
        update();
    } catch (const std::exception& e) {
        const QString text = QStringLiteral("Error-Windlupe!\r\n") + QString::fromUtf8(e.what());
        if (!fehlerGezeigt_) {
            // Set before the callback, so an error raised while a message box is open goes to the
            // log instead of opening another.
            fehlerGezeigt_ = true;
            if (showError)
                showError(text);
        } else if (logError) {
            logError(text);
        }
    }
}

void ucWind::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!dial_.isNull())
        p.drawPixmap(rect(), dial_);
    if (pointerVisible_) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::white, qMax<int>(1, zeigerBorder_)));
        p.drawLine(pointer_);
    }
}

void ucWind::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    redraw();
}

// The labels cover parts of the instrument, so their presses are mapped to its coordinates and
// handled as its own. The release needs no mapping, since only its button and global position are
// used.
bool ucWind::eventFilter(QObject* watched, QEvent* event)
{
    auto* l = qobject_cast<QLabel*>(watched);
    if (l && event->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(event);
        press(m->button(), l->mapTo(this, m->position().toPoint()));
        return true;
    }
    if (l && event->type() == QEvent::MouseButtonRelease) {
        mouseReleaseEvent(static_cast<QMouseEvent*>(event));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ucWind::mousePressEvent(QMouseEvent* event)
{
    press(event->button(), event->position().toPoint());
}

void ucWind::mouseReleaseEvent(QMouseEvent* event)
{
    // Only a left release that follows a left press counts; the flag is cleared before the signal,
    // so one press gives at most one Released.
    if (pressed_ && event->button() == Qt::LeftButton) {
        pressed_ = false;
        emit Released(event->globalPosition().toPoint());
    }
}

void ucWind::press(Qt::MouseButton button, const QPoint& pos)
{
    if (button == Qt::LeftButton) {
        pressed_ = true;
        emit MouseDown(1, pos.x() * kTwipsPerPixel, pos.y() * kTwipsPerPixel);
        return;
    }
    grow();
}

// From width 100 the steps are 120, 144, 173, 208, 250 and 300; the next press returns to the
// starting size, pointer width and font.
void ucWind::grow()
{
    if (width() <= 250) {
        resize(int(std::lround(width() * 1.2)), int(std::lround(height() * 1.2)));
        zeigerBorder_ = qint16(zeigerBorder_ + 1);
        fontSize_ = qint16(fontSize_ + 2);
    } else {
        resize(100, 156);
        zeigerBorder_ = 2;
        fontSize_ = 8;
    }
    applyFont();
    redraw();
}

void WindDrag::MouseDown(int xTwips, int yTwips)
{
    grabX_ = int(std::lround(double(xTwips) / ucWind::kTwipsPerPixel));
    grabY_ = int(std::lround(double(yTwips) / ucWind::kTwipsPerPixel));
}

bool WindDrag::DragDrop(bool onChart, int x, int y, QWidget* instrument, clsZRM3Cfg* cfg)
{
    if (!onChart || !instrument)
        return false;
    // Subtracting the grab point keeps the grabbed spot under the cursor: grabbed at (10, 20) and
    // dropped at (200, 150), the instrument moves to (190, 130).
    instrument->move(x - grabX_, y - grabY_);
    if (cfg) {
        cfg->lngWindLeft = instrument->x();
        cfg->lngWindTop = instrument->y();
    }
    return true;
}

}  // namespace helmnav
