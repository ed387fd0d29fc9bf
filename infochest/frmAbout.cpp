/*
 * Builds the about dialog once from its model's controls and closes it on a key or click. The
 * constructor copies picture, texts and positions into widgets and nothing refreshes them later,
 * so the model must be complete before construction. Clicks arrive through eventFilter, keys
 * through a separate helper; both end in accept().
 */
#include "infochest/frmAbout.h"

#include "support/EscBeimLoslassen.h"
#include "support/controls/PictureBox.h"
#include "support/modHVX.h"

#include <QEvent>
#include <QLabel>

namespace Schatztruhe {

frmAbout::frmAbout(AboutFenster& modell, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint), modell_(modell)
{
    setObjectName(QStringLiteral("frmAbout"));
    setModal(true);
    const AboutSteuerelemente& c = modell_.Controls();

    picCopy_ = new helmui::PictureBox(this);
    picCopy_->setObjectName(QStringLiteral("picCopy"));
    picCopy_->SetPicture(QPixmap::fromImage(c.picCopy));
    // An empty picture would give the box no area and hide the labels inside it, so the box then
    // takes the window's size.
    picCopy_->setGeometry(QRect(QPoint(0, 0), c.picCopy.isNull() ? c.fenster : c.picCopy.size()));

    QFont versionFont(QStringLiteral("Arial"), 12);
    versionFont.setBold(true);
    // As a child of the picture box, the label is positioned in picture coordinates.
    lblVersion_ = new QLabel(picCopy_);
    lblVersion_->setObjectName(QStringLiteral("lblVersion"));
    lblVersion_->setFont(versionFont);
    lblVersion_->setGeometry(QRect(c.lblVersionPos,
                                   QSize(AboutFenster::kVersionBreite, AboutFenster::kVersionHoehe)));
    lblVersion_->setText(c.lblVersionCaption);

    QFont pfadFont(QStringLiteral("Arial"));
    pfadFont.setPointSizeF(9.75);
    pfadFont.setBold(true);
    lblPfad_ = new QLabel(picCopy_);
    lblPfad_->setObjectName(QStringLiteral("lblPfad"));
    lblPfad_->setFont(pfadFont);
    lblPfad_->setText(c.lblPfadCaption);
    lblPfad_->move(c.lblPfadPos);
    // Comes after font and text, since the label's size is computed from both.
    lblPfad_->adjustSize();

    installEventFilter(this);
    // The box and both labels need the filter, because a press is delivered to the widget under
    // the pointer.
    picCopy_->installEventFilter(this);
    lblVersion_->installEventFilter(this);
    lblPfad_->installEventFilter(this);

    // Every key closes the window, whatever it is, on its release.
    auto* tasten = new helmui::EscBeimLoslassen(this, [this] { accept(); });
    tasten->setJedeTaste(true);

    resize(c.fenster);
    // Follows the resize because the placement has to work with the final size.
    modHVX::CenterFormBesideMenu(this);
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event)
{
    // A click on the picture closes the window (the labels lie on it).
    if (event->type() == QEvent::MouseButtonPress && watched != this) {
        // Presses on the dialog itself are excluded above; the handled press is consumed by
        // returning true.
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace Schatztruhe
