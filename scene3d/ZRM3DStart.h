// The scene library's start and release behind the interface the main program holds: the
// library itself is a set of plain functions (ZRM3D.h), which this class calls.
#pragma once

#include "scene3d/interfaces/IZRM3DStart.h"

namespace helmshell {

class ZRM3DStart : public IZRM3DStart {
public:
    int32_t zrgInitialize(QWidget* chartWindow, const QByteArray& inlandDatabasePath,
                          const QByteArray& connectionProperties) override;
    void zrgRelease() override;
};

}  // namespace helmshell
