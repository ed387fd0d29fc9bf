/*
 * Shows one picture, or one longer text, of an inland object in a window of its own. For a
 * picture, Init loads the file into the label and clears aktiviert_; the next showing or
 * activation then runs Form_Activate, which measures the label, lets mass_ work out window, scroll
 * bars and filler, and applies the result. So Init has to come before the window is shown. The
 * scroll bars move the label itself behind the window's edges. The text window has no such second
 * step: its box follows each resize.
 */
#include "inland/details/frmBild.h"

#include "config/ColourTheme.h"
#include "config/clsZRM3Cfg.h"
#include "inland/details/DetailTexte.h"
#include "inland/details/KISBilder.h"
#include "pictures/interfaces/IZRM3QGFShell.h"
#include "support/EscBeimLoslassen.h"
#include "support/modHVX.h"

#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>

namespace zrm3kanal {

namespace {
// Twips to whole pixels, the fraction dropped: at 15 twips to the pixel 600 gives 40 and 20 gives
// 1. Px, with a capital P, is used below for the opposite way, so mixing up the two spoils the
// sizes by the square of that factor.
int px(int twips) { return twips / kTwipsProPixel; }
}  // namespace

frmBild::frmBild(const clsZRM3Cfg* cfg, helmshell::IZRM3QGF* qgf, QWidget* parent)
    : QDialog(parent), cfg_(cfg), qgf_(qgf)
{
    setObjectName(QStringLiteral("frmBild"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("frmBild"));
    setWindowIcon(clsZRM3Cfg::WindowIcon());
    setFont(QFont(QStringLiteral("Arial"), 12));
    QPalette pal = palette();
    // Without a configuration the back colour comes from theme 2, so the window can be built with
    // cfg null.
    const helmui::OleColor back = cfg_ ? ZRM3Cfg::FormBackcolor(*cfg_) : ZRM3Cfg::ColourThemeFor(2).FormBackcolor;
    pal.setColor(QPalette::Window, helmui::ToQColor(back, &pal));
    setPalette(pal);
    setAutoFillBackground(true);
    picBild_ = new QLabel(this);
    picBild_->setObjectName(QStringLiteral("picBild"));
    picBild_->setGeometry(px(600), px(720), px(5415), px(3015));
    // The label receives the mouse events, not the dialog; the filter brings its double click to
    // eventFilter.
    picBild_->installEventFilter(this);
    // The look of the empty picture (see Init); a picture covers it.
    picBild_->setAlignment(Qt::AlignCenter);
    picBild_->setWordWrap(true);
    QPalette leer = picBild_->palette();
    leer.setColor(QPalette::Window, Qt::white);
    leer.setColor(QPalette::WindowText, QColor(64, 64, 64));
    picBild_->setPalette(leer);
    hScroll_ = new QScrollBar(Qt::Horizontal, this);
    hScroll_->setObjectName(QStringLiteral("HScroll"));
    hScroll_->setGeometry(px(240), px(4080), px(5415), px(255));
    vScroll_ = new QScrollBar(Qt::Vertical, this);
    vScroll_->setObjectName(QStringLiteral("VScroll"));
    vScroll_->setGeometry(px(7080), px(240), px(255), px(3975));
    pbLeer_ = new QWidget(this);
    pbLeer_->setObjectName(QStringLiteral("pbLeer"));
    pbLeer_->setGeometry(px(6480), px(3840), px(375), px(375));
    pbLeer_->setAutoFillBackground(true);
    // Values are twips: the picture moves by the value.
    connect(hScroll_, &QScrollBar::valueChanged, this, [this](int v) { picBild_->move(-v / kTwipsProPixel, picBild_->y()); });
    // Each bar changes one coordinate and keeps the other, so the two can be used in turn. A value
    // of 1500 at 15 twips to the pixel puts the picture at y -100.
    connect(vScroll_, &QScrollBar::valueChanged, this, [this](int v) { picBild_->move(picBild_->x(), -v / kTwipsProPixel); });
    // Only a provisional size, 493 by 281 pixels at 15 twips to the pixel; Form_Activate replaces
    // it by a fixed one.
    resize(7545 / kTwipsProPixel - 10, 4665 / kTwipsProPixel - 30);
    new helmui::EscBeimLoslassen(this, [this] { reject(); });
}

bool frmBild::Init(const QString& strBezeichnung, const QString& strBildname, const QString& strPfad)
{
    // Taken back by HideHourglass before the single return at the end; an early return put in
    // between would leave the hourglass standing.
    modHVX::ShowHourglass();
    geladen_ = false;
    bool vorhanden = false;
    const std::optional<QString> datei = BildDatei(strPfad, strBildname);
    if (datei && qgf_) {
        // Noted apart from the loading, because the empty picture words a file that is there but
        // can't be read (1976) differently from one that isn't (1975).
        vorhanden = QFileInfo(*datei).isFile();
        const QGFLoader::Picture bild = qgf_->LoadQGF(*datei);
        // Both tests have to pass: a picture that came back together with an error number counts
        // as not loaded.
        if (!bild.isEmpty() && qgf_->ErrorNumber() == 0) {
            const QPixmap pix = QPixmap::fromImage(bild.bitmap);
            picBild_->setText({});
            picBild_->setPixmap(pix);
            // The label takes the size of the pixmap because Form_Activate reads the picture's
            // size from the label.
            picBild_->resize(pix.size());
            // Undoes frame, margin and white ground, which an earlier Init may have set for an
            // empty picture; a margin left over would cut into the picture.
            picBild_->setFrameShape(QFrame::NoFrame);
            picBild_->setMargin(0);
            picBild_->setAutoFillBackground(false);
            geladen_ = true;
        }
    }
    if (!geladen_) {
        // An empty picture in the picture's place: a white area of the design size that says
        // why it is empty, so that the window shows as what it is, over the ground of the
        // window below as well, and closes on a double click like a picture.
        picBild_->setPixmap({});
        picBild_->setFrameShape(QFrame::Box);
        picBild_->setMargin(10);
        picBild_->setAutoFillBackground(true);
        picBild_->setText(DetailText(cfg_, objectName(), vorhanden ? 1976 : 1975).arg(strBildname));
        // Back to the design size, since a picture loaded earlier may have left the label with its
        // own.
        picBild_->setGeometry(px(600), px(720), px(5415), px(3015));
    }
    picBild_->show();
    setWindowTitle(strBezeichnung);
    modHVX::HideHourglass();
    // Lets the next Form_Activate size the window anew, for the picture just set.
    aktiviert_ = false;
    return true;
}

void frmBild::Form_Activate()
{
    // Both showEvent and event come here, and the first of them does the work. Later activations
    // must not run it again, or they would set the scroll bars back to 0 and move a window the
    // user has placed elsewhere.
    if (aktiviert_)
        return;
    aktiviert_ = true;
    // A size given through SetBildschirm goes before the real screen; with neither, 1024 by 768 is
    // assumed.
    QSize schirm = bildschirm_.value_or(QSize());
    if (!bildschirm_)
        schirm = screen() ? screen()->geometry().size() : QSize(1024, 768);
    // mass_ calculates in twips throughout, so each pixel measure is converted on the way in and
    // each result on the way out. All inputs must be set before Berechne.
    mass_.bildschirmBreite = Px(schirm.width());
    mass_.bildschirmHoehe = Px(schirm.height());
    mass_.bildBreite = Px(picBild_->width());
    mass_.bildHoehe = Px(picBild_->height());
    // The preferred width of the vertical bar serves as thickness for both bars.
    mass_.scrollDicke = Px(vScroll_->sizeHint().width());
    mass_.Berechne();
    // The window's client area is its inner size; the frame lies outside.
    setFixedSize(px(mass_.innenBreite), px(mass_.innenHoehe));
    move(px(mass_.fenster.left), px(mass_.fenster.top));
    picBild_->move(px(mass_.bildLeft), px(mass_.bildTop));
    // Range and steps are in twips like the value. A bar already at 0 emits nothing on
    // setValue(0), so the picture then stays where mass_ put it.
    const auto bar = [](QScrollBar* s, const ScrollMass& m) {
        s->setVisible(m.visible);
        if (!m.visible)
            return;
        s->setRange(0, m.max);
        s->setSingleStep(m.smallChange);
        s->setPageStep(m.largeChange);
        s->setGeometry(px(m.rect.left), px(m.rect.top), px(m.rect.width), px(m.rect.height));
        s->setValue(0);
        s->raise();
    };
    bar(hScroll_, mass_.hScroll);
    bar(vScroll_, mass_.vScroll);
    pbLeer_->setVisible(mass_.leerVisible);
    if (mass_.leerVisible) {
        pbLeer_->setGeometry(px(mass_.leer.left), px(mass_.leer.top), px(mass_.leer.width), px(mass_.leer.height));
        // Above the picture, which is a sibling widget and could otherwise cover it.
        pbLeer_->raise();
    }
}

void frmBild::showEvent(QShowEvent* e)
{
    // The sizing runs on showing too, so it doesn't depend on the window becoming the active one.
    QDialog::showEvent(e);
    Form_Activate();
}

bool frmBild::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    return QDialog::event(e);
}

bool frmBild::eventFilter(QObject* o, QEvent* e)
{
    // A double click on the picture ends the window: hidden, never deleted here.
    if (o == picBild_ && e->type() == QEvent::MouseButtonDblClick) {
        hide();
        // Consumed here, so the dialog doesn't handle the double click a second time.
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// ---- text window ----------------------------------------------------------------------------

frmInfoText::frmInfoText(const clsZRM3Cfg* cfg, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInfoText"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("frmDetails"));
    setFont(QFont(QStringLiteral("Arial"), 12));
    // resizeEvent works on this box, so it has to exist before anything can resize the window.
    txtInfoText_ = new QPlainTextEdit(QStringLiteral("Text1"), this);
    txtInfoText_->setObjectName(QStringLiteral("txtInfoText"));
    txtInfoText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    resize(7275 / kTwipsProPixel - 10, 3690 / kTwipsProPixel - 30);
    if (cfg)
        cfg->FormatForm(this);
    // Placed after FormatForm, so this position is the one that holds.
    move(10, 10);
    new helmui::EscBeimLoslassen(this, [this] { reject(); });
}

bool frmInfoText::Init(const QString& strBezeichnung, const QString& strText)
{
    setWindowTitle(strBezeichnung);
    txtInfoText_->setPlainText(strText);
    return true;
}

QString frmInfoText::Text() const
{
    // What the box holds at the moment, not a kept copy of the string given to Init.
    return txtInfoText_->toPlainText();
}

void frmInfoText::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // The box has no layout manager; without this it would keep its old size when the window
    // changes.
    txtInfoText_->setGeometry(0, 0, width(), height());
}

}  // namespace zrm3kanal
