// The small modal window in which the user chooses the receiver's serial port: the ports
// present (a busy one marked " (belegt)"), the entry "offen" (no port), or a device path typed
// into the list's field. Closing it, by OK or by the window frame, stores the choice in the
// settings file and opens the port; when that fails it says so and stays open. OK (or Enter)
// without a choice says what is needed; a typed path that does not exist is refused unstored.
#pragma once

#include "gps/GpsPortListe.h"

#include <QDialog>
#include <QMessageBox>

#include <optional>

class QComboBox;
class QLabel;
namespace helmui {
class ucZRMButton;
}

namespace zrm3gps {

class clsZRM3Gps;

class frmChangePort : public QDialog {
    Q_OBJECT
public:
    explicit frmChangePort(QWidget* parent = nullptr);

    // Keeps the component, closes its port (so the listing sees that port free too) and fills
    // the list; no entry is selected.
    void Init(clsZRM3Gps& oGPS);

    QLabel* lbl = nullptr;
    QComboBox* cboxPort = nullptr;
    helmui::ucZRMButton* pbOk = nullptr;

    // The entry the user chose: the selected one, or the typed path (with the number it gets).
    std::optional<PortEintrag> auswahl() const;
    const PortListe& liste() const { return liste_; }

    void pbOk_Click();

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    void showEvent(QShowEvent* e) override;

private:
    // Stores the choice and opens the port; false when the window must stay open.
    bool schliessSchritt();
    // A message over the window (through the component's message hook where it has one).
    void zeige(QMessageBox::Icon icon, const QString& meldung, const QString& titel);
    // The first line of a message whose second line announces an end that does not follow.
    static QString ersteZeile(QString meldung);

    clsZRM3Gps* gps_ = nullptr;
    PortListe liste_;
    bool fertig_ = false;
};

}  // namespace zrm3gps
