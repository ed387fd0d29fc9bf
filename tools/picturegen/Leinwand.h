// Drawing by fractions: points and lengths given as fractions of the rectangle a picture is
// drawn in, so that one drawing serves every size.
#pragma once

#include <QLineF>
#include <QPainter>
#include <QPolygonF>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace picturegen {

struct Leinwand {
    QPainter& p;
    QRectF r;
    QPointF at(double fx, double fy) const { return {r.left() + fx * r.width(), r.top() + fy * r.height()}; }
    double x(double f) const { return r.left() + f * r.width(); }
    double y(double f) const { return r.top() + f * r.height(); }
    // A length as a fraction of the shorter side.
    double s(double f) const { return f * std::min(r.width(), r.height()); }
    QRectF box(double fx, double fy, double fw, double fh) const
    {
        return {x(fx), y(fy), fw * r.width(), fh * r.height()};
    }
    // A square of side f x min(w, h) centred at (fx, fy).
    QRectF sq(double fx, double fy, double f) const
    {
        const double side = s(f);
        return {x(fx) - side / 2, y(fy) - side / 2, side, side};
    }
    void pen(const QColor& c, double widthFraction, Qt::PenStyle style = Qt::SolidLine,
             Qt::PenCapStyle cap = Qt::RoundCap)
    {
        p.setPen(QPen(c, std::max(1.0, s(widthFraction)), style, cap, Qt::RoundJoin));
    }
    void noPen() { p.setPen(Qt::NoPen); }
    void fill(const QColor& c) { p.setBrush(c); }
    void noFill() { p.setBrush(Qt::NoBrush); }
    void line(double x1, double y1, double x2, double y2) { p.drawLine(at(x1, y1), at(x2, y2)); }
    void poly(std::initializer_list<std::pair<double, double>> pts)
    {
        QPolygonF pg;
        for (const auto& [fx, fy] : pts)
            pg << at(fx, fy);
        p.drawPolygon(pg);
    }
    void polyline(std::initializer_list<std::pair<double, double>> pts)
    {
        QPolygonF pg;
        for (const auto& [fx, fy] : pts)
            pg << at(fx, fy);
        p.drawPolyline(pg);
    }
    void circle(double fx, double fy, double fr) { p.drawEllipse(at(fx, fy), s(fr), s(fr)); }
    // An arc around (fx, fy) of radius fr from start degrees over span degrees (Qt's sense:
    // counter-clockwise, 0 at three o'clock).
    void arc(double fx, double fy, double fr, double start, double span)
    {
        p.drawArc(QRectF(at(fx - fr, fy - fr), QSizeF(s(2 * fr), s(2 * fr))), int(start * 16), int(span * 16));
    }
    // An arrow from (x1,y1) to (x2,y2) with a filled head.
    void arrow(double x1, double y1, double x2, double y2, const QColor& c, double w = 0.08)
    {
        const QPointF a = at(x1, y1), b = at(x2, y2);
        const double head = std::max(4.0, s(w * 3.2));
        const double ang = std::atan2(b.y() - a.y(), b.x() - a.x());
        const QPointF base = b - QPointF(std::cos(ang), std::sin(ang)) * head;
        pen(c, w);
        p.drawLine(a, base);
        noPen();
        fill(c);
        const QPointF n(-std::sin(ang) * head * 0.6, std::cos(ang) * head * 0.6);
        p.drawPolygon(QPolygonF{b, base + n, base - n});
    }
};

}  // namespace picturegen
