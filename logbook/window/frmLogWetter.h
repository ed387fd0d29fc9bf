// The weather entry dialog: time, wind speed on a scroll bar (m/s, knots, Beaufort), wind
// direction in steps of 22.5 degrees drawn on a compass, pressure, temperature, humidity, sea
// state, visibility, cloud cover and a remark. What it shows and stores is WetterLogik's.
#pragma once

#include "logbook/window/LogEintragLogik.h"

#include <QDialog>
#include <QPixmap>

#include <array>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;

namespace helmui {
class DateTimeField;
class NumberField;
class ucZRMButton;
}  // namespace helmui

namespace zrm3logbuch {

class clsZRM3Logbuch;

// The compass picture with the wind direction's red line.
class KompassBild : public QWidget {
    Q_OBJECT
public:
    explicit KompassBild(QWidget* parent = nullptr);
    // A picture of its own ("Kompass.bmp"); false when it cannot be read (the rose stays).
    bool BildLaden(const QString& pfad);
    void setLinie(const QLineF& linie);
    QLineF linie() const { return linie_; }
    bool eigenesBild() const { return !bild_.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap bild_;
    QLineF linie_;
};

class frmLogWetter : public QDialog {
    Q_OBJECT
public:
    explicit frmLogWetter(QWidget* parent = nullptr);
    ~frmLogWetter() override;

    void Init(clsZRM3Logbuch& oLog, qint32 id);

    void cmdSave_Click();
    void cmdClose_Click() { reject(); }
    void pbMinus_Click();
    void pbPlus_Click();
    void hscWindstaerke_Change();

    WetterLogik* logik() const { return logik_.get(); }

    helmui::DateTimeField* txtDatum = nullptr;
    helmui::DateTimeField* txtUhrzeit = nullptr;
    helmui::NumberField* txtLuftdruck = nullptr;
    helmui::NumberField* txtTemperatur = nullptr;
    helmui::NumberField* txtLuftfeuchte = nullptr;
    QLineEdit* txtSeegang = nullptr;
    QLineEdit* txtSicht = nullptr;
    QLineEdit* txtBewoelkung = nullptr;
    QPlainTextEdit* memKommentar = nullptr;
    QGroupBox* frameWind = nullptr;
    QScrollBar* hscWindstaerke = nullptr;
    std::array<QLabel*, 3> lblSpeed{};  // m/s, kn, Beaufort
    KompassBild* picWind = nullptr;
    QPushButton* pbMinus = nullptr;
    QPushButton* pbPlus = nullptr;
    QLabel* lblWind = nullptr;
    helmui::ucZRMButton* cmdSave = nullptr;
    helmui::ucZRMButton* cmdClose = nullptr;

protected:

private:
    void ShowWindDirection();
    std::unique_ptr<WetterLogik> logik_;
    bool setzt_ = false;
};

}  // namespace zrm3logbuch
