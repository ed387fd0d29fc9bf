/*
 * Edits the application-wide sail parameters in KursModulDef::Werte() and draws their polar
 * diagram beside the fields. Showing the window fills the fields from those shared values.
 * Whenever a line edit gains the focus, the event filter has all entries checked and written back,
 * then redraws, so the diagram follows the edits while the shared values really change. The
 * constructor therefore keeps a copy, and any ending other than a successful save puts it back.
 * Saving checks once more, stores the parameters and sets bSaved_ before it closes.
 */
#include "logbook/window/frmSchiffsparam.h"

#include "config/clsZRM3Cfg.h"
#include "logbook/engine/LogbuchGlobal.h"
#include "logbook/window/LogFensterHilfe.h"
#include "support/EscBeimLoslassen.h"
#include "support/controls/ucZRMButton.h"
#include "support/modHVX.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include <functional>

namespace zrm3logbuch {

namespace {
const QString kModul = QStringLiteral("frmSchiffsparam");

// The diagram picture with the curve drawn over it (in the window's coordinates).
class PolarBild : public QLabel {
public:
    PolarBild(QWidget* parent, std::function<void(QPainter&)> zeichnen)
        : QLabel(parent), zeichnen_(std::move(zeichnen))
    {
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QLabel::paintEvent(event);
        QPainter g(this);
        // pos() is the label's place in the window, so this shift lets the callback draw in window
        // coordinates. With the label at (20, 100) the centre (210, 290) lands on (190, 190), the
        // middle of the 380 by 380 picture.
        g.translate(-pos());
        zeichnen_(g);
    }

private:
    std::function<void(QPainter&)> zeichnen_;
};
}  // namespace

frmSchiffsparam::frmSchiffsparam(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmSchiffsparam"));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    setFont(f);
    setFixedSize(760, 560);
    auto label = [this](const QString& text, int x, int y, int w, int h = 24) {
        auto* l = new QLabel(text, this);
        l->setGeometry(x, y, w, h);
        return l;
    };
    auto eingabe = [this](const QString& name, int laenge, int x, int y, int w) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setMaxLength(laenge);
        e->setGeometry(x, y, w, 28);
        e->installEventFilter(this);
        return e;
    };
    label(Text(673, kModul), 20, 22, 230);
    txtLWL = eingabe(QStringLiteral("txtLWL"), 4, 260, 20, 70);
    label(QStringLiteral("Rumpfgeschwindigkeit in kn:"), 20, 58, 230);
    lblvRumpf = label(QString(), 260, 58, 70);
    label(Text(675, kModul, QStringLiteral("Bezugswindstärke in Beaufort:")) + QLatin1Char('\n')
              + Text(676, kModul, QStringLiteral("\"Seite Deck im Wasser\"")),
          400, 14, 250, 44);
    txtWst = eingabe(QStringLiteral("txtWst"), 2, 660, 22, 60);
    QFont fett = font();
    fett.setBold(true);
    for (int k = 0; k < 5; ++k) {
        const int y = 100 + k * 76;
        lblTitel[k] = label(Text(679 + k, kModul), 420, y, 320);
        lblTitel[k]->setFont(fett);
        lblTitel[k]->setAlignment(Qt::AlignCenter);
        label(Text(677, kModul), 420, y + 30, 100);
        txtAlpha[k] = eingabe(QStringLiteral("txtAlpha%1").arg(k), 5, 520, y + 28, 70);
        label(Text(678, kModul), 605, y + 30, 70);
        txtv[k] = eingabe(QStringLiteral("txtv%1").arg(k), 5, 670, y + 28, 60);
    }
    // The last angle cannot be typed, but it is still filled by ShowValues and read back by
    // eingaben().
    txtAlpha[4]->setReadOnly(true);
    imgDiag = new PolarBild(this, [this](QPainter& g) { DrawPolar(g); });
    imgDiag->setObjectName(QStringLiteral("imgDiag"));
    imgDiag->setGeometry(20, 100, 380, 380);
    imgDiag->setScaledContents(true);
    imgDiag->lower();
    mitte_ = QPoint(static_cast<int>(std::nearbyint(imgDiag->x() + imgDiag->width() / 2.0)),
                    static_cast<int>(std::nearbyint(imgDiag->y() + imgDiag->height() / 2.0)));
    chkValid = new QCheckBox(Text(672, kModul), this);
    chkValid->setGeometry(20, 486, 380, 24);
    // Though hidden, the box carries the valid flag from ShowValues to eingaben() and to the save.
    chkValid->setVisible(false);
    pbSave = new helmui::ucZRMButton(this);
    pbSave->setObjectName(QStringLiteral("pbSave"));
    pbSave->setGeometry(250, 506, 120, 40);
    pbCancel = new helmui::ucZRMButton(this);
    pbCancel->setObjectName(QStringLiteral("pbCancel"));
    pbCancel->setGeometry(390, 506, 120, 40);
    pbCancel->installEventFilter(this);
    // The copy must be taken before a field check can write to the shared values; it is what a
    // cancel restores.
    kopie_ = KursModulDef::Werte();
    if (clsZRM3Cfg* cfg = Global().cfg) {
        imgDiag->setPixmap(cfg->ResourcePic(235));
        cfg->FormatForm(this);
    }
    pbSave->SetText(Text(409, kModul));
    pbCancel->SetText(Text(402, kModul));
    setWindowTitle(Text(71, kModul));
    modHVX::CenterFormBesideMenu(this);
    connect(pbSave, &helmui::ucZRMButton::Click, this, &frmSchiffsparam::pbSave_Click);
    connect(pbCancel, &helmui::ucZRMButton::Click, this, &frmSchiffsparam::pbCancel_Click);
    // The filter has to sit on the buttons and the check box too, so that Enter is caught wherever
    // the focus is. Installing it again on the line edits does not make it run twice for them.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    new helmui::EscBeimLoslassen(this, [this] { pbCancel_Click(); });
}

// Covers a window destroyed without passing through done().
frmSchiffsparam::~frmSchiffsparam()
{
    if (!bSaved_)
        KursModulDef::Werte() = kopie_;
}

// Relies on the order of SpFeld: the angles must be consecutive from Alpha0 to Alpha4, and
// whatever lies beyond counts as a speed from V0 on. Alpha0 + 2, for example, gives txtAlpha[2].
QLineEdit* frmSchiffsparam::feld(SpFeld f) const
{
    const int i = static_cast<int>(f);
    if (f == SpFeld::LWL)
        return txtLWL;
    if (f == SpFeld::Wst)
        return txtWst;
    if (i <= static_cast<int>(SpFeld::Alpha4))
        return txtAlpha[i - static_cast<int>(SpFeld::Alpha0)];
    return txtv[i - static_cast<int>(SpFeld::V0)];
}

SpEingaben frmSchiffsparam::eingaben() const
{
    SpEingaben e;
    e.lwl = txtLWL->text();
    e.wst = txtWst->text();
    for (int k = 0; k < 5; ++k) {
        e.alpha[k] = txtAlpha[k]->text();
        e.v[k] = txtv[k]->text();
    }
    e.valid = chkValid->isChecked();
    return e;
}

void frmSchiffsparam::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // From here on the next line edit to gain the focus triggers a check, so the fields must be
    // filled straight away.
    bSkipCheck_ = false;
    ShowValues();
}

// Setting the texts starts no check, because checks hang on the focus and not on text changes.
void frmSchiffsparam::ShowValues()
{
    const SpEingaben e = logik_.Anzeige(KursModulDef::Werte());
    txtLWL->setText(e.lwl);
    txtWst->setText(e.wst);
    for (int k = 0; k < 5; ++k) {
        txtAlpha[k]->setText(e.alpha[k]);
        txtv[k]->setText(e.v[k]);
    }
    chkValid->setChecked(e.valid);
    neuZeichnen();
}

// update() only requests a repaint; DrawPolar runs with the next paint event and reads the shared
// values then.
void frmSchiffsparam::neuZeichnen()
{
    lblvRumpf->setText(QLocale().toString(KursModulDef::Werte().Rumpfgeschwindigkeit(), 'f', 1));
    imgDiag->update();
}

bool frmSchiffsparam::CheckAndApply()
{
    bSkipCheck_ = true;
    const SpPruefung r = logik_.CheckAndApply(eingaben(), KursModulDef::Werte());
    if (!r.ok) {
        Meldung(QMessageBox::Information, r.text, Text(526, kModul));
        // The focus arriving there must not check again (bSkipCheck stays set).
        feld(r.feld)->setFocus();
        return false;
    }
    bSkipCheck_ = false;
    return true;
}

// Draws the values last applied, not what is being typed. The curve comes last and so lies over
// the lines and the circle.
void frmSchiffsparam::DrawPolar(QPainter& g)
{
    const Segelparameter& p = KursModulDef::Werte();
    const SchiffsparamLogik::Polar polar = SchiffsparamLogik::PolarLinien(p, mitte_, kRadius);
    g.setPen(QPen(QColor(255, 0, 0), 1));
    for (const QPoint& e : polar.wendeEnden)
        g.drawLine(mitte_, e);
    g.setPen(QPen(Qt::black, 1));
    g.setBrush(Qt::NoBrush);
    g.drawEllipse(QPointF(mitte_), polar.rumpfRadius, polar.rumpfRadius);
    g.setPen(QPen(QColor(0, 0, 192), 1));
    g.drawPolyline(polar.kurve.data(), static_cast<int>(polar.kurve.size()));
}

void frmSchiffsparam::pbSave_Click()
{
    // The field edited last may not have been checked yet, since moving from it to a button
    // triggers no check. On a failure the window stays open.
    if (!CheckAndApply())
        return;
    KursModulDef::SaveSailParams(chkValid->isChecked() ? 1 : 0);
    // Must precede accept(), which ends in done(); there an unset flag would bring the old values
    // back.
    bSaved_ = true;
    accept();
}

void frmSchiffsparam::pbCancel_Click() { reject(); }

// Accepting and rejecting both pass through here. The old values are restored before the base
// class ends the dialog, so the caller already finds them in place.
void frmSchiffsparam::done(int r)
{
    if (!bSaved_)
        KursModulDef::Werte() = kopie_;
    QDialog::done(r);
}

bool frmSchiffsparam::eventFilter(QObject* watched, QEvent* event)
{
    // The check runs on entering a field but covers all of them, which is how an error in the
    // field just left is found.
    if (event->type() == QEvent::FocusIn) {
        if (watched == pbCancel) {
            // Spares the next line edit entered its check: going from here to txtLWL only clears
            // the flag, and moving on to txtWst checks again.
            bSkipCheck_ = true;
        } else if (qobject_cast<QLineEdit*>(watched)) {
            if (bSkipCheck_)
                bSkipCheck_ = false;
            else if (CheckAndApply())
                neuZeichnen();
        }
    } else if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter moves on to the next field (and so checks and redraws); it presses nothing.
            if (event->type() == QEvent::KeyPress)
                focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace zrm3logbuch
