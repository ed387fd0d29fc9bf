// The state and logic of the about window frmAbout, without widgets: the four values that
// Init keeps, the controls each load makes (the "copy.bmp" picture, the version line and the
// data-folder line over it) and its closing (every key, a click on the picture).
#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include <optional>

class clsZRM3Cfg;

namespace helmshell {
class IZRM3QGF;
}

namespace Schatztruhe {

struct AboutSteuerelemente {
    QSize fenster;
    QImage picCopy;          // null: empty picture
    QString lblVersionCaption;
    QPoint lblVersionPos;
    QString lblPfadCaption;
    QPoint lblPfadPos;
};

class AboutFenster {
public:
    static constexpr int kBreite = 800;
    static constexpr int kHoehe = 600;
    static constexpr int kRand = 10;
    static constexpr int kPfadAbstandUnten = 30;
    // lblVersion's fixed size (one line).
    static constexpr int kVersionBreite = 399;
    static constexpr int kVersionHoehe = 23;

    // Keeps the four values, loads the window afresh and writes the version line.
    void Init(helmshell::IZRM3QGF* oZRMQGF, const clsZRM3Cfg* oZRMCfg,
              const QString& strStandKarten, const QString& strStandProgramm);

    bool Geladen() const { return controls_.has_value(); }
    // The controls; the first use after a close runs the load step.
    AboutSteuerelemente& Controls();
    const std::optional<AboutSteuerelemente>& GeladeneControls() const { return controls_; }
    void Entladen() { controls_.reset(); }

    // The version line: "Version " + program version + "   Stand Karten:" + chart status.
    static QString VersionsZeile(const QString& strStandKarten, const QString& strStandProgramm);
    // The height the data-folder line is placed by: the picture's, or the window's when the
    // picture is empty (the picture box then fills the window).
    static int BildHoehe(const AboutSteuerelemente& c);

private:
    void LadeSchritt();

    helmshell::IZRM3QGF* lader_ = nullptr;
    const clsZRM3Cfg* cfg_ = nullptr;
    QString standKarten_;
    QString standProgramm_;
    std::optional<AboutSteuerelemente> controls_;
};

}  // namespace Schatztruhe
