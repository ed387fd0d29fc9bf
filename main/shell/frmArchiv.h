// The data-archive window of the further product variant: the source folder on the left, the
// target on the right, each a volume list above a folder tree. Mode "A" archives the data
// base's folder, mode "L" loads an archive folder back into it.
#pragma once

#include "main/shell/DatenArchiv.h"

#include <QDialog>
#include <QPointer>
#include <QProgressDialog>

#include <memory>

class QGroupBox;
class clsZRM3Cfg;

namespace helmui {
class ucZRMButton;
class VolumeFolderView;
}

namespace helmshell {

class frmArchiv : public QDialog {
    Q_OBJECT
public:
    frmArchiv(clsZRM3Cfg& cfg, IKartenautomat* automat, QWidget* parent = nullptr);

    void Init(const QString& strDatenbasis, const QString& strVonPfad, const QString& strModus);
    void cmdStart_Click();
    void cmdCancel_Click() { reject(); }

    // The messages, the progress window and the replace question (tests put their own in
    // before a start); the clock of the time stamp.
    DatenArchiv::Hooks hooks;

    helmui::VolumeFolderView* von = nullptr;    // driveVon / dirVon
    helmui::VolumeFolderView* nach = nullptr;   // driveNach / dirNach
    helmui::ucZRMButton* cmdStart = nullptr;
    helmui::ucZRMButton* cmdNeu = nullptr;
    helmui::ucZRMButton* cmdCancel = nullptr;
    QString modus() const { return modus_; }
    // The progress window of a running start (none between starts).
    QProgressDialog* fortschritt() const { return fortschritt_; }

private:
    void SetArchiveMode();
    QString text(int nr) const;

    clsZRM3Cfg& cfg_;
    IKartenautomat* automat_;
    QGroupBox* fraVon = nullptr;
    QGroupBox* fraNach = nullptr;
    QString datenbasis_;
    QString subDir_;
    QString modus_ = QStringLiteral("A");
    QPointer<QProgressDialog> fortschritt_;
};

}  // namespace helmshell
