// The sailing-parameter dialog: waterline length, reference wind and the five support points of
// the polar curve, drawn over the diagram picture each time the focus arrives at a field. Only
// Save keeps the changes; any other way out puts back what the dialog found when it opened.
#pragma once

#include "logbook/engine/KursModulDef.h"
#include "logbook/window/SchiffsparamLogik.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPainter;

namespace helmui {
class ucZRMButton;
}

namespace zrm3logbuch {

class clsZRM3Logbuch;

class frmSchiffsparam : public QDialog {
    Q_OBJECT
public:
    explicit frmSchiffsparam(QWidget* parent = nullptr);
    ~frmSchiffsparam() override;

    void setLogbuch(clsZRM3Logbuch* log) { log_ = log; }
    void ShowValues();
    bool CheckAndApply();
    void pbSave_Click();
    void pbCancel_Click();
    bool gespeichert() const { return bSaved_; }

    QLineEdit* txtLWL = nullptr;
    QLabel* lblvRumpf = nullptr;
    QLineEdit* txtWst = nullptr;
    std::array<QLineEdit*, 5> txtAlpha{};
    std::array<QLineEdit*, 5> txtv{};
    std::array<QLabel*, 5> lblTitel{};
    QLabel* imgDiag = nullptr;
    QCheckBox* chkValid = nullptr;
    helmui::ucZRMButton* pbSave = nullptr;
    helmui::ucZRMButton* pbCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void done(int r) override;

private:
    QLineEdit* feld(SpFeld f) const;
    // The tacking lines, the hull-speed circle and the polar curve, over the diagram picture.
    void DrawPolar(QPainter& g);
    void neuZeichnen();
    SpEingaben eingaben() const;

    clsZRM3Logbuch* log_ = nullptr;
    SchiffsparamLogik logik_;
    Segelparameter kopie_;
    bool bSkipCheck_ = false;
    bool bSaved_ = false;
    bool zurueckgegeben_ = false;
    QPoint mitte_;
    static constexpr int kRadius = 125;
};

}  // namespace zrm3logbuch
