// The two panels of the position sources other than the receiver: the dead-reckoning pad
// (speed and course step by step, a new start position, the end) and the replay panel (pause and
// continue, day change, record position and tempo), with the window's handlers of the logbook's
// replay events. Replay records go on as dead-reckoning fixes.
//
// The scroll bars are kept here as plain models; setting a bar's value from code raises its
// change handler as the bar does, unless the value lies outside its range (then nothing
// happens) or is the same.
#pragma once

#include "main/navview/NavTools.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>

class QWidget;

namespace helmshell {
class IPosEntry;
class MainControls;
}  // namespace helmshell

namespace helmnav {

class frmMainNavView;

struct ReplayHooks {
    std::function<void(const QString& panel, bool visible)> showPanel;   // and raises it
    std::function<void()> hideMeasuringPoint;
    std::function<void(double lg, double bg)> updateKanalInfo;
    std::function<void()> updateInstrumentVisibility;
    // The dead-reckoning fix path of the position events.
    std::function<void(const helmshell::NavDaten&)> knDaten;
    std::function<void(const QString&, const QColor&)> gpsInfoLabel;
    std::function<helmshell::IPosEntry*()> posEntry;
    QWidget* chartWindow = nullptr;
};

struct ScrollModel {
    int min = 0;
    int max = 20;
    int value = 0;
};

struct ReplayView {
    QString koppelVueg, koppelKueg;
    QDate filmDatum;
    QString filmzeit = QStringLiteral("--------");
    QString filminfo;
    ScrollModel filmpos{1, 20, 1};
    ScrollModel filmtakt{0, 20, 0};
};

class NavReplayPanels {
public:
    NavReplayPanels(helmshell::frmMainState& state, frmMainNavView& nav, NavToolHooks& hooks)
        : state_(state), nav_(nav), hooks_(hooks)
    {
    }
    ReplayHooks& replayHooks() { return rh_; }
    const ReplayView& view() const { return view_; }

    // Dead reckoning.
    void prbKoppelnav_Proceed(int intCellIndex);
    void cmdKoppelNav_Pos_Click();
    void cmdKoppelNav_Ende_Click();

    // Replay panel.
    void cmdFilm_Click(int cell);
    void fpFilmdatum_Spin(int direction);
    void hscrFilmpos_Scroll();
    // The user moved a bar to `value` (code sets them through setFilmpos/setFilmtakt).
    void hscrFilmpos_Change(int value);
    void hscrFilmtakt_Change(int value);

    // Logbook events.
    void objLog_FilmStart(qint32 lngAnzahlRecords, bool& blnCancel);
    void objLog_FilmEnde();
    void objLog_NavdataToernChanged(qint32 lngRecNummer, const QDateTime& datDatumZeit,
                                    double dblBreite, double dblLaenge, const QString& strStatus,
                                    double dblKueg, double dblVueG, double dblMagnVar,
                                    double dblHDOP, double dblHoehe, double dblWindstaerke,
                                    double dblWindrichtung, double dblTiefe, qint16 intSegel,
                                    qint32 lngSatzNr, qint16 intError, const QString& strFahrtArt);

    // The most records a replayed day may have.
    static constexpr qint32 kMaxRecords = 32000;

    // Called after the view changed, so the window can show it.
    std::function<void()> viewChanged;

private:
    bool standby() const { return hooks_.standby && hooks_.standby(); }
    void setFilmpos(int value);
    void changed()
    {
        if (viewChanged)
            viewChanged();
    }

    helmshell::frmMainState& state_;
    frmMainNavView& nav_;
    NavToolHooks& hooks_;
    ReplayHooks rh_;
    ReplayView view_;
};

// Writes the panels' view into the window's controls without raising their change handlers.
void ApplyReplayView(const ReplayView& v, helmshell::MainControls& c);

}  // namespace helmnav
