#include "main/shell/frmMain.h"

#include "main/navview/GpsEventLink.h"
#include "support/tiles/SceneTileReader.h"
#include "support/tiles/TileSettings.h"

#include "chartautomat/interfaces/IKartenautomatShell.h"
#include "config/ColourTheme.h"
#include "config/clsZRM3Cfg.h"
#include "inland/interfaces/IZRM3KanalShell.h"
#include "logbook/interfaces/IZRM3LogbuchShell.h"
#include "gps/interfaces/IZRM3GpsShell.h"
#include "main/navview/NavToolsWindow.h"
#include "main/shell/MainPanels.h"
#include "main/shell/MainTexts.h"
#include "main/shell/MenuCommands.h"
#include "main/shell/MenuState.h"
#include "main/shell/RingSteps.h"
#include "main/shell/ShellError.h"
#include "main/shell/frmKonfig.h"
#include "main/shell/frmStandby.h"
#include "main/shell/modZRM3.h"
#include "main/shell/ucJobStatus.h"
#include "main/routes/clsRoute.h"
#include "main/routes/clsWegpunkt.h"
#include "main/routes/frmRWKEingabe.h"
#include "main/routes/frmRouteEdit.h"
#include "main/routes/frmImportExport.h"
#include "main/routes/frmRouteLoadSave.h"
#include "main/routes/frmWPLaden.h"
#include "main/routes/frmWPSpeichern.h"
#include "optimiser/interfaces/IZRM3KWSShell.h"
#include "support/FehlerGrund.h"
#include "support/ProgrammEnde.h"
#include "scene3d/ZRM3DStart.h"
#include "support/AppTitle.h"
#include "support/controls/PictureBox.h"
#include "support/controls/PressButton.h"
#include "support/controls/fpBln.h"
#include "support/controls/fpBtn.h"
#include "support/modHVX.h"

#ifdef HELM_HAVE_ZRM3GPS
#include "gps/clsZRM3Gps.h"
#endif

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDialog>
#include <QThread>
#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <set>

namespace helmshell {

namespace {

const QString kKomponente = QStringLiteral("ZRM3");
const QString kModul = QStringLiteral("frmMain");
// The main window's caption.
const QString kTitel = QStringLiteral("VH Brightware: Kanal Wavelore");

template <class F>
void ignoringErrors(F&& step)
{
    try {
        step();
    } catch (...) {
        // Each step of the shut-down goes on past a failure of the one before.
    }
}

// The pointer over the chart window: a circle with a crosshair through it, 32 x 32 pixels, the
// hot spot at the crosshair's centre.
QCursor ChartCursor()
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QPoint c(16, 21);
    // A white halo first, so that the pointer shows on dark and light charts alike.
    p.setPen(QPen(Qt::white, 3));
    p.drawEllipse(c, 8, 8);
    p.drawLine(c.x() - 13, c.y(), c.x() + 13, c.y());
    p.drawLine(c.x(), c.y() - 13, c.x(), c.y() + 10);
    p.setPen(QPen(Qt::black, 1));
    p.drawEllipse(c, 8, 8);
    p.drawLine(c.x() - 13, c.y(), c.x() + 13, c.y());
    p.drawLine(c.x(), c.y() - 13, c.x(), c.y() + 10);
    p.end();
    return QCursor(pm, c.x(), c.y());
}

// The window's icon of a QMessageBox icon value (the configuration object's message routing).
MsgIcon MsgIconOf(int icon)
{
    switch (icon) {
    case QMessageBox::Warning: return MsgIcon::Warning;
    case QMessageBox::Critical: return MsgIcon::Critical;
    case QMessageBox::Question: return MsgIcon::Question;
    default: return MsgIcon::Information;
    }
}

}  // namespace

MainWindowParts BuiltMainWindowParts()
{
    MainWindowParts parts;
    parts.makeTimer = [] { return std::make_unique<helmui::QtPulseClock>(); };
#ifdef HELM_HAVE_ZRM3D
    parts.makeScene = [] { return std::make_unique<ZRM3DStart>(); };
#endif
    parts.askYesNo = [](const QString& title, const QString& text) {
        QMessageBox box(QMessageBox::Information, title, text, QMessageBox::NoButton, modHVX::MeldungsFenster());
        QPushButton* ja = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
        QPushButton* nein = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
        box.setDefaultButton(nein);
        box.setEscapeButton(nein);
        box.exec();
        return box.clickedButton() == ja;
    };
#ifdef HELM_HAVE_ZRM3DLL_KA
    parts.makeRoute = [](const routes::RouteObjectEnv& env) { return std::make_unique<clsRoute>(env); };
    parts.makeWegpunkt = [](const routes::RouteObjectEnv& env) { return std::make_unique<clsWegpunkt>(env); };
#endif
    parts.showKonfig = [](clsZRM3Cfg& cfg, IKartenautomat* automat, QWidget* parent) {
        frmKonfig dialog(cfg, automat, parent);
        dialog.exec();
    };
    return parts;
}

frmMain::frmMain(QWidget* parent) : frmMain(BuiltMainWindowParts(), parent)
{
    // The true-course entry, modal, on this window's configuration object.
    parts_.dialogs.askBearing = [this]() -> std::optional<double> {
        routes::frmRWKEingabe f(state.objConfig, this);
        f.exec();
        if (!f.blnOk)
            return std::nullopt;
        return f.dblRWK;
    };
    fillRouteDialogs();
}

routes::RouteDialogEnv frmMain::routeDialogEnv()
{
    routes::RouteDialogEnv env;
    env.objects.cfg = state.objConfig;
    env.objects.ka = state.objKartenautomat;
    env.objects.askYesNo = parts_.askYesNo;
    env.objects.warn = [this](const QString& title, const QString& text) { message(MsgIcon::Warning, title, text); };
    env.objects.message = [this](int icon, const QString& title, const QString& text) {
        message(MsgIconOf(icon), title, text);
    };
    env.gps = state.komponenten.objGPS.get();
    env.con = state.conWPundRoutenDB;
    env.lngWPNummerImmerSenden = &state.lngWPNummerImmerSenden;
    env.lngWPNummerZuletztGesendet = &state.lngWPNummerZuletztGesendet;
    return env;
}

void frmMain::fillRouteDialogs()
{
    parts_.dialogs.showRouteEdit = [this](bool visible) {
        if (!routeEdit_)
            return;
        if (visible) {
            routeEdit_->Init(false);
            routeEdit_->Zeigen();
        } else {
            routeEdit_->hide();
        }
    };
    parts_.dialogs.showRouteLoadSave = [this](int formType, IRoute* route) {
        routes::frmRouteLoadSave f(routeDialogEnv(), this);
        f.setLadenUndSenden([this] {
            if (!routeEdit_)
                return;
            routeEdit_->Init(true);
            routeEdit_->Zeigen();
        });
        f.Init(formType, route);
        f.exec();
    };
    parts_.dialogs.showWPLaden = [this](double lg, double bg, bool asWaypoint, IWegpunkt* wp, IRoute* route) {
        routes::frmWPLaden f(routeDialogEnv(), this);
        f.Init(state.objKartenautomat, state.komponenten.objGPS.get(), lg, bg, asWaypoint);
        f.setWegpunkt(wp);
        f.setRoute(route);
        f.exec();
    };
    parts_.dialogs.showImportExport = [this] {
        routes::frmImportExport f(routeDialogEnv(), this);
        f.setKartenautomat(state.objKartenautomat);
        f.exec();
    };
    parts_.dialogs.showWPSpeichern = [this](IWegpunkt* wp) {
        routes::frmWPSpeichern f(routeDialogEnv(), this);
        f.Init(state.objKartenautomat);
        f.setWegpunkt(wp);
        f.exec();
    };
}

// The window's side of the menu commands: its controls, messages and refreshes.
class MainCommandHost : public ICommandHost {
public:
    explicit MainCommandHost(frmMain& w) : w_(w) {}

    qint32 nowTick() override { return modHVX::TickCount(); }
    void doEvents() override { w_.doEvents(); }
    void updateMenuState() override { w_.UpdateMenuState(); }
    void updatePlanFields() override { w_.navTools->UpdatePlanFields(false); }
    void updateInstrumentVisibility() override { w_.navTools->UpdateInstrumentVisibility(); }
    void updateNavigation() override { w_.navGuidance.UpdateNavigation(); }
    void updateKanalInfo(double lg, double bg) override { w_.navTools->UpdateKanalInfo(lg, bg); }
    void updateCrossBearing() override { w_.navTools->UpdateCrossBearing(); }
    void koppelNavEnde() override { w_.navTools->KoppelNavEnde(); }
    void refreshKoppelPad() override { w_.navTools->RefreshKoppelPad(); }
    void kanalRoutenPlanungClose() override
    {
        w_.state.intPlanModus = 0;
        w_.UpdateMenuState();
    }
    bool snapRouteToWaterway(std::vector<qint32>& punkte) override
    {
        return w_.navTools->SnapRouteToWaterway(punkte);
    }

    void message(MsgIcon icon, int textNr) override
    {
        w_.message(icon, modHVX::ApplTitle(), w_.text(textNr));
    }
    void log(const QString& text) override
    {
        modHVX::LogZeileSchreiben(modHVX::ApplTitle(), QStringLiteral("ExecuteCommand"), 0, text);
    }
    QWidget* control(const QString& name)
    {
        return name == QLatin1String("frmMain") ? &w_ : w_.controls.widget(name);
    }
    void showControl(const QString& name, bool visible)
    {
        if (QWidget* c = control(name))
            c->setVisible(visible);
    }
    void setVisible(const QString& name, bool visible) override { showControl(name, visible); }
    bool isVisible(const QString& name) override
    {
        QWidget* c = control(name);
        return c && !c->isHidden();
    }
    void setEnabled(const QString& name, bool enabled) override
    {
        if (helmui::fpBtn* b = w_.controls.button(name))
            b->SetButtonEnabled(enabled);
        else if (QWidget* c = control(name))
            c->setEnabled(enabled);
    }
    void raise(const QString& name) override
    {
        if (QWidget* c = control(name))
            c->raise();
    }
    void setCaption(const QString& name, const QString& text, std::optional<quint32> rgb) override
    {
        if (QLabel* l = w_.controls.label(name)) {
            l->setText(text);
            if (rgb) {
                QPalette pal = l->palette();
                pal.setColor(QPalette::WindowText, QColor::fromRgb(*rgb));
                l->setPalette(pal);
            }
        } else if (name == QLatin1String("lblGPSInfo") && w_.lblGPSInfo) {
            w_.lblGPSInfo->setText(text);
            if (rgb)
                w_.lblGPSInfo->setStyleSheet(QStringLiteral("color: #%1").arg(*rgb, 6, 16, QLatin1Char('0')));
        }
    }
    bool pressed(const QString& name) override
    {
        if (helmui::fpBtn* b = w_.controls.button(name))
            return b->Value();
        if (auto* a = qobject_cast<QAbstractButton*>(control(name)))
            return a->isChecked();
        return false;
    }
    void setPressed(const QString& name, bool value) override
    {
        if (helmui::fpBtn* b = w_.controls.button(name))
            b->SetValue(value);
        else if (auto* a = qobject_cast<QAbstractButton*>(control(name)))
            a->setChecked(value);
    }
    void clearButtonCells(const QString& name) override
    {
        if (helmui::fpBtn* b = w_.controls.button(name))
            ClearButtonCells(*b);
    }
    bool crossBearingRestart() override { return pressed(QStringLiteral("chkPos")); }
    QWidget* chartWindow() override { return w_.pbKarte; }
    void windowRect(int& x, int& y, int& w, int& h) override
    {
        x = w_.x();
        y = w_.y();
        w = w_.width();
        h = w_.height();
    }
    void quitQuestion() override { w_.KommandoEnde(); }
    void standbyCommand() override { w_.KommandoStandby(); }
    bool standby(std::optional<bool> on) override { return w_.Standby(on); }
    void mob() override { w_.SetMobWaypoint(); }
    void shutdownProgram() override
    {
        if (w_.parts_.shutdownProgram)
            w_.parts_.shutdownProgram();
        else if (w_.modul_)
            w_.modul_->ShutdownProgram();
    }
    bool ending() override { return w_.endeLaeuft_ || w_.unloaded_; }

private:
    frmMain& w_;
};

frmMain::frmMain(MainWindowParts parts, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), parts_(std::move(parts))
{
    // A new main window: nobody has asked it to end from outside yet (the mark is the
    // program's one, see EndeVonAussen).
    modHVX::SetEndeVonAussen(false);
    commandHost_ = std::make_unique<MainCommandHost>(*this);
    dispatcher_ = std::make_unique<CommandDispatcher>(state, navView, *commandHost_);
    build();
}

frmMain::~frmMain()
{
    // A focus change while the window is torn down must not reach the handlers of the
    // press-and-hold buttons (they would run on a half-destroyed window).
    for (helmui::PressButton* pad : findChildren<helmui::PressButton*>())
        pad->blockSignals(true);
    if (qApp)
        qApp->removeEventFilter(this);
}

void frmMain::build()
{
    setObjectName(QStringLiteral("frmMain"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(224, 224, 224));
    setPalette(pal);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    setFont(f);

    const MainWindowFrame frame = CreateMainWindowFrame(this, controls);
    pbKarte = frame.pbKarte;
    pbMenu = frame.pbMenu;
    pbGPSInfo = frame.pbGPSInfo;
    lblGPSInfo = frame.lblGPSInfo;
    fpBlnTT = new helmui::fpBln(this);
    // The boxes in the chart window stay above whatever the scene puts there later.
    chartBoxes_ = new KeepOnTop(pbKarte, {controls.widget(QStringLiteral("pbMenueInfo")), pbGPSInfo});
    ucKurspilot = new helmnav::ucKurspilot(this);
    ucKurspilot->hide();
    controls.add(QStringLiteral("ucKurspilot"), ucKurspilot);
    navView.setControls(&controls);
    navGuidance.setControls(&controls);
    navGuidance.setCoursePilot(ucKurspilot);
    navAids.setControls(&controls);
    navTools = std::make_unique<helmnav::NavToolsWindow>(state, navView, navEvents, controls, this, pbKarte);
    connectNavEvents();
    connectMenuButtons();

    // The window sees every key before its controls do.
    qApp->installEventFilter(this);
}

QString frmMain::text(int number) const
{
    if (state.objConfig)
        return state.objConfig->ResourceString(kKomponente, kModul, number, QStringLiteral("x?x"));
    return QStringLiteral("?? ID=%1 ??").arg(number);
}

void frmMain::message(MsgIcon icon, const QString& title, const QString& text)
{
    if (ui_)
        ui_->MessageBox(icon, title, text);
}

void frmMain::waitPumping(qint32 ms, const QString& label)
{
    if (ui_)
        ui_->WaitPumping(ms, label);
    else
        modHVX::WaitPumping(ms, label);
}

void frmMain::doEvents()
{
    if (ui_)
        ui_->DoEvents();
    else
        QCoreApplication::processEvents();
}

// ---- load and initialisation -----------------------------------------------------------------

void frmMain::Load()
{
    state.blnErsteAktivierung = true;
    if (QScreen* screen = QApplication::primaryScreen())
        setGeometry(screen->geometry());
    state.lngWPNummerImmerSenden = -1;
    state.lngWPNummerZuletztGesendet = -1;
}

void frmMain::Load_Init(modZRM3& modul)
{
    modul_ = &modul;
    ui_ = modul.host().ui;
    clsZRM3Cfg* cfg = modul.cfg();
    if (!cfg)
        throw ShellError(kFehlerLaufzeit, QStringLiteral("Kein Konfigurationsobjekt"));

    // 1. The menu column takes no input until the first GPS status arrives.
    pbMenu->setEnabled(false);
    state.blnMenueGesperrt = true;
    state.blnFixEmpfangen = false;
    if (QWidget* kp = controls.widget(QStringLiteral("pbKreuzpeilung")))
        kp->hide();

    // 2., 3.
    setWindowTitle(kTitel);
    state.objConfig = cfg;
    connect(cfg, &clsZRM3Cfg::ChangeDistanz, this, [this] { navAids.objConfig_ChangeDistanz(); });
    connect(cfg, &clsZRM3Cfg::ChangeVPeilung, this, [this] { navAids.objConfig_ChangeVPeilung(); });
    connect(cfg, &clsZRM3Cfg::ChangeSchiffsparam, this, [this] { navAids.objConfig_ChangeSchiffsparam(); });
    state.objKan = modul.objZRM3Kanal.get();
    state.objKartenautomat = modul.objKartenautomat.get();
    state.conWPundRoutenDB = modul.conWPundRoutenDB;

    // 4. Geodetic wrapper in the chart set's coordinate system.
    oGeoTransform = std::make_unique<clsGeoTransform>();
    oGeoTransform->Init();
    if (IKartenautomat* ka = state.objKartenautomat) {
        qint16 system = 6, datum = 10, einheit = 0;
        ka->SystemGeoParam(system, datum, einheit);
        oGeoTransform->Zielsystem(system, datum);
        state.intKoordinatensystem = system;
        cfg->setSystemEinheit(einheit);
    }

    // 5. Layout from the window's size (the screen's).
    const QSize size = this->size().isEmpty() ? QSize(1024, 768) : this->size();
    layout = ComputeMainLayout(size);
    ApplyMainLayout(layout, controls, cfg->AppTyp());
    if (ucJobStatus* job = controls.jobStatus())
        job->setConfig(cfg);
    if (IKartenautomat* ka = state.objKartenautomat)
        ka->SetzeScreenParameter(pbKarte->width(), pbKarte->height());

    // 6., 7. Colours; the chart window stays white.
    cfg->FormatForm(this);
    SetButtonColours(this, controls, ZRM3Cfg::ButtonBackColor(*cfg));
    pbKarte->SetBackColor(helmui::RGB(255, 255, 255));
    pbGPSInfo->SetBackColor(helmui::RGB(255, 255, 255));

    // 8. Texts, pictures and tool tips. A picture the program's own table lacks means a broken
    // installation.
    const ControlTextsResult texts = SetControlTexts(controls, *cfg, fpBlnTT);
    if (!texts.missingOwnPictures.empty())
        throw ShellError(kFehlerLaufzeit,
                         QStringLiteral("Bild %1 fehlt im Programm").arg(texts.missingOwnPictures.front()));
    ApplyPanelStartVisibility(controls);
    helmnav::KurspilotEinrichten(*ucKurspilot, *cfg);

    // 9. The wind instrument's settings (the instrument itself keeps them while it runs).
    state.ucWindlupe.left = cfg->lngWindLeft;
    state.ucWindlupe.top = cfg->lngWindTop;
    state.ucWindlupe.size = cfg->lngWindSize;
    state.ucWindlupe.fontSize = cfg->intWindF_Size;
    state.ucWindlupe.zeigerBorder = cfg->intWindZeiger;
    state.ucWindlupe.visible = cfg->intWindLupe != 0;

    // 11. Balloons only while tool tips are on.
    ApplyToolTipSetting(controls, fpBlnTT, cfg->blnToolTip);

    // 12.
    state.blnNavHilfen = true;
    state.blnGPSFix = true;
    state.blnDGPS = false;
    state.blnKoppelFix = false;
    state.blnFilmFix = false;
    state.udtNavDaten.strStatus = QStringLiteral("V");

    // 13. The tile loader's drawing surface.
    if (modul.objZRM3QGF)
        modul.objZRM3QGF->InitDC(tiles::screenDevice());

    // 16. The 3D scene on the chart window. The inland database is a file of our own format:
    // the scene opens it by its path, no login travels with it.
    if (parts_.makeScene)
        scene_ = parts_.makeScene();
    if (scene_) {
        // The scene deciphers the tile headers with the key of the settings, as the picture
        // loader does; an invalid setting leaves it without a key (enciphered tiles fail).
        tiles::SetSceneTileKey(tiles::readTileKeySetting(cfg->strIniDatei));
        QByteArray path;
        if (modZRM3::kClientApp == 2 && cfg->blnKanalMDB)
            path = modul.strDBKanal.toLocal8Bit();
        const int32_t r = scene_->zrgInitialize(pbKarte, path, QByteArray());
        sceneStarted_ = true;
        // The scene's surface joined the chart window last: the boxes go back above it.
        chartBoxes_->raiseAll();
        if (r != 0)
            message(MsgIcon::Critical, QString(), text(719));
    }

    // 17.
    state.intBetriebsart = 0;
    state.intNavStatus = 0;
    UpdateMenuState();

    // 18.-20. Route and waypoint objects (left out while this build has none).
    routes::RouteObjectEnv env;
    env.cfg = state.objConfig;
    env.ka = state.objKartenautomat;
    env.askYesNo = parts_.askYesNo;
    env.warn = [this](const QString& title, const QString& text) { message(MsgIcon::Warning, title, text); };
    env.message = [this](int icon, const QString& title, const QString& text) {
        message(MsgIconOf(icon), title, text);
    };
    if (parts_.makeRoute) {
        state.oRouteSee = parts_.makeRoute(env);
        if (state.oRouteSee) {
            state.oRouteSee->setConDB(state.conWPundRoutenDB);
            // The route window follows the sea route from here on (its grid refills on every
            // change of the route).
            routeEdit_ = std::make_unique<routes::frmRouteEdit>(routeDialogEnv());
            routeEdit_->setRoute(state.oRouteSee.get());
            state.oRouteSee->Create(0, QStringLiteral("SEE"), true);
            state.oRouteSee->Reset();
        }
        state.oRouteKanal = parts_.makeRoute(env);
        if (state.oRouteKanal) {
            state.oRouteKanal->Create(1, QStringLiteral("KANAL"), true);
            state.oRouteKanal->Reset();
        }
    }
    if (parts_.makeWegpunkt) {
        state.oWegpunkt = parts_.makeWegpunkt(env);
        if (state.oWegpunkt) {
            state.oWegpunkt->setConDB(state.conWPundRoutenDB);
            state.oWegpunkt->Create(true);
        }
    }

    // 21.
    if (state.objKan)
        state.objKan->setConWPundRoutenDB(state.conWPundRoutenDB);
    navTools->start();

    // 22., 23. Catalogue and the first chart load.
    state.dblPlanortLg = 0.0;
    state.dblPlanortBg = 0.0;
    bool katalog = false;
    double lg = 0.0, bg = 0.0;
    if (IKartenautomat* ka = state.objKartenautomat) {
        ka->SetzeKatalogNr(cfg->AktKatalog());
        qint32 nr = 0;
        QString bild, name;
        katalog = ka->KatalogkartenParameter(nr, bild, state.strReferenzkachel, lg, bg,
                                             state.lngSollMassstab, &name);
    }
    const qint32 now = modHVX::TickCount();
    if (katalog) {
        state.udtNavDaten.dblLaenge = lg;
        state.udtNavDaten.dblBreite = bg;
        navView.RequestChartLoad(now, 300, QStringLiteral("MOPT"), state.lngSollMassstab, true, lg, bg);
    } else {
        state.lngSollMassstab = 1000000;
        state.lngMassstab = 1000000;
        state.strReferenzkachel.clear();
        navView.RequestChartLoad(now, 300, QStringLiteral("MOPT"), 1000000, true, 0.0, 0.0);
    }

    // 24.
    pbKarte->setCursor(ChartCursor());

    // 25. The GPS component; without it the program ends at once (its message was shown).
    if (!modul.InitGpsObject())
        throw StartAbbruch{};
    connectGps();
    // 26. The route window sends through the GPS component.
    if (routeEdit_)
        routeEdit_->setGPS(state.komponenten.objGPS.get());

    // 27. The distance rings follow the settings (the navigation view applies them).
    cfg->ChangeDistanz_Event();
    // 28. Repeat intervals of the two pads.
    if (helmui::PressButton* planort = controls.pad(QStringLiteral("cmdPlanort")))
        planort->SetTimerInterval(cfg->intScroll + 10.0);
    if (helmui::PressButton* pad3d = controls.pad(QStringLiteral("pb3d")))
        pad3d->SetTimerInterval(cfg->intScroll / 2.0 + 10.0);

    // 29. The two periodic timers; they start at the first activation.
    if (parts_.makeTimer) {
        oEventTimerRefresh = parts_.makeTimer();
        oEventTimerSendGPS = parts_.makeTimer();
    }
    if (oEventTimerRefresh)
        oEventTimerRefresh->Timer = [this] { oEventTimerRefresh_Timer(); };
    if (oEventTimerSendGPS)
        oEventTimerSendGPS->Timer = [this] { oEventTimerSendGPS_Timer(); };
}

void frmMain::Show()
{
    if (QScreen* screen = QApplication::primaryScreen())
        setGeometry(screen->geometry());
    show();
    raise();
    activateWindow();
    // A display without a window manager may never report the activation; the first one is
    // then taken as given once the window is up.
    QTimer::singleShot(500, this, [this] { Form_Activate(); });
}

void frmMain::Aktivieren()
{
    // While the standby dialog is open the main window takes no input (and in standby it rests
    // minimised): the dialog comes to the front, the one place from which the program wakes.
    if (standby_) {
        if (!Standby()) {
            if (isMinimized())
                setWindowState(windowState() & ~Qt::WindowMinimized);
            show();
        }
        standby_->setWindowState(standby_->windowState() & ~Qt::WindowMinimized);
        standby_->show();
        standby_->raise();
        standby_->activateWindow();
        return;
    }
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void frmMain::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

void frmMain::Form_Activate()
{
    if (!state.blnErsteAktivierung || unloaded_)
        return;
    state.blnErsteAktivierung = false;
    if (QWidget* feld = controls.widget(QStringLiteral("pbPlandatenfeld(3)")))
        feld->hide();
    if (oEventTimerRefresh)
        oEventTimerRefresh->Start(100);
    if (oEventTimerSendGPS)
        oEventTimerSendGPS->Start(1000);
    emit ersteAktivierung();
}

void frmMain::UpdateMenuState()
{
    if (!state.objConfig)
        return;
    MenuStateInputs in;
    in.intBetriebsart = state.intBetriebsart;
    in.intNavStatus = state.intNavStatus;
    in.intPlanModus = state.intPlanModus;
    in.blnSchatztruheMenue = state.blnSchatztruheMenue;
    in.blnReferenzSchiff = state.blnReferenzSchiff;
    in.fixValid = state.udtNavDaten.strStatus == QLatin1String("A");
    in.blnGPSFix = state.blnGPSFix;
    in.blnKoppelFix = state.blnKoppelFix;
    if (state.komponenten.objLog) {
        in.logbuchStatus = state.komponenten.objLog->LogbuchStatus();
        in.logbuchGestoert = state.komponenten.objLog->SpeicherungGestoert();
    }
    if (helmui::fpBtn* b = controls.button(QStringLiteral("cmdRouteWPEdit"))) {
        const int keep = b->CellIndex();
        b->SetCellIndex(-1);
        in.routeWPEditPressed = b->Value();
        b->SetCellIndex(keep);
    }
    const MenuState menu = ComputeMenuState(in);
    state.blnRoutenInfo = menu.blnRoutenInfo;
    ApplyMenuState(menu, controls, *state.objConfig, [this] {
        if (QWidget* feld = controls.widget(QStringLiteral("pbPlandatenfeld(3)")))
            feld->hide();
    });
}

void frmMain::connectMenuButtons()
{
    std::set<QString> wired;
    for (const MenuCommand& m : MenuCommandTable())
        wired.insert(QString::fromLatin1(m.button));
    wired.insert(QStringLiteral("cmdEinstell"));
    wired.insert(QStringLiteral("cmdRouteEdit"));
    wired.insert(QStringLiteral("cmdRouteWPEdit"));
    for (const QString& name : wired) {
        helmui::fpBtn* b = controls.button(name);
        if (!b)
            continue;
        // The clicked cell is read when the press happens; the command runs after the press
        // handler has returned (a modal question must not run inside the button's own event).
        connect(b, &helmui::fpBtn::Click, this, [this, b, name] {
            const int cell = b->CellClicked();
            if (dispatcher_->busy()) {
                // Raised by a running command's own change of the button (a cell pressed or
                // released by code): it belongs to that command and is handled at once, where
                // the busy marks see it. Deferred, it would come as a new press after the
                // command, and a command that sets its own button (cross bearing) would run
                // again and again.
                if (!Standby())
                    MenuButtonPress(name, cell);
                return;
            }
            QTimer::singleShot(0, this, [this, name, cell] {
                if (!Standby())
                    MenuButtonPress(name, cell);
            });
        });
    }
    if (helmui::PressButton* pad = controls.pad(QStringLiteral("cmdPlanort")))
        connect(pad, &helmui::PressButton::Proceed, this,
                [this](int cell, double factor, bool& cancel) {
                    if (Standby()) {
                        cancel = true;
                        return;
                    }
                    cmdPlanort_Proceed(cell, factor, cancel);
                });
}

void ClearButtonCells(helmui::fpBtn& b)
{
    for (int i = 0; i < b.CellCount(); ++i) {
        b.SetCellIndex(i);
        b.SetValue(false);
    }
}

void frmMain::MenuButtonPress(const QString& button, int cell)
{
    if (button == QLatin1String("cmdKreuzpeilung"))
        return cmdKreuzpeilung_Click();
    if (button == QLatin1String("cmdEinstell"))
        return cmdEinstell_Click(cell);
    if (button == QLatin1String("cmdRouteEdit"))
        return cmdRouteEdit_Click(cell);
    if (button == QLatin1String("cmdRouteWPEdit"))
        return cmdRouteWPEdit_Click();
    helmui::fpBtn* b = controls.button(button);
    bool cellPressed = false;
    if (b && cell >= 0) {
        b->SetCellIndex(cell);
        cellPressed = b->Value();
    }
    const PressOutcome out = OnButtonPress(button, cell, cellPressed);
    auto release = [&] {
        if (b && cell >= 0) {
            b->SetCellIndex(cell);
            b->SetValue(false);
        }
        switch (out.clears) {
        case CellAction::Route: state.intRoutenAktion = 0; break;
        case CellAction::Waypoint: state.intWegpunktAktion = 0; break;
        case CellAction::Bearing: state.intPeilungAktion = 0; break;
        case CellAction::None: break;
        }
    };
    if (out.releaseBefore)
        release();
    if (out.command)
        ExecuteCommand(*out.command);
    if (out.releaseAfter)
        release();
}

void frmMain::cmdKreuzpeilung_Click()
{
    // The command marks itself busy while it runs: a click then is its own change of the button.
    if (state.intKreuzpeilungBusy > 0) {
        state.intKreuzpeilungBusy = 0;
        return;
    }
    ExecuteCommand(QStringLiteral("Kreuzpeilung"));
}

void frmMain::cmdPlanort_Proceed(int cell, double factor, bool& cancel)
{
    cancel = true;
    if (!state.blnPlanortGueltig || state.intPlanortBusy >= 1)
        return;
    ++state.intPlanortBusy;
    const double step = PlanortStep(factor);
    if (const std::optional<QString> c = CommandOfCell(QStringLiteral("cmdPlanort"), cell);
        c && cell >= 0 && cell <= 8)
        ExecuteCommand(*c, step);
    cancel = false;
    --state.intPlanortBusy;
}

void frmMain::cmdEinstell_Click(int cell)
{
    clsZRM3Cfg* cfg = state.objConfig;
    if (!cfg)
        return;
    helmui::fpBtn* b = controls.button(QStringLiteral("cmdEinstell"));
    if (cell == 0) {
        if (parts_.showKonfig)
            parts_.showKonfig(*cfg, state.objKartenautomat, this);
        else
            commandHost_->log(QStringLiteral("frmKonfig ist in dieser Ausgabe nicht vorhanden."));
        if (helmui::PressButton* pad = controls.pad(QStringLiteral("cmdPlanort")))
            pad->SetTimerInterval(cfg->intScroll + 10);
        if (helmui::PressButton* pad = controls.pad(QStringLiteral("pb3d")))
            pad->SetTimerInterval(cfg->intScroll / 2 + 10);
        ApplyToolTipSetting(controls, fpBlnTT, cfg->blnToolTip);
        commandHost_->updateInstrumentVisibility();
        return;
    }
    if (cell == 1 || cell == 3) {
        if (!state.blnNavHilfen)
            return;
        const bool larger = cell == 1;
        if (cfg->blnDistanzArt) {
            if (IKartenautomat* ka = state.objKartenautomat) {
                QString einheit;
                const double d = ka->SmInLaengenwert(cfg->dblDistanzgroesse, &einheit);
                cfg->dblDistanzgroesse = ka->LaengenwertInSm(RingDistanceStep(d, larger, RingUnitScale(einheit)));
            }
        } else {
            cfg->intDistanzZeit = static_cast<qint16>(RingTimeStep(cfg->intDistanzZeit, larger));
        }
        cfg->ChangeDistanz_Event();
        return;
    }
    if (cell == 2) {
        state.blnNavHilfen = !state.blnNavHilfen;
        QWidget* lupe = controls.widget(QStringLiteral("ucWindlupe"));
        if (b) {
            if (!state.blnNavHilfen) {
                for (int c : {1, 3}) {
                    b->SetCellIndex(c);
                    b->SetText(QString());
                }
            }
            b->SetCellIndex(2);
            b->SetPicture(ResolvePicture(*cfg, PicOwn(state.blnNavHilfen ? 563 : 612)));
        }
        if (lupe)
            lupe->setVisible(state.blnNavHilfen && cfg->intWindLupe != 0);
        cfg->ChangeDistanz_Event();
        cfg->ChangeVPeilung_Event();
    }
}

void frmMain::cmdRouteWPEdit_Click()
{
    UpdateMenuState();
    if (navTools)
        navTools->UpdateRouteInfo();
    // Switched on, it lies in front of the cross bearing that shares its place.
    if (QWidget* panel = controls.widget(QStringLiteral("pbRouteEdit")); panel && !panel->isHidden())
        panel->raise();
}

void frmMain::cmdRouteEdit_Click(int cell)
{
    IRoute* route = state.oRouteSee.get();
    if (!route)
        return;
    const double lg = state.udtNavDaten.dblLaenge;
    const double bg = state.udtNavDaten.dblBreite;
    if (cell == 0) {
        route->SetPointNext(route->PointNext() - 1, lg, bg);
    } else if (cell == 2) {
        if (route->PointNext() + 1 >= route->NoPoint())
            return;
        route->SetPointNext(route->PointNext() + 1, lg, bg);
    } else {
        return;
    }
    // The chart shows the new active point at once: the route is drawn with it highlighted and
    // the next tick redraws the chart.
    route->UpdatePixelPos3D();
    navView.InvalidateChart();
    // The active point's number always goes into the middle cell.
    if (helmui::fpBtn* b = controls.button(QStringLiteral("cmdRouteEdit"))) {
        b->SetCellIndex(1);
        b->SetText(route->PointNext() == route->NoPoint() ? QStringLiteral("---")
                                                          : QString::number(route->PointNext() + 1));
    }
}

void frmMain::refreshCommandComponents()
{
    CommandComponents c;
    c.cfg = state.objConfig;
    c.kartenautomat = state.objKartenautomat;
    c.gps = state.komponenten.objGPS.get();
    c.logbuch = state.komponenten.objLog.get();
    c.kanal = state.objKan;
    c.geo = oGeoTransform.get();
    if (modul_) {
        c.posEntry = modul_->objPosEntry.get();
        c.schatztruhe = modul_->objZRM3Schatztruhe.get();
        c.chartImport = modul_->objChartImport.get();
    }
    dispatcher_->setComponents(c);
    dispatcher_->setDialogs(parts_.dialogs);
}

void frmMain::ExecuteCommand(const QString& strCommand, const QVariant& vntArg)
{
    emit kommandoGesendet(strCommand);
    refreshCommandComponents();
    dispatcher_->ExecuteCommand(strCommand, vntArg);
}

// ---- GPS events --------------------------------------------------------------------------

void frmMain::connectNavEvents()
{
    helmnav::NavEventHooks& h = navEvents.hooks();
    h.standby = [this] { return Standby(); };
    h.enableMenu = [this] {
        pbMenu->setEnabled(true);
        UpdateMenuState();
    };
    h.gpsInfoLabel = [this](const QString& text, const QColor& colour) {
        lblGPSInfo->setText(text);
        lblGPSInfo->setStyleSheet(QStringLiteral("color: %1").arg(colour.name()));
    };
    h.showGpsInfo = [this](bool on) { pbGPSInfo->setVisible(on); };
    h.chartWindow = pbKarte;
    // The inland information, the route-edit panel, the plan fields, the clicked chart point,
    // the wind instrument and the instrument visibility join these hooks with their own parts
    // (navView.hooks(), navGuidance.hooks(), navEvents.hooks()); until then they stay empty.
    h.updateNavigation = [this] { navGuidance.UpdateNavigation(); };
    h.changeDistanz = [this] { navAids.objConfig_ChangeDistanz(); };
    h.coursePilotStatus = [this](const QString& text) { ucKurspilot->setGPSStatus(text); };
    navView.hooks().updateNavigation = h.updateNavigation;
    navAids.standby() = h.standby;
    helmnav::GuidanceHooks& g = navGuidance.hooks();
    g.standby = h.standby;
    g.beep = [] { QApplication::beep(); };
    g.toChartSystem = [this](double lg, double bg, double& x, double& y) {
        return oGeoTransform && oGeoTransform->IsReady()
               && oGeoTransform->transform(lg, bg, clsGeoTransform::kGeographic, clsGeoTransform::kWGS84,
                                           x, y, oGeoTransform->Koordinatensystem(),
                                           oGeoTransform->Bezugssystem());
    };
    connect(ucKurspilot, &helmnav::ucKurspilot::OnEnable, this, [this] { navGuidance.UpdateNavigation(); });
    if (helmui::fpBtn* b = controls.button(QStringLiteral("cmdDrehen")))
        connect(b, &helmui::fpBtn::Click, this, [this, b] {
            if (Standby())
                return;
            b->SetCellIndex(0);
            navView.cmdDrehen_Click(modHVX::TickCount(), b->Value());
        });
    if (helmui::fpBtn* b = controls.button(QStringLiteral("cmdCloseKartenwarnung")))
        connect(b, &helmui::fpBtn::Click, this, [this] { navView.cmdCloseKartenwarnung_Click(); });
    // The navigation view's own parts join through their hooks.
    navView.hooks().updateKanalInfo = [this](double lg, double bg) { navTools->UpdateKanalInfo(lg, bg); };
    navView.hooks().updatePlanFields = [this](bool nachKlick) { navTools->UpdatePlanFields(nachKlick); };
    navView.hooks().dropChartPoint = [this] { navTools->tools.udtKartenpunkt.blnGesetzt = false; };
    navGuidance.hooks().updateKanalInfo = [this](double lg, double bg) { navTools->UpdateKanalInfo(lg, bg); };
    navGuidance.hooks().updateRouteInfo = [this] { navTools->UpdateRouteInfo(); };
    helmnav::KanalInfoBox& box = navTools->info.kanalInfoBox();
    box.shown = [this] { return ucKurspilot && ucKurspilot->isVisible() && ucKurspilot->VisibleKanalInfo(); };
    box.setValid = [this](bool on) { ucKurspilot->setValidKanalInfo(on); };
    box.show = [this](const QString& name, double km, double vmax, bool imLimit, double tiefe) {
        ucKurspilot->KanalInfo(name, km, vmax, imLimit, tiefe);
    };
    h.windRefresh = [this](const NavDaten& d) { navTools->WindRefresh(d); };
    h.updateInstrumentVisibility = [this] { navTools->UpdateInstrumentVisibility(); };

    helmnav::NavToolHooks& t = navTools->hooks;
    t.standby = [this] { return Standby(); };
    t.updateMenuState = [this] { UpdateMenuState(); };
    t.message = [this](MsgIcon icon, const QString& title, const QString& text) {
        message(icon, title, text);
    };
    t.geo = [this] { return oGeoTransform.get(); };
    t.planortPixel = [this](qint32& x, qint32& y) {
        x = navView.lastField().xPix;
        y = navView.lastField().yPix;
    };
    navTools->replay.replayHooks().posEntry = [this]() -> IPosEntry* {
        return modul_ ? modul_->objPosEntry.get() : nullptr;
    };
    navTools->replay.replayHooks().gpsInfoLabel = h.gpsInfoLabel;
}

void frmMain::objGPS_GPSDatenStatus(bool blnNeuerStatus, qint16 intSignal)
{
    navEvents.objGPS_GPSDatenStatus(blnNeuerStatus, intSignal);
    if (!Standby())
        UpdateMenuState();
}

void frmMain::connectGps()
{
    if (IZRM3Gps* gps = state.komponenten.objGPS.get())
        helmnav::ConnectGpsEvents(gps->eventSource(), navEvents, this,
                                  [this](bool neu, qint16 typ) { objGPS_GPSDatenStatus(neu, typ); });
}

// ---- timers -------------------------------------------------------------------------------

void frmMain::oEventTimerRefresh_Timer()
{
    if (Standby())
        return;
    navView.oEventTimerRefresh_Timer(modHVX::TickCount());
}

void frmMain::oEventTimerSendGPS_Timer()
{
    if (Standby())
        return;
    navGuidance.oEventTimerSendGPS_Timer();
}

// ---- keyboard and the man-over-board point ----------------------------------------------------

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pbKarte && (event->type() == QEvent::Paint || event->type() == QEvent::Resize))
        navView.InvalidateChart();   // the tick redraws the chart
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != this || !isVisible())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->isAutoRepeat() || Standby())
        return false;
    if (event->type() == QEvent::KeyPress && IsProtocolKey(key->key(), key->modifiers())) {
        if (IZRM3Gps* gps = state.komponenten.objGPS.get())
            gps->OpenProtokoll();
        return true;
    }
    if (event->type() == QEvent::KeyRelease
        && IsMobKey(key->key(), key->modifiers(), QApplication::focusWidget())) {
        SetMobWaypoint();
        return true;
    }
    return false;
}

void frmMain::SetMobWaypoint()
{
    if (!state.objConfig)
        return;
    MobInputs in;
    in.blnInMob = mob_.InMob();
    in.intBetriebsart = state.intBetriebsart;
    in.intNavStatus = state.intNavStatus;
    if (state.letzterGpsFix)
        in.lastGpsFix = GeoPoint{state.letzterGpsFix->first, state.letzterGpsFix->second};
    if (state.letzteKoppelPosition)
        in.deadReckoning = GeoPoint{state.letzteKoppelPosition->first, state.letzteKoppelPosition->second};
    in.planort = GeoPoint{state.dblPlanortLg, state.dblPlanortBg};
    mob_.Run(in, *this, MobName(*state.objConfig));
}

namespace {

void logMobNotStored(double lg, double bg, const QString& why)
{
    modHVX::LogZeileSchreiben(modHVX::ApplTitle(), QStringLiteral("SetMobWaypoint"), 0,
                              QStringLiteral("Der Mann-über-Bord-Punkt (Länge %1, Breite %2) konnte "
                                             "nicht gespeichert werden: %3")
                                  .arg(lg, 0, 'f', 6)
                                  .arg(bg, 0, 'f', 6)
                                  .arg(why));
}

}  // namespace

bool frmMain::SetPoint(double lg, double bg, const QString& name)
{
    mobPunkt_ = {lg, bg};
    if (!state.oWegpunkt) {
        logMobNotStored(lg, bg, QStringLiteral("es gibt kein Wegpunktobjekt."));
        return false;
    }
    if (!state.oWegpunkt->SetPoint(lg, bg, name)) {
        logMobNotStored(lg, bg, QStringLiteral("das Wegpunktobjekt nahm den Punkt nicht an."));
        return false;
    }
    return true;
}

bool frmMain::Save(const QString& name, int katalogNr, const QString& kartenfeld, bool mob)
{
    if (state.oWegpunkt && state.oWegpunkt->Save(name, katalogNr, kartenfeld, mob))
        return true;
    logMobNotStored(mobPunkt_.lg, mobPunkt_.bg, QStringLiteral("die Datenbank nahm ihn nicht auf."));
    return false;
}

void frmMain::NotStored()
{
    if (mobNichtGespeichertGesagt_)
        return;
    mobNichtGespeichertGesagt_ = true;
    QString grund = state.conWPundRoutenDB ? state.conWPundRoutenDB->LastErrorText() : QString();
    if (grund.isEmpty())
        grund = fehlergrund::Datenbank(14 /* cannot open */).text;
    const QString rat = fehlergrund::RatZu(grund);
    grund += rat.isEmpty() ? QStringLiteral(".") : QStringLiteral(". ") + rat;
    message(MsgIcon::Warning, state.objConfig ? state.objConfig->ApplTitle() : modHVX::ApplTitle(),
            text(1838).replace(QLatin1String("%1"), grund));
}

void frmMain::ShowCoursePilot()
{
    if (helmui::fpBtn* b = controls.button(QStringLiteral("cmdKurspilot"))) {
        b->SetCellIndex(0);
        b->SetValue(true);
    }
    ucKurspilot->show();
    ucKurspilot->raise();
    navGuidance.UpdateNavigation();
}

// ---- standby -------------------------------------------------------------------------------

bool frmMain::Standby(std::optional<bool> blnStandby)
{
    if (!blnStandby)
        return state.blnStandbyAktiv;
    // The window's own caption comes back when the standby ends (the application title alone,
    // which the standby's end would show, is not the main window's caption).
    if (*blnStandby && !state.blnStandbyAktiv)
        titelVorStandby_ = windowTitle();
    state.blnStandbyAktiv = *blnStandby;
    try {
        IZRM3Gps* gps = state.komponenten.objGPS.get();
        if (*blnStandby) {
            if (gps) {
                gps->setStandByModus(true);
                gps->CloseCommPort();
            }
            showMinimized();
            setWindowTitle(modHVX::ApplTitle() + QStringLiteral(" [Standby]"));
        } else {
            if (gps) {
                gps->setStandByModus(false);
                gps->OpenCommPort();
            }
            setWindowState(windowState() & ~Qt::WindowMinimized);
            if (QScreen* screen = QApplication::primaryScreen())
                setGeometry(screen->geometry());
            show();
            setWindowTitle(titelVorStandby_.isEmpty() ? kTitel : titelVorStandby_);
        }
    } catch (...) {
        // The state is switched; what failed after it stays undone.
    }
    return false;
}

void frmMain::KommandoStandby()
{
    auto dialog = std::make_unique<frmStandby>(
        state.objConfig, [this](std::optional<bool> v) { return Standby(v); });
    standby_ = dialog.get();
    setEnabled(false);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    while (dialog->blnActive) {
        waitPumping(20, QStringLiteral("LoopDeactivate"));
        doEvents();
    }
    setEnabled(true);
    standby_ = nullptr;
    dialog.reset();
    activateWindow();
}

// ---- quit and shut-down --------------------------------------------------------------------

void frmMain::KommandoEnde()
{
    // In planning, in the chest menu and while the dead-reckoning start is picked the quit
    // button leaves that mode instead; those belong to the commands of the modes.
    if (state.intBetriebsart != 0 || state.blnSchatztruheMenue || state.intNavStatus == 5)
        return;
    if (!parts_.askYesNo || !parts_.askYesNo(text(522), text(521)))
        return;
    ignoringErrors([&] {
        if (state.komponenten.objLog)
            state.komponenten.objLog->FahrtBeenden();
    });
    setEnabled(false);
    endeLaeuft_ = true;
    if (parts_.shutdownProgram)
        parts_.shutdownProgram();
}

void frmMain::closeEvent(QCloseEvent* event)
{
    if (unloaded_ || !parts_.shutdownProgram) {
        QWidget::closeEvent(event);
        return;
    }
    event->ignore();
    EndeVonAussen();
}

void frmMain::EndeVonAussen()
{
    if (!parts_.shutdownProgram)
        return;
    if (unloaded_ || endeLaeuft_) {
        // The end is on its way already (the user's "Ende", or a signal before): it goes on
        // without waiting for anybody. The box it shows now (the settings that could not be
        // saved) and every box after it close unanswered; the exit code keeps what they said.
        modHVX::SetEndeVonAussen(true);
        if (!boxenSchliessen_) {
            boxenSchliessen_ = std::make_unique<EndDuringStart>();
            boxenSchliessen_->request();
        } else {
            EndDuringStart::CloseModalWindows();
        }
        return;
    }
    endeLaeuft_ = true;
    modHVX::SetEndeVonAussen(true);
    setEnabled(false);
    // Whatever waits for the user ends first, so that nothing is left waiting behind the end:
    // the standby dialog wakes the program, an open question or dialog is closed unanswered.
    if (standby_)
        standby_->pbNein_Click();
    CloseOtherWindows(false);
    QTimer::singleShot(0, this, [this] { EndeNachFenstern(0); });
}

void frmMain::CloseOtherWindows(bool hart)
{
    for (int i = 0; i < 10; ++i) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == this)
            break;
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (hart && dialog)
            dialog->done(QDialog::Rejected);
        else if (!modal->close())
            break;
    }
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows) {
        if (w == this || !w->isVisible())
            continue;
        auto* dialog = qobject_cast<QDialog*>(w);
        if (hart && dialog)
            dialog->done(QDialog::Rejected);
        else
            w->close();
    }
}

void frmMain::EndeNachFenstern(int versuch)
{
    // The components go only once every window that a command showed has closed and the
    // command has come to its end: such a window runs an event loop of its own, and the command
    // goes on after it on the configuration and the components it holds. So the end waits for
    // the program's own event loop, closing what is still open (after two seconds without
    // asking: a dialog then ends unanswered).
    constexpr int kNachfragen = 40;   // 50 ms apart
    if (dispatcher_->busy() || QThread::currentThread()->loopLevel() > 1) {
        if (versuch == 4 * kNachfragen)
            modHVX::LogZeileSchreiben(modHVX::ApplTitle(), QStringLiteral("EndeVonAussen"), 0,
                                      QStringLiteral("Ein Fenster schließt sich nicht: das Programm "
                                                     "endet, sobald es zu ist."));
        CloseOtherWindows(versuch >= kNachfragen);
        QTimer::singleShot(50, this, [this, versuch] { EndeNachFenstern(versuch + 1); });
        return;
    }
    ignoringErrors([&] {
        if (state.komponenten.objLog)
            state.komponenten.objLog->FahrtBeenden();
    });
    parts_.shutdownProgram();
}

void frmMain::Unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    CloseRequest();
    UnloadHandler();
    hide();
    close();
}

void frmMain::CloseRequest()
{
    ignoringErrors([&] {
        if (ucJobStatus* job = controls.jobStatus())
            job->SetButtonStatus(false);
    });
    ignoringErrors([&] { doEvents(); });
    ignoringErrors([&] {
        if (oEventTimerSendGPS)
            oEventTimerSendGPS->Stop();
        oEventTimerSendGPS.reset();
        if (oEventTimerRefresh)
            oEventTimerRefresh->Stop();
        oEventTimerRefresh.reset();
    });
    ignoringErrors([&] { waitPumping(200, QStringLiteral("MainUnload1")); });
    ignoringErrors([&] {
        if (clsZRM3Cfg* cfg = state.objConfig) {
            cfg->lngWindSize = state.ucWindlupe.size;
            cfg->intWindF_Size = state.ucWindlupe.fontSize;
        }
    });
    ignoringErrors([&] {
        clsZRM3Cfg* cfg = state.objConfig;
        if (!cfg || cfg->Write_INIFile(cfg->strIniDatei))
            return;
        // The file stays as it was. The log keeps it; the user who ended the program is told
        // (an end from outside has nobody to answer a box), and the program's exit code says it.
        einstellungenVerloren_ = true;
        const QString datei = QDir::toNativeSeparators(cfg->strIniDatei);
        modHVX::LogZeileSchreiben(modHVX::ApplTitle(), QStringLiteral("Write_INIFile"), 0,
                                  QStringLiteral("Die Einstellungen konnten nicht in %1 gespeichert "
                                                 "werden (%2).")
                                      .arg(datei, cfg->SchreibFehler()));
        if (!modHVX::EndeVonAussen())
            message(MsgIcon::Critical, cfg->ApplTitle(),
                    text(1932).replace(QLatin1String("%1"), datei)
                        .replace(QLatin1String("%2"), cfg->SchreibFehler())
                        .replace(QLatin1String("%3"), fehlergrund::RatZu(cfg->SchreibFehler())));
    });
    ignoringErrors([&] { navView.oEventTimerRefresh_Timer(modHVX::TickCount()); });
    ignoringErrors([&] { waitPumping(800, QStringLiteral("MainUnload2")); });
}

void frmMain::UnloadHandler()
{
    ignoringErrors([&] {
        if (state.komponenten.objGPS)
            state.komponenten.objGPS->Koppelnavigation_Beenden();
    });
    ignoringErrors([&] { state.komponenten.objGPS.reset(); });
    ignoringErrors([&] {
        if (state.komponenten.objLog)
            state.komponenten.objLog->FilmBeenden();
    });
    ignoringErrors([&] { state.komponenten.objLog.reset(); });
    ignoringErrors([&] { state.komponenten.objKWS.reset(); });
    ignoringErrors([&] { routeEdit_.reset(); });
    ignoringErrors([&] { state.oRouteSee.reset(); });
    ignoringErrors([&] { state.oRouteKanal.reset(); });
    ignoringErrors([&] {
        if (state.oWegpunkt)
            state.oWegpunkt->Delete();
    });
    ignoringErrors([&] { state.oWegpunkt.reset(); });
    ignoringErrors([&] {
        if (scene_ && sceneStarted_)
            scene_->zrgRelease();
        sceneStarted_ = false;
        scene_.reset();
    });
    ignoringErrors([&] { oGeoTransform.reset(); });
    // The start-up module releases the rest; nothing here may reach it any more.
    state.objKartenautomat = nullptr;
    state.objKan = nullptr;
    state.conWPundRoutenDB.reset();
}

}  // namespace helmshell
