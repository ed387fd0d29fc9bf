// The inland information window: waterways, the objects of one waterway, the timetable of the
// optimised route and the search view, over the inland component's read-only connection. It
// returns a position for the chart (the main program's use) or a waterway point (the route
// planning's use) and the object types ticked at the end.
//
// The window is loaded by the component's window factory, given the component (Init), set up
// for one opening (Init_Position), shown modally and read (Get_Position or Get_PunkteID, then
// Get_Selection); hiding it ends the modal show and the caller deletes it. Tests drive it without
// showing it: the contract, the view switches and the fills all work on the hidden window.
//
// View presses go through fpBtn::SetValue: setting a view button's pressed state raises its
// Click within the statement, and the handler switches the view then (ShowAnsicht), so the
// switches nest inside Init_Position as the start order needs.
#pragma once

#include "inland/browser/KanalinfoLayout.h"
#include "inland/browser/KanalinfoTypen.h"
#include "inland/browser/RoutenDruck.h"
#include "inland/browser/SucheListe.h"
#include "inland/browser/UmkreisAnimation.h"
#include "inland/planning/KanalFenster.h"
#include "inland/planning/typRoute.h"
#include "support/controls/FlexGrid.h"
#include "support/controls/PictureBox.h"
#include "support/controls/fpBln.h"
#include "support/controls/fpBtn.h"
#include "support/controls/ucZRMButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QElapsedTimer>
#include <QTimer>

#include <array>
#include <functional>
#include <vector>

class clsZRM3Cfg;

namespace zrm3kanal {

class clsZRM3Kanal;

class frmKanalinfo : public QDialog, public IKanalinfoFenster {
    Q_OBJECT
public:
    explicit frmKanalinfo(QWidget* parent = nullptr);
    ~frmKanalinfo() override;

    // ---- the contract ---------------------------------------------------------------------------
    void Init(clsZRM3Kanal& oKanal) override;
    void Init_Position(bool blnValid, double dblInitLg, double dblInitBg, bool blnAllowRefBack,
                       bool& blnRouteExistInit, QString& strSelection, bool& blnRoutenPlanungInit,
                       std::vector<typRouteOptimiert>& audtRouteInit, bool blnStartWithRoute,
                       QDateTime& datRouteStartZeit, bool& blnGrob) override;
    void ZeigeModal() override;
    void Get_Position(bool& blnValid, double& dblLg, double& dblBg) override;
    void Get_PunkteID(qint32& lngPunkteID) override;
    void Get_Selection(QString& strSelection) override;

    // ---- views and navigation ----------------------------------------------------------------
    void ShowAnsicht();
    QString BuildSelection();
    // The exits: take-over, back, and the close box (what closeEvent does).
    void Uebernehmen();
    void Zurueck();
    bool SchliessfeldGedrueckt();
    // Double click on a waterway row; following the junction of the current objects row; one step
    // back on the back stack; find as you type in the waterway list.
    void KanalGewaehlt(int row);
    bool AbzweigFolgen();
    void VorherigerPunkt();
    void KanalNameGeaendert(const QString& text);
    void AlleTypen();
    void KeineTypen();

    // ---- lists -------------------------------------------------------------------------------
    void SetupGridPunkte();
    void SetupGridKanal();
    void SetupGridRoute();
    void SetupGridSuche();
    bool FillGridKanal();
    void ZeigeTypAnzahl(qint32& lngKanalID);
    bool FillGridPunkte(const QString& strSelection);
    void SetRoutenMarken(int lngAktuelleZeile);
    qint32 GetRoutenNummern(qint32 lngPunkteID, qint32 lngKanalID, std::vector<qint32>& alngNummern,
                            QString& strNummern) const;
    bool FillGridRouteOpt();
    // The search list of the ticked type: all objects, the radius result with distances, or none.
    bool FillGridSuche(const SuchFilter& filter);

    // ---- details, quick info, timetable -------------------------------------------------------------
    // The details action of the current row of the view's list.
    void DetailsAktion();
    void QuickInfoGeschaltet();
    void PunkteZeileGewechselt();
    void PunkteDoppelklick();
    void ErgebnisDoppelklick();
    void RoutenInfo();
    void Report();
    // The detail rows of the segment below the coarse row r, inserted in the placeholder's place.
    void FillGridRouteMDetails(int r);
    // The handlers of the timetable: before a node changes, the cell button of a lock's waiting
    // time, the double click, the current row.
    void RouteVorAufklappen(int row, bool collapse, bool& cancel);
    void SchleusenZeiten(int row, int col);
    void RouteDoppelklick();
    void RouteZeileGewechselt();
    // The quick info's text of a description: "%1" a line break, "%2" the given blanks.
    static QString QuickInfoText(QString text, int luecke);

    // ---- printing ------------------------------------------------------------------------------
    // The planned route, the statistics and the timetable on the default printer; false when
    // nothing was printed.
    bool PrintRoute();
    int intSeite = 0;

    // ---- search view and radius search -----------------------------------------------------------
    // The radius search button: the dialog, then the plain list or the search itself.
    void UmkreisSuche();
    // A tick of the animation timer (the optimiser's pumping delivers it during the search).
    void AnimationsSchritt();
    // The stop button of the running search.
    void UmkreisSucheAbbrechen();
    void UmkreisComboPlatzieren(int intTyp);
    void SucheBedienungFreigeben(bool blnFrei);
    void ZeigeUmkreisErgebnis();
    // A click on the search option k, by the user or through a selection from code.
    void SuchTypGeklickt(int k);
    void UmkreisComboGeklickt(int index);
    // The first result row whose name begins with the name box's text becomes current and top.
    void ErgebnisNameSuchen();
    // The ticked search option; -1 when none.
    int GewaehlterSuchTyp() const;
    bool SucheLaeuft() const { return blnSucheLaeuft; }
    const UmkreisAnimation& Animation() const { return animation_; }

    // ---- layout and format -------------------------------------------------------------------
    void MenueAnordnen();
    void FormatiereFenster();
    // The resize handler: minimum size first, then the rules; false when nothing was laid out.
    bool Form_Resize();
    KanalinfoMasse AktuelleMasse() const;

    // ---- hooks for tests and hosts -----------------------------------------------------------
    // Where messages go (text); a message box without one.
    std::function<void(const QString&)> meldung;
    // A note with a title (the "Details nicht vorhanden." box); a message box without one.
    std::function<void(const QString& title, const QString& text)> hinweis;
    // Shows a window of the browser modally (the radius dialog, detail windows, the lock times, the
    // route information); exec() without one. Tests act in the window instead.
    std::function<void(QDialog&)> zeigeModal;
    // Milliseconds of a monotonic clock; the elapsed time of a radius search comes from it.
    std::function<qint64()> uhrMs;
    // The number of installed printers; without a hook Qt's printer list.
    std::function<int()> druckerAnzahl;
    // The number of layout passes so far (a minimised window is not laid out).
    int layoutDurchlaeufe = 0;

    // ---- the window's state (all reset by Init_Position) ---------------------------------------
    clsZRM3Kanal* objKanal = nullptr;
    bool blnShow = false;
    double dblStartLg = 0, dblStartBg = 0;
    bool blnGueltig = false;           // the result flag
    bool blnPunktGefunden = false;
    typVorheriger udtAktuell;
    std::vector<typVorheriger> audtZurueck{typVorheriger{}};
    qint32 lngStartPunkteID = 0;
    bool blnRouteExist = false;
    bool blnRoutenPlanung = false;
    bool blnRefBackErlaubt = false;
    std::vector<typRouteOptimiert> audtRouteOpt{typRouteOptimiert{}};
    QString strRoutenPunkte;
    std::vector<typRouteGrob> audtRoutenMarke{typRouteGrob{}};
    std::array<QString, 7> astrTyp;
    std::array<QString, 3> astrSuchTyp;
    SuchFilter strSuchFilter;
    bool blnTypKlick = false;
    bool blnNeuFuellen = false;
    bool blnSucheKlick = false;
    std::vector<qint32> alngUmkreisPunkteID{0};
    std::vector<double> adblUmkreisStrecke{0};
    qint64 lngAnimTakt = 0;
    qint32 lngGefunden = 0;
    bool blnRouteFuellen = false;
    int lngAnsicht = 0;

    // ---- controls ------------------------------------------------------------------------------
    QGroupBox* fraKanal;
    QLineEdit* txtKanalName;
    helmui::FlexGrid* grdKanal;
    QGroupBox* fraRoute;
    helmui::PictureBox* pbRoutenInfo;
    QLabel* lblRoutenInfo;
    helmui::FlexGrid* grdRoute;
    helmui::ucZRMButton* pbReport;
    helmui::ucZRMButton* pbDetailRoute;
    helmui::PictureBox* pbMenu;
    QLabel* picNB;
    QLabel* picSR;
    QPlainTextEdit* txtNB;
    QPlainTextEdit* txtSR;
    QPlainTextEdit* txtInfo;
    helmui::fpBtn* fpKanal;
    helmui::fpBtn* fpPunkte;
    helmui::fpBtn* fpRoute;
    helmui::fpBtn* fpSuche;
    helmui::fpBtn* fpDetails;
    helmui::fpBtn* fpRefBack;
    helmui::fpBtn* fpBack;
    helmui::fpBtn* fpRoutenInfo;
    helmui::fpBtn* fpQuickInfo;
    helmui::fpBtn* fpDrucken;
    helmui::fpBln* fpBlnTT;
    QGroupBox* fraPunkte;
    helmui::PictureBox* pbSelect;
    std::array<QCheckBox*, 7> chkTyp;
    helmui::ucZRMButton* pbKein;
    helmui::ucZRMButton* pbAlle;
    helmui::PictureBox* pbInfo;
    QLabel* lblKanalBez;
    helmui::FlexGrid* grdPunkte;
    helmui::ucZRMButton* pbVorheriger;
    QLabel* lblQuickInfo;
    QGroupBox* fraSuche;
    helmui::PictureBox* picSuche;
    helmui::PictureBox* picSucheAnimation;
    helmui::ucZRMButton* pbUmkreisSucheBreak;
    QLabel* lblGefunden;
    QLabel* lblTitelSuche;
    QLabel* lblZeit;
    QLabel* lblGefundenTitel;
    QGroupBox* fraOpt;
    QComboBox* cmbUmkreis;
    std::array<QRadioButton*, 3> optSuche;
    QLineEdit* txtName;
    helmui::FlexGrid* grdErgebniss;
    helmui::ucZRMButton* pbUmkreisSuche;
    QTimer* timerSucheAnimation;

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void Form_Load();
    QString T(qint32 id) const;
    QPixmap P(qint16 id) const;
    helmui::OleColor buttonFore() const;
    void melde(const QString& text);
    void setzeRefBack(bool an);
    void fuelleUmkreisCombo();
    // The first point (lowest Nummer) of the waterway of the current waterway row.
    bool ErsterPunkt(qint32& lngPunkteID, double& dblLg, double& dblBg);
    // Find as you type: the first row whose name begins with the text becomes current and top.
    static void NameSuchen(helmui::FlexGrid* grid, const QString& text);
    void kopf(helmui::FlexGrid* g, int cols, int fixedCols, const QStringList& texte);
    helmui::FlexGrid* gridDerAnsicht(int ansicht) const;
    void zeige(QDialog& d);
    qint64 jetztMs() const;
    // Selects a search option from code, with the option handlers off.
    void setzeSuchTyp(int typ);
    bool blnSucheLaeuft = false;        // from the search's start to its end
    bool blnUmkreisErgebnis = false;    // a radius result was shown in this opening
    SuchFilter angezeigterFilter_;      // the filter of the list as it stands
    qint64 suchStartMs_ = 0;
    QElapsedTimer uhr_;
    UmkreisAnimation animation_;
    QMetaObject::Connection kwsGefunden_;
    int punkteZeile_ = -1;
    bool inResize_ = false;
    bool txtKanalNameNachErstemLauf_ = false;
};

}  // namespace zrm3kanal
