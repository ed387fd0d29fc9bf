// Recording fake of the scene's start and release: "zrgInitialize(window,path,properties)"
// with the given result, and "zrgRelease".
#pragma once

#include "scene3d/interfaces/IZRM3DStart.h"
#include "testing/RecordingFake.h"

namespace testfakes {

class FakeZRM3DStart : public helmshell::IZRM3DStart {
public:
    explicit FakeZRM3DStart(Recorder& rec, int32_t result = 0) : rec_(rec), result_(result) {}
    int32_t zrgInitialize(QWidget* w, const QByteArray& path, const QByteArray& props) override
    {
        rec_.add(QStringLiteral("zrgInitialize(%1,%2,%3)")
                     .arg(p(w), QString::fromLocal8Bit(path), QString::fromLocal8Bit(props)));
        return result_;
    }
    void zrgRelease() override { rec_.add(QStringLiteral("zrgRelease")); }

private:
    Recorder& rec_;
    int32_t result_;
};

}  // namespace testfakes
