// The inland route planning window: the ordered list of waterway points of the planned route,
// its start time and cruising speed, and the menu column (K I S, KARTE, LÖSCHEN, up/down,
// ALLES LÖSCHEN, LADEN, SPEICHERN, OPTIMIEREN, ZURÜCK). Every change of the list goes to the
// inland component at once.
#pragma once

#include "inland/planning/KanalFenster.h"
#include "inland/planning/typRoute.h"

#include <QDateTime>
#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class clsZRM3Cfg;

namespace helmui {
class DateTimeField;
class FlexGrid;
class NumberField;
class fpBln;
class fpBtn;
}  // namespace helmui

namespace zrm3kanal {

class frmRouteGeplantLoadSave;

// The window's layout in pixels (the menu column 148 wide at the right edge).
struct PlanungLayout {
    QRect menu, grid;
    int backTop = 0, optimierenTop = 0;
    static PlanungLayout fuer(int innenBreite, int innenHoehe, int knopfHoehe = 35);
};

class frmRoutenPlanung : public QDialog, public IRoutenPlanungFenster {
    Q_OBJECT
public:
    explicit frmRoutenPlanung(clsZRM3Cfg* cfg, QWidget* parent = nullptr);
    ~frmRoutenPlanung() override;

    void Init(std::vector<qint32>& alngPunkteIDInit, clsZRM3Kanal& oKanal, bool blnNeuZeichnen) override;
    void ZeigeModal() override;

    // The buttons' actions.
    void KanalInfo();
    void Karte();
    void Loeschen();
    void Verschieben(int zelle);
    void AllesLoeschen();
    void Laden();
    void Speichern();
    void Optimieren();
    void Zurueck();

    bool PunktEinfuegen(qint32 lngPunkteID, int zeile);
    const std::vector<typRoute>& audtRoutenListe() const { return liste_; }
    QDateTime Startzeit() const;
    // Whether the start and speed fields took what was typed; the first that cannot is said.
    bool FelderUebernommen();

    // The storage window as the planning window opens it (tests script it).
    using SpeicherFenster = std::function<std::unique_ptr<frmRouteGeplantLoadSave>()>;
    void setSpeicherFenster(SpeicherFenster f) { speicher_ = std::move(f); }

    helmui::FlexGrid* grdRoute = nullptr;
    helmui::DateTimeField* fpStartDateTime = nullptr;
    helmui::NumberField* fpMarschGeschw = nullptr;
    helmui::fpBln* fpBlnTT = nullptr;
    QWidget* pbMenu = nullptr;
    helmui::fpBtn* fpKanalInfo = nullptr;
    helmui::fpBtn* fpKarte = nullptr;
    helmui::fpBtn* fpDelete = nullptr;
    helmui::fpBtn* fpMove = nullptr;
    helmui::fpBtn* fpDeleteAll = nullptr;
    helmui::fpBtn* fpLoad = nullptr;
    helmui::fpBtn* fpSave = nullptr;
    helmui::fpBtn* fpOptimieren = nullptr;
    helmui::fpBtn* fpBack = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QString t(qint32 nr, const char* deutsch) const;
    void gridEinrichten();
    void layout();
    void RouteAusListe();
    void RouteGeaendert(bool melden);
    void knoepfeFreigeben();
    int punktZeilen() const;

    clsZRM3Cfg* cfg_;
    clsZRM3Kanal* kanal_ = nullptr;
    std::vector<qint32> punkte_{0};
    std::vector<typRoute> liste_{typRoute{}};
    SpeicherFenster speicher_;
};

}  // namespace zrm3kanal
