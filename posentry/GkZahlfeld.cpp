/*
 * Sends numbers through GkFeldwert both when they are set and when they are read, so callers get a
 * finite value within the limits, rounded to two decimals, whatever was typed or passed.
 */
#include "posentry/GkZahlfeld.h"

#include "posentry/clsGkModelle.h"

#include <QLocale>

namespace modPosEntry {

GkZahlfeld::GkZahlfeld(QWidget* parent)
    : helmui::NumberField(helmui::NumberFieldRules(-kGkGrenze, kGkGrenze, 2, false,
                                                   QLocale(QLocale::German, QLocale::Germany)),
                          parent)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(12);
    f.setBold(true);
    setFont(f);
    setWert(0.0);
}

double GkZahlfeld::wert() { return GkFeldwert(value()); }

void GkZahlfeld::setWert(double wert) { setValue(GkFeldwert(wert)); }

}  // namespace modPosEntry
