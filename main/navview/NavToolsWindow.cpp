/*
 * Joins the navigation tools to the main window: the constructor fills their hooks and connects
 * the controls, and start() adds the wind instrument and the events of the logbook, sea route and
 * waypoint. Control signals and chart mouse events go to a tool, which works out its new view; the
 * Apply functions then write that view into the panels. Replay records travel from the logbook's
 * event to the replay panel and on through the knDaten hook to the position events. The tools
 * share the state and hooks held here by reference.
 */
#include "main/navview/NavToolsWindow.h"

#include "config/clsZRM3Cfg.h"
#include "logbook/interfaces/IZRM3LogbuchShell.h"
#include "main/navview/NavPositionEvents.h"
#include "main/navview/frmMainNavView.h"
#include "main/routes/clsRoute.h"
#include "main/routes/clsWegpunkt.h"
#include "main/shell/MainControls.h"
#include "support/AppTitle.h"
#include "support/controls/DateTimeField.h"
#include "support/controls/PressButton.h"
#include "support/controls/fpBtn.h"
#include "support/modHVX.h"

#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>

namespace helmnav {

// The initialisers hand out references to tools and hooks, which the class declares ahead of the
// tools, so they exist before them and outlast them; keep that order. The hooks are still empty at
// this point and are filled below.
NavToolsWindow::NavToolsWindow(helmshell::frmMainState& state, frmMainNavView& nav,
                               NavPositionEvents& events, helmshell::MainControls& controls,
                               QWidget* window, QWidget* chart)
    : fields(state, nav, tools, hooks),
      mouse(state, nav, tools, hooks),
      info(state, tools),
      replay(state, nav, hooks),
      relay(state, nav, hooks),
      state_(state),
      nav_(nav),
      events_(events),
      controls_(controls),
      window_(window),
      chart_(chart)
{
    hooks.tickCount = [] { return modHVX::TickCount(); };
    hooks.setWindowEnabled = [this](bool on) {
        if (window_)
            window_->setEnabled(on);
    };
    // exec() runs its own event loop: the caller waits until the box is closed, but timers and
    // signals can still arrive meanwhile. Icons other than Critical and Warning show as
    // Information.
    hooks.message = [this](helmshell::MsgIcon icon, const QString& title, const QString& text) {
        QMessageBox box(icon == helmshell::MsgIcon::Critical  ? QMessageBox::Critical
                        : icon == helmshell::MsgIcon::Warning ? QMessageBox::Warning
                                                              : QMessageBox::Information,
                        title, text, QMessageBox::Ok, window_);
        box.exec();
    };
    hooks.log = [](const QString& text) {
        modHVX::LogZeileSchreiben(modHVX::ApplTitle(), QStringLiteral("frmMain"), 0, text);
    };

    ChartMouseHooks& m = mouse.mouseHooks();
    // The mouse tool calls back into this class and not straight into the fields tool, because the
    // methods here also write the result into the controls.
    m.updatePlanFields = [this](bool klick) { UpdatePlanFields(klick); };
    m.setMeasuringPoint = [this](bool on, qint32 x, qint32 y) { SetMeasuringPoint(on, x, y); };
    m.updateCrossBearing = [this] { UpdateCrossBearing(); };

    ReplayHooks& r = replay.replayHooks();
    // An unknown panel name is ignored. Raising matters because panels may overlap: a panel made
    // visible could otherwise stay covered by a sibling.
    r.showPanel = [this](const QString& name, bool on) {
        if (QWidget* p = controls_.widget(name)) {
            p->setVisible(on);
            if (on)
                p->raise();
        }
    };
    r.hideMeasuringPoint = [this] { SetMeasuringPoint(false, 0, 0); };
    r.updateKanalInfo = [this](double lg, double bg) { UpdateKanalInfo(lg, bg); };
    r.updateInstrumentVisibility = [this] { UpdateInstrumentVisibility(); };
    // Replayed and dead-reckoned positions leave the replay panel here and enter the position
    // events as fixes.
    r.knDaten = [this](const helmshell::NavDaten& d) { events_.objGPS_KNDaten(d); };
    r.chartWindow = chart_;
    // Set before the controls are connected, so the first change a control causes already reaches
    // the window.
    replay.viewChanged = [this] { applyReplay(); };

    connectControls();
}

NavToolsWindow::~NavToolsWindow()
{
    // QObject's own destructor would drop these connections only after the members, replay among
    // them, are gone; cutting them first keeps a late logbook event from reaching a destroyed
    // panel.
    for (const QMetaObject::Connection& c : logConnections_)
        QObject::disconnect(c);
}

void NavToolsWindow::start()
{
    clsZRM3Cfg* cfg = state_.objConfig;
    // The instrument is created once, on the first call that has a window; the settings below are
    // applied on each call that has a configuration.
    if (window_ && !wind_) {
        wind_ = new ucWind(window_);
        controls_.add(QStringLiteral("ucWindlupe"), wind_);
        wind_->installEventFilter(this);
        wind_->showError = [this](const QString& text) {
            QMessageBox::information(window_, QString(), text);
        };
        wind_->logError = hooks.log;
        // MouseDown gives windDrag the grab point inside the instrument, which the drop on release
        // depends on.
        connect(wind_, &ucWind::MouseDown, this,
                [this](int, int x, int y) { windDrag.MouseDown(x, y); });
        connect(wind_, &ucWind::Released, this, [this](const QPoint& global) {
            // The release arrives in screen coordinates and is turned into chart pixels: with the
            // chart's corner at (200, 100), a release at (350, 180) gives (150, 80). Without a
            // chart the drop counts as outside.
            const QPoint at = chart_ ? chart_->mapFromGlobal(global) : QPoint();
            const bool onChart = chart_ && chart_->rect().contains(at);
            // The position goes into the state only when DragDrop reports success, so after any
            // other drop the last stored place remains the one that start() restores.
            if (windDrag.DragDrop(onChart, at.x(), at.y(), wind_, state_.objConfig)) {
                state_.ucWindlupe.left = wind_->x();
                state_.ucWindlupe.top = wind_->y();
            }
        });
    }
    if (wind_ && cfg) {
        wind_->setPicture(cfg->strBilderpfad + QStringLiteral("windzeig.bmp"));
        const helmshell::WindInstrument& w = state_.ucWindlupe;
        wind_->move(w.left, w.top);
        // A size of 0 or less counts as not stored and gives 100.
        wind_->setUC_Size(w.size > 0 ? w.size : 100);
        wind_->setFont_Size(w.fontSize);
        wind_->setZeigerBorder(w.zeigerBorder);
        wind_->setVisible(w.visible);
        wind_->raise();
    }
    relay.connectComponents();
    connectLogbook();
    // The sea route's changes refresh the plan fields (and then the route-edit dialog).
    if (state_.oRouteSee)
        if (auto* route = qobject_cast<clsRoute*>(state_.oRouteSee->eventSource()))
            connect(route, &clsRoute::DataChanged, this, [this] {
                // The panel is looked up at each signal, as it may have been shown or hidden
                // since. The fields tool is told of the change either way; only the writing into
                // the controls depends on visibility.
                QWidget* panel = controls_.widget(QStringLiteral("pbPlandaten"));
                const bool visible = panel && !panel->isHidden();
                fields.oRouteSee_DataChanged(visible);
                if (visible)
                    ApplyPlanFields(fields.planFields(), controls_);
            });
    if (state_.oWegpunkt)
        if (auto* wp = qobject_cast<clsWegpunkt*>(state_.oWegpunkt->eventSource()))
            connect(wp, &clsWegpunkt::DataChanged, this, [this] { fields.oWegpunkt_DataChanged(); });
}

// May be called again, for instance after the logbook component was replaced: the old connections
// go first, so that no event is handled twice. Without a logbook or event source the list simply
// stays empty.
void NavToolsWindow::connectLogbook()
{
    for (const QMetaObject::Connection& c : logConnections_)
        QObject::disconnect(c);
    logConnections_.clear();
    helmshell::IZRM3Logbuch* log = state_.komponenten.objLog.get();
    helmshell::LogbuchEvents* e = log ? log->eventSource() : nullptr;
    if (!e)
        return;
    using E = helmshell::LogbuchEvents;
    // The cancel flag is a reference, so the replay panel's refusal goes back to the logbook that
    // raised the event.
    logConnections_.push_back(connect(e, &E::FilmStart, this,
        [this](qint32 n, bool& cancel) { replay.objLog_FilmStart(n, cancel); }));
    logConnections_.push_back(connect(e, &E::FilmEnde, this, [this] { replay.objLog_FilmEnde(); }));
    // The latitude comes before the longitude in this event, the reverse of hooks such as
    // updateKanalInfo(lg, bg). Both are doubles, so the compiler would not notice a swap.
    logConnections_.push_back(connect(e, &E::NavdataToernChanged, this,
        [this](qint32 nr, const QDateTime& t, double bg, double lg, const QString& status, double kueg,
               double vueg, double magn, double hdop, double hoehe, double windst, double windr,
               double tiefe, qint16 segel, qint32 satz, qint16 err, const QString& art) {
            replay.objLog_NavdataToernChanged(nr, t, bg, lg, status, kueg, vueg, magn, hdop, hoehe,
                                              windst, windr, tiefe, segel, satz, err, art);
        }));
    // The logbook button shows the recording picture only while the recording stores points.
    logConnections_.push_back(connect(e, &E::SpeicherzustandGeaendert, this, [this] {
        if (hooks.updateMenuState)
            hooks.updateMenuState();
    }));
}

void NavToolsWindow::connectControls()
{
    if (chart_)
        chart_->installEventFilter(this);
    if (helmui::PressButton* pad = controls_.pad(QStringLiteral("pb3d"))) {
        connect(pad, &helmui::PressButton::ProcessStart, this,
                [this, pad](int cell) { mouse.pb3d_ProcessStart(*pad, cell); });
        connect(pad, &helmui::PressButton::Proceed, this,
                [this, pad](int cell, double step, bool& cancel) {
                    // In standby the step is dropped and cancel stays as the pad set it.
                    if (!(hooks.standby && hooks.standby()))
                        mouse.pb3d_Proceed(*pad, cell, step, cancel);
                });
    }
    if (helmui::PressButton* pad = controls_.pad(QStringLiteral("prbKoppelnav")))
        connect(pad, &helmui::PressButton::Proceed, this,
                [this](int cell, double, bool&) { replay.prbKoppelnav_Proceed(cell); });
    if (helmui::fpBtn* b = controls_.button(QStringLiteral("cmdKoppelNav_Pos")))
        connect(b, &helmui::fpBtn::Click, this, [this] { replay.cmdKoppelNav_Pos_Click(); });
    if (helmui::fpBtn* b = controls_.button(QStringLiteral("cmdKoppelNav_Ende")))
        connect(b, &helmui::fpBtn::Click, this, [this] { replay.cmdKoppelNav_Ende_Click(); });
    if (helmui::fpBtn* b = controls_.button(QStringLiteral("cmdFilm")))
        connect(b, &helmui::fpBtn::Click, this, [this, b] {
            // The pressed cell, selected (the selection alone is whatever cell the set-up left).
            const int cell = b->CellClicked();
            if (cell >= 0)
                b->SetCellIndex(cell);
            // A negative cell is passed on as well; it just leaves the selection as it was.
            replay.cmdFilm_Click(cell);
        });
    if (auto* s = qobject_cast<QScrollBar*>(controls_.widget(QStringLiteral("hscrFilmpos")))) {
        // sliderMoved comes from dragging the handle, while valueChanged also follows arrow
        // clicks, keys and setValue, so the two go to separate handlers.
        connect(s, &QScrollBar::sliderMoved, this, [this](int) { replay.hscrFilmpos_Scroll(); });
        connect(s, &QScrollBar::valueChanged, this, [this](int v) { replay.hscrFilmpos_Change(v); });
    }
    if (auto* s = qobject_cast<QScrollBar*>(controls_.widget(QStringLiteral("hscrFilmtakt"))))
        connect(s, &QScrollBar::valueChanged, this, [this](int v) { replay.hscrFilmtakt_Change(v); });
    if (auto* d = qobject_cast<helmui::DateTimeField*>(controls_.widget(QStringLiteral("fpFilmdatum"))))
        connect(d, &helmui::DateTimeField::spin, this, [this](int dir) { replay.fpFilmdatum_Spin(dir); });
    if (auto* s = qobject_cast<QScrollBar*>(controls_.widget(QStringLiteral("hscPeilWinkel"))))
        connect(s, &QScrollBar::valueChanged, this, [this](int v) {
            // The tool takes the new value first; the view written afterwards is computed from it.
            fields.hscPeilWinkel_Change(v);
            ApplyCrossBearing(fields.crossBearing(), controls_);
        });
    for (int i = 0; i < 2; ++i) {
        auto* o = qobject_cast<QRadioButton*>(controls_.widget(QStringLiteral("optPeilPkt(%1)").arg(i)));
        if (!o)
            continue;
        // Switching options toggles two buttons, one off and one on. Ignoring the one going off
        // handles each switch once.
        connect(o, &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on)
                return;
            // The click returns the bar value that belongs to the chosen bearing; the shared bar
            // is moved to it below, after both options have been recoloured.
            const int bar = fields.optPeilPkt_Click(i);
            for (int k = 0; k < 2; ++k) {
                if (QWidget* w = controls_.widget(QStringLiteral("optPeilPkt(%1)").arg(k))) {
                    QPalette pal = w->palette();
                    pal.setColor(QPalette::WindowText, QColor::fromRgb(fields.optColour(k)));
                    // The white background is set for both options but painted only where
                    // autoFillBackground is on, that is, for the marked one.
                    pal.setColor(w->backgroundRole(), Qt::white);
                    w->setPalette(pal);
                    w->setAutoFillBackground(fields.optMarked(k));
                }
            }
            if (auto* s = qobject_cast<QScrollBar*>(controls_.widget(QStringLiteral("hscPeilWinkel"))))
                s->setValue(bar);   // raises the change when the value differs
            // Needed besides setValue: when both bearings have the same bar value, no change is
            // raised and the display would keep the old option's state.
            if (state_.blnKreuzpeilung)
                UpdateCrossBearing();
        });
    }
    for (const char* name : {"pbPlandatenfeld(3)", "lblMessfeld2", "lblMessValue2"})
        if (QWidget* w = controls_.widget(QString::fromLatin1(name)))
            w->installEventFilter(this);
}

// Runs before the watched widget gets the event. Returning false lets the event go on to the
// widget, returning true ends it here.
bool NavToolsWindow::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    if (watched == chart_) {
        // Only the mouse events among the chart window's events are QMouseEvents.
        const auto maus = [event] { return static_cast<const QMouseEvent*>(event); };
        if (t == QEvent::MouseButtonPress) {
            mouse.pbKarte_MouseDown(maus()->button(), maus()->position().x(), maus()->position().y());
        } else if (t == QEvent::MouseMove) {
            mouse.pbKarte_MouseMove(maus()->buttons(), maus()->position().x(), maus()->position().y());
        } else if (t == QEvent::MouseButtonRelease) {
            mouse.pbKarte_MouseUp(maus()->button());
        } else if (t == QEvent::MouseButtonDblClick) {
            // Qt sends press, release, double click, release, so a double click follows one
            // complete MouseDown and MouseUp and is itself followed by a second MouseUp without a
            // MouseDown.
            mouse.pbKarte_DblClick();
        }
        return false;
    }
    // Keeps the stored size and font size in step with the instrument, so that start() can restore
    // them.
    if (watched == wind_ && (t == QEvent::Resize)) {
        state_.ucWindlupe.size = wind_->UC_Size();
        state_.ucWindlupe.fontSize = wind_->Font_Size();
        return false;
    }
    // With the chart handled above and the wind instrument excluded, this leaves the measuring
    // field and its two labels.
    if (t == QEvent::MouseButtonPress && watched != wind_) {
        // A click on the measuring field or its labels hides it.
        SetMeasuringPoint(false, 0, 0);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void NavToolsWindow::UpdatePlanFields(bool blnNachKlick)
{
    QWidget* panel = controls_.widget(QStringLiteral("pbPlandaten"));
    // isHidden() asks whether the panel itself was hidden. isVisible() would also be false while a
    // parent is not shown yet, and the fields would then stay unfilled.
    const bool visible = panel && !panel->isHidden();
    fields.UpdatePlanFields(blnNachKlick, visible);
    if (visible)
        ApplyPlanFields(fields.planFields(), controls_);
}

void NavToolsWindow::UpdateCrossBearing()
{
    fields.UpdateCrossBearing();
    ApplyCrossBearing(fields.crossBearing(), controls_);
}

void NavToolsWindow::UpdateInstrumentVisibility()
{
    const NavPlanFields::WindVisibility w = fields.UpdateInstrumentVisibility();
    if (!w.changed || !wind_)
        return;
    // Emptied before it is shown, so that an old reading does not appear.
    if (w.emptied)
        wind_->Refresh(QString(), 0, 0, 0, 0, 0, 0);
    wind_->setVisible(w.visible);
    if (w.visible)
        wind_->raise();
}

void NavToolsWindow::SetMeasuringPoint(bool visible, qint32 x, qint32 y)
{
    // The sizes are read anew on each call, since the window may have been resized, and must reach
    // the fields tool before it places the field.
    if (chart_) {
        ChartWindowGeometry g;
        g.width = chart_->width();
        g.height = chart_->height();
        if (QWidget* f = controls_.widget(QStringLiteral("pbPlandatenfeld(3)")))
            g.fieldWidth = f->width();
        fields.setChartGeometry(g);
    }
    fields.SetMeasuringPoint(visible, x, y);
    ApplyMeasuringField(fields.measuringField(), controls_);
}

void NavToolsWindow::UpdateRouteInfo()
{
    helmui::fpBtn* b = controls_.button(QStringLiteral("cmdRouteWPEdit"));
    // A missing button counts as not pressed.
    info.UpdateRouteInfo(b && b->Value());
    const QPixmap pic = state_.objConfig ? state_.objConfig->ResourcePic(541) : QPixmap();
    ApplyRouteInfo(info.routeInfo(), controls_, pic);
}

void NavToolsWindow::WindRefresh(const helmshell::NavDaten& d)
{
    // Fixes can arrive before start() has created the instrument; they are then skipped.
    if (wind_)
        wind_->Refresh(d.strWindStatus, d.dblSWR, d.dblSWG, d.dblWWR, d.dblWWG, d.dblVdWasser,
                       d.dblTiefe);
}

void NavToolsWindow::applyReplay()
{
    // Writing the view raises no change handlers, so this cannot lead back into the replay panel
    // and loop.
    ApplyReplayView(replay.view(), controls_);
}

}  // namespace helmnav
