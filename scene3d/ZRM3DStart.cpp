/*
 * Passes start and release on to the global C functions; the leading :: is needed, since the bare
 * name would call the method itself.
 */
#include "scene3d/ZRM3DStart.h"

#include "scene3d/ZRM3D.h"

namespace helmshell {

int32_t ZRM3DStart::zrgInitialize(QWidget* chartWindow, const QByteArray& inlandDatabasePath,
                                  const QByteArray& connectionProperties)
{
    return ::zrgInitialize(chartWindow, inlandDatabasePath.constData(),
                           connectionProperties.constData());
}

void ZRM3DStart::zrgRelease()
{
    ::zrgRelease();
}

}  // namespace helmshell
