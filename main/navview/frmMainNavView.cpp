#include "main/navview/frmMainNavView.h"

namespace helmnav {

void frmMainNavView::RequestChartLoad(qint32 nowTick, qint32 lngDelay, const QString& strMode,
                                      qint32 lngMassstab, bool blnSetPos, double dblLg,
                                      double dblBg)
{
    if (blnSetPos) {
        load_.setPos = true;
        load_.lg = dblLg;
        load_.bg = dblBg;
    }
    if (lngMassstab != state_.lngMassstab)
        load_.massstab = lngMassstab;
    if (strMode == QLatin1String("KATA") || strMode == QLatin1String("MOPT")
        || strMode == QLatin1String("GMNK"))
        load_.mode = strMode;
    // The tick count wraps as a signed 32-bit number; the due time wraps with it.
    load_.dueTick = static_cast<qint32>(static_cast<quint32>(nowTick) + static_cast<quint32>(lngDelay));
    load_.pending = true;
}

}  // namespace helmnav
