// The inland component's events. The component derives from this class; its recording fake owns
// one and raises the events inside its calls.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QVector>

namespace helmshell {

class KanalEvents : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // The planned route changed (points without a waterway point as 0).
    void RouteChange(const QVector<double>& adblLg, const QVector<double>& adblBg);
    // The planning window closed with a route to optimise.
    void StartOptimierer(const QVector<qint32>& alngPunkteID, const QDateTime& datStartZeit);
    // The user wants to pick a route point on the chart.
    void RoutenPktKarte();
    void RoutenPlanungClose();
    void RouteOptimiertAus();
    // Cancel pressed in the status window.
    void BreakOptimierer();
    void RouteOptimiertAn(const QVector<qint32>& alngVon, const QVector<qint32>& alngNach);
    // The ship's dimensions are missing at the start of an optimisation.
    void Schiffsparameter();
};

}  // namespace helmshell
