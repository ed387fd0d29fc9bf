/*
 * Paints a picture at its natural size over a background filled from the palette; both setters
 * store their value and request a repaint.
 */
#include "support/controls/PictureBox.h"

#include <QPainter>

namespace helmui {

PictureBox::PictureBox(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    SetBackColor(back_);
}

void PictureBox::SetPicture(const QPixmap& pic)
{
    picture_ = pic;
    update();
}

void PictureBox::SetBackColor(OleColor c)
{
    back_ = c;
    QPalette pal = palette();
    // System colours resolve against the widget's own palette, once, when the colour is set.
    pal.setColor(QPalette::Window, ToQColor(c, &pal));
    setPalette(pal);
    setAutoFillBackground(true);
    update();
}

void PictureBox::paintEvent(QPaintEvent* e)
{
    QFrame::paintEvent(e);
    if (!picture_.isNull()) {
        QPainter p(this);
        p.drawPixmap(contentsRect().topLeft(), picture_);
    }
}

}  // namespace helmui
