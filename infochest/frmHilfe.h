// The help window: one reference picture at its own size in the top left corner, the page
// button and four link labels over it, no frame, no title bar, not in the task bar. It shows
// the state of a HilfeFenster and hands every key, click and button press to it; keys reach the
// window before its controls.
#pragma once

#include "infochest/HilfeFenster.h"

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;

namespace helmui {
class PictureBox;
}

namespace Schatztruhe {

class frmHilfe : public QDialog {
    Q_OBJECT
public:
    // Builds the controls of the model's current load (loading it when needed) and places the
    // window beside the menu strip.
    explicit frmHilfe(HilfeFenster& modell, QWidget* parent = nullptr);

    HilfeFenster& Modell() { return modell_; }
    // Shows the model's controls again (after a caller changed them).
    void Aktualisieren();

    helmui::PictureBox* picHilfe() const { return picHilfe_; }
    QPushButton* pbWeiter() const { return pbWeiter_; }
    QLabel* lblInfo(int index) const { return lblInfo_[size_t(index)]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    HilfeFenster& modell_;
    QPushButton* pbWeiter_ = nullptr;
    helmui::PictureBox* picHilfe_ = nullptr;
    std::array<QLabel*, 4> lblInfo_{};
};

}  // namespace Schatztruhe
