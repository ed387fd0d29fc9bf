// The nautical entry dialog: time, position, course and speed of the last fix, under motor or
// sail with a voyage status, the sails set and a remark. Ctrl+F1 switches the recording's
// distance lock. What it shows and stores is NautikLogik's.
#pragma once

#include "logbook/window/LogEintragLogik.h"

#include <QDialog>

#include <array>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;

namespace helmui {
class DateTimeField;
class ucZRMButton;
}  // namespace helmui

namespace zrm3logbuch {

class clsZRM3Logbuch;

class frmLogNautik : public QDialog {
    Q_OBJECT
public:
    explicit frmLogNautik(QWidget* parent = nullptr);
    ~frmLogNautik() override;

    // The component and the entry's ID, -1 for a new entry.
    void Init(clsZRM3Logbuch& oLog, qint32 id);

    void cmdSave_Click();
    void cmdClose_Click() { reject(); }
    void obArt_Click(int index);
    void cbArt_Click(int index);

    NautikLogik* logik() const { return logik_.get(); }

    helmui::DateTimeField* txtDatum = nullptr;
    helmui::DateTimeField* txtUhrzeit = nullptr;
    QGroupBox* frameMS = nullptr;
    std::array<QRadioButton*, 2> obArt{};
    std::array<QCheckBox*, 4> cbArt{};
    QGroupBox* frameMotor = nullptr;
    QGroupBox* frameSegel = nullptr;
    std::array<QLabel*, 2> dfLatDir{}, dfLat{}, dfLongDir{}, dfLong{}, dfKueG{}, dfVueG{};
    QPlainTextEdit* dfSegel = nullptr;
    QPlainTextEdit* memKommentar = nullptr;
    helmui::ucZRMButton* cmdSave = nullptr;
    helmui::ucZRMButton* cmdClose = nullptr;

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowCaption();
    void anzeigen();
    std::unique_ptr<NautikLogik> logik_;
};

}  // namespace zrm3logbuch
