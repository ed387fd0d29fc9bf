// The texts of the inland detail windows: by number through the configuration object with the
// component "ZRM3Kanal" and the window's name, or from the text table when there is none.
#pragma once

#include <QDateTime>
#include <QString>

class clsZRM3Cfg;

namespace zrm3kanal {

QString DetailText(const clsZRM3Cfg* cfg, const QString& strModul, qint32 lngID);

// A date that stands for "no date": none at all, or the zero date 30.12.1899 00:00.
bool IstDatumNull(const QDateTime& datum);

}  // namespace zrm3kanal
