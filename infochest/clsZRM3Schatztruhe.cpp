/*
 * Shows the chest's pages and the about box, one modal window per call. Init must come first,
 * since the show operations give up while the configuration or the picture loader is null. Each
 * help page is prepared in the shared hilfe_ model: references and bType first, then the picture,
 * which triggers the load step, then the adjustments to the fresh controls. zeigeHilfe then runs
 * the dialog over that model and discards the controls, so the next page starts from the defaults.
 */
#include "infochest/clsZRM3Schatztruhe.h"

#include "config/clsZRM3Cfg.h"
#include "infochest/HilfeSeiten.h"
#include "infochest/frmAbout.h"
#include "infochest/frmHilfe.h"
#include "pictures/interfaces/IZRM3QGFShell.h"
#include "support/modHVX.h"

#include <QDesktopServices>
#include <QMessageBox>

using namespace Schatztruhe;

namespace {

constexpr qint32 kTextKeineInformationen = 138;  // "Zum Katalog %1 liegen keine Informationen vor!"
constexpr int kGrossBreite = 800;
constexpr int kGrossHoehe = 600;
const QPoint kWebEtikettOrt(210, 330);
constexpr double kWebEtikettSchrift = 20.0;

// Runs a show operation so that no error leaves the component.
template <class F>
bool ohneFehler(F&& f)
{
    // Any exception becomes false. For Init that signals failure; for the show operations it
    // equals their normal result, so callers cannot tell the two apart.
    try {
        return f();
    } catch (...) {
        return false;
    }
}

}  // namespace

const QString clsZRM3Schatztruhe::kWebSektion = QStringLiteral("Schatztruhe");
const QString clsZRM3Schatztruhe::kWebSchluessel = QStringLiteral("WebAdresse");

clsZRM3Schatztruhe::clsZRM3Schatztruhe(QObject* parent) : QObject(parent)
{
    // These defaults need a running desktop session; the setters replace them, so the logic can
    // run without a real window, message box or browser.
    modalShow_ = [](QDialog& d) { d.exec(); };
    messageHandler_ = [](int icon, const QString& title, const QString& text) {
        QMessageBox box(static_cast<QMessageBox::Icon>(icon), title, text, QMessageBox::Ok, modHVX::MeldungsFenster());
        box.exec();
    };
    hilfe_.setLinkOeffner([](const QUrl& url) { QDesktopServices::openUrl(url); });
}

clsZRM3Schatztruhe::~clsZRM3Schatztruhe() = default;

void clsZRM3Schatztruhe::setLinkOeffner(LinkOeffner oeffner)
{
    hilfe_.setLinkOeffner(std::move(oeffner));
}

bool clsZRM3Schatztruhe::Init(clsZRM3Cfg& oZRM3Cfg, helmshell::IZRM3QGF* oZRM3QGF)
{
    return ohneFehler([&] {
        oCfg = &oZRM3Cfg;
        oQGF = oZRM3QGF;
        // A copy: a later change of the configuration's folder reaches ladeBild only after another
        // Init, whereas the paging in HilfeFenster reads the configuration's current value.
        BilderDir = oCfg->strBilderpfad;
        return true;
    });
}

// Uses oQGF unchecked, so callers have to test bereit() first.
QImage clsZRM3Schatztruhe::ladeBild(const QString& datei) const
{
    return oQGF->LoadQGF(BilderDir + datei).bitmap;
}

void clsZRM3Schatztruhe::zeigeHilfe()
{
    {
        // The inner block destroys the dialog before Entladen() runs, because the dialog refers to
        // the model and reads its controls whenever it refreshes.
        frmHilfe fenster(hilfe_);
        modalShow_(fenster);
    }
    hilfe_.Entladen();
}

bool clsZRM3Schatztruhe::ShowHilfe(qint16& intTyp)
{
    // The page logic works on a copy, so the caller's variable is never written.
    const qint16 typ = intTyp;
    return ohneFehler([&] { return showHilfe(typ); });
}

bool clsZRM3Schatztruhe::showHilfe(qint16 intTyp)
{
    const std::optional<HilfeSeite> seite = SeiteZuNummer(intTyp);
    if (!seite || !bereit())
        return false;
    // Empty for page 11 outside the inland edition; the call then ends without touching the help
    // model.
    const std::optional<HilfeAuftrag> auftrag = AuftragFuer(*seite, oCfg->AppTyp());
    if (!auftrag)
        return false;

    hilfe_.Init(oQGF, oCfg);
    // bType comes before the picture: the load step lays the button out by it.
    if (auftrag->blaettern)
        hilfe_.bType = 1;
    const QString pfad = BilderDir + auftrag->datei;
    hilfe_.SetPicture(ladeBild(auftrag->datei));
    HilfeSteuerelemente& c = hilfe_.Controls();
    // Applies to page 7 only, and only if the regular loader returned an empty picture.
    if (auftrag->zweiterLader && c.picHilfe.isNull())
        c.picHilfe = QImage(pfad);  // a failure leaves the picture empty
    if (auftrag->blaettern)
        c.pbWeiterVisible = true;
    // Only the window size changes; the button keeps the place computed for 640 x 480. No table
    // row combines the large size with paging, so a visible button is not affected.
    if (auftrag->gross)
        c.fenster = QSize(kGrossBreite, kGrossHoehe);
    if (auftrag->webLink) {
        InfoEtikett& e = c.lblInfo[0];
        // The setting is both the visible text and the click target, so it opens only when written
        // as a full http or https address.
        e.strCaption = modHVX::ReadIniString(oCfg->strIniDatei, kWebSektion, kWebSchluessel);
        e.blnUnderline = true;
        e.dblFontSize = kWebEtikettSchrift;
        e.blnVisible = true;
        e.pos = kWebEtikettOrt;
    }
    zeigeHilfe();
    return false;
}

bool clsZRM3Schatztruhe::ShowHilfeSender(qint16 intAktKatalog, const QString& strKatalogname)
{
    return ohneFehler([&] { return showKatalogSeite(intAktKatalog, strKatalogname, true); });
}

bool clsZRM3Schatztruhe::ShowHilfeWetterkarte(qint16 intAktKatalog, const QString& strKatalogname)
{
    return ohneFehler([&] { return showKatalogSeite(intAktKatalog, strKatalogname, false); });
}

bool clsZRM3Schatztruhe::showKatalogSeite(qint16 intAktKatalog, const QString& strKatalogname,
                                          bool sender)
{
    if (!bereit())
        return false;
    hilfe_.Init(oQGF, oCfg);
    // Set before SetPicture loads the controls, so that the button gets the radio caption and
    // place. A weather page leaves bType as it was, which does not show because its button stays
    // hidden.
    if (sender)
        hilfe_.bType = 0;
    QString datei;
    if (intAktKatalog == 1)
        datei = sender ? QStringLiteral("sender.bmp") : QStringLiteral("wetter.bmp");
    else if (intAktKatalog == 2)
        datei = sender ? QStringLiteral("ij_send.bmp") : QStringLiteral("ij_wett1.bmp");
    // Still empty for any catalogue other than 1 and 2: the user gets a message naming the
    // catalogue instead of a window.
    if (datei.isEmpty()) {
        keineInformationen(strKatalogname);
        hilfe_.Entladen();
        return false;
    }
    hilfe_.SetPicture(ladeBild(datei));
    // Paging swaps sender.bmp and sender2.bmp, which belong to catalogue 1, so catalogue 2's
    // ij_send.bmp gets no button.
    if (sender)
        hilfe_.Controls().pbWeiterVisible = intAktKatalog == 1;
    zeigeHilfe();
    return false;
}

void clsZRM3Schatztruhe::keineInformationen(const QString& strKatalogname)
{
    QString text = oCfg->ResourceString(QStringLiteral("ZRM3Schatztruhe"),
                                        QStringLiteral("clsZRM3Schatztruhe"),
                                        kTextKeineInformationen, QStringLiteral("x?x"));
    // One pass from the left: a "%1" inside the name stays as it is.
    text.replace(QStringLiteral("%1"), strKatalogname);
    messageHandler_(QMessageBox::Information, oCfg->ApplTitle(), text);
}

bool clsZRM3Schatztruhe::ShowAbout(const QString& strStandKarten, const QString& strStandProgramm)
{
    return ohneFehler([&] { return showAbout(strStandKarten, strStandProgramm); });
}

bool clsZRM3Schatztruhe::showAbout(const QString& strStandKarten, const QString& strStandProgramm)
{
    if (!bereit())
        return false;
    about_.Init(oQGF, oCfg, strStandKarten, strStandProgramm);
    {
        // Scoped like the help dialog, so the window is gone before the model it refers to drops
        // its controls.
        frmAbout fenster(about_);
        modHVX::CenterFormBesideMenu(&fenster);
        modalShow_(fenster);
    }
    about_.Entladen();
    return false;
}
