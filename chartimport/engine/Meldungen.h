// Message boxes of the component. Every box of the installation, the recolouring and the chart
// calibration goes through one replaceable hook, so tests answer and record them; without a
// hook a modal message box is shown.
#pragma once

#include "chartimport/engine/IKopierfenster.h"

#include <QString>

#include <functional>

namespace ChartImport {

enum class Knoepfe { Ok, JaNein };

// Shows the box; true for OK or Yes.
using MeldungsHook =
    std::function<bool(Symbol symbol, const QString& titel, const QString& text, Knoepfe knoepfe)>;
MeldungsHook SetMeldungsHook(MeldungsHook hook);

void Melden(Symbol symbol, const QString& titel, const QString& text);
bool Fragen(Symbol symbol, const QString& titel, const QString& text);

}  // namespace ChartImport
