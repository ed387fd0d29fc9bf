// The search view of the inland information window: the search options, the radius combo, the
// find as you type and the radius search with its running panel. The search is one synchronous
// call into the optimiser, which pumps events while it walks, so the animation's ticks, the found
// count and the stop button arrive during it.
#include "inland/browser/frmKISUmkreisSuche.h"
#include "inland/browser/frmKanalinfo.h"

#include "inland/planning/clsZRM3Kanal.h"
#include "inland/planning/modZRM3Kanal.h"
#include "optimiser/interfaces/IZRM3KWSShell.h"
#include "support/controls/ButtonCellGrid.h"
#include "support/modHVX.h"

#include <cmath>

namespace zrm3kanal {

void frmKanalinfo::zeige(QDialog& d)
{
    // With a zeigeModal callback the dialog goes there and exec() is not called, so callers must
    // read the outcome from the dialog itself, as UmkreisSuche does with d.Start().
    if (zeigeModal)
        zeigeModal(d);
    else
        d.exec();
}

qint64 frmKanalinfo::jetztMs() const
{
    // An injected uhrMs wins over uhr_, and without either running the reading is 0. Use readings
    // only as differences, as AnimationsSchritt does with suchStartMs_.
    if (uhrMs)
        return uhrMs();
    return uhr_.isValid() ? uhr_.elapsed() : 0;
}

int frmKanalinfo::GewaehlterSuchTyp() const
{
    for (int i = 0; i < 3; ++i)
        if (optSuche[static_cast<size_t>(i)]->isChecked())
            return i;
    return -1;
}

void frmKanalinfo::setzeSuchTyp(int typ)
{
    // The old state is restored instead of simply setting true, because ZeigeUmkreisErgebnis and
    // UmkreisSuche call this while they hold the flag at false and must stay muted afterwards.
    const bool vorher = blnSucheKlick;
    blnSucheKlick = false;
    if (typ >= 0 && typ < 3) {
        optSuche[static_cast<size_t>(typ)]->setChecked(true);
    } else {
        for (QRadioButton* o : optSuche) {
            // Qt does not let the checked button of an exclusive group be unchecked by
            // setChecked(false), so exclusivity is lifted for that moment. This is how typ -1 ends
            // with no option chosen.
            o->setAutoExclusive(false);
            o->setChecked(false);
            o->setAutoExclusive(true);
        }
    }
    blnSucheKlick = vorher;
}

void frmKanalinfo::UmkreisSuche()
{
    // Events are pumped during the search, so a second call can arrive while the first is still on
    // the stack; the flag turns it away.
    if (blnSucheLaeuft || !objKanal)
        return;
    // 1-5: the dialog.
    frmKISUmkreisSuche d(objKanal->objCfg(), this);
    int intTyp = GewaehlterSuchTyp();
    qint32 lngUmkreis = objKanal->lngUmkreis;
    if (!d.Init(intTyp, dblStartLg, dblStartBg, lngUmkreis))
        return;
    zeige(d);
    if (!d.Start())
        return;
    d.GetSuchParam(lngUmkreis, intTyp);
    // intTyp indexes astrSuchTyp and optSuche below, so anything outside 0 to 2 has to stop here,
    // before the radius is stored.
    if (intTyp < 0 || intTyp > 2)
        return;
    const qint32 umkreisVorher = objKanal->lngUmkreis;
    objKanal->lngUmkreis = lngUmkreis;
    // 6: "Alle": the plain list, nothing stored.
    if (lngUmkreis < 1) {
        // Muted so that selecting entry 1 and the option does not fill the list through the click
        // handlers; it is filled once, below.
        blnSucheKlick = false;
        cmbUmkreis->setCurrentIndex(1);
        setzeSuchTyp(intTyp);
        blnSucheKlick = true;
        cmbUmkreis->hide();
        FillGridSuche(SuchFilter::alle());
        return;
    }
    // 7: the search.
    const QString letter = astrSuchTyp[static_cast<size_t>(intTyp)];
    const QString typName = EntferneAmpersand(optSuche[static_cast<size_t>(intTyp)]->text());
    lngAnimTakt = 0;
    lblTitelSuche->setText(QString::number(lngUmkreis) + QStringLiteral(" km - ") + T(927));
    lblGefundenTitel->setText(T(928).replace(QStringLiteral("%1"), typName) + QLatin1Char(':'));
    lngGefunden = 0;
    lblZeit->setText(QStringLiteral("00:00:00"));
    lblGefunden->setText(QStringLiteral("0"));
    animation_.Basis(picSucheAnimation->size());
    picSucheAnimation->SetPicture(QPixmap::fromImage(animation_.Bild()));
    // Both must be read before setzeSuchTyp and the search change them, as they are needed to go
    // back if no search runs. isHidden() asks for the combo's own state, whereas isVisible() would
    // also depend on its parents.
    const int typVorher = GewaehlterSuchTyp();
    const bool comboVorher = !cmbUmkreis->isHidden();
    blnSucheKlick = false;
    setzeSuchTyp(intTyp);
    timerSucheAnimation->start();
    UmkreisComboPlatzieren(intTyp);
    // Locked before the call into the optimiser, because clicks are delivered while that call
    // runs.
    SucheBedienungFreigeben(false);
    blnSucheLaeuft = true;
    uhr_.start();
    // Taken after uhr_.start(), which resets the clock; a reading from before would not fit the
    // later ones.
    suchStartMs_ = jetztMs();
    helmshell::IZRM3KWS* kws = objKanal->objKWS();
    // A null kws counts as a search that did not run and takes the same way back.
    const bool gelaufen = kws && kws->StartUmkreisSuche(lngStartPunkteID, letter, lngUmkreis);
    blnSucheLaeuft = false;
    SucheBedienungFreigeben(true);
    timerSucheAnimation->stop();
    picSuche->hide();
    // Undoes the hourglass that UmkreisSucheAbbrechen may have shown.
    modHVX::HideHourglass();
    if (!gelaufen) {
        // Nothing was searched: the stored result, the type and the list stay as they were.
        objKanal->lngUmkreis = umkreisVorher;
        setzeSuchTyp(typVorher);
        cmbUmkreis->setVisible(comboVorher);
        blnSucheKlick = true;
        // The first tick empties the grid, so only a count above 0 calls for a refill. Without an
        // earlier type there was no list, and just the heading rows remain.
        if (lngAnimTakt > 0) {
            if (typVorher >= 0)
                FillGridSuche(angezeigterFilter_);
            else
                grdErgebniss->SetRows(grdErgebniss->FixedRows());
        }
        melde(T(1780));
        return;
    }
    const qint32 anzahl = kws->GetUmkreisSucheResult(alngUmkreisPunkteID, adblUmkreisStrecke);
    objKanal->SetSuchergebnisse(anzahl, alngUmkreisPunkteID, adblUmkreisStrecke);
    // Stored before ZeigeUmkreisErgebnis, which takes the type, the radius and the hits from
    // objKanal.
    objKanal->intSuchTyp = intTyp;
    ZeigeUmkreisErgebnis();
}

void frmKanalinfo::AnimationsSchritt()
{
    // The list is cleared at the first tick and not at the start, so a search that fails before it
    // leaves the rows untouched. The picture moves from tick 1 on.
    if (lngAnimTakt == 0) {
        grdErgebniss->SetRows(grdErgebniss->FixedRows());
        picSuche->show();
        picSuche->raise();
    } else {
        animation_.Schritt(lngAnimTakt);
        picSucheAnimation->SetPicture(QPixmap::fromImage(animation_.Bild()));
    }
    // The elapsed time from the clock: ticks are lost while the optimiser works between yields.
    const qint64 s = std::llround(double(jetztMs() - suchStartMs_) / 1000.0);
    lblZeit->setText(UmkreisAnimation::ZeitText(std::max<qint64>(0, s)));
    // repaint() draws at once, without waiting for a paint event that could come late during the
    // search.
    lblZeit->repaint();
    lblGefunden->setText(QString::number(lngGefunden));
    lblGefunden->repaint();
    ++lngAnimTakt;
}

void frmKanalinfo::UmkreisSucheAbbrechen()
{
    if (objKanal)
        objKanal->Event_BreakOptimierer();
    // Time, count and picture stand still from here. The controls come back and the hourglass goes
    // only when StartUmkreisSuche returns to UmkreisSuche.
    timerSucheAnimation->stop();
    modHVX::ShowHourglass();
}

void frmKanalinfo::UmkreisComboPlatzieren(int intTyp)
{
    // The combo ends a fixed gap before the next option: with that option at x 300 and a width of
    // 80, type 0 puts it at 173, its right edge at 253. Type 2 has no next option and is measured
    // from the frame's right edge.
    const int w = cmbUmkreis->width();
    switch (intTyp) {
    case 0: cmbUmkreis->move(optSuche[1]->x() - w - 47, cmbUmkreis->y()); break;
    case 1: cmbUmkreis->move(optSuche[2]->x() - w - 79, cmbUmkreis->y()); break;
    case 2: cmbUmkreis->move(fraOpt->width() - w - 10, cmbUmkreis->y()); break;
    default: break;
    }
}

void frmKanalinfo::SucheBedienungFreigeben(bool blnFrei)
{
    pbUmkreisSuche->SetEnabled(blnFrei);
    for (QRadioButton* o : optSuche)
        o->setEnabled(blnFrei);
    grdErgebniss->setEnabled(blnFrei);
    for (helmui::fpBtn* b : {fpKanal, fpPunkte, fpRoute, fpSuche, fpDetails, fpBack})
        modZRMConst::SetButtonCellState(*b, 0, blnFrei);
    cmbUmkreis->setEnabled(blnFrei);
    if (!blnFrei)
        setzeRefBack(false);
}

void frmKanalinfo::ZeigeUmkreisErgebnis()
{
    // Muted while the option and the combo are set, so that FillGridSuche runs once. The flag ends
    // as true whatever it was on entry.
    blnSucheKlick = false;
    qint32 anzahl = 0;
    objKanal->GetSuchergebnisse(anzahl, alngUmkreisPunkteID, adblUmkreisStrecke);
    strSuchFilter = SuchFilter::ausErgebnis(anzahl, alngUmkreisPunkteID, adblUmkreisStrecke);
    blnUmkreisErgebnis = true;
    setzeSuchTyp(objKanal->intSuchTyp);
    cmbUmkreis->setCurrentIndex(0);
    cmbUmkreis->setItemText(0, QString::number(objKanal->lngUmkreis) + QStringLiteral(" km"));
    cmbUmkreis->show();
    FillGridSuche(strSuchFilter);
    blnSucheKlick = true;
}

void frmKanalinfo::SuchTypGeklickt(int k)
{
    if (!blnSucheKlick || k < 0 || !objKanal)
        return;
    // A result that an earlier opening stored is not this window's: it counts as none.
    const bool gespeichert = objKanal->blnUmkreisSuche && blnUmkreisErgebnis;
    if (!gespeichert) {
        FillGridSuche(SuchFilter::alle());
    } else if (k == objKanal->intSuchTyp) {
        if (cmbUmkreis->isHidden()) {
            blnSucheKlick = false;
            cmbUmkreis->setCurrentIndex(0);   // the list shows the radius result, so does the combo
            blnSucheKlick = true;
            cmbUmkreis->show();
            FillGridSuche(strSuchFilter);
        }
    } else if (!cmbUmkreis->isHidden() && cmbUmkreis->currentIndex() == 0) {
        // The stored result belongs to one type, so another type under the radius entry needs a
        // new search.
        UmkreisSuche();
        // With stored type 0 and a click on 1, a cancelled dialog leaves intSuchTyp at 0, and
        // option 0 is checked again.
        if (objKanal->intSuchTyp != k)
            optSuche[static_cast<size_t>(objKanal->intSuchTyp)]->setChecked(true);   // runs the case above
    } else {
        cmbUmkreis->hide();
        FillGridSuche(SuchFilter::alle());
    }
    ErgebnisNameSuchen();
}

void frmKanalinfo::UmkreisComboGeklickt(int index)
{
    if (!blnSucheKlick || !objKanal)
        return;
    if (index == 0) {
        FillGridSuche(strSuchFilter);
    } else if (index == 1) {
        // strSuchFilter stays as it is, so entry 0 can bring the radius result back without a new
        // search.
        objKanal->lngUmkreis = 0;
        FillGridSuche(SuchFilter::alle());
    }
}

void frmKanalinfo::ErgebnisNameSuchen()
{
    NameSuchen(grdErgebniss, txtName->text());
}

}  // namespace zrm3kanal
