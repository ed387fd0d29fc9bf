// The two calls of the 3D scene library that the main program makes itself: the scene is
// started on the chart window during the main window's initialisation and released once when
// the main window unloads. Every drawing call goes through the chart automat.
#pragma once

#include <QByteArray>

#include <cstdint>

class QWidget;

namespace helmshell {

class IZRM3DStart {
public:
    virtual ~IZRM3DStart() = default;
    // Creates the rendering context on the chart window and, when the path is neither empty nor
    // a blank, opens the inland database. 0 is success.
    virtual int32_t zrgInitialize(QWidget* chartWindow, const QByteArray& inlandDatabasePath,
                                  const QByteArray& connectionProperties) = 0;
    virtual void zrgRelease() = 0;
};

}  // namespace helmshell
