// The optimiser's parameter window: the ship's values the optimisation uses and a start date and
// time, taken over into the optimiser (and the configuration object when they changed) by Start.
// A value of 0 or less keeps the window open and names the field. The caller makes the window,
// shows it modally and deletes it; Start and Cancel hide it.
#pragma once

#include "optimiser/component/ParameterLogik.h"

#include <QDialog>

#include <array>
#include <functional>

class QGroupBox;
class QLabel;
class clsZRM3Cfg;

namespace helmui {
class DateTimeField;
class NumberField;
class ucZRMButton;
}  // namespace helmui

namespace zrm3kws {

class clsZRM3KWS;

class frmParameter : public QDialog {
    Q_OBJECT
public:
    frmParameter(clsZRM3Cfg& cfg, clsZRM3KWS& kws, QWidget* parent = nullptr);

    void pbStart_Click();
    void pbCancel_Click();

    // Where the window's notice goes (a message box unless set).
    void setMessageHook(std::function<void(const QString&)> hook) { meldung_ = std::move(hook); }

    QGroupBox* fraFrame = nullptr;
    helmui::DateTimeField* fpStartDateTime = nullptr;
    std::array<helmui::NumberField*, 6> felder{};   // fpHoehe ... fpVerbrauch
    std::array<QLabel*, 6> titel{};
    helmui::ucZRMButton* pbStart = nullptr;
    helmui::ucZRMButton* pbCancel = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QString Text(qint32 nr) const;
    // The buttons below the frame: Start at its left edge, Cancel at the window's right.
    void Anordnen();

    clsZRM3Cfg& cfg_;
    clsZRM3KWS& kws_;
    std::function<void(const QString&)> meldung_;
};

}  // namespace zrm3kws
