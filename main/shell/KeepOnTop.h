// Keeps some children of a window above all its other children. The chart window carries the
// GPS-signal box and the menu info box; the 3D scene adds its drawing surface to the same window
// when it starts, and a surface added (or raised, or shown) later would cover the boxes. The
// keeper raises the boxes again whenever another child of the window joins, changes its place in
// the stacking order or is shown.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace helmshell {

class KeepOnTop : public QObject {
    Q_OBJECT
public:
    // host: the window; boxes: its children to keep on top (in this order, the last highest).
    KeepOnTop(QWidget* host, std::vector<QWidget*> boxes);

    // Raises the boxes over every other child of the host now.
    void raiseAll();
    // Whether every box lies above every other child of the host.
    bool boxesOnTop() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isBox(const QObject* o) const;
    void watch(QObject* child);

    QPointer<QWidget> host_;
    std::vector<QPointer<QWidget>> boxes_;
    bool raising_ = false;
};

}  // namespace helmshell
