// What the main program uses of the chart-set installation. Around CDImport the caller closes
// the chart automat's database and opens it again afterwards.
#pragma once

class clsZRM3Cfg;

namespace helmshell {

class IZRM3QGF;

class IChartImport {
public:
    virtual ~IChartImport() = default;
    virtual bool Init(clsZRM3Cfg& objZRM3Cfg, IZRM3QGF* objQGFLoader) = 0;
    // Installs a chart set from a chosen source; true when one was installed.
    virtual bool CDImport() = 0;
    // Installs an inland data set; true when it left an update file for the next start.
    virtual bool CDImportKIS() = 0;
};

}  // namespace helmshell
