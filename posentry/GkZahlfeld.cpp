#include "posentry/GkZahlfeld.h"

#include "posentry/clsGkModelle.h"

#include <QLocale>

namespace modPosEntry {

GkZahlfeld::GkZahlfeld(QWidget* parent) : QDoubleSpinBox(parent)
{
    setLocale(QLocale(QLocale::German, QLocale::Germany));
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setDecimals(2);
    setRange(-kGkGrenze, kGkGrenze);
    setGroupSeparatorShown(false);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setContextMenuPolicy(Qt::NoContextMenu);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(12);
    f.setBold(true);
    setFont(f);
    setValue(0.0);
}

double GkZahlfeld::wert()
{
    interpretText();
    return GkFeldwert(value());
}

void GkZahlfeld::setWert(double wert) { setValue(GkFeldwert(wert)); }

}  // namespace modPosEntry
