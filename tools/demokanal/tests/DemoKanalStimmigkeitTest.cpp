// The demo inland data agree with themselves and with the demo trip: every point carries its
// waterway's speed limit and depth, the trip along the canal finds the canal at every fix (as
// the course pilot's inland box searches it), and every picture the objects name is one that
// the demo writes.
#include "inland/planning/KanalQueries.h"
#include "inland/planning/modZRM3Kanal.h"
#include "support/Database.h"
#include "testing/TestSupport.h"
#include "tools/demogeo/lib/DemoGeo.h"
#include "tools/demokanal/lib/DemoKanal.h"
#include "tools/picturegen/ObjektBilder.h"

#include <QDir>
#include <QFile>

#include <cmath>

using namespace zrm3kanal;

namespace {

class DemoKanalStimmigkeit : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(demokanal::ErzeugeDemoKanal(dir.filePath("Kanal.mdb"), GetParam()));
        ASSERT_TRUE(modHVX::AdoOpenConnection(dir.filePath("Kanal.mdb"), con, {}, {}, {}, true));
        RegisterKanalQueries();
    }
    std::vector<QVariantList> zeilen(const QString& sql)
    {
        modHVX::RecordsetPtr rs;
        EXPECT_TRUE(modHVX::ADO_Open_RecordsetExt(con, rs, sql, true)) << sql.toStdString();
        return rs ? rs->Rows() : std::vector<QVariantList>{};
    }
    QTemporaryDir dir;
    modHVX::ConnectionPtr con;
};

// What the waterway list says of a waterway, each of its points says too: one speed limit and
// one depth per waterway.
TEST_P(DemoKanalStimmigkeit, JederPunktTraegtGrenzeUndTiefeSeinesGewaessers)
{
    const auto abweichend = zeilen(QStringLiteral(
        "SELECT k.Bezeichnung, p.ExterneID, p.Vmax, p.Tauchtiefe, k.Vmax, k.MinTiefe FROM Punkte p"
        " JOIN Kanal k ON k.KanalID = p.KanalID"
        " WHERE p.Vmax IS NULL OR p.Vmax <= 0 OR p.Vmax <> k.Vmax OR p.Tauchtiefe IS NULL"
        " OR p.Tauchtiefe <> k.MinTiefe LIMIT 5"));
    for (const QVariantList& z : abweichend)
        ADD_FAILURE() << z[0].toString().toStdString() << " " << z[1].toString().toStdString() << ": V max "
                      << z[2].toString().toStdString() << " / " << z[4].toString().toStdString() << ", Tiefe "
                      << z[3].toString().toStdString() << " / " << z[5].toString().toStdString();
    const auto tiefen = zeilen(QStringLiteral("SELECT KanalID, COUNT(DISTINCT Tauchtiefe) FROM Punkte GROUP BY KanalID"));
    ASSERT_EQ(tiefen.size(), 8u);
    for (const QVariantList& z : tiefen)
        EXPECT_EQ(z[1].toInt(), 1) << "waterway " << z[0].toInt();
}

// The demo trip from lock to lock: at every fix the nearest point within the inland box's
// capture range is one of the canal, with the canal's 15 km/h and 11 m, and its kilometre
// never goes back. Also where the Gieselaukanal and the Obereider branch off.
TEST_P(DemoKanalStimmigkeit, DieDemoFahrtIstAufDemKanal)
{
    QFile f(helmtest::dataDir() + QStringLiteral("/demo/nord-ostsee-kanal.nmea"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const demogeo::Linie& kanal = demogeo::Kanal();
    double sVon = 0, sBis = 0;
    for (const demogeo::Schleuse& s : demogeo::Schleusen()) {
        if (std::string_view(s.name) == "Kleine Schleuse Brunsbüttel")
            sVon = kanal.lageVon(s.kammer) + 800;
        if (std::string_view(s.name) == "Kleine Schleuse Kiel-Holtenau")
            sBis = kanal.lageVon(s.kammer) - 800;
    }
    ASSERT_LT(sVon, sBis);
    int geprueft = 0, nr = 0;
    double letzterKm = -1;
    const auto grad = [](const QByteArray& w, int gradStellen) {
        return w.left(gradStellen).toDouble() + w.mid(gradStellen).toDouble() / 60.0;
    };
    while (!f.atEnd()) {
        const QByteArray z = f.readLine();
        if (!z.startsWith("$GPRMC") || nr++ % 7)
            continue;
        const QList<QByteArray> w = z.split(',');
        ASSERT_GT(w.size(), 6);
        const demogeo::Punkt p{grad(w[5], 3), grad(w[3], 2)};
        const double s = kanal.lageVon(p);
        if (s < sVon || s > sBis)
            continue;
        qint32 id = 0, punkt = 0;
        QString name;
        double lg = 0, bg = 0, entf = 0, km = 0, vmax = 0, tiefe = 0;
        ASSERT_TRUE(SucheNaechstenPunkt(con, p.lg, p.bg, 0.2, id, name, punkt, lg, bg, entf, &km, &vmax, &tiefe))
            << w[1].toStdString();
        ASSERT_EQ(name, QStringLiteral("Nord-Ostsee-Kanal")) << w[1].toStdString() << ": km " << km;
        ASSERT_EQ(vmax, 15.0) << w[1].toStdString();
        ASSERT_EQ(tiefe, 11.0) << w[1].toStdString();
        ASSERT_GE(km, letzterKm) << w[1].toStdString();
        letzterKm = km;
        ++geprueft;
    }
    EXPECT_GT(geprueft, 3000);
    EXPECT_GT(letzterKm, 95.0);
}

// Every picture an object names is one of the pictures the demo writes (the names are
// matched without regard to case, as the program finds them).
TEST_P(DemoKanalStimmigkeit, JedesGenannteBildWirdGeschrieben)
{
    QTemporaryDir bilder;
    ASSERT_TRUE(picturegen::SchreibeObjektBilder(bilder.path()));
    QStringList geschrieben;
    for (const QString& n : QDir(bilder.path()).entryList(QDir::Files))
        geschrieben << n.toLower();
    int genannt = 0;
    for (const char* tabelle : {"Schleusen", "Bruecken", "Wehre", "Haefen", "Tankstellen", "Liegestellen"}) {
        for (const char* spalte : {"Bild1", "Bild2", "Plan"}) {
            if (QString::fromLatin1(spalte) == QLatin1String("Plan") && QString::fromLatin1(tabelle) != QLatin1String("Haefen"))
                continue;
            for (const QVariantList& z : zeilen(QStringLiteral("SELECT Bezeichnung, %1 FROM %2 WHERE TRIM(COALESCE(%1, '')) <> ''")
                                                    .arg(QString::fromLatin1(spalte), QString::fromLatin1(tabelle)))) {
                ++genannt;
                EXPECT_TRUE(geschrieben.contains(z[1].toString().trimmed().toLower()))
                    << z[0].toString().toStdString() << " " << spalte << ": " << z[1].toString().toStdString();
            }
        }
    }
    EXPECT_GE(genannt, 8);
}

INSTANTIATE_TEST_SUITE_P(Datensaetze, DemoKanalStimmigkeit, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& i) { return "Version" + std::to_string(i.param); });

}  // namespace
