/*
 * Shows one waypoint and sends its position to the receiver under the number in the box. setGPS
 * and setWegpunkt have to be called before a send: the first supplies the receiver, the second
 * fills lg_ and bg_, which cmdToGPS_Click transmits. The close button and a close request both
 * hide the window, so the object and these values remain for the next show.
 */
#include "main/routes/frmWPSenden.h"

#include "gps/interfaces/IZRM3GpsShell.h"
#include "main/routes/RouteNumbers.h"
#include "main/routes/interfaces/IRouteShell.h"
#include "support/controls/ucZRMButton.h"
#include "support/modHVX.h"
#include "support/modZRMConst.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

#include <cmath>

namespace routes {

namespace {

// Makes a sunken, read-only display field. The parent owns the label, and the caller picks only
// the horizontal alignment.
QLabel* Feld(QWidget* parent, const QRect& r, Qt::Alignment a)
{
    auto* l = new QLabel(parent);
    l->setGeometry(r);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setAlignment(a | Qt::AlignVCenter);
    return l;
}

}  // namespace

frmWPSenden::frmWPSenden(const RouteDialogEnv& env, QWidget* parent)
    : RouteDialog(env, QStringLiteral("frmWPSenden"), parent,
                  Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(text(503));
    fraWP = new QGroupBox(QStringLiteral(" Wegpunkt "), this);
    fraWP->setGeometry(15, 20, 400, 130);
    lblWP = new QLabel(text(689), fraWP);
    lblWP->setGeometry(12, 28, 200, 24);
    dfWP = new QLineEdit(fraWP);
    dfWP->setObjectName(QStringLiteral("dfWP"));
    dfWP->setGeometry(220, 26, 80, 26);
    lblName = Feld(fraWP, {12, 60, 376, 26}, Qt::AlignLeft);
    lblNS = Feld(fraWP, {12, 94, 26, 26}, Qt::AlignHCenter);
    lblBreite = Feld(fraWP, {40, 94, 145, 26}, Qt::AlignRight);
    lblWO = Feld(fraWP, {205, 94, 26, 26}, Qt::AlignHCenter);
    lblLaenge = Feld(fraWP, {233, 94, 155, 26}, Qt::AlignRight);
    cmdToGPS = new helmui::ucZRMButton(this);
    cmdToGPS->SetText(text(411));
    cmdClose = new helmui::ucZRMButton(this);
    cmdClose->SetText(text(401));
    knoepfe({cmdToGPS, cmdClose});
    // The buttons 40 pixels below the frame, on its left and right edge; 40 pixels around.
    const QRect f = fraWP->geometry();
    // QRect's bottom() and right() are the last pixels inside, hence the + 1. The frame at 15, 20
    // with size 400 x 130 puts the buttons at y = 190, the right one at x = 295, and the window
    // becomes 440 x 270.
    cmdToGPS->setGeometry(f.left(), f.bottom() + 1 + 40, 120, 40);
    cmdClose->setGeometry(f.right() + 1 - 120, f.bottom() + 1 + 40, 120, 40);
    setFixedSize(f.width() + 40, cmdClose->geometry().bottom() + 1 + 40);
    modHVX::CenterForm(this);
    formatieren();
    connect(cmdToGPS, &helmui::ucZRMButton::Click, this, &frmWPSenden::cmdToGPS_Click);
    connect(cmdClose, &helmui::ucZRMButton::Click, this, &frmWPSenden::cmdClose_Click);
}

void frmWPSenden::setWegpunkt(helmshell::IWegpunkt* wp)
{
    // Read again on each call, so a number sent meanwhile from the waypoint list is offered here.
    dfWP->setText(modHVX::ReadIniString(iniDatei(), QStringLiteral("GPS"), QStringLiteral("Einzel-WPNr"),
                                        QStringLiteral("0")));
    double rwk = 0, dist = 0;
    qint32 nr = 0;
    QString name;
    // Without a waypoint or its data the number box is already refreshed, but the labels are not
    // rewritten.
    if (!wp || !wp->GetPointData(0, lg_, bg_, nr, name, rwk, dist))
        return;
    lblName->setText(name);
    // The first character of the formatted text is the hemisphere letter; it goes into its own
    // narrow field and the rest into the wide one. The longitude is split the same way.
    const QString breite = modZRMConst::LatToDegMin(bg_);
    lblNS->setText(breite.left(1));
    lblBreite->setText(breite.mid(1));
    const QString laenge = modZRMConst::LonToDegMin(lg_);
    lblWO->setText(laenge.left(1));
    lblLaenge->setText(laenge.mid(1));
}

void frmWPSenden::cmdToGPS_Click()
{
    modHVX::ShowHourglass();
    const std::optional<double> v = ZahlImText(dfWP->text());
    // Each early return has to take the hourglass away itself, since it is switched on before the
    // first check.
    if (!v || !gps_) {
        modHVX::HideHourglass();
        return;
    }
    const qint32 nummer = static_cast<qint32>(std::nearbyint(*v));
    if (nummer < 0) {
        melde(QMessageBox::Critical, 532, text(531));
        modHVX::HideHourglass();
        return;
    }
    // Latitude comes before longitude in this call.
    gps_->SendWPL(bg_, lg_, nummer);
    modHVX::HideHourglass();
    // Stores the text of the box as it stands. Unlike the waypoint list, this window does not move
    // on to the next number.
    GpsNummernSpeichern({{QStringLiteral("Einzel-WPNr"), dfWP->text()}});
}

void frmWPSenden::closeEvent(QCloseEvent* e)
{
    // The system's close request only hides the window.
    e->ignore();
    hide();
}

}  // namespace routes
