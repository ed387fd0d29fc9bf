/*
 * Shows the degree position model as a dialog and passes it the pre-fill values and the OK and
 * cancel actions. After the model changes, the boxes are refreshed from it with zeigeModell. A
 * refused position shows its message and leaves the dialog open.
 */
#include "posentry/frmPosEntry.h"

#include "support/modHVX.h"

#include <QResizeEvent>

namespace modPosEntry {

frmPosEntry::frmPosEntry(QWidget* parent)
    : clsBoxFenster(QStringLiteral("frmPosEntry"), parent)
{
    verbinde(modell_.felder());
    // Fixed single border without buttons in the title bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(Px(4635), Px(2655));
    // Created in the tab order: latitude, longitude, OK, cancel.
    baueZeile(Feld::Breite, {510, 1290, 1590, 1890, 2190, 2490, 2790, 3090, 3420, 3750}, 450);
    // One horizontal position for each of the eleven boxes, the decimal point included.
    baueZeile(Feld::Laenge, {510, 990, 1290, 1590, 1890, 2190, 2490, 2790, 3090, 3420, 3750}, 960);
    baueButtons(240, 1680, 1800, 600, 2520, 1680, 1815, 615);
    modHVX::CenterForm(this);
    setzeGrundtexte(nullptr);
}

void frmPosEntry::setOConfig(clsZRM3Cfg* cfg) { setzeGrundtexte(cfg); }

void frmPosEntry::InitValues(double dblInitLg, double dblInitBg)
{
    modell_.InitValues(dblInitLg, dblInitBg);
    zeigeModell();
}

void frmPosEntry::okAktion()
{
    if (const int nummer = modell_.OkAktion()) {
        zeigeMeldung(nummer);
        return;
    }
    // The caller reads blnOk(), which the model has set by now, not this result code.
    done(1);
}

void frmPosEntry::abbrechenAktion()
{
    modell_.AbbrechenAktion();
    done(0);
}

void frmPosEntry::resizeEvent(QResizeEvent* e)
{
    clsBoxFenster::resizeEvent(e);
    // This moves the focus in the model only, so the display is refreshed afterwards.
    modell_.beimGroessenwechsel();
    zeigeModell();
}

}  // namespace modPosEntry
