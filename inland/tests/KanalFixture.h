// An inland database made from the schema in a temporary folder, with a connection on it and
// the inland queries registered.
#pragma once

#include "config/clsZRM3Cfg.h"
#include "inland/planning/KanalQueries.h"
#include "support/Database.h"
#include "support/DbSchema.h"
#include "testing/TestSupport.h"
#include "tools/demokanal/lib/DemoKanal.h"

#include <QTemporaryDir>

class KanalFixture : public helmtest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        ASSERT_TRUE(modHVX::CreateDatabaseFromSchema(path("Kanal.mdb"), QStringLiteral("kanal")));
        ASSERT_TRUE(modHVX::AdoOpenConnection(path("Kanal.mdb"), con, {}, {}, {}, false));
        zrm3kanal::RegisterKanalQueries();
    }
    void exec(const QString& sql, const QVariantList& v = {})
    {
        ASSERT_TRUE(con->Execute(sql, v)) << sql.toStdString() << ": " << con->LastErrorText().toStdString();
    }
    modHVX::RecordsetPtr run(const QString& query, const QVariantList& params)
    {
        modHVX::RecordsetPtr rs;
        qint64 affected = 0;
        EXPECT_TRUE(modHVX::ADO_GetFromCmd_Recordset(con, query, params, rs, affected))
            << query.toStdString() << ": " << con->LastErrorText().toStdString();
        return rs;
    }
    modHVX::ConnectionPtr con;
};

// The demo inland database in a temporary folder and a configuration object that opens it, with
// the demo's cruising speed.
struct DemoKanalUmgebung {
    DemoKanalUmgebung()
    {
        erzeugt = demokanal::ErzeugeDemoKanal(dir.filePath(QStringLiteral("Kanal.mdb")), 1);
        cfg.strKanalMDBPfad = dir.path() + QLatin1Char('/');
        cfg.strDBKanal = dir.filePath(QStringLiteral("Kanal.mdb"));
        cfg.blnKanalMDB = true;
        cfg.dblMarschV = 12;
    }
    QTemporaryDir dir;
    clsZRM3Cfg cfg;
    bool erzeugt = false;
};
