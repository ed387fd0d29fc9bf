/*
 * Joins two number fields to a Gauss-Krüger model in a dialog of fixed size. InitValues sends the
 * start values through the model and shows what the model gives back; OK takes the way back, from
 * the fields into the model, and then lets the model settle the result. OK has no refusal here: it
 * closes the window with 1 whatever the fields hold, and cancel closes it with 0.
 */
#include "posentry/frmPosEntryGK.h"

#include "posentry/GkZahlfeld.h"
#include "support/controls/ucZRMButton.h"
#include "support/modHVX.h"

#include <QLabel>

namespace modPosEntry {

frmPosEntryGK::frmPosEntryGK(QWidget* parent)
    : clsBoxFenster(QStringLiteral("frmPosEntryGK"), parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(Px(4635), Px(2670));

    fpRXLg_ = new GkZahlfeld(this);
    fpRXLg_->setObjectName(QStringLiteral("fpRXLg"));
    fpRXLg_->setGeometry(Px(1560), Px(360), Px(2055), Px(400));
    TwipsLabel(QStringLiteral("r"), 960, 480, 495, 255, this);
    fpHYBg_ = new GkZahlfeld(this);
    fpHYBg_->setObjectName(QStringLiteral("fpHYBg"));
    fpHYBg_->setGeometry(Px(1560), Px(960), Px(2055), Px(400));
    TwipsLabel(QStringLiteral("h"), 960, 1080, 495, 255, this);

    baueButtons(240, 1800, 1815, 615, 2520, 1800, 1815, 615);
    // Tab order: easting, northing, cancel, OK; the easting has the focus at first.
    tabFolge({fpRXLg_, fpHYBg_, abbrechenButton(), okButton()});
    fpRXLg_->setFocus();
    modHVX::CenterForm(this);
    setzeGrundtexte(nullptr);
}

void frmPosEntryGK::setOConfig(clsZRM3Cfg* cfg) { setzeGrundtexte(cfg); }

void frmPosEntryGK::InitValues(double dblInitLg, double dblInitBg)
{
    // The model must be set first, because both fields are filled from its easting and northing.
    modell_.InitValues(dblInitLg, dblInitBg);
    fpRXLg_->setWert(modell_.rechtswert());
    fpHYBg_->setWert(modell_.hochwert());
}

void frmPosEntryGK::okAktion()
{
    // OkAktion takes no arguments, so both fields must be in the model before it runs; called
    // earlier, it would work on the old values.
    modell_.setHochwert(fpHYBg_->wert());
    modell_.setRechtswert(fpRXLg_->wert());
    modell_.OkAktion();
    done(1);
}

void frmPosEntryGK::abbrechenAktion()
{
    modell_.AbbrechenAktion();
    done(0);
}

}  // namespace modPosEntry
