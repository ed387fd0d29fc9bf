// The information chest: the reference pages of the information-chest menu, the weather and
// radio pages of a chart catalogue and the about box, each shown in a modal window until the
// user closes it. Every show operation returns false.
//
// The component keeps one help window and one about window for the whole run; the controls of
// a window are made anew at each use, the help window's references and bType stay.
//
// The web address of the skipper-information page is the setting [Schatztruhe] WebAdresse of
// the edition's settings file.
#pragma once

#include "infochest/AboutFenster.h"
#include "infochest/HilfeFenster.h"
#include "infochest/interfaces/IZRM3SchatztruheShell.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QDialog;

class clsZRM3Schatztruhe : public QObject, public helmshell::IZRM3Schatztruhe {
    Q_OBJECT
public:
    explicit clsZRM3Schatztruhe(QObject* parent = nullptr);
    ~clsZRM3Schatztruhe() override;

    // ---- state, set by Init ------------------------------------------------------------------
    clsZRM3Cfg* oCfg = nullptr;
    helmshell::IZRM3QGF* oQGF = nullptr;
    QString BilderDir;  // the configuration's picture folder at the time of Init

    // ---- the interface -----------------------------------------------------------------------
    bool Init(clsZRM3Cfg& oZRM3Cfg, helmshell::IZRM3QGF* oZRM3QGF) override;
    // Without Init, or without a picture loader, the show operations show nothing.
    bool ShowHilfe(qint16& intTyp) override;
    bool ShowHilfeSender(qint16 intAktKatalog, const QString& strKatalogname) override;
    bool ShowHilfeWetterkarte(qint16 intAktKatalog, const QString& strKatalogname) override;
    bool ShowAbout(const QString& strStandKarten, const QString& strStandProgramm) override;

    // ---- hooks for the tests -----------------------------------------------------------------
    // Shows a window modally; default QDialog::exec(). The call returns when it is closed.
    using ModalShow = std::function<void(QDialog&)>;
    void setModalShow(ModalShow show) { modalShow_ = std::move(show); }
    // Shows a message (icon as QMessageBox::Icon value); default a modal message box.
    using MessageHandler = std::function<void(int icon, const QString& title, const QString& text)>;
    void setMessageHandler(MessageHandler handler) { messageHandler_ = std::move(handler); }
    // Opens a web address; default the desktop's browser.
    void setLinkOeffner(Schatztruhe::LinkOeffner oeffner);

    // The help and the about window's state (for the tests).
    const Schatztruhe::HilfeFenster& Hilfe() const { return hilfe_; }
    const Schatztruhe::AboutFenster& About() const { return about_; }

    // The settings key of the web address.
    static const QString kWebSektion;
    static const QString kWebSchluessel;

private:
    bool bereit() const { return oCfg != nullptr && oQGF != nullptr; }
    bool showHilfe(qint16 intTyp);
    bool showKatalogSeite(qint16 intAktKatalog, const QString& strKatalogname, bool sender);
    bool showAbout(const QString& strStandKarten, const QString& strStandProgramm);
    QImage ladeBild(const QString& datei) const;
    void keineInformationen(const QString& strKatalogname);
    void zeigeHilfe();

    Schatztruhe::HilfeFenster hilfe_;
    Schatztruhe::AboutFenster about_;
    ModalShow modalShow_;
    MessageHandler messageHandler_;
};
