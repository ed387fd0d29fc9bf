// The sailing parameters of the whole library: a polar curve of five support points (angle off
// the true wind, boat speed), the waterline length, the reference wind force and the speed
// closer to the wind than the first support angle. Kept in section [SchiffsParam] of the
// edition's settings file in the user's number format.
#pragma once

#include <QLocale>
#include <QString>

#include <array>

namespace zrm3logbuch {

struct Segelparameter {
    float LWL = 5.8f;
    float RefWind = 4;
    float vWende = 3;
    std::array<float, 5> Winkel{45, 48, 90, 135, 180};
    std::array<float, 5> v{6, 6, 6, 6, 6};
    bool Valid = false;

    bool operator==(const Segelparameter&) const = default;
    double Rumpfgeschwindigkeit() const;  // 2.43 x sqrt(LWL), knots
};

namespace KursModulDef {

// The module values.
Segelparameter& Werte();

// The boat speed in knots at the angle off the true wind (degrees; above 180 the mirror angle).
// Below the first support angle, and for an angle that is no number, vWende.
double SpeedForWindAngle(double winkel);
double SpeedForWindAngle(const Segelparameter& p, double winkel);

// Reads the section into the module values. A key that is no number (read with "," or ".") or
// lies outside the dialog's limits takes its default and is logged; the fifth angle is always
// 180. True when every key was sound.
bool LoadSailParams();
bool LoadSailParams(const QString& iniDatei, Segelparameter& p);
// Writes the module values ("True"/"False" for Valid, numbers in the user's format).
void SaveSailParams(int chkValid);
void SaveSailParams(const QString& iniDatei, const Segelparameter& p, int chkValid);

// A number of the user's format, "," or "." as the decimal mark; false for anything else.
bool ZahlLesen(const QString& text, double& wert);
// A single-precision number as the user's format writes it ("5,8", "45").
QString ZahlText(float wert, const QLocale& locale = QLocale());

}  // namespace KursModulDef
}  // namespace zrm3logbuch
