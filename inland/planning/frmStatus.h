// The inland component's progress window: two text lines, two bars and a cancel button. The bar
// rules live in StatusBalken, which the tests drive.
#pragma once

#include "inland/planning/KanalFenster.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class clsZRM3Cfg;

namespace helmui {
class ucZRMButton;
}

namespace zrm3kanal {

// One progress bar: visible, maximum and value (a new bar has the maximum 100).
struct StatusBalken {
    bool sichtbar = false;
    qint32 max = 100;
    qint32 wert = 0;
    // A value or maximum above 0 shows the bar: a maximum above 0 is taken, the value when it
    // does not exceed the maximum, and a value above it hides the bar. Neither hides it.
    void setze(qint32 wert, qint32 max);
};

// The window's height with and without the secondary bar.
constexpr int StatusHoehe(bool zweiterBalken) { return zweiterBalken ? 210 : 170; }

class frmStatus : public QDialog, public IStatusFenster {
    Q_OBJECT
public:
    explicit frmStatus(clsZRM3Cfg* cfg, QWidget* parent = nullptr);

    void Init(clsZRM3Kanal& oKanal, const QString& strText, qint32 lngValue, qint32 lngMaxValue, qint32 lngValue2,
              qint32 lngMaxValue2, const QString& strText2) override;
    void Zeige() override;

    const StatusBalken& balken() const { return balken_; }
    const StatusBalken& balkenKlein() const { return klein_; }

    QLabel* lblStatus = nullptr;
    QLabel* lblStatus2 = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QProgressBar* ProgressBarKlein = nullptr;
    helmui::ucZRMButton* ucBreak = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void abbrechen();
    void zeigeBalken(QProgressBar* bar, const StatusBalken& b);

    clsZRM3Kanal* kanal_ = nullptr;
    StatusBalken balken_;
    StatusBalken klein_;
};

// The route information window: a caption and a back button.
class frmRoutenInfo : public QDialog {
    Q_OBJECT
public:
    explicit frmRoutenInfo(clsZRM3Cfg* cfg, QWidget* parent = nullptr);
    helmui::ucZRMButton* pbBack = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace zrm3kanal
