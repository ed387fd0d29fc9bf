// Installation windows without a display: the recording window keeps every call as one line
// (for tests and the driver's output) and answers questions from a list; the console window
// prints the same lines as they come.
#pragma once

#include "chartimport/engine/IKopierfenster.h"

#include <QStringList>

#include <functional>

namespace ChartImport {

class Aufzeichnungsfenster : public IKopierfenster {
public:
    // Lines: "Status: <text>", "StatusWert <wert>/<max>", "Meldung <Symbol> [<titel>] <text>",
    // "Frage <Symbol> [<titel>] <text> -> Ja|Nein", "Warten <n>", "Sanduhr an|aus",
    // "Hintergrund gesperrt", "AnzeigeProdukt <pfad>". Texts keep their line breaks as "|".
    QStringList ereignisse;
    // Record StatusWert calls too (they are many).
    bool fortschrittAufzeichnen = true;
    // Answers to the questions, in order; when none is left, `standardAntwort`.
    QList<bool> antworten;
    bool standardAntwort = true;
    // Called after every recorded line (a test may change files or tables here).
    std::function<void(const QString& zeile)> beiEreignis;
    // Called by Ereignisse() (the event pump), for faults in the middle of a step.
    std::function<void()> beiPumpen;

    void Status(const QString& text) override;
    void StatusWert(qint32 lMax, qint32 lWert) override;
    void Meldung(Symbol symbol, const QString& titel, const QString& text) override;
    bool Frage(Symbol symbol, const QString& titel, const QString& text) override;
    void Warten(int sekunden) override;
    void Ereignisse() override;
    void Sanduhr(bool an) override;
    void HintergrundSperren() override;
    void AnzeigeProdukt(const QString& bilddatei) override;

    // The lines that start with the prefix.
    QStringList Mit(const QString& praefix) const;
    static QString SymbolName(Symbol s);

protected:
    virtual void zeile(const QString& text);
};

// Prints every line to standard output; waits are skipped or really waited.
class Konsolenfenster : public Aufzeichnungsfenster {
public:
    bool wartenUeberspringen = true;
    void Warten(int sekunden) override;

protected:
    void zeile(const QString& text) override;
};

}  // namespace ChartImport
