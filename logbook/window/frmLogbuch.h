// The logbook window: frameless and modal over the chart area. At the right edge the menu column
// with the date field, ten menu buttons and the labels of the navigation data and the logbook;
// to its left the header, the row of command buttons and the four day pages (nautical, weather,
// technical, events), of which one is visible.
//
// Layout, button states and page contents come from plain functions (LogbuchLayout.h,
// LogbuchKnoepfe.h, LogbuchSeiten.h); the window shows them and handles the commands.
//
// Nothing typed is lost by leaving a page: before a page change, a date change, a day step, the
// recording, the replay, the printout, the service and closing, a changed events text is saved
// as its save button does, and a changed technical comment or an open fuel edit too.
#pragma once

#include "logbook/window/LogbuchLayout.h"
#include "logbook/window/LogbuchSeiten.h"

#include <QDateTime>
#include <QDialog>
#include <QPointer>

#include <array>
#include <functional>

class QFrame;
class QLabel;
class QPlainTextEdit;

namespace helmui {
class DateTimeField;
class FlexGrid;
class PictureBox;
class fpBln;
class fpBtn;
class ucZRMButton;
}  // namespace helmui

namespace zrm3logbuch {

class clsZRM3Logbuch;
class TreibstoffDelegate;

class frmLogbuch : public QDialog {
    Q_OBJECT
public:
    explicit frmLogbuch(QWidget* parent = nullptr);
    ~frmLogbuch() override;

    // Places the window on a rectangle in pixels and lays it out.
    void Position(int x, int y, int w, int h);
    // Binds the component and fills the window.
    void setLogbuch(clsZRM3Logbuch* log);
    clsZRM3Logbuch* Logbuch() const { return log_; }

    // The replay start time that the replay start dialog writes.
    QDateTime dtFilmstart;
    void ZeigeTabelle() {}

    // What the commands call of the component; bound to it by setLogbuch (tests replace them).
    struct Befehle {
        std::function<bool()> fahrtStarten;
        std::function<void()> fahrtBeenden;
        std::function<void()> filmBeenden;
    } befehle;
    // The yes/no question of the delete (default: a message box).
    std::function<bool(const QString& text, const QString& titel)> frage;

    // ---- handlers (public for the tests) ---------------------------------------------------------
    void cmdMenu_Click(int index);
    void calDate_Change();
    void calDate_Spin(int code);
    void ShowDayPages();
    void UpdateButtons();
    void SaveEvents();
    void SaveTechnik();
    void pbEreignisseSave_Click();
    void pbTechnikSave_Click();
    void NeuerEintrag(bool nautik);
    void OeffneEintrag(bool nautik, int row);
    void LoescheEintrag(bool nautik);
    // Saves what a leaving command would lose (see the head of this file).
    void SpeichereOffenes();
    // The fuel grid's check of an ended edit: false (message 1334) refuses the text.
    bool TreibstoffEditPruefen(const QString& text);
    // The editor of the fuel cell being edited, null when none is open.
    QWidget* TreibstoffEditor() const;

    int aktiveSeite() const { return aktiveSeite_; }
    bool bMenuGesperrt = false;
    bool bEreignisseGeaendert = false;
    bool bTechnikGeaendert = false;
    const LogbuchLayoutErgebnis& layout() const { return layout_; }

    // ---- controls -------------------------------------------------------------------------------
    helmui::PictureBox* pbMenu = nullptr;
    helmui::DateTimeField* calDate = nullptr;
    std::array<helmui::fpBtn*, 10> cmdMenu{};
    QLabel* lblNavart = nullptr;
    QLabel* lblLogbuch = nullptr;
    QFrame* fraKopf = nullptr;
    QLabel* lblBuchtitel = nullptr;
    QLabel* lblDatum = nullptr;
    QFrame* fraButton = nullptr;
    QLabel* pbIcon = nullptr;
    helmui::ucZRMButton* pbNautikNeu = nullptr;
    helmui::ucZRMButton* pbNautikDel = nullptr;
    helmui::ucZRMButton* pbWetterNeu = nullptr;
    helmui::ucZRMButton* pbWetterDel = nullptr;
    std::array<QFrame*, 4> fraView{};
    helmui::FlexGrid* gridNautik = nullptr;
    helmui::FlexGrid* gridWetter = nullptr;
    helmui::FlexGrid* gridTechnik1 = nullptr;
    helmui::FlexGrid* gridTechnik2 = nullptr;
    QLabel* lblTechnikKommentar = nullptr;
    QPlainTextEdit* memTechnik = nullptr;
    helmui::ucZRMButton* pbTechnikSave = nullptr;
    QPlainTextEdit* memEreignisse = nullptr;
    QFrame* LneEreignis = nullptr;
    helmui::ucZRMButton* pbEreignisseSave = nullptr;
    helmui::fpBln* fpTT = nullptr;

    void done(int r) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TreibstoffDelegate;
    void LayoutWindow();
    void laden();
    void setzeSeitenIcon();
    void fuelleNautik();
    void fuelleWetter();
    void fuelleTechnik();
    void fuelleEreignisse();
    void fuelleListe(helmui::FlexGrid* grid, const QList<QString>& koepfe, const std::vector<SeitenZeile>& zeilen);
    TechnikSeite technikAusFenster() const;
    void zeigeLogbuchName();
    // The kind of navigation data; with `speicherWarnung` instead that no point is stored, on red.
    void zeigeNavart(bool speicherWarnung = false);
    bool code1() const;     // the configuration's AppTyp is 1
    int clientApp() const;  // the code the component received
    QPixmap bild(int nummer) const;
    QString text(int nummer) const;
    void schliessen();
    void treibstoffAngenommen();

    clsZRM3Logbuch* log_ = nullptr;
    int aktiveSeite_ = 0;
    bool fuellt_ = false;   // the pages are being filled: memo changes are no user changes
    LogbuchLayoutErgebnis layout_;
    TreibstoffDelegate* treibstoffDelegate_ = nullptr;
};

}  // namespace zrm3logbuch
