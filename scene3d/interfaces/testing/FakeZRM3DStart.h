// Recording fake of the scene's start and release: "zrgInitialize(window,path,properties)"
// with the given result, and "zrgRelease". With `eigeneFlaeche` it also does what the real scene
// does on a plain chart window: it puts a drawing surface of its own into the window (the newest
// child, on top), which a test can raise again later; the release removes it.
#pragma once

#include "scene3d/interfaces/IZRM3DStart.h"
#include "testing/RecordingFake.h"

#include <QPointer>
#include <QWidget>

namespace testfakes {

class FakeZRM3DStart : public helmshell::IZRM3DStart {
public:
    explicit FakeZRM3DStart(Recorder& rec, int32_t result = 0) : rec_(rec), result_(result) {}

    bool eigeneFlaeche = false;
    QPointer<QWidget> surface;

    int32_t zrgInitialize(QWidget* w, const QByteArray& path, const QByteArray& props) override
    {
        rec_.add(QStringLiteral("zrgInitialize(%1,%2,%3)")
                     .arg(p(w), QString::fromLocal8Bit(path), QString::fromLocal8Bit(props)));
        if (eigeneFlaeche && w) {
            surface = new QWidget(w);
            surface->setObjectName(QStringLiteral("sceneSurface"));
            surface->setGeometry(w->rect());
            surface->show();
        }
        return result_;
    }
    void zrgRelease() override
    {
        rec_.add(QStringLiteral("zrgRelease"));
        delete surface.data();
    }

private:
    Recorder& rec_;
    int32_t result_;
};

}  // namespace testfakes
