// Shared pieces of the route and waypoint tests: a chart automat whose VecDeltaSM computes the
// offsets, route objects on a track of the chart automat's library without a scene, and a
// fresh waypoint and route database in a temporary folder.
#pragma once

#include "chartautomat/KaGeometry.h"
#include "chartautomat/clsTrack.h"
#include "chartautomat/interfaces/testing/FakeKartenautomat.h"
#include "main/routes/RouteObjectEnv.h"
#include "support/Database.h"
#include "support/DbSchema.h"
#include "testing/TestSupport.h"

#include <cmath>
#include <memory>

namespace routetest {

// Offsets as the chart automat gives them, by the chart automat's own routine, counted.
// The recorder lives in a base of its own, so that it outlasts the fake's destructor, which
// records the destruction.
struct RecorderHolder {
    testfakes::Recorder ownRecorder;
};

class GeoKartenautomat : private RecorderHolder, public testfakes::FakeKartenautomat {
public:
    GeoKartenautomat() : testfakes::FakeKartenautomat(ownRecorder) {}
    int16_t VecDeltaSM(double lg1, double bg1, double lg2, double bg2, double& dx, double& dy) override
    {
        ++vecDeltaCalls;
        ka::VektorDifferenzSM(lg1, bg1, lg2, bg2, dx, dy);
        return 0;
    }
    int vecDeltaCalls = 0;
};

inline routes::RouteObjectEnv GeoEnv(GeoKartenautomat& ka)
{
    routes::RouteObjectEnv env;
    env.ka = &ka;
    env.makeTrack = [] { return std::make_unique<clsTrack>(); };
    return env;
}

// A new "WPundRouten.mdb" from the schema, opened read-write.
class DatabaseTest : public helmtest::TempDirTest {
protected:
    void SetUp() override
    {
        helmtest::TempDirTest::SetUp();
        dbPath = path(QStringLiteral("WPundRouten.mdb"));
        QString err;
        ASSERT_TRUE(modHVX::CreateDatabaseFromSchema(dbPath, QStringLiteral("wpundrouten"), &err))
            << err.toStdString();
        ASSERT_TRUE(modHVX::AdoOpenConnection(dbPath, con, QString(), QString(), QString(), false));
        modHVX::SetDbMessageHook([this](const QString& t) { dbMessages << t; });
    }
    void TearDown() override
    {
        modHVX::SetDbMessageHook({});
        con.reset();
    }
    // One value of a query.
    QVariant scalar(const QString& sql, const QVariantList& values = {})
    {
        modHVX::RecordsetPtr rs;
        if (!modHVX::ADO_Open_RecordsetExt(con, rs, sql, true, values) || !rs || rs->Eof())
            return {};
        return rs->Value(0);
    }
    QStringList rows(const QString& sql)
    {
        modHVX::RecordsetPtr rs;
        QStringList out;
        if (!modHVX::ADO_Open_RecordsetExt(con, rs, sql, true) || !rs)
            return out;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            QStringList cells;
            for (int i = 0; i < rs->FieldCount(); ++i)
                cells << cell(rs->Value(i));
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    // Doubles with the 15 significant digits that the exchange file keeps.
    static QString cell(const QVariant& v)
    {
        if (v.isNull())
            return QStringLiteral("NULL");
        if (v.typeId() == QMetaType::Double)
            return QString::number(v.toDouble(), 'g', 15);
        return v.toString();
    }

    QString dbPath;
    modHVX::ConnectionPtr con;
    QStringList dbMessages;
};

}  // namespace routetest
