/*
 * Connects the GPS component's configuration interface to the program's configuration object, and
 * is compiled only where HELM_HAVE_ZRM3CFG is defined.
 */
#include "gps/GpsKonfig.h"

#ifdef HELM_HAVE_ZRM3CFG
#include "config/FormatForm.h"
#include "config/clsZRM3Cfg.h"

#include <QWidget>

namespace zrm3gps {

QString CfgGpsKonfig::iniDatei() const { return cfg_.strIniDatei; }

// The default "x?x" is declared on IGpsKonfig only, so a call through CfgGpsKonfig itself must
// pass strDefault.
QString CfgGpsKonfig::ResourceString(const QString& strKomponente, const QString& strModul,
                                     qint32 lngID, const QString& strDefault) const
{
    return cfg_.ResourceString(strKomponente, strModul, lngID, strDefault);
}

qint16 CfgGpsKonfig::AppTyp() const { return cfg_.AppTyp(); }

bool CfgGpsKonfig::Simulationsmodus() const { return cfg_.Simulationsmodus(); }

void CfgGpsKonfig::FormatForm(QWidget* fenster) const
{
    if (fenster)
        ZRM3Cfg::FormatForm(cfg_, fenster);
}

QPixmap CfgGpsKonfig::ResourcePic(qint16 intID) const { return cfg_.ResourcePic(intID); }

}  // namespace zrm3gps
#endif
