// What the main program uses of the picture tile loader (and hands on to the chart-set
// installation, the information chest and the inland component).
#pragma once

#include <QString>

class QObject;

namespace helmshell {

class IZRM3QGF {
public:
    virtual ~IZRM3QGF() = default;
    // Keeps the paths and loads the palette; true on success.
    virtual bool Init(const QString& strIniDatei, const QString& strKartenPfad,
                      const QString& strApplicationPfad) = 0;
    // The drawing surface the pictures are made for (the main window).
    virtual void InitDC(QObject* window) = 0;
    // The component's own object, for the components that take it at their Init.
    virtual QObject* object() = 0;
};

}  // namespace helmshell
