/*
 * Gives the route and waypoint dialogs their texts, message boxes, theme, Esc handling and storage
 * of GPS numbers. Nearly everything goes through the configuration object; without one, texts
 * become placeholders and title and settings path stay empty. The constructor sets only name and
 * font, so a derived dialog creates its controls first and then calls formatieren(), which themes
 * the whole form.
 */
#include "main/routes/RouteDialog.h"

#include "chartautomat/interfaces/IKartenautomatShell.h"
#include "config/clsZRM3Cfg.h"
#include "support/EscBeimLoslassen.h"
#include "support/FehlerGrund.h"
#include "support/IniFile.h"
#include "support/modHVX.h"
#include "support/controls/ucZRMButton.h"


#include <QMessageBox>

#include <cmath>

namespace routes {

namespace {
// A text of ours: the numbers sent to the GPS device could not be remembered (%1 the reason).
constexpr int kGpsNummernNichtGespeichert = 1869;
}  // namespace

// The environment is copied, but the objects behind its raw pointers are not owned and must
// outlive the dialog. `module` also selects the texts that text() looks up.
RouteDialog::RouteDialog(const RouteDialogEnv& env, const QString& module, QWidget* parent,
                         Qt::WindowFlags flags)
    : QDialog(parent, flags), env_(env), module_(module)
{
    setObjectName(module);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    setFont(f);
}

QString RouteDialog::text(int id) const
{
    if (!env_.objects.cfg)
        return QStringLiteral("?? ID=%1 ??").arg(id);
    return env_.objects.cfg->ResourceString(QStringLiteral("ZRM3"), module_, id, QStringLiteral("x?x"));
}

void RouteDialog::melde(int icon, int titleId, const QString& message) const
{
    if (env_.objects.message)
        env_.objects.message(icon, text(titleId), message);
}

void RouteDialog::meldeMitTitel(int icon, const QString& title, const QString& message) const
{
    if (env_.objects.message)
        env_.objects.message(icon, title, message);
}

QString RouteDialog::applTitle() const
{
    return env_.objects.cfg ? env_.objects.cfg->ApplTitle() : QString();
}

Sanduhr::Sanduhr()
{
    modHVX::ShowHourglass();
}

Sanduhr::~Sanduhr()
{
    modHVX::HideHourglass();
}

Katalog AktuellerKatalog(helmshell::IKartenautomat* ka)
{
    Katalog k;
    if (!ka)
        return k;
    int32_t nr = 0, massstab = 0;
    QString bild, ref, name;
    double lg = 0, bg = 0;
    // Number and name are taken over only on success, so a failed query gives the same 0 and empty
    // name as a null automat.
    if (ka->KatalogkartenParameter(nr, bild, ref, lg, bg, massstab, &name)) {
        k.nummer = nr;
        k.name = name;
    }
    return k;
}

std::vector<int> ButtonReihe(int innenBreite, int rand, int n, int w)
{
    std::vector<int> xs;
    if (n <= 0)
        return xs;
    // A single button is kept apart because the gap divides by n - 1. With width 570, margin 10
    // and three buttons of 120 the gap is (570 - 20 - 360) / 2 = 95, which gives 10, 225 and 440.
    const double gap = n > 1 ? std::round(double(innenBreite - 2 * rand - n * w) / (n - 1)) : 0.0;
    for (int i = 0; i < n; ++i)
        xs.push_back(rand + static_cast<int>(i * (w + gap)));
    return xs;
}

QString RouteDialog::iniDatei() const
{
    return env_.objects.cfg ? env_.objects.cfg->strIniDatei : QString();
}

bool RouteDialog::GpsNummernSpeichern(const std::vector<std::pair<QString, QString>>& werte) const
{
    QString grund;
    if (IniFile::writeValues(iniDatei(), QStringLiteral("GPS"), werte, &grund))
        return true;
    // The device has them; the next opening of the window proposes the old ones again.
    melde(QMessageBox::Critical, 529, text(kGpsNummernNichtGespeichert).arg(fehlergrund::MitRat(grund)));
    return false;
}

void RouteDialog::formatieren()
{
    if (env_.objects.cfg)
        env_.objects.cfg->FormatForm(this);
    // The virtual escape() is called when the key is released, not here, so the derived override
    // runs although this is set up during construction.
    new helmui::EscBeimLoslassen(this, [this] { escape(); });
}

void RouteDialog::knoepfe(std::initializer_list<helmui::ucZRMButton*> buttons)
{
    const QPixmap face = clsZRM3Cfg::PictureByNumber(543);
    for (helmui::ucZRMButton* b : buttons) {
        if (env_.objects.cfg)
            b->SetAppTyp(env_.objects.cfg->AppTyp());
        b->LoadPicture(face);
    }
}

}  // namespace routes
