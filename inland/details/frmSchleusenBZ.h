// The lock operating-times window: the weekday grid (two fifths of the width), the holiday grid
// (three fifths) and, in red below them, the lock's special rule. Opened with a lock and a date;
// the date 0 emphasises nothing. The back button hides it; the caller deletes it.
#pragma once

#include "inland/details/SchleusenBZ.h"

#include <QDialog>
#include <QRect>

#include <functional>

class QLabel;
class clsZRM3Cfg;

namespace helmui {
class FlexGrid;
class ucZRMButton;
}

namespace zrm3kanal {

// The resize layout in pixels of the client area.
struct SchleusenBZLayout {
    QRect grdWT, grdFT, lblSR, pbBack;
    static SchleusenBZLayout Berechne(int innenBreite, int innenHoehe, bool srSichtbar, QSize back);
};

class frmSchleusenBZ : public QDialog {
    Q_OBJECT
public:
    frmSchleusenBZ(const clsZRM3Cfg* cfg, modHVX::ConnectionPtr con, QWidget* parent = nullptr);

    // Where the window's own message goes (title, text); a message box without one.
    using Meldung = std::function<void(const QString& title, const QString& text)>;
    void SetMeldung(Meldung m) { meldung_ = std::move(m); }

    // Fills both grids; true only when both fills succeeded.
    bool Init(qint32 lngSchleusenIDInit, const QDateTime& datDatum);

    qint32 lngSchleusenID() const { return fuellung_.lngSchleusenID; }
    helmui::FlexGrid* grdWT() const { return grdWT_; }
    helmui::FlexGrid* grdFT() const { return grdFT_; }
    QLabel* lblSR() const { return lblSR_; }
    helmui::ucZRMButton* pbBack() const { return pbBack_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void layout();

    const clsZRM3Cfg* cfg_;
    SchleusenBZFuellung fuellung_;
    Meldung meldung_;
    helmui::FlexGrid* grdWT_;
    helmui::FlexGrid* grdFT_;
    QLabel* lblSR_;
    helmui::ucZRMButton* pbBack_;
};

}  // namespace zrm3kanal
