/*
 * Parses the route marks and point id lists kept as text, and tests ids for membership in a list.
 */
#include "inland/browser/KanalinfoTypen.h"

#include <QStringList>

#include <algorithm>

namespace zrm3kanal {

qint32 RoutenMarkeAusZelle(const QVariant& zelle)
{
    const QString t = zelle.toString().trimmed();
    if (t.isEmpty())
        return -1;
    // Parts that are not numbers are skipped: "3|x|7" gives 7, "x" gives -1.
    qint32 marke = -1;
    for (const QString& teil : t.split(QLatin1Char('|'))) {
        bool ok = false;
        const qint32 n = teil.trimmed().toInt(&ok);
        if (ok)
            marke = std::max(marke, n);
    }
    return marke;
}

bool IstRoutenPunkt(const QString& strRoutenPunkte, qint32 lngPunkteID)
{
    // Compares whole trimmed parts as text, so 1 is not found in "12, 5".
    const QString id = QString::number(lngPunkteID);
    for (const QString& teil : strRoutenPunkte.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (teil.trimmed() == id)
            return true;
    return false;
}

void InListe(const std::vector<qint32>& alngNummern, qint32 lngWert, bool& blnGefunden)
{
    blnGefunden = std::find(alngNummern.begin(), alngNummern.end(), lngWert) != alngNummern.end();
}

}  // namespace zrm3kanal
