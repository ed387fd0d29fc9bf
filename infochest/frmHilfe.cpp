#include "infochest/frmHilfe.h"

#include "support/EscBeimLoslassen.h"
#include "support/controls/PictureBox.h"
#include "support/modHVX.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace Schatztruhe {

frmHilfe::frmHilfe(HilfeFenster& modell, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint), modell_(modell)
{
    setObjectName(QStringLiteral("frmHilfe"));
    setModal(true);
    QFont font(QStringLiteral("Arial"), 12);
    font.setBold(true);
    setFont(font);

    // The button comes first in the tab order, the picture box second.
    pbWeiter_ = new QPushButton(this);
    pbWeiter_->setObjectName(QStringLiteral("pbWeiter"));
    pbWeiter_->setFixedSize(HilfeFenster::kKnopfBreite, HilfeFenster::kKnopfHoehe);
    picHilfe_ = new helmui::PictureBox(this);
    picHilfe_->setObjectName(QStringLiteral("picHilfe"));
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(picHilfe_);
        l->setObjectName(QStringLiteral("lblInfo(%1)").arg(i));
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
        lblInfo_[size_t(i)] = l;
    }
    pbWeiter_->raise();
    picHilfe_->installEventFilter(this);
    pbWeiter_->installEventFilter(this);
    installEventFilter(this);
    connect(pbWeiter_, &QPushButton::clicked, this, [this] {
        modell_.PbWeiterClick();
        Aktualisieren();
    });

    // Esc closes the window, and Enter where the page shows no button of its own (there it goes
    // to the button); both on their release.
    auto* tasten = new helmui::EscBeimLoslassen(this, [this] { accept(); });
    tasten->setBestaetigen([this] { accept(); },
                           [this] { return modell_.KeyDown(Qt::Key_Return) == HilfeFenster::Taste::Schliessen; });

    const HilfeSteuerelemente& c = modell_.Controls();
    resize(c.fenster);
    modHVX::CenterFormBesideMenu(this);
    Aktualisieren();
}

void frmHilfe::Aktualisieren()
{
    const HilfeSteuerelemente& c = modell_.Controls();
    if (size() != c.fenster) {
        resize(c.fenster);
        modHVX::CenterFormBesideMenu(this);
    }
    // The picture sits at its own size in the top left corner; the window cuts off what does
    // not fit. An empty picture leaves the box at the window's size, so the labels still show.
    picHilfe_->SetPicture(QPixmap::fromImage(c.picHilfe));
    picHilfe_->setGeometry(QRect(QPoint(0, 0), c.picHilfe.isNull() ? c.fenster : c.picHilfe.size()));
    pbWeiter_->setText(c.pbWeiterCaption);
    pbWeiter_->move(c.pbWeiterPos);
    pbWeiter_->setVisible(c.pbWeiterVisible);
    for (int i = 0; i < 4; ++i) {
        const InfoEtikett& e = c.lblInfo[size_t(i)];
        QLabel* l = lblInfo_[size_t(i)];
        QFont f = font();
        f.setPointSizeF(e.dblFontSize);
        f.setUnderline(e.blnUnderline);
        l->setFont(f);
        l->setText(e.strCaption);
        l->move(e.pos);
        l->adjustSize();
        l->setVisible(e.blnVisible);
    }
}

bool frmHilfe::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == picHilfe_) {
            accept();
            return true;
        }
        for (int i = 0; i < 4; ++i) {
            if (watched == lblInfo_[size_t(i)]) {
                modell_.LblInfoClick(i);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace Schatztruhe
