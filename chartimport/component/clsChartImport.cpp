/*
 * Runs an installation from the choice of the source to the result. CDImport and CDImportKIS fill
 * the shared state with paths, source and kind of set, then Installieren shows the copy window,
 * which does the work on that same state. The result comes back through the state as well, not
 * through the dialog's return code. Init must come first, because the entry points return false
 * without a configuration.
 */
#include "chartimport/component/clsChartImport.h"

#include "chartimport/component/frmCDSelect.h"
#include "chartimport/component/frmCopy.h"
#include "chartimport/component/frmHintergrund.h"
#include "chartimport/engine/KartensatzInstallation.h"
#include "chartimport/engine/Katalogkarten.h"
#include "chartimport/engine/Meldungen.h"
#include "chartimport/engine/SatzErkennung.h"
#include "config/clsZRM3Cfg.h"
#include "support/DbSchema.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>

#include <memory>

using namespace ChartImport;

clsChartImport::clsChartImport(QObject* parent) : QObject(parent) {}

clsChartImport::~clsChartImport() = default;

bool clsChartImport::Init(clsZRM3Cfg& objZRM3Cfg, helmshell::IZRM3QGF* objQGFLoader)
{
    // Only the address is kept, so the configuration must outlive this object or the next Init.
    state.objZRM3Cfg = &objZRM3Cfg;
    state.objQGFLoader = objQGFLoader;
    // At every start: what an installation that did not reach its end left behind goes.
    InstallationsresteEntfernen(objZRM3Cfg.ApplDaten_Pfad(), objZRM3Cfg.strDBKarten);
    return true;
}

QString clsChartImport::Text(qint32 id) const
{
    return state.objZRM3Cfg->ResourceString(QStringLiteral("ChartImport"),
                                            QStringLiteral("clsChartImport"), id);
}

// The copy window starts its work from a timer, so a replacement show has to run the event loop
// until the window is done.
void clsChartImport::zeigen(QDialog& d)
{
    if (modalShow_)
        modalShow_(d);
    else
        d.exec();
}

bool clsChartImport::QuelleWaehlen(bool cdOnly, QString& sLw, QString& sFullfilename)
{
    frmCDSelect dialog(*state.objZRM3Cfg, cdOnly, quellenHooks_);
    if (!dialog.Logik().Verborgen())
        zeigen(dialog);
    sLw = dialog.sLw();
    sFullfilename = dialog.sFullfilename();
    // An empty path means cancelled: the dialog logic clears sLw on cancel and leaves it empty
    // when no source or file was found.
    return !sLw.trimmed().isEmpty();
}

bool clsChartImport::SatzSuchen()
{
    return ChartImport::SatzSuchen(state);
}

void clsChartImport::Installieren(qint16 installtype)
{
    clsZRM3Cfg& cfg = *state.objZRM3Cfg;
    // The copy window holds a plain pointer to the background, so the background is created first
    // and destroyed after the inner block has ended the copy window.
    auto hintergrund = std::make_unique<frmHintergrund>(state.strQuelle);
    hintergrund->show();
    {
        frmCopy fenster(cfg, state, hintergrund.get(), uhr_);
        // Must follow the construction, which resets the type to 0, and precede the show, during
        // which the copy timer fires.
        fenster.intInstalltype = installtype;
        zeigen(fenster);
    }
    hintergrund.reset();
    // Handles the events left by the closed windows before the caller goes on.
    QCoreApplication::processEvents();
}

bool clsChartImport::CDImport()
{
    if (!state.objZRM3Cfg)
        return false;
    clsZRM3Cfg& cfg = *state.objZRM3Cfg;
    state.strProgrammPfad = cfg.Programm_Pfad();
    state.strApplDatenPfad = cfg.ApplDaten_Pfad();
    state.strKartenPfad = cfg.Kartenpfad();
    state.strFotoPfad = cfg.strFotopfad;
    QString sLw, datei;
    if (!QuelleWaehlen(true, sLw, datei))
        return false;
    state.strQuelle = sLw;
    state.strQuellWurzel = sLw;
    state.intSatzTyp = kSatzKeiner;
    // The chosen folder itself is examined first; SatzSuchen runs only if no set is recognised
    // there. If both fail, nothing is installed.
    const SatzFund fund = SatzAnDerWurzel(state.strQuelle, cfg.blnDebugModus);
    if (fund.typ != kSatzKeiner) {
        state.intSatzTyp = fund.typ;
        state.strSatzDB = fund.db;
    } else if (!SatzSuchen()) {
        Melden(Symbol::Fehler, cfg.ApplTitle(), Text(1077));
        return false;
    }
    Installieren(0);
    // The copy window clears blnFehler when it is built and sets it when an exception ends the
    // copying, so the value belongs to this run.
    return !state.blnFehler;
}

bool clsChartImport::CDImportKIS()
{
    if (!state.objZRM3Cfg)
        return false;
    clsZRM3Cfg& cfg = *state.objZRM3Cfg;
    state.strProgrammPfad = cfg.Programm_Pfad();
    state.strApplDatenPfad = cfg.ApplDaten_Pfad();
    // Set before Installieren, because the copy window creates this folder in its constructor.
    state.strFotoPfad = cfg.ApplDaten_Pfad() + QStringLiteral("KISBilder");
    QString sLw, datei;
    if (!QuelleWaehlen(false, sLw, datei))
        return false;
    // Here the source is the chosen file, not its folder as in CDImport, and there is no source
    // root.
    state.strQuelle = datei;
    state.strQuellWurzel.clear();
    // Only a file that is an inland database is staged: the name, then its tables.
    if (!IstMdbName(datei) || !modHVX::CheckDatabaseTables(datei, KanalTabellen())) {
        Melden(Symbol::Ausrufezeichen, cfg.ApplTitle(),
               QStringLiteral("Ungültige Datei!\nBei der ausgewählten Datei handelt es sich\n"
                              "nicht um eine KIS-Datenbank."));
        return false;
    }
    state.intSatzTyp = kSatzKIS;
    state.strSatzDB = QStringLiteral("XXXX");
    Installieren(1);
    // The copy window resets this value to 0 when built, so success needs a result other than 0
    // from this run.
    return state.intKISErgebnis != 0;
}

bool clsChartImport::KatalogkartenUpdate()
{
    // Unlike the two imports, this also needs the loader, which Init accepts as a null pointer.
    if (!state.objZRM3Cfg || !state.objQGFLoader)
        return false;
    state.strProgrammPfad = state.objZRM3Cfg->Programm_Pfad();
    Katalogkarten k(*state.objZRM3Cfg, *state.objQGFLoader);
    return k.KatalogkartenUpdate();
}
