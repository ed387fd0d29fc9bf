// The state and logic of the help window frmHilfe, without widgets: the two references and
// bType that stay from one use to the next, the controls that each load makes anew (picture,
// page button, four link labels, window size), the load step's layout, the paging between the
// two pictures of a two-picture page, the closing keys and the link test.
//
// Sizes and places are pixels; places of the button and the labels are inside the window's
// client area (the picture box sits at its top left corner).
#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QUrl>

#include <array>
#include <functional>
#include <optional>

class clsZRM3Cfg;

namespace helmshell {
class IZRM3QGF;
}

namespace Schatztruhe {

// One of the four link labels lblInfo(0..3).
struct InfoEtikett {
    QString strCaption;
    bool blnVisible = false;
    QPoint pos;
    double dblFontSize = 12.0;  // points; the window's Arial 12 bold unless a caller sets one
    bool blnUnderline = false;
};

// The controls of one load.
struct HilfeSteuerelemente {
    QSize fenster;               // the window's size
    QImage picHilfe;             // the page's picture (null: empty picture)
    bool pbWeiterVisible = false;
    QString pbWeiterCaption;
    QPoint pbWeiterPos;
    std::array<InfoEtikett, 4> lblInfo;
};

// Opens a web address (the desktop's browser in the program).
using LinkOeffner = std::function<void(const QUrl&)>;

// The address a link caption opens: an http or https address with a host, written out with
// its scheme; empty for every other caption (other schemes, a missing host, plain text).
std::optional<QUrl> WebAdresseAusCaption(const QString& caption);

class HilfeFenster {
public:
    static constexpr int kLadeBreite = 640;
    static constexpr int kLadeHoehe = 480;
    static constexpr int kKnopfBreite = 119;
    static constexpr int kKnopfHoehe = 27;
    static constexpr int kKnopfAbstandUnten = 5;
    static constexpr int kKnopfAbstandRechts = 27;

    // Captions of the radio page's button.
    static const QString kSenderTag;    // "11:00 - 24:00"
    static const QString kSenderNacht;  // "00:00 - 11:00"

    enum class Taste { Schliessen, Weitergeben };

    // Keeps the picture loader and the configuration; touches no control.
    void Init(helmshell::IZRM3QGF* oZRMQGF, const clsZRM3Cfg* oZRMCfg);
    helmshell::IZRM3QGF* Lader() const { return lader_; }
    const clsZRM3Cfg* Cfg() const { return cfg_; }

    // Kind of the page button: 0 radio page, 1 warning-area page, other: no button logic.
    quint8 bType = 0;

    // Whether the controls exist (loaded and not yet closed).
    bool Geladen() const { return controls_.has_value(); }
    // The controls; the first use after a close runs the load step.
    HilfeSteuerelemente& Controls();
    const std::optional<HilfeSteuerelemente>& GeladeneControls() const { return controls_; }
    // Closing: the controls are gone; references and bType stay.
    void Entladen() { controls_.reset(); }

    // Puts a picture into picHilfe (loading the window first when needed).
    void SetPicture(const QImage& bild) { Controls().picHilfe = bild; }
    // The picture of a file in the configuration's picture folder, from the loader.
    QImage BildLaden(const QString& datei) const;

    // A click on the page button: the other picture and caption of a two-picture page.
    void PbWeiterClick();
    // What a key pressed while the window is shown does (Qt key code).
    Taste KeyDown(int key) const;
    // A click on a link label opens its caption when it is a web address.
    void LblInfoClick(int index) const;
    void setLinkOeffner(LinkOeffner oeffner) { oeffner_ = std::move(oeffner); }

    // Designed caption of a link label (a placeholder that callers replace).
    static QString EntwurfsCaption(int index);

private:
    void LadeSchritt();
    QString text(qint32 id) const;

    helmshell::IZRM3QGF* lader_ = nullptr;
    const clsZRM3Cfg* cfg_ = nullptr;
    std::optional<HilfeSteuerelemente> controls_;
    LinkOeffner oeffner_;
};

}  // namespace Schatztruhe
