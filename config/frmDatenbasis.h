// The data-basis choice of the further product variant (client application 1): the chooser
// window `frmDatenbasis` and `AuswahlDatenbasis`, which shows it and derives the chart folder and
// the chart-database path from the choice.
//
// Results: 1 go on ("&Weiter"), 2 area evaluation ("Auswertung"), 3 archive the data
// ("Datenarchivierung"), 4 load an archive ("Archiv laden"), -1 end the program
// ("Programm beenden"); 0 when the chooser is closed through its frame (the caller asks again).
#pragma once

#include "config/clsZRM3Cfg.h"

#include <QDialog>

#include <functional>
#include <vector>

namespace helmui {
class FlexGrid;
class ucZRMButton;
}

class frmDatenbasis : public QDialog {
    Q_OBJECT
public:
    explicit frmDatenbasis(QWidget* parent = nullptr);

    // Keeps the configuration object and a copy of the list, formats the window, sets its
    // captions and fills the grid; selects the row of the configuration's strSubDir (the first
    // row when it is empty or no row carries it).
    void Init(clsZRM3Cfg* oCfg, const std::vector<typDatenbasis>& audtDaten);

    // The result of the last button (0 until one is pressed).
    qint16 intResult = 0;

    helmui::FlexGrid* fgSubDir = nullptr;
    helmui::ucZRMButton* cmdWeiter = nullptr;
    helmui::ucZRMButton* cmdAuswertung = nullptr;
    helmui::ucZRMButton* cmdArchivierung = nullptr;
    helmui::ucZRMButton* cmdArchivLoad = nullptr;
    helmui::ucZRMButton* cmdCancel = nullptr;

    // The row the buttons act on (-1 without rows).
    int CurrentRow() const;

private:
    void choose(qint16 result, bool withName);

    clsZRM3Cfg* cfg_ = nullptr;
    std::vector<typDatenbasis> daten_;
};

namespace ZRM3Cfg {

struct DatenbasisHooks {
    // Shows the chooser modally; by default exec().
    std::function<void(frmDatenbasis&)> showModal;
    // Shows the critical message (title, text); by default the configuration object's message
    // way (its message handler, else a message box).
    std::function<void(const QString& title, const QString& text)> message;
};

// Asks for the data base to use. Client applications 0 and 2: 1 without a window. Client
// application 1: -1 at once when no data base is configured; otherwise the chooser's result.
// Then the chart folder becomes the user-data folder, strSubDir and "/" (whatever the result),
// strDBKarten that folder and the chart-database file name of the settings; a missing chart
// database is reported with text 1151 and the result still returned.
qint16 AuswahlDatenbasis(clsZRM3Cfg& cfg, const DatenbasisHooks& hooks = {});

}  // namespace ZRM3Cfg
