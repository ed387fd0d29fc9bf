/*
 * Lays out a check box and four rows of one-character boxes over a dead-reckoning model that holds
 * the contents. The window keeps no values itself: each change goes into the model, and
 * zeigeModell then brings the widgets in line with it. OK either shows the message whose number
 * the model returns and stays open, or closes with the model's result code. The unit of speed has
 * to be set before InitValues, as the speed is shown in that unit.
 */
#include "posentry/frmStartKoppelNav.h"

#include "posentry/PosEntryTexte.h"
#include "support/controls/ucZRMButton.h"
#include "support/modHVX.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>

namespace modPosEntry {

frmStartKoppelNav::frmStartKoppelNav(QWidget* parent)
    : clsBoxFenster(QStringLiteral("frmStartKoppelNav"), parent)
{
    verbinde(modell_.felder());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(Px(5355), Px(3795));

    // Created in the tab order: check box, latitude, longitude, course, speed, OK, cancel.
    cbPosAusKarte_ = new QCheckBox(this);
    cbPosAusKarte_->setObjectName(QStringLiteral("cbPosAusKarte"));
    cbPosAusKarte_->setGeometry(Px(780), Px(240), Px(3945), Px(315));
    registriere(cbPosAusKarte_, {Feld::PosAusKarte, 0});
    // toggled comes for a click and for setChecked alike, so both reach the model. The redraw
    // afterwards hides or shows the position rows.
    connect(cbPosAusKarte_, &QCheckBox::toggled, this, [this](bool an) {
        modell_.setPosAusKarte(an);
        zeigeModell();
    });

    // One x position for each box: "N5330.0000" needs ten, the longitude "E00715.0000" eleven,
    // since its degrees have three digits.
    baueZeile(Feld::Breite, {810, 1590, 1890, 2190, 2490, 2790, 3090, 3390, 3720, 4050}, 750);
    baueZeile(Feld::Laenge, {810, 1290, 1590, 1890, 2190, 2490, 2790, 3090, 3390, 3720, 4050}, 1260);

    lblKurs_ = new QLabel(clsStartKoppelNavModell::kursLabel(), this);
    lblKurs_->setObjectName(QStringLiteral("lbl0"));
    lblKurs_->setGeometry(Px(870), Px(1920), Px(1755), Px(315));
    baueZeile(Feld::KueG, {2850, 3150, 3450, 3750, 4050}, 1860);

    lblFahrt_ = new QLabel(modell_.geschwindigkeitsLabel(), this);
    lblFahrt_->setObjectName(QStringLiteral("lbl1"));
    lblFahrt_->setGeometry(Px(870), Px(2430), Px(1755), Px(315));
    baueZeile(Feld::VueG, {3150, 3450, 3750, 4050}, 2370);

    baueButtons(480, 3000, 1935, 615, 2760, 3000, 1935, 615);
    modHVX::CenterForm(this);
    setzeGrundtexte(nullptr);
    cbPosAusKarte_->setText(text(kTextPosAusKarte));
}

void frmStartKoppelNav::setOConfig(clsZRM3Cfg* cfg)
{
    setzeGrundtexte(cfg);
    cbPosAusKarte_->setText(text(kTextPosAusKarte));
}

void frmStartKoppelNav::setLaengeneinheitTyp(std::int16_t typ)
{
    modell_.setLaengeneinheitTyp(typ);
    // The unit is part of the label, "VüG [kn] :" for 0 and "VüG [km/h] :" for 1, so the text is
    // fetched again.
    lblFahrt_->setText(modell_.geschwindigkeitsLabel());
}

void frmStartKoppelNav::InitValues(double dblInitLg, double dblInitBg, double dblInitV,
                                   double dblInitK)
{
    modell_.InitValues(dblInitLg, dblInitBg, dblInitV, dblInitK);
    zeigeModell();
}

void frmStartKoppelNav::okAktion()
{
    // Any number but 0 is a refusal; the input stays on screen for correction.
    if (const int nummer = modell_.OkAktion()) {
        zeigeMeldung(nummer);
        return;
    }
    done(modell_.intResult);
}

void frmStartKoppelNav::abbrechenAktion()
{
    modell_.AbbrechenAktion();
    done(0);
}

void frmStartKoppelNav::resizeEvent(QResizeEvent* e)
{
    clsBoxFenster::resizeEvent(e);
    modell_.beimGroessenwechsel();
    zeigeModell();
}

}  // namespace modPosEntry
