// The windows of the inland component, as the component uses them: each is loaded by the
// factory, filled through Init, shown modally (the progress window without), and unloaded by
// destroying it. One factory makes them all; without a factory the component opens no window.
#pragma once

#include "inland/planning/typRoute.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

namespace zrm3kanal {

class clsZRM3Kanal;

class IRoutenPlanungFenster {
public:
    virtual ~IRoutenPlanungFenster() = default;
    virtual void Init(std::vector<qint32>& alngRouteGeplant, clsZRM3Kanal& oKanal, bool blnNeuZeichnen) = 0;
    virtual void ZeigeModal() = 0;
};

class IKanalinfoFenster {
public:
    virtual ~IKanalinfoFenster() = default;
    virtual void Init(clsZRM3Kanal& oKanal) = 0;
    virtual void Init_Position(bool blnValid, double dblInitLg, double dblInitBg, bool blnAllowRefBack,
                               bool& blnRouteExistInit, QString& strSelection, bool& blnRoutenPlanungInit,
                               std::vector<typRouteOptimiert>& audtRouteInit, bool blnStartWithRoute,
                               QDateTime& datRouteStartZeit, bool& blnGrob) = 0;
    virtual void ZeigeModal() = 0;
    virtual void Get_Position(bool& blnValid, double& dblLg, double& dblBg) = 0;
    virtual void Get_PunkteID(qint32& lngPunkteID) = 0;
    virtual void Get_Selection(QString& strSelection) = 0;
};

class IKatalogFenster {
public:
    virtual ~IKatalogFenster() = default;
    // The current database path as the preselection; fills the list.
    virtual void Init(const QString& strDBKanal) = 0;
    virtual void ZeigeModal() = 0;
    // The chosen file name (without folder); empty when none was chosen.
    virtual QString Auswahl() = 0;
};

class IReportFenster {
public:
    virtual ~IReportFenster() = default;
    virtual void Init(double dblStrecke, double dblDurchgangszeit, double dblWartezeit, double dblFahrzeit,
                      const QDateTime& datStart, bool blnAbbruch) = 0;
    virtual void ZeigeModal() = 0;
};

class IStatusFenster {
public:
    virtual ~IStatusFenster() = default;
    virtual void Init(clsZRM3Kanal& oKanal, const QString& strText, qint32 lngValue, qint32 lngMaxValue,
                      qint32 lngValue2, qint32 lngMaxValue2, const QString& strText2) = 0;
    // Shows the window without making it modal, top-most.
    virtual void Zeige() = 0;
};

class IKanalFensterFabrik {
public:
    virtual ~IKanalFensterFabrik() = default;
    virtual std::unique_ptr<IRoutenPlanungFenster> RoutenPlanung() = 0;
    virtual std::unique_ptr<IKanalinfoFenster> Kanalinfo() = 0;
    virtual std::unique_ptr<IKatalogFenster> Katalog() = 0;
    virtual std::unique_ptr<IReportFenster> Report() = 0;
    virtual std::unique_ptr<IStatusFenster> Status() = 0;
};

}  // namespace zrm3kanal
