// The window side of the logbook registers its dialogs with the component when the library loads.
#include "logbook/engine/KursModulDef.h"
#include "logbook/engine/clsZRM3Logbuch.h"
#include "logbook/window/LogbuchDruck.h"
#include "logbook/window/LogbuchEintragFabrik.h"
#include "logbook/window/frmLogBootdaten.h"
#include "logbook/window/frmLogbuch.h"
#include "logbook/window/frmLogFilmstart.h"
#include "logbook/window/frmLogNautik.h"
#include "logbook/window/frmLogService.h"
#include "logbook/window/frmLogStatistik.h"
#include "logbook/window/frmLogWetter.h"
#include "logbook/window/frmSchiffsparam.h"

#include <QApplication>

namespace zrm3logbuch {
namespace {

// Static initialisation runs this lambda once; the bool exists only to give it a place to run. It
// fills two tables: LogbuchFenster for the component and LogbuchFabrik() for the window. The
// dialogs are locals of their callbacks, so a call starts with a fresh dialog that is gone when
// the callback returns.
const bool registriert = [] {
    LogbuchFenster f;
    f.logbuch = [](clsZRM3Logbuch& log, int x, int y, int w, int h) {
        frmLogbuch frm(QApplication::activeWindow());
        frm.Position(x, y, w, h);
        frm.setLogbuch(&log);
        frm.exec();
    };
    f.bootdaten = [](clsZRM3Logbuch& log) {
        frmLogBootdaten dlg;
        dlg.Init(log);
        dlg.exec();
    };
    f.segelparameter = [](clsZRM3Logbuch& log) {
        frmSchiffsparam dlg;  // takes its copy of the parameters first
        dlg.setLogbuch(&log);
        // The constructor has already run, so the dialog's copy holds the parameters from before
        // this load.
        KursModulDef::LoadSailParams();
        dlg.exec();
    };
    f.nautik = [](clsZRM3Logbuch& log, qint32 id) {
        frmLogNautik dlg;
        dlg.Init(log, id);
        dlg.exec();
    };
    f.wetter = [](clsZRM3Logbuch& log, qint32 id) {
        frmLogWetter dlg;
        dlg.Init(log, id);
        dlg.exec();
    };
    f.statistik = [](clsZRM3Logbuch& log) {
        frmLogStatistik dlg;
        dlg.setLogbuch(&log);
        // Read only after setLogbuch has handed over the component; without data the dialog is not
        // shown.
        if (dlg.bDatenvorhanden)
            dlg.exec();
    };
    // What the logbook window opens: the entry dialogs and the statistics as registered above,
    // the printout, the replay start and the file service.
    LogbuchEintragFabrik& w = LogbuchFabrik();
    // The window hands over 64-bit ids and the dialogs take 32 bits; -1 for a new entry survives
    // the narrowing. The capture is a copy, so f can be moved away below.
    w.nautik = [n = f.nautik](clsZRM3Logbuch& log, qint64 id) { n(log, qint32(id)); };
    w.wetter = [n = f.wetter](clsZRM3Logbuch& log, qint64 id) { n(log, qint32(id)); };
    w.statistik = f.statistik;
    w.drucken = [](frmLogbuch&, clsZRM3Logbuch& log) { PrintLogbook(DruckTagAusLogbuch(log)); };
    w.filmStartDialog = [](clsZRM3Logbuch& log) -> std::optional<QDateTime> {
        QDateTime start;
        frmLogFilmstart dlg(QApplication::activeWindow());
        // The dialog gets the address of start, which is declared first and so outlives it.
        dlg.setZiel(&start);
        dlg.StartZeit(log);
        // An accepted dialog without a valid time counts as closed.
        if (dlg.exec() != QDialog::Accepted || !start.isValid())
            return std::nullopt;
        return start;
    };
    w.filmStarten = [](clsZRM3Logbuch& log, const QDateTime& start) { return log.FilmStarten(start); };
    w.service = [](clsZRM3Logbuch& log) {
        frmLogService dlg(QApplication::activeWindow());
        dlg.Logbuch(log);
        dlg.exec();
    };
    // Has to stay last: f is moved from here, and the entries above copy from it.
    RegistriereLogbuchFenster(std::move(f));
    return true;
}();

}  // namespace
}  // namespace zrm3logbuch
