// The picture box of the windows: a panel that can hold other controls and show a picture at its
// top left. Its scale mode says in which unit controls placed in it measure (menu cells laid out
// inside a picture box in twips measure in twips).
#pragma once

#include "support/controls/OleColor.h"

#include <QFrame>
#include <QPixmap>

namespace helmui {

class PictureBox : public QFrame {
    Q_OBJECT
public:
    enum ScaleModes { ScaleTwips = 1, ScalePixels = 3 };

    explicit PictureBox(QWidget* parent = nullptr);

    int ScaleMode() const { return scaleMode_; }
    void SetScaleMode(int mode) { scaleMode_ = mode; }
    QPixmap Picture() const { return picture_; }
    void SetPicture(const QPixmap& pic);
    OleColor BackColor() const { return back_; }
    void SetBackColor(OleColor c);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    int scaleMode_ = ScalePixels;
    QPixmap picture_;
    OleColor back_ = kSysButtonFace;
};

}  // namespace helmui
