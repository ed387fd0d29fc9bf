// The installation window: a small borderless progress window over the background window.
// One second after it is shown its copy timer asks the questions of the install type and runs
// the installation; it then hides itself, which ends the caller's modal show. The user cannot
// close it; a running installation cannot be cancelled.
#pragma once

#include "chartimport/component/KopierLogik.h"
#include "chartimport/engine/IKopierfenster.h"
#include "chartimport/engine/Kontext.h"

#include <QDialog>
#include <QTimer>

class QLabel;
class clsZRM3Cfg;

namespace ChartImport {

class frmHintergrund;

class frmCopy : public QDialog, public IKopierfenster {
    Q_OBJECT
public:
    frmCopy(clsZRM3Cfg& cfg, ChartImportState& state, frmHintergrund* hintergrund,
            Hinweisuhr::Uhr uhr = {}, QWidget* parent = nullptr);
    ~frmCopy() override;

    // 0 chart set (set at load), 1 inland data set (set by the caller after loading).
    qint16 intInstalltype = 0;
    KopierfensterDaten daten;

    // The copy timer's work: questions, installation, hiding.
    void Kopieren();
    // The hint timer's work.
    void HinweisTick();

    // The critical-error report and the log writer of the window.
    void FehlerMelden(const QString& text, const QString& grund = QString()) { kontext_.FehlerMelden(text, grund); }
    void LogSchreiben(const QString& text) { ChartImport::LogSchreiben(text); }

    // IKopierfenster
    void Status(const QString& text) override;
    void StatusWert(qint32 lMax, qint32 lWert) override;
    void Meldung(Symbol symbol, const QString& titel, const QString& text) override;
    bool Frage(Symbol symbol, const QString& titel, const QString& text) override;
    void Warten(int sekunden) override;
    void Ereignisse() override;
    void Sanduhr(bool an) override;
    void HintergrundSperren() override;
    void AnzeigeProdukt(const QString& bilddatei) override;

    // For the tests.
    int BalkenTwips() const { return balkenTwips_; }
    QString Prozent() const;
    QString StatusText() const;
    QTimer& TimerCopy() { return timerCopy_; }
    QTimer& TimerInfobild() { return timerInfobild_; }
    const Hinweisuhr& Uhr() const { return uhr_; }
    Kontext& kontext() { return kontext_; }

public slots:
    void reject() override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    clsZRM3Cfg& cfg_;
    ChartImportState& state_;
    frmHintergrund* hintergrund_;
    Kontext kontext_;
    Hinweisuhr uhr_;
    QTimer timerCopy_;
    QTimer timerInfobild_;
    QLabel* lblProzent_ = nullptr;
    QLabel* lblStatus_ = nullptr;
    int balkenTwips_ = 0;
    bool systemEndet_ = false;
};

}  // namespace ChartImport
