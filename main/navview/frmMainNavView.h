// The navigation view's side of the main window: the pending chart-load request that commands
// and position events post and the refresh tick carries out.
#pragma once

#include "main/shell/frmMainState.h"

#include <QString>

namespace helmnav {

struct ChartLoadRequest {
    bool pending = false;
    qint32 dueTick = 0;                     // millisecond tick count when it is due
    QString mode = QStringLiteral("KFB");   // "KFB", "KATA", "MOPT" or "GMNK"
    qint32 massstab = 0;                    // wanted scale number (0: keep the current)
    bool setPos = false;
    double lg = 0.0;
    double bg = 0.0;
};

class frmMainNavView {
public:
    explicit frmMainNavView(helmshell::frmMainState& state) : state_(state) {}

    // Records a pending chart load due lngDelay ms after nowTick; a later request replaces the
    // due time of a pending one. The mode is kept only when it is "KATA", "MOPT" or "GMNK".
    void RequestChartLoad(qint32 nowTick, qint32 lngDelay, const QString& strMode,
                          qint32 lngMassstab, bool blnSetPos, double dblLg, double dblBg);
    const ChartLoadRequest& pendingLoad() const { return load_; }

private:
    helmshell::frmMainState& state_;
    ChartLoadRequest load_;
};

}  // namespace helmnav
