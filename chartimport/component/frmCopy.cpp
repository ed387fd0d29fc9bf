/*
 * Shows the progress of an installation and runs it. The constructor prepares the shared state and
 * starts a one-second timer; when it fires, Kopieren does the whole work inside that one slot. The
 * installation steps get the window through kontext_ and report back by way of Status, StatusWert,
 * Ereignisse and the other callbacks. Since the slot blocks the event loop, labels and bar are
 * repainted at once, and the hint timer can fire only while events are being processed. Closing by
 * the user is refused until Kopieren ends the dialog.
 */
#include "chartimport/component/frmCopy.h"

#include "chartimport/component/frmHintergrund.h"
#include "chartimport/engine/KanalDaten.h"
#include "chartimport/engine/KartensatzInstallation.h"
#include "chartimport/engine/Meldungen.h"
#include "chartimport/engine/tools.h"
#include "config/clsZRM3Cfg.h"
#include "support/modHVX.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>

#include <exception>

namespace ChartImport {

namespace {
// Integer division drops the remainder: a bar of 2558 twips becomes 170 pixels.
constexpr int px(int twips) { return twips / kTwipsProPixel; }

// The percentage over the bar: white where it stands on the blue bar, in the window's text
// colour where it stands on the empty part, so it reads at every value.
class ProzentLabel : public QLabel {
public:
    using QLabel::QLabel;
    // Right edge of the bar in the window's coordinates.
    void BalkenEnde(int x)
    {
        balkenEnde_ = x;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setFont(font());
        // Converts the bar's end from window to label coordinates. At 50 % the bar ends at 52 +
        // 170 = 222 and the label starts at 194, so its first 28 pixels are drawn white and the
        // other 23 dark. A bar that ends left of the label gives a negative value, and the whole
        // text is dark.
        const int teilung = balkenEnde_ - x();
        const QRect r = contentsRect();
        const QColor dunkel = parentWidget() ? parentWidget()->palette().color(QPalette::WindowText)
                                             : QColor(Qt::black);
        p.setClipRect(QRect(r.left(), r.top(), teilung - r.left(), r.height()));
        p.setPen(Qt::white);
        p.drawText(r, int(alignment()), text());
        // The same text is drawn again at the same place, and this clip replaces the first, so a
        // digit crossed by the bar's end changes colour in the middle. The added 1 brings in the
        // last column, as QRect::right() lies inside the rectangle.
        p.setClipRect(QRect(teilung, r.top(), r.right() - teilung + 1, r.height()));
        p.setPen(dunkel);
        p.drawText(r, int(alignment()), text());
    }

private:
    int balkenEnde_ = 0;
};
}  // namespace

frmCopy::frmCopy(clsZRM3Cfg& cfg, ChartImportState& state, frmHintergrund* hintergrund,
                 Hinweisuhr::Uhr uhr, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      cfg_(cfg),
      state_(state),
      hintergrund_(hintergrund),
      kontext_{cfg, *this, state, daten},
      uhr_(std::move(uhr))
{
    setObjectName(QStringLiteral("frmCopy"));
    setWindowTitle(QStringLiteral("Installation ZRM-Kartensatz"));
    setModal(true);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(9.75);
    setFont(f);
    resize(px(6705), px(2955));

    lblProzent_ = new ProzentLabel(QStringLiteral("0 %"), this);
    lblProzent_->setObjectName(QStringLiteral("lblProzent"));
    lblProzent_->setAlignment(Qt::AlignCenter);
    lblProzent_->setAutoFillBackground(false);
    lblProzent_->setGeometry(px(2910), px(1410), px(765), px(285));
    lblStatus_ = new QLabel(this);
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    lblStatus_->setAlignment(Qt::AlignCenter);
    lblStatus_->setGeometry(px(180), px(1830), px(6315), px(315));

    // Load: blnFehler cleared, centred and styled, the target folders made.
    state_.blnFehler = false;
    modHVX::CenterForm(this);
    cfg_.FormatForm(this);
    lblProzent_->setStyleSheet(QStringLiteral("background: transparent;"));
    // mkpath also creates missing parent folders and accepts a folder that exists; a path that was
    // not set is skipped.
    for (const QString& ordner : {state_.strKartenPfad, state_.strFotoPfad})
        if (!ordner.isEmpty())
            QDir().mkpath(ordner);
    // CDImportKIS reads this after the window has closed, so a value from an earlier run must not
    // remain.
    state_.intKISErgebnis = 0;
    intInstalltype = 0;
    balkenTwips_ = 0;

    // The delay runs out only in the event loop, so the window can appear first and the caller can
    // still set intInstalltype after construction.
    timerCopy_.setSingleShot(true);
    timerCopy_.setInterval(1000);
    connect(&timerCopy_, &QTimer::timeout, this, &frmCopy::Kopieren);
    timerCopy_.start();
    // Only the interval is set here; the timer starts when KartensatzStarten calls the function
    // given to it in Kopieren.
    timerInfobild_.setInterval(10);
    connect(&timerInfobild_, &QTimer::timeout, this, &frmCopy::HinweisTick);
    // The system's shut-down may close the window.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::commitDataRequest, this, [this] { systemEndet_ = true; });
}

frmCopy::~frmCopy() = default;

// Both kinds of installation end in done(0), with or without an exception, so the modal show
// returns in either case. The caller learns the outcome from the shared state.
void frmCopy::Kopieren()
{
    timerCopy_.stop();
    try {
        if (intInstalltype == 1) {
            // This branch does not start the hint timer, so no hint pictures appear during it.
            uhr_.Starten();
            state_.intKISErgebnis = KISStarten(kontext_);
        } else {
            KartensatzStarten(kontext_, [this] {
                uhr_.Starten();
                timerInfobild_.start();
            });
        }
    } catch (const std::exception& e) {
        Sanduhr(false);
        kontext_.Laufzeitfehler(0, QString::fromLocal8Bit(e.what()));
        state_.blnFehler = true;
    }
    timerInfobild_.stop();
    done(0);
}

// Called every 10 milliseconds while events are processed; the clock in uhr_ decides whether a
// picture is due, so most calls end at once.
void frmCopy::HinweisTick()
{
    const std::optional<QString> bild = uhr_.Tick();
    if (!bild)
        return;
    // Stopped while the picture is shown, so that no further tick can enter this method if events
    // are handled meanwhile.
    timerInfobild_.stop();
    // Joined without a separator, so strBilderpfad has to end with one.
    AnzeigeProdukt(cfg_.strBilderpfad + *bild);
    timerInfobild_.setInterval(10);
    timerInfobild_.start();
}

void frmCopy::Status(const QString& text)
{
    lblStatus_->setText(text);
    // Paints at once; an ordinary update would wait until the installation next lets events
    // through.
    lblStatus_->repaint();
}

void frmCopy::StatusWert(qint32 lMax, qint32 lWert)
{
    const std::optional<Fortschritt> f = StatusWertRechnen(lMax, lWert);
    // With a maximum of 0 there is no percentage, and bar and text keep their last state.
    if (!f)
        return;
    balkenTwips_ = f->breiteTwips;
    lblProzent_->setText(f->text);
    // The cast holds because the constructor creates this label as a ProzentLabel. The offset
    // px(780) must equal the bar's left edge in paintEvent, or the colours change beside the bar's
    // end.
    static_cast<ProzentLabel*>(lblProzent_)->BalkenEnde(px(780) + px(balkenTwips_));
    repaint();
}

QString frmCopy::Prozent() const
{
    return lblProzent_->text();
}

QString frmCopy::StatusText() const
{
    return lblStatus_->text();
}

void frmCopy::Meldung(Symbol symbol, const QString& titel, const QString& text)
{
    Melden(symbol, titel, text);
}

bool frmCopy::Frage(Symbol symbol, const QString& titel, const QString& text)
{
    return Fragen(symbol, titel, text);
}

void frmCopy::Warten(int sekunden)
{
    // The qualified name is needed: inside the class, plain Warten would find this method and call
    // itself without end.
    ChartImport::Warten(sekunden);
}

void frmCopy::Ereignisse()
{
    // Besides repainting, this lets the hint timer fire and delivers the system's shut-down
    // request while Kopieren is still running.
    QCoreApplication::processEvents();
}

void frmCopy::Sanduhr(bool an)
{
    if (an)
        modHVX::ShowHourglass();
    else
        modHVX::HideHourglass();
}

void frmCopy::HintergrundSperren()
{
    // The window also works without a background; this call and the hint pictures then have no
    // effect.
    if (hintergrund_)
        hintergrund_->Sperren();
}

void frmCopy::AnzeigeProdukt(const QString& bilddatei)
{
    if (hintergrund_)
        hintergrund_->AnzeigeProdukt(bilddatei, this);
}

void frmCopy::reject()
{
    // Escape is a close by the user: refused.
}

void frmCopy::closeEvent(QCloseEvent* e)
{
    // Accepted, the close hides the window (which ends a modal show).
    if (SchliessenZulassen(e->spontaneous(), systemEndet_))
        e->accept();
    else
        e->ignore();
}

void frmCopy::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::WindowText), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(1, 1, width() - 2, height() - 2));  // ShapeCopy
    p.drawRect(QRect(px(750), px(1350), px(5205), px(405)));  // shRahmen
    const QRect balken(px(780), px(1380), px(balkenTwips_), px(315));  // shCopy
    // A bar narrower than one pixel is not drawn, since the outline would still leave a blue line
    // at 0 %.
    if (balken.width() > 0) {
        p.setPen(QPen(QColor(0, 0, 255), 1));
        p.setBrush(QColor(0, 0, 255));
        // With a one-pixel pen drawRect covers one pixel more than the given width and height, so
        // the rectangle is reduced by one to end where the label expects it.
        p.drawRect(balken.adjusted(0, 0, -1, -1));
    }
}

}  // namespace ChartImport
