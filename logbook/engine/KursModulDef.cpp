/*
 * Holds one shared set of sailing parameters, turns an angle to the wind into a boat speed, and
 * moves the set to and from the settings file. Loading reads all keys first and then checks them
 * in an order that matters: the waterline length sets the hull speed, and that limits the boat
 * speeds. What fails a check is replaced and logged, so the curve stays usable even when loading
 * returns false. The overloads without a parameter set work on the shared one.
 */
#include "logbook/engine/KursModulDef.h"

#include "config/clsZRM3Cfg.h"
#include "logbook/engine/LogbuchGlobal.h"
#include "support/IniFile.h"
#include "support/modHVX.h"

#include <cmath>

namespace zrm3logbuch {

// A waterline of 5.8 gives about 5.85 knots. LoadSailParams takes twice this value as the upper
// limit for speeds.
double Segelparameter::Rumpfgeschwindigkeit() const { return 2.43 * std::sqrt(double(LWL)); }

namespace KursModulDef {

namespace {
const QString kSektion = QStringLiteral("SchiffsParam");
}

// Created with the defaults on first use and then shared by all callers; a change through the
// reference is seen everywhere at once.
Segelparameter& Werte()
{
    static Segelparameter p;
    return p;
}

double SpeedForWindAngle(const Segelparameter& p, double winkel)
{
    // The support angles are floats, so the angle is narrowed too; otherwise the test for an exact
    // hit further down could miss.
    float a = static_cast<float>(winkel);
    if (std::isnan(a))
        return p.vWende;
    // Both sides of the boat share one curve: 270 is looked up as 90.
    if (a > 180)
        a = 360 - a;
    int i = 0;
    // Finds the first support angle not below a. The negated comparison also steps over a support
    // angle that is not a number.
    while (i < 5 && !(p.Winkel[i] >= a))
        ++i;
    if (i == 5)  // beyond every support angle (a below -180 or a damaged set): the last speed
        return p.v[4];
    if (p.Winkel[i] == a)
        return p.v[i];
    // There is no interpolation below the first angle. With the defaults, 44 degrees gives 3 and
    // 45 degrees gives 6.
    if (i == 0)
        return p.vWende;
    // Linear between the neighbours: with 5 knots at 48 and 6 at 90, an angle of 69 gives 5 + 1 *
    // 21 / 42 = 5.5. Two equal support angles cannot divide by zero here, because the search stops
    // at the first of them.
    return p.v[i - 1] + (p.v[i] - p.v[i - 1]) * (a - p.Winkel[i - 1]) / (p.Winkel[i] - p.Winkel[i - 1]);
}

double SpeedForWindAngle(double winkel) { return SpeedForWindAngle(Werte(), winkel); }

// Leaves wert untouched when the text is not a number.
bool ZahlLesen(const QString& text, double& wert)
{
    const std::optional<double> v = IniFile::parseNumber(text.trimmed());
    if (!v)
        return false;
    wert = *v;
    return true;
}

QString ZahlText(float wert, const QLocale& locale)
{
    QLocale l = locale;
    // A group mark could be taken for a decimal mark when the text is read back.
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    // Seven significant digits hide the float's rounding error: 5.8f is written as 5.8 and not as
    // 5.8000002.
    return l.toString(wert, 'g', 7);
}

namespace {
// NaN fails both comparisons and so counts as out of range.
bool inBereich(double v, double lo, double hi) { return v >= lo && v <= hi; }

// One number key; a missing key gives the default, a bad one the default and false.
bool leseZahl(const IniFile& ini, const QString& key, float standard, float& ziel)
{
    ziel = standard;
    const QString text = ini.readString(kSektion, key);
    if (text.isEmpty())
        return true;
    double v = 0;
    if (!ZahlLesen(text, v)) {
        LogError(QStringLiteral("KursModulDef.LoadSailParams"), 13,
                 QStringLiteral("%1 = \"%2\" ist keine Zahl").arg(key, text));
        return false;
    }
    ziel = static_cast<float>(v);
    return true;
}

void ausserhalb(const QString& key, double wert)
{
    LogError(QStringLiteral("KursModulDef.LoadSailParams"), 6,
             QStringLiteral("%1 = %2 liegt außerhalb der Grenzen").arg(key).arg(wert));
}
}  // namespace

bool LoadSailParams(const QString& iniDatei, Segelparameter& p)
{
    const Segelparameter d;
    IniFile ini(iniDatei);
    bool ok = true;
    // &= instead of && so that the remaining keys are still read after a bad one.
    ok &= leseZahl(ini, QStringLiteral("LWL"), d.LWL, p.LWL);
    ok &= leseZahl(ini, QStringLiteral("RefWind"), d.RefWind, p.RefWind);
    ok &= leseZahl(ini, QStringLiteral("vWende"), d.vWende, p.vWende);
    for (int i = 0; i < 5; ++i) {
        ok &= leseZahl(ini, QStringLiteral("Winkel%1").arg(i + 1), d.Winkel[i], p.Winkel[i]);
        ok &= leseZahl(ini, QStringLiteral("v%1").arg(i + 1), d.v[i], p.v[i]);
    }
    // Whatever the file holds, the curve ends at 180; a Winkel5 that is not a number still makes
    // the result false.
    p.Winkel[4] = 180;
    p.Valid = d.Valid;
    const QString valid = ini.readString(kSektion, QStringLiteral("Valid"));
    if (!valid.isEmpty()) {
        double v = 0;
        if (valid.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            p.Valid = true;
        else if (valid.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            p.Valid = false;
        else if (ZahlLesen(valid, v))
            p.Valid = v != 0;
        else {
            LogError(QStringLiteral("KursModulDef.LoadSailParams"), 13,
                     QStringLiteral("Valid = \"%1\" ist kein Wahrheitswert").arg(valid));
            ok = false;
        }
    }
    // Values the dialog would refuse take their defaults, so the diagram always has a scale.
    if (!inBereich(p.LWL, 1, 99)) {
        ausserhalb(QStringLiteral("LWL"), p.LWL);
        p.LWL = d.LWL;
        ok = false;
    }
    if (!inBereich(p.RefWind, 1, 12)) {
        ausserhalb(QStringLiteral("RefWind"), p.RefWind);
        p.RefWind = d.RefWind;
        ok = false;
    }
    // Angles must lie between 20 and 180 and may not fall: 45 followed by 40 fails. One bad angle
    // replaces all five, since a single default among the others could break the order again.
    bool winkelOk = true;
    float lo = 20;
    for (int i = 0; i < 5 && winkelOk; ++i) {
        winkelOk = inBereich(p.Winkel[i], lo, 180);
        lo = p.Winkel[i];
    }
    if (!winkelOk) {
        ausserhalb(QStringLiteral("Winkel"), 0);
        p.Winkel = d.Winkel;
        ok = false;
    }
    const double vMax = 2 * static_cast<float>(p.Rumpfgeschwindigkeit());
    for (int i = 0; i < 5; ++i)
        if (!inBereich(p.v[i], 0, vMax)) {
            ausserhalb(QStringLiteral("v%1").arg(i + 1), p.v[i]);
            // The default itself may be too fast for a short boat: with LWL 1 the limit is 4.86,
            // so 6 becomes 4.86.
            p.v[i] = static_cast<float>(std::min<double>(d.v[i], vMax));
            ok = false;
        }
    if (!inBereich(p.vWende, 0, vMax)) {
        ausserhalb(QStringLiteral("vWende"), p.vWende);
        // Derived from the already checked second speed, so this has to follow the loop and stays
        // within the limit.
        p.vWende = p.v[1] / 2;
        ok = false;
    }
    return ok;
}

bool LoadSailParams()
{
    if (!Global().cfg)
        return false;
    return LoadSailParams(Global().cfg->strIniDatei, Werte());
}

void SaveSailParams(const QString& iniDatei, const Segelparameter& p, int chkValid)
{
    IniFile ini(iniDatei);
    // A file that could not be read is left as it is.
    if (ini.loadFailed())
        return;
    // The flag comes from chkValid alone, not from p.Valid; any value other than 1 is stored as
    // False.
    ini.writeString(kSektion, QStringLiteral("Valid"),
                    chkValid == 1 ? QStringLiteral("True") : QStringLiteral("False"));
    ini.writeString(kSektion, QStringLiteral("LWL"), ZahlText(p.LWL));
    ini.writeString(kSektion, QStringLiteral("RefWind"), ZahlText(p.RefWind));
    ini.writeString(kSektion, QStringLiteral("vWende"), ZahlText(p.vWende));
    for (int i = 0; i < 5; ++i) {
        ini.writeString(kSektion, QStringLiteral("Winkel%1").arg(i + 1), ZahlText(p.Winkel[i]));
        ini.writeString(kSektion, QStringLiteral("v%1").arg(i + 1), ZahlText(p.v[i]));
    }
    ini.save();
}

void SaveSailParams(int chkValid)
{
    if (Global().cfg)
        SaveSailParams(Global().cfg->strIniDatei, Werte(), chkValid);
}

}  // namespace KursModulDef
}  // namespace zrm3logbuch
