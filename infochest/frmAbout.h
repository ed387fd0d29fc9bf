// The about window: the "copy.bmp" picture with the version line and the data-folder line
// written over it, no frame, no title bar, not in the task bar. Any key or a click on the
// picture closes it. It shows the state of an AboutFenster.
#pragma once

#include "infochest/AboutFenster.h"

#include <QDialog>

class QLabel;

namespace helmui {
class PictureBox;
}

namespace Schatztruhe {

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(AboutFenster& modell, QWidget* parent = nullptr);

    helmui::PictureBox* picCopy() const { return picCopy_; }
    QLabel* lblVersion() const { return lblVersion_; }
    QLabel* lblPfad() const { return lblPfad_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AboutFenster& modell_;
    helmui::PictureBox* picCopy_ = nullptr;
    QLabel* lblVersion_ = nullptr;
    QLabel* lblPfad_ = nullptr;
};

}  // namespace Schatztruhe
