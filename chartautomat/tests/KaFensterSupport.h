// The configuration object that formats the automat's windows in the tests, as the program's
// does: the inland edition with the minimal settings file in a program folder of the test.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <memory>

#include "config/clsZRM3Cfg.h"

inline std::unique_ptr<clsZRM3Cfg> FensterKonfiguration(const QString& ordner)
{
    const QString programm = ordner + QStringLiteral("/Programm/");
    QDir().mkpath(programm);
    QFile ini(programm + QStringLiteral("ZRMKanal.ini"));
    if (!ini.open(QIODevice::WriteOnly))
        return nullptr;
    ini.write("[Allgemein]\r\nSprache=0\r\n[Database]\r\nDB=zrm3.mdb\r\n[Katalog]\r\nAktuell=1\r\n");
    ini.close();
    auto cfg = std::make_unique<clsZRM3Cfg>();
    cfg->setDokumenteOrdner(ordner + QStringLiteral("/Dokumente"));
    cfg->setMessageHandler([](int, const QString&, const QString&) {});
    if (!cfg->Init(2, programm))
        return nullptr;
    return cfg;
}
