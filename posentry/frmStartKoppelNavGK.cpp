/*
 * Combines two number fields for the position with box rows for course and speed, all feeding one
 * dead-reckoning model. The rows are tied to the model by verbinde and redrawn by zeigeModell,
 * whereas the number fields are copied by hand: out of the model in InitValues, into it in
 * okAktion. The check box drops the position from the input. OK closes the window with the model's
 * result code unless the model returns a message number.
 */
#include "posentry/frmStartKoppelNavGK.h"

#include "posentry/GkZahlfeld.h"
#include "posentry/PosEntryTexte.h"
#include "support/controls/ucZRMButton.h"
#include "support/modHVX.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace modPosEntry {

frmStartKoppelNavGK::frmStartKoppelNavGK(QWidget* parent)
    : clsBoxFenster(QStringLiteral("frmStartKoppelNavGK"), parent)
{
    verbinde(modell_.felder());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(Px(5355), Px(3900));

    // Created in the tab order: check box, speed, course, easting, northing, cancel, OK.
    cbPosAusKarte_ = new QCheckBox(this);
    cbPosAusKarte_->setObjectName(QStringLiteral("cbPosAusKarte"));
    cbPosAusKarte_->setGeometry(Px(840), Px(240), Px(3825), Px(315));
    registriere(cbPosAusKarte_, {Feld::PosAusKarte, 0});

    lblFahrt_ = TwipsLabel(clsStartKoppelNavGKModell::geschwindigkeitsLabel(), 930, 2430, 1755, 315, this);
    lblFahrt_->setObjectName(QStringLiteral("lbl1"));
    // Speed is created before course although it sits lower, at 2370 against 1860. Sorting these
    // blocks by height would change the order of creation, on which the tab order rests.
    baueZeile(Feld::VueG, {3210, 3510, 3810, 4110}, 2370);
    lblKurs_ = TwipsLabel(clsStartKoppelNavGKModell::kursLabel(), 930, 1920, 1755, 315, this);
    lblKurs_->setObjectName(QStringLiteral("lbl0"));
    baueZeile(Feld::KueG, {2910, 3210, 3510, 3810, 4110}, 1860);

    fpRXLg_ = new GkZahlfeld(this);
    fpRXLg_->setObjectName(QStringLiteral("fpRXLg"));
    fpRXLg_->setGeometry(Px(2400), Px(720), Px(2055), Px(400));
    TwipsLabel(QStringLiteral("r"), 960, 840, 855, 255, this);
    fpHYBg_ = new GkZahlfeld(this);
    fpHYBg_->setObjectName(QStringLiteral("fpHYBg"));
    fpHYBg_->setGeometry(Px(2400), Px(1320), Px(2055), Px(405));
    TwipsLabel(QStringLiteral("h"), 960, 1440, 1095, 255, this);
    registriere(fpRXLg_, {Feld::Rechtswert, 0});
    registriere(fpHYBg_, {Feld::Hochwert, 0});

    baueButtons(600, 3120, 1815, 615, 2880, 3120, 1815, 615);
    tabFolge({fpRXLg_, fpHYBg_, abbrechenButton(), okButton()});

    // Ticking hides both fields; their labels stay.
    connect(cbPosAusKarte_, &QCheckBox::toggled, this, [this](bool an) {
        // This handler hides the fields itself and calls no zeigeModell, unlike the degree window.
        modell_.setPosAusKarte(an);
        fpRXLg_->setVisible(!an);
        fpHYBg_->setVisible(!an);
    });
    cbPosAusKarte_->setFocus();
    modHVX::CenterForm(this);
    setzeGrundtexte(nullptr);
    cbPosAusKarte_->setText(text(kTextPosAusKarte));
}

void frmStartKoppelNavGK::setOConfig(clsZRM3Cfg* cfg)
{
    setzeGrundtexte(cfg);
    cbPosAusKarte_->setText(text(kTextPosAusKarte));
}

void frmStartKoppelNavGK::InitValues(double dblInitLg, double dblInitBg, double dblInitV,
                                     double dblInitK)
{
    modell_.InitValues(dblInitLg, dblInitBg, dblInitV, dblInitK);
    // Both number fields are set from the model here; zeigeModell below is for the box rows.
    fpHYBg_->setWert(modell_.hochwert());
    fpRXLg_->setWert(modell_.rechtswert());
    zeigeModell();
}

void frmStartKoppelNavGK::okAktion()
{
    // The fields are copied even while the check box hides them; whether the position counts is
    // left to the model.
    modell_.setHochwert(fpHYBg_->wert());
    modell_.setRechtswert(fpRXLg_->wert());
    if (const int nummer = modell_.OkAktion()) {
        zeigeMeldung(nummer);
        return;
    }
    // The dialog's result is thus the same code that intResult() gives afterwards.
    done(modell_.intResult);
}

void frmStartKoppelNavGK::abbrechenAktion()
{
    modell_.AbbrechenAktion();
    done(0);
}

}  // namespace modPosEntry
