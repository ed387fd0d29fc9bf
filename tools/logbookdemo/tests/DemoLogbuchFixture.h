// The configuration, the demo trip's log and an empty logbook on them, for the tests of what the
// demo writes into a logbook.
#pragma once

#include "tools/logbookdemo/lib/LogbuchDemo.h"

#include "config/testing/CfgTestFixture.h"
#include "logbook/engine/LogbuchGlobal.h"
#include "logbook/engine/clsZRM3Logbuch.h"
#include "support/Database.h"

#include <QStringList>

#include <memory>
#include <string>
#include <vector>

class DemoLogbuchFixture : public cfgtest::CfgFixture {
protected:
    void SetUp() override
    {
        cfgtest::CfgFixture::SetUp();
        zrm3logbuch::Global().meldung = [this](QMessageBox::Icon, const QString& t, const QString&, bool) {
            meldungen << t;
        };
        ASSERT_TRUE(initConfig(2));
        nmea = logbuchdemo::DemoLog(QStringLiteral(HELM_SOURCE_DIR "/data/demo/nord-ostsee-kanal.nmea"));
        ASSERT_FALSE(nmea.empty());
        log = std::make_unique<zrm3logbuch::clsZRM3Logbuch>();
        ASSERT_TRUE(log->Init(*cfg, 2));
        // The tests check what is stored, not how fast it reaches the disk.
        log->conLog->Execute(QStringLiteral("PRAGMA synchronous = OFF"));
    }
    void TearDown() override
    {
        log.reset();
        zrm3logbuch::Global() = {};
    }
    std::vector<QVariantList> zeilen(const QString& sql)
    {
        modHVX::RecordsetPtr rs;
        if (!modHVX::ADO_Open_RecordsetExt(log->conLog, rs, sql, true))
            return {};
        return rs->Rows();
    }

    std::string nmea;
    std::unique_ptr<zrm3logbuch::clsZRM3Logbuch> log;
    QStringList meldungen;
};
