// What every installation step works with: the configuration object, the installation window,
// the component's state and the window's members, and the window's ways of reporting (texts,
// critical error, warnings, the run-time error box).
#pragma once

#include "chartimport/engine/ChartImportState.h"
#include "chartimport/engine/IKopierfenster.h"

#include <QString>

class clsZRM3Cfg;

namespace ChartImport {

// Texts of ours (numbers of the text table, 1700 and up).
constexpr qint32 kTextKartenDbErsetzen = 1701;  // the chart database could not be replaced

struct Kontext {
    clsZRM3Cfg& cfg;
    IKopierfenster& fenster;
    ChartImportState& state;
    KopierfensterDaten& daten;

    // Text of the window's table (component "ChartImport", module "frmCopy").
    QString Text(qint32 id) const;
    // The critical-error report: normal pointer, the text, a line break and text 1002, error
    // icon, title 1028; then blnFehler is set. Text 1002 begins with "Kritischer Fehler:": the
    // reason (German, from support/FehlerGrund.h) stands after it with its advice; without a
    // known reason the text itself does.
    void FehlerMelden(const QString& text, const QString& grund = QString());
    // Warning of the window's group (title 1028) and of the second group (title ApplTitle).
    void Warnung(qint32 id);
    void WarnungAppl(const QString& text);
    // The run-time error box: text 1029, a blank, the number, a line break, the description.
    void Laufzeitfehler(qint32 nummer, const QString& beschreibung);
};

}  // namespace ChartImport
