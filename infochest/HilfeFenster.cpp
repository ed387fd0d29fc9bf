/*
 * Holds the help window's contents as plain data and changes them in answer to clicks, leaving the
 * display to a dialog. The controls are created by the first Controls() call and live until
 * Entladen(). That load step reads bType to place and caption the page button, so bType has to be
 * set before it. Afterwards the button's caption doubles as the paging state: PbWeiterClick
 * compares it to decide which picture comes next.
 */
#include "infochest/HilfeFenster.h"

#include "config/clsZRM3Cfg.h"
#include "pictures/interfaces/IZRM3QGFShell.h"

#include <Qt>

namespace Schatztruhe {

namespace {

const QString kKomponente = QStringLiteral("ZRM3Schatztruhe");
const QString kModul = QStringLiteral("frmHilfe");
constexpr qint32 kTextWeiter = 509;   // "->Weiter"
constexpr qint32 kTextZurueck = 544;  // "<-Zurück"

// Designed places of the four labels inside the picture box (pixels).
constexpr std::array<QPoint, 4> kEtikettOrte = {QPoint(32, 40), QPoint(40, 64), QPoint(56, 88),
                                                QPoint(72, 112)};

}  // namespace

const QString HilfeFenster::kSenderTag = QStringLiteral("11:00 - 24:00");
const QString HilfeFenster::kSenderNacht = QStringLiteral("00:00 - 11:00");

// Strict parsing rejects malformed text instead of repairing it. A bare host name without a scheme
// parses as a path, so its host is empty and it yields nothing, as does a placeholder such as
// "lblInfo(0)".
std::optional<QUrl> WebAdresseAusCaption(const QString& caption)
{
    const QUrl url(caption, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return std::nullopt;
    return url;
}

void HilfeFenster::Init(helmshell::IZRM3QGF* oZRMQGF, const clsZRM3Cfg* oZRMCfg)
{
    lader_ = oZRMQGF;
    cfg_ = oZRMCfg;
}

QString HilfeFenster::EntwurfsCaption(int index)
{
    return QStringLiteral("lblInfo(%1)").arg(index);
}

// The reference points into controls_ and dies with Entladen(), so it must not be kept across a
// close.
HilfeSteuerelemente& HilfeFenster::Controls()
{
    if (!controls_)
        LadeSchritt();
    return *controls_;
}

void HilfeFenster::LadeSchritt()
{
    // Filled as a local and moved into controls_ last, so an exception on the way leaves the
    // window unloaded and the next Controls() call starts afresh.
    HilfeSteuerelemente c;
    c.fenster = QSize(kLadeBreite, kLadeHoehe);
    for (int i = 0; i < 4; ++i) {
        c.lblInfo[size_t(i)].strCaption = EntwurfsCaption(i);
        c.lblInfo[size_t(i)].pos = kEtikettOrte[size_t(i)];
    }
    // The page button is laid out by bType in the size just set; its visibility stays.
    const int top = c.fenster.height() - kKnopfHoehe - kKnopfAbstandUnten;
    if (bType == 0) {
        // With the load size, x = 640 - 119 - 27 = 494 and top = 480 - 27 - 5 = 448.
        c.pbWeiterPos = QPoint(c.fenster.width() - kKnopfBreite - kKnopfAbstandRechts, top);
        c.pbWeiterCaption = kSenderTag;
    } else if (bType == 1) {
        // Centred by integer division: (640 - 119) / 2 = 260.
        c.pbWeiterPos = QPoint((c.fenster.width() - kKnopfBreite) / 2, top);
        c.pbWeiterCaption = text(kTextWeiter);
    } else {
        c.pbWeiterCaption = kSenderTag;  // the designed caption, at its designed place
    }
    controls_ = std::move(c);
}

QString HilfeFenster::text(qint32 id) const
{
    return cfg_ ? cfg_->ResourceString(kKomponente, kModul, id, QStringLiteral("x?x"))
                : QStringLiteral("?? ID=%1 ??").arg(id);
}

QImage HilfeFenster::BildLaden(const QString& datei) const
{
    if (lader_ == nullptr || cfg_ == nullptr)
        return {};
    // Folder and file name are joined as they stand, so the folder must end with its separator.
    return lader_->LoadQGF(cfg_->strBilderpfad + datei).bitmap;
}

void HilfeFenster::PbWeiterClick()
{
    HilfeSteuerelemente& c = Controls();
    QString datei;
    if (bType == 1) {
        const QString weiter = text(kTextWeiter);
        // The first click finds the caption from the load step, switches to the back text and
        // takes warn2.bmp; the second finds the back text and returns to warn1.bmp. This relies on
        // the two resource texts being different.
        if (c.pbWeiterCaption == weiter) {
            c.pbWeiterCaption = text(kTextZurueck);
            datei = QStringLiteral("warn2.bmp");
        } else {
            c.pbWeiterCaption = weiter;
            datei = QStringLiteral("warn1.bmp");
        }
    } else if (bType == 0) {
        if (c.pbWeiterCaption == kSenderTag) {
            c.pbWeiterCaption = kSenderNacht;
            datei = QStringLiteral("sender2.bmp");
        } else {
            c.pbWeiterCaption = kSenderTag;
            datei = QStringLiteral("sender.bmp");
        }
    } else {
        // Leaves before the assignment below, which would otherwise replace the shown picture with
        // the result for an empty file name.
        return;
    }
    c.picHilfe = BildLaden(datei);
}

HilfeFenster::Taste HilfeFenster::KeyDown(int key) const
{
    if (key == Qt::Key_Escape)
        return Taste::Schliessen;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Reads controls_ directly because Controls() would trigger a load; with nothing loaded,
        // Enter counts as closing.
        const bool knopf = controls_ && controls_->pbWeiterVisible;
        return knopf ? Taste::Weitergeben : Taste::Schliessen;
    }
    return Taste::Weitergeben;
}

void HilfeFenster::LblInfoClick(int index) const
{
    if (!controls_ || index < 0 || index >= 4 || !oeffner_)
        return;
    if (const auto url = WebAdresseAusCaption(controls_->lblInfo[size_t(index)].strCaption))
        oeffner_(*url);
}

}  // namespace Schatztruhe
