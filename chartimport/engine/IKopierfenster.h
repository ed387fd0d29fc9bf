// What the installation steps call of the installation window: the status line, the progress
// bar, message boxes and questions, the waits and the event pump, the hint picture of the
// background window. The component's window implements it; the recording window (tests) and
// the console window (the installation driver) do so without a display.
#pragma once

#include <QString>
#include <QtGlobal>

namespace ChartImport {

enum class Symbol { Information, Frage, Ausrufezeichen, Fehler };

class IKopierfenster {
public:
    virtual ~IKopierfenster() = default;
    // The status line.
    virtual void Status(const QString& text) = 0;
    // The progress bar: lWert of lMax (a step with lMax 0 changes nothing).
    virtual void StatusWert(qint32 lMax, qint32 lWert) = 0;
    // A message box with an OK button.
    virtual void Meldung(Symbol symbol, const QString& titel, const QString& text) = 0;
    // A question with Yes and No; true for Yes.
    virtual bool Frage(Symbol symbol, const QString& titel, const QString& text) = 0;
    // Returns after more than the given seconds; window events run meanwhile.
    virtual void Warten(int sekunden) = 0;
    // Lets pending window events run once (per row, per file).
    virtual void Ereignisse() = 0;
    // The busy pointer on or off.
    virtual void Sanduhr(bool an) = 0;
    // Disables the background window for the rest of the installation.
    virtual void HintergrundSperren() = 0;
    // Shows a hint picture on the background window (frmHintergrund.AnzeigeProdukt).
    virtual void AnzeigeProdukt(const QString& bilddatei) = 0;
};

}  // namespace ChartImport
