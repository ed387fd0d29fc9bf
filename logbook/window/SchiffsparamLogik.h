// What the sailing-parameter dialog decides, without a display: the check of its fields in
// their order (the first fault with its message and the field to go to), taking the checked
// values over, and the lines of the polar diagram.
#pragma once

#include "logbook/engine/KursModulDef.h"

#include <QLocale>
#include <QPoint>
#include <QString>

#include <array>
#include <vector>

namespace zrm3logbuch {

// The dialog's input fields.
enum class SpFeld { LWL, Wst, Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, V0, V1, V2, V3, V4 };
inline SpFeld AlphaFeld(int k) { return static_cast<SpFeld>(static_cast<int>(SpFeld::Alpha0) + k); }
inline SpFeld VFeld(int k) { return static_cast<SpFeld>(static_cast<int>(SpFeld::V0) + k); }

struct SpEingaben {
    QString lwl, wst;
    std::array<QString, 5> alpha, v;
    bool valid = false;
};

struct SpPruefung {
    bool ok = false;
    qint32 textNummer = 0;  // the message of the first fault
    QString text;           // its wording, placeholders filled
    SpFeld feld = SpFeld::LWL;
};

class SchiffsparamLogik {
public:
    explicit SchiffsparamLogik(QLocale locale = QLocale()) : locale_(std::move(locale)) {}

    // The fields' texts for the values ("##0.0" angles, "0.0" speeds and length, "0" wind).
    SpEingaben Anzeige(const Segelparameter& p) const;
    // Checks the fields in their order; when all pass, the values go into p (vWende half the
    // second speed) and ok is set. Angles must ascend from 20 to 180.
    SpPruefung CheckAndApply(const SpEingaben& e, Segelparameter& p) const;

    // The diagram around centre c with radius r: the two tacking lines, the hull-speed circle's
    // radius and the polar curve's points (the last one the start's mirror image).
    struct Polar {
        std::array<QPoint, 2> wendeEnden;  // each drawn from the centre
        double rumpfRadius = 0;
        std::vector<QPoint> kurve;
    };
    static Polar PolarLinien(const Segelparameter& p, QPoint c, int r = 125);

    QString Winkeltext(double v) const;  // "##0.0"

private:
    bool zahl(const QString& text, double& wert) const;
    QLocale locale_;
};

}  // namespace zrm3logbuch
