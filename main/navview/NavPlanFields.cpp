/*
 * Computes the cross bearing, the plan fields and the measuring field, and decides on the
 * visibility of the wind instrument. The Update methods read the shared window state and the tools
 * state and fill view structures; the Apply functions at the end copy such a view into the
 * controls and compute nothing but layout. A view is built locally and stored when complete, so a
 * step that fails in the plan fields leaves the former display. UpdateCrossBearing also writes its
 * fix back to the shared state.
 */
#include "main/navview/NavPlanFields.h"

#include "chartautomat/interfaces/IKartenautomatShell.h"
#include "config/clsZRM3Cfg.h"
#include "main/navview/NavGeometry.h"
#include "main/navview/frmMainNavView.h"
#include "main/shell/MainControls.h"
#include "support/clsGeoTransform.h"
#include "support/modZRMConst.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPalette>
#include <QScrollBar>
#include <QSignalBlocker>

#include <cmath>
#include <exception>

namespace helmnav {

namespace {

constexpr double kDegToRad = 0.017453292519944444;

// The direction of a line on the chart: the ray from the object away from the boat, the
// opposite of the bearing taken from the boat (bar value w: bearing 360 - w).
double lineBearing(double barValue)
{
    // Adds 180 to 360 - w and folds the sum: w = 200 is a bearing of 160 and gives 340. For bar
    // values from 0 to 360 the sum stays positive, so fmod needs no correction.
    return std::fmod(540.0 - barValue, 360.0);
}

QString bearingLabel(const Kartenpunkt& p, double barValue)
{
    // A bar value of 90 is written as 270; the value 0 appears as 360.
    return modZRMConst::LonToDegMin(p.dblLg) + QLatin1Char('\n') + modZRMConst::LatToDegMin(p.dblBg)
        + QStringLiteral("\nrwP: ") + QString::number(360.0 - barValue) + QStringLiteral(" °");
}

}  // namespace

// Converts to the chart's coordinate system. Without a transformer, or with geographic
// coordinates, the values pass through and count as converted; otherwise false tells the caller
// that x and y are no use.
bool NavPlanFields::toZiel(double lg, double bg, double& x, double& y) const
{
    clsGeoTransform* geo = hooks_.geo ? hooks_.geo() : nullptr;
    if (!geo || state_.intKoordinatensystem == clsGeoTransform::kGeographic) {
        x = lg;
        y = bg;
        return true;
    }
    return geo->WGS2Zielsystem(lg, bg, x, y) == 1;
}

QString NavPlanFields::unitName() const
{
    return modZRMConst::UnitName(state_.objConfig ? state_.objConfig->SystemEinheit() : 0);
}

// Draws the line of each taken object, intersects the two and builds the texts. The second object
// counts only when the first is taken. Too small or too large an angle gives a message instead of
// a fix.
void NavPlanFields::UpdateCrossBearing()
{
    helmshell::frmMainState::CrossBearing& kp = state_.kreuzpeilung;
    CrossBearingView v;
    try {
        // The old fix is withdrawn in both states before anything else, so a failure further down
        // cannot leave it in force.
        kp.fixGueltig = false;
        tools_.udtPeilFix.blnGesetzt = false;
        QString m;
        const bool set1 = kp.genommen[0];
        const bool set2 = kp.genommen[1];
        const int opt = tools_.optPeilPkt;
        // The bar turns only the bearing of the selected object, and only once that object has
        // been taken.
        v.scrollEnabled = (opt == 0 && set1) || (opt == 1 && set2);
        v.opt2Enabled = set1;
        v.barValue = int(std::lround(kp.winkel[opt == 1 ? 1 : 0]));
        helmshell::IKartenautomat* ka = state_.objKartenautomat;
        const Kartenpunkt& p1 = tools_.udtPeilpunkt1;
        const Kartenpunkt& p2 = tools_.udtPeilpunkt2;
        const double w1 = kp.winkel[0];
        const double w2 = kp.winkel[1];
        bool fix = false;
        if (set1) {
            v.peil[0] = bearingLabel(p1, w1);
            v.peilVisible[0] = true;
            if (ka)
                ka->Peilungslinie(1, true, true, lineBearing(w1), p1.dblLg, p1.dblBg, 0);
            if (set2) {
                v.peil[1] = bearingLabel(p2, w2);
                v.peilVisible[1] = true;
                if (ka)
                    ka->Peilungslinie(2, true, true, lineBearing(w2), p2.dblLg, p2.dblBg, 0);
                // The smaller angle between the bearings: 350 and 20 differ by 330, which folds to
                // 30 and is just accepted. Near 0 or 180 the lines are almost parallel and a small
                // bearing error would move the crossing far.
                double g = std::fabs(w2 - w1);
                if (g > 180.0)
                    g = 360.0 - g;
                if (g < 30.0) {
                    m = FrmMainText(state_, 542);
                } else if (g > 150.0) {
                    m = FrmMainText(state_, 543);
                } else {
                    // The rays from both objects: direction (sin a, -cos a) for bar value a.
                    const double a1 = w1 * kDegToRad;
                    const double a2 = w2 * kDegToRad;
                    const double d1x = std::sin(a1), d1y = -std::cos(a1);
                    const double d2x = std::sin(a2), d2y = -std::cos(a2);
                    // This is sin(w2 - w1). With the angle between 30 and 150 degrees its amount
                    // is about 0.5 or more; the test below guards the division.
                    const double D = d1x * d2y - d1y * d2x;
                    if (std::fabs(D) > 1e-12) {
                        // Turned into double before subtracting, so far apart pixels cannot
                        // overflow the integer type.
                        const double ex = double(p2.lngXPix) - p1.lngXPix;
                        const double ey = double(p2.lngYPix) - p1.lngYPix;
                        // Solves p1 + r1 x d1 = p2 + r2 x d2. With p1 at (0, 0) and w1 = 0, p2 at
                        // (100, -100) and w2 = 270, D is -1 and both r1 and r2 are 100, so the
                        // lines cross at (0, -100).
                        const double r1 = (ex * d2y - ey * d2x) / D;
                        const double r2 = (ex * d1y - ey * d1x) / D;
                        // A negative length means the lines cross behind an object. There is no
                        // fix then, and the message stays empty.
                        if (r1 >= 0.0 && r2 >= 0.0) {
                            Kartenpunkt& f = tools_.udtPeilFix;
                            f.lngXPix = qint32(std::nearbyint(p1.lngXPix + r1 * d1x));
                            f.lngYPix = qint32(std::nearbyint(p1.lngYPix + r1 * d1y));
                            // The fix counts only when the pixel has a position on the chart; the
                            // pixel fields are filled either way, so blnGesetzt is what to test.
                            if (ka && ka->MapPixelInGeo(f.lngXPix, f.lngYPix, f.dblLg, f.dblBg)) {
                                f.blnGesetzt = true;
                                fix = true;
                            }
                        }
                    }
                }
            }
        }
        if (fix) {
            const Kartenpunkt& f = tools_.udtPeilFix;
            // Copied into the shared state, so that other users of the cross bearing see the same
            // fix as the label.
            kp.fixGueltig = true;
            kp.fixLg = f.dblLg;
            kp.fixBg = f.dblBg;
            v.fixShown = true;
            v.peilPos = modZRMConst::LonToDegMin(f.dblLg) + QLatin1Char(' ')
                + modZRMConst::LatToDegMin(f.dblBg);
            const Kartenpunkt* pts[2] = {&p1, &p2};
            for (int k = 0; k < 2; ++k) {
                const Kartenpunkt& p = *pts[k];
                // The fix exists only on a chart, so the chart automat is there.
                double east = 0, north = 0;
                // The distance from the fix to each object, taken from the chart's own vector in
                // nautical miles and then converted for display.
                ka->VecDeltaSM(f.dblLg, f.dblBg, p.dblLg, p.dblBg, east, north);
                const double d = ka->SmInLaengenwert(std::hypot(east, north));
                v.peil[k] += QLatin1Char('\n') + FrmMainText(state_, 508) + QLatin1Char(' ')
                    + FormatDecimals(d, 1, 2) + QLatin1Char(' ') + unitName();
            }
            // The distance adds a line to each box, so boxes and panel are taller than in the
            // branch without a fix.
            v.labelHeight = 78;
            v.panelHeight = 132;
            v.meldungVisible = false;
        } else {
            v.meldung = m;
            v.meldungVisible = true;
            v.labelHeight = 59;
            v.panelHeight = 115;
        }
        cross_ = v;
    } catch (const std::exception& e) {
        // What was built before the failure is still shown, together with the message.
        cross_ = v;
        if (hooks_.message)
            hooks_.message(helmshell::MsgIcon::Critical, QString(), QString::fromUtf8(e.what()));
    }
}

void NavPlanFields::hscPeilWinkel_Change(int value)
{
    helmshell::frmMainState::CrossBearing& kp = state_.kreuzpeilung;
    // The value is stored for the selected object only if that object has been taken; otherwise it
    // is dropped.
    if (tools_.optPeilPkt == 0 && kp.genommen[0])
        kp.winkel[0] = value;
    else if (tools_.optPeilPkt == 1 && kp.genommen[1])
        kp.winkel[1] = value;
    // The lines and the fix are redrawn just while the cross bearing is switched on.
    if (state_.blnKreuzpeilung)
        UpdateCrossBearing();
}

int NavPlanFields::optPeilPkt_Click(int index)
{
    const helmshell::frmMainState::CrossBearing& kp = state_.kreuzpeilung;
    // Any index other than 1 selects the first object. The return value is that object's bearing,
    // for the caller to set on the bar; nothing is recomputed here.
    tools_.optPeilPkt = index == 1 ? 1 : 0;
    return int(std::lround(kp.winkel[tools_.optPeilPkt]));
}

// Shows the reference position and, depending on the mode, the distance to the picked point or the
// figures of the route. blnNachKlick tells that a point has just been clicked.
void NavPlanFields::UpdatePlanFields(bool blnNachKlick, bool visible)
{
    if (!visible)
        return;
    try {
        PlanFieldsView v;
        const bool schiff = state_.blnReferenzSchiff;
        v.planort = FrmMainText(state_, schiff ? 129 : 128) + QLatin1Char(':');
        // Everything is measured from this reference: the ship's last position or the planning
        // position.
        const double refLg = schiff ? state_.udtNavDaten.dblLaenge : state_.dblPlanortLg;
        const double refBg = schiff ? state_.udtNavDaten.dblBreite : state_.dblPlanortBg;
        const int sys = state_.intKoordinatensystem;
        double x = 0, y = 0;
        // When the conversion fails the method ends with plan_ unchanged, so the fields keep their
        // last content.
        if (!toZiel(refLg, refBg, x, y))
            return;
        v.planortBg = modZRMConst::FormatNorthing(y, sys);
        v.planortLg = modZRMConst::FormatEasting(x, sys);

        helmshell::IKartenautomat* ka = state_.objKartenautomat;
        const Kartenpunkt& kp = tools_.udtKartenpunkt;
        const bool planning = state_.intBetriebsart == 1;
        const bool picking = state_.intBetriebsart == 0 && state_.intNavStatus == 5;
        // Shared by two branches below. Without a chart automat the distance and bearing stay 0
        // and the unit is empty.
        auto distanceBearing = [&] {
            double d = 0, b = 0;
            DistanceBearing(ka, refLg, refBg, kp.dblLg, kp.dblBg, d, b);
            QString unit;
            if (ka)
                d = ka->SmInLaengenwert(d, &unit);
            v.messVisible = true;
            v.messfeld = FrmMainText(state_, 84) + QStringLiteral(":\n") + FrmMainText(state_, 85)
                + QLatin1Char(':');
            v.messValue = FormatDecimals(d, 2, 2) + QLatin1Char(' ') + unit + QLatin1Char('\n')
                + FormatDecimals(b, 0, 0) + QStringLiteral("°");
        };
        if (!planning && !picking) {
            v.messVisible = false;
            // Outside planning and picking there is nothing to measure, so both groups are hidden.
            v.punktVisible = false;
        } else if (planning && state_.intPlanModus == 3 && blnNachKlick) {
            // Right after a click in intPlanModus 3 the distance to the clicked point is shown;
            // the next call without a click returns to the route's length.
            distanceBearing();
            v.punktVisible = true;
        } else if (planning && state_.intPlanModus == 3) {
            double len = 0;
            qint32 n = 0;
            // Without a route the length and the number of points stay 0.
            if (state_.oRouteSee)
                state_.oRouteSee->Distance(len, n, 0);
            QString unit;
            if (ka)
                len = ka->SmInLaengenwert(len, &unit);
            v.messVisible = true;
            v.messfeld = FrmMainText(state_, 80) + QStringLiteral(":\n") + FrmMainText(state_, 81)
                + QStringLiteral(": \n") + FrmMainText(state_, 82);
            v.messValue = FormatDecimals(len, 2, 2) + QLatin1Char(' ') + unit + QLatin1Char('\n')
                + FrmMainText(state_, 83) + QStringLiteral(" 1\n") + QString::number(n);
            v.punktVisible = kp.blnGesetzt;
        } else {
            if (kp.blnGesetzt)
                distanceBearing();
            v.punktVisible = kp.blnGesetzt;
        }
        if (v.punktVisible) {
            double px = 0, py = 0;
            // A picked point that cannot be converted discards the whole view, including the
            // reference fields built above.
            if (!toZiel(kp.dblLg, kp.dblBg, px, py))
                return;
            v.punktBg = modZRMConst::FormatNorthing(py, sys);
            v.punktLg = modZRMConst::FormatEasting(px, sys);
        }
        plan_ = v;
    } catch (...) {
        // The plan fields end silently.
    }
}

// Measures from the ship to a picked display pixel. Any failing step returns before the visible
// flag is touched, so the field stays as it was; hiding changes the flag alone and keeps the old
// texts.
void NavPlanFields::SetMeasuringPoint(bool blnVisible, qint32 lngX, qint32 lngY)
{
    try {
        if (blnVisible) {
            helmshell::IKartenautomat* ka = state_.objKartenautomat;
            if (!ka)
                return;
            qint32 mx = 0, my = 0;
            bool inMap = false;
            // The pixel is converted in two steps, display to map and map to position; a pixel
            // beside the map ends here.
            if (!ka->DisplayPixelInMapPixel(lngX, lngY, mx, my, inMap) || !inMap)
                return;
            double lg = 0, bg = 0;
            if (!ka->MapPixelInGeo(mx, my, lg, bg))
                return;
            double d = 0, b = 0;
            DistanceBearing(ka, state_.udtNavDaten.dblLaenge, state_.udtNavDaten.dblBreite, lg, bg,
                            d, b);
            QString unit;
            d = ka->SmInLaengenwert(d, &unit);
            mess_.feld = FrmMainText(state_, 84) + QStringLiteral(":\n") + FrmMainText(state_, 85)
                + QLatin1Char(':');
            mess_.value = FormatDecimals(d, 2, 2) + QLatin1Char(' ') + unit + QLatin1Char('\n')
                + FormatDecimals(b, 0, 0);
            // Beside the chart's centre (the ship), on the side away from the picked point.
            const ChartWindowGeometry& g = geometry_;
            const int centre = g.width / 2;
            mess_.top = g.height / 2 - g.twipsPerPixelY;
            // With a width of 800, a field width of 100 and one twip per pixel, a point at 300
            // puts the field at 402 and a point at 500 puts it at 298, clear of the measured line.
            mess_.left = lngX < centre ? centre + 2 * g.twipsPerPixelX
                                       : centre - g.fieldWidth - 2 * g.twipsPerPixelX;
        }
        mess_.visible = blnVisible;
    } catch (...) {
        // The measuring field ends silently.
    }
}

// The result carries changed = false when blnNavHilfen is off, which tells the caller to leave the
// instrument alone.
NavPlanFields::WindVisibility NavPlanFields::UpdateInstrumentVisibility()
{
    WindVisibility w;
    if (!state_.blnNavHilfen)
        return w;
    clsZRM3Cfg* cfg = state_.objConfig;
    const bool wanted = cfg && cfg->intWindLupe != 0;
    w.changed = true;
    if (state_.intBetriebsart == 1 || state_.intNavStatus == 4 || state_.intNavStatus == 5) {
        // Status 4 empties the instrument but keeps it shown if the setting wants it; the other
        // two states hide it.
        if (state_.intNavStatus == 4) {
            w.emptied = true;
            w.visible = wanted;
        } else {
            w.visible = false;
        }
    } else {
        w.visible = wanted;
    }
    // Both events are raised on each run that gets this far, even if the visibility comes out the
    // same.
    if (cfg) {
        cfg->ChangeDistanz_Event();
        cfg->ChangeVPeilung_Event();
    }
    return w;
}

void NavPlanFields::oRouteSee_DataChanged(bool planFieldsVisible)
{
    if (hooks_.standby && hooks_.standby())
        return;
    // Passing false makes planning show the route's new length rather than a measured distance.
    UpdatePlanFields(false, planFieldsVisible);
}

void NavPlanFields::oWegpunkt_DataChanged()
{
    // Only asks the standby state; nothing changes.
    if (hooks_.standby)
        hooks_.standby();
}

namespace {

void setLabel(helmshell::MainControls& c, const char* name, const QString& text, bool visible)
{
    // A window without this label is passed over, so the Apply functions work with a partial set
    // of controls.
    if (QLabel* l = c.label(QString::fromLatin1(name))) {
        l->setText(text);
        l->setVisible(visible);
    }
}

void show(helmshell::MainControls& c, const char* name, bool visible)
{
    if (QWidget* w = c.widget(QString::fromLatin1(name)))
        w->setVisible(visible);
}

}  // namespace

// Writes the view into the controls in two stages: contents first, then the message's place and
// the panel's height, which depends on that place.
void ApplyCrossBearing(const CrossBearingView& v, helmshell::MainControls& c)
{
    if (auto* bar = qobject_cast<QScrollBar*>(c.widget(QStringLiteral("hscPeilWinkel")))) {
        bar->setEnabled(v.scrollEnabled);
        // The value comes from the program, not from the user; without the blocker setValue would
        // emit valueChanged and could start another update.
        const QSignalBlocker block(bar);
        bar->setValue(v.barValue);
    }
    // The second option is enabled here but not disabled again when the first bearing is missing.
    if (v.opt2Enabled)
        if (QWidget* o = c.widget(QStringLiteral("optPeilPkt(1)")))
            o->setEnabled(true);
    for (int k = 0; k < 2; ++k) {
        const QString name = QStringLiteral("lblPeil(%1)").arg(k);
        if (QLabel* l = c.label(name)) {
            l->setWordWrap(true);
            l->setText(v.peil[k]);
            l->setVisible(v.peilVisible[k]);
            l->resize(l->width(), v.labelHeight);
        }
    }
    if (QLabel* l = c.label(QStringLiteral("lblPeilPos")))
        l->setWordWrap(true);   // longitude and latitude on two lines
    setLabel(c, "lblPeilPos", v.peilPos, v.fixShown);
    show(c, "chkPos", v.fixShown);
    setLabel(c, "lblKPMeldung", v.meldung, v.meldungVisible);
    QWidget* p = c.widget(QStringLiteral("pbKreuzpeilung"));
    if (!p)
        return;
    int hoehe = v.panelHeight;
    if (QLabel* l = c.label(QStringLiteral("lblKPMeldung"))) {
        // The message is longer than its line beside the title: it stands whole, wrapped across
        // the panel below the bearing boxes, and the panel grows to hold it.
        const QRect zeile = CrossBearingMessagePlace(p->contentsRect().width(), v.labelHeight, v.meldung,
                                                     l->fontMetrics());
        // Wrapping is switched on only when the message does not fit its single line.
        l->setWordWrap(zeile != kCrossBearingMessageLine);
        l->setGeometry(zeile);
        if (v.meldungVisible && !v.meldung.isEmpty())
            hoehe = std::max(hoehe, zeile.bottom() + 1 + 4 + (p->height() - p->contentsRect().height()));
    }
    // Resized last, because the height above includes the frame, measured as the panel's height
    // less its contents. A message at 100 with a height of 30 ends at 130; with 4 spare and a
    // frame of 2 the panel needs 136 and grows from 115.
    p->resize(p->width(), hoehe);
}

QRect CrossBearingMessagePlace(int panelInnerWidth, int labelHeight, const QString& message, const QFontMetrics& fm)
{
    // An empty message or one that fits keeps the fixed line beside the title.
    if (message.isEmpty() || fm.boundingRect(message).width() <= kCrossBearingMessageLine.width())
        return kCrossBearingMessageLine;
    // Leaves 8 on each side: an inner width of 216 gives a text 200 wide starting at 8.
    const int breite = panelInnerWidth - 16;
    const int oben = kCrossBearingBoxesTop + labelHeight + 4;
    // The height 10000 is just ample room, so that the measured rectangle shows how tall the
    // wrapped text becomes. The alignment and wrapping flags must suit the label, or the measured
    // height would not match.
    const QRect b = fm.boundingRect(QRect(0, 0, breite, 10000), Qt::AlignRight | Qt::TextWordWrap, message);
    return QRect(8, oben, breite, b.height() + 2);
}

void ApplyPlanFields(const PlanFieldsView& v, helmshell::MainControls& c)
{
    // The reference position is shown in every state; the measured values and the picked point
    // follow their own flags.
    setLabel(c, "lblPlanort", v.planort, true);
    setLabel(c, "lblPlanortBg", v.planortBg, true);
    setLabel(c, "lblPlanortLg", v.planortLg, true);
    setLabel(c, "lblMessfeld", v.messfeld, v.messVisible);
    setLabel(c, "lblMessValue", v.messValue, v.messVisible);
    show(c, "lblMesspunkt", v.punktVisible);
    setLabel(c, "lblMesspunktBg", v.punktBg, v.punktVisible);
    setLabel(c, "lblMesspunktLg", v.punktLg, v.punktVisible);
}

void ApplyMeasuringField(const MeasuringFieldView& v, helmshell::MainControls& c)
{
    QWidget* field = c.widget(QStringLiteral("pbPlandatenfeld(3)"));
    if (!field)
        return;
    // Texts and place are set before the field is shown, so it does not flash up at its former
    // place. When hiding, neither is touched.
    if (v.visible) {
        setLabel(c, "lblMessfeld2", v.feld, true);
        setLabel(c, "lblMessValue2", v.value, true);
        field->move(v.left, v.top);
        field->raise();
    }
    field->setVisible(v.visible);
}

}  // namespace helmnav
