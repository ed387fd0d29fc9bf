/*
 * Builds the about window's controls lazily: Init stores its inputs and drops the old controls,
 * then Controls() runs the load step, which works from the stored pointers and fills everything
 * but the version caption.
 */
#include "infochest/AboutFenster.h"

#include "config/clsZRM3Cfg.h"
#include "pictures/interfaces/IZRM3QGFShell.h"

namespace Schatztruhe {

void AboutFenster::Init(helmshell::IZRM3QGF* oZRMQGF, const clsZRM3Cfg* oZRMCfg,
                        const QString& strStandKarten, const QString& strStandProgramm)
{
    // Not owned; a load after a later Entladen() dereferences both pointers again, so they must
    // outlive this object's use.
    lader_ = oZRMQGF;
    cfg_ = oZRMCfg;
    standKarten_ = strStandKarten;
    standProgramm_ = strStandProgramm;
    // Each use starts from a fresh load, so no label of an earlier call survives.
    Entladen();
    Controls().lblVersionCaption = VersionsZeile(standKarten_, standProgramm_);
}

QString AboutFenster::VersionsZeile(const QString& strStandKarten, const QString& strStandProgramm)
{
    return QStringLiteral("Version ") + strStandProgramm + QStringLiteral("   Stand Karten:")
        + strStandKarten;
}

int AboutFenster::BildHoehe(const AboutSteuerelemente& c)
{
    return c.picCopy.isNull() ? c.fenster.height() : c.picCopy.height();
}

AboutSteuerelemente& AboutFenster::Controls()
{
    // The returned reference points into controls_, so Entladen() invalidates it.
    if (!controls_)
        LadeSchritt();
    return *controls_;
}

void AboutFenster::LadeSchritt()
{
    AboutSteuerelemente c;
    c.fenster = QSize(kBreite, kHoehe);
    if (lader_ != nullptr && cfg_ != nullptr)
        c.picCopy = lader_->LoadQGF(cfg_->strBilderpfad + QStringLiteral("copy.bmp")).bitmap;
    c.lblVersionPos = QPoint(kRand, kRand);
    // Needs picCopy and fenster set first: without a picture y is 600 - 30 = 570.
    c.lblPfadPos = QPoint(kRand, BildHoehe(c) - kPfadAbstandUnten);
    c.lblPfadCaption = QStringLiteral("Datenpfad: ") + (cfg_ ? cfg_->ApplDaten_Pfad() : QString());
    controls_ = std::move(c);
}

}  // namespace Schatztruhe
