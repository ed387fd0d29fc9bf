// The demo chart sets as the readers see them: every tile readable by the scene's rules at
// 512 x 512 pixels, the "Q2" copies by the loader's rules with the palette, the chart database
// complete, and the same bytes on a second run. Needs the GMT packages with the GSHHG data.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>

#include "TestSupport.h"
#include "support/Database.h"
#include "support/tiles/TileCodec.h"
#include "tools/demochart/lib/DemoDatabase.h"
#include "tools/demochart/lib/DemoRender.h"

namespace {

bool GmtDa()
{
    return !QStandardPaths::findExecutable(QStringLiteral("gmt")).isEmpty();
}

QStringList Dateien(const QString& ordner)
{
    QStringList out;
    QDirIterator it(ordner, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(ordner).relativeFilePath(it.next());
    out.sort();
    return out;
}

}  // namespace

class DemoChartsTest : public helmtest::TempDirTest {};

TEST_F(DemoChartsTest, KartensaetzeSindLesbarUndGleichBeiJedemLauf)
{
    if (!GmtDa())
        HELM_UEBERSPRINGEN_AUSSER_UNTER_CI("gmt is not installed");
    const QString a = path(QStringLiteral("a")), b = path(QStringLiteral("b"));
    QString fehler;
    ASSERT_TRUE(demo::GenerateDemoData({a, false}, &fehler)) << fehler.toStdString();

    const tiles::TileHeaderCipher cipher(tiles::defaultTileKey());
    for (const auto& [set, ordner] : {std::pair{demo::MercatorSet(), a}, std::pair{demo::GaussKruegerSet(), a + "/gk"}}) {
        for (const demo::TileDef& t : set.tiles) {
            tiles::FileTileInput in((ordner + QStringLiteral("/DizaD/") + t.kartenName).toStdString());
            tiles::TileReadOptions o;
            o.cipher = &cipher;
            const tiles::TileReadResult r = tiles::readTile(in, o);
            ASSERT_EQ(r.status, tiles::TileStatus::Ok) << t.kartenName.toStdString();
            EXPECT_EQ(r.kind, set.charts[size_t(t.chart)].kind) << t.kartenName.toStdString();
            EXPECT_EQ(r.info.width, 512);
            EXPECT_EQ(r.info.height, 512);
        }
        modHVX::ConnectionPtr con;
        ASSERT_TRUE(modHVX::AdoOpenConnection(ordner + QStringLiteral("/zrm3.mdb"), con, {}, {}, {}, true));
        modHVX::RecordsetPtr rs;
        ASSERT_TRUE(modHVX::ADO_Open_RecordsetExt(con, rs, QStringLiteral("SELECT COUNT(*) FROM Umgebung"), true));
        rs->MoveFirst();
        EXPECT_EQ(rs->Value(0).toInt(), int(set.tiles.size()));
        EXPECT_TRUE(QFile::exists(ordner + QStringLiteral("/DizaD/DIZAD.QGP")));
        EXPECT_TRUE(QFile::exists(ordner + QStringLiteral("/DizaD/DIZAD1.QGP")));
        EXPECT_TRUE(QFile::exists(ordner + QStringLiteral("/DizaD/Notile.bmp")));
    }
    // "Q2" copies: only with a palette.
    tiles::PaletteTable palette{};
    tiles::FileTileInput pin((a + QStringLiteral("/q2/DIZAD.QGP")).toStdString());
    ASSERT_TRUE(tiles::readPaletteFile(pin, palette).ok);
    for (const char* name : {"UEB250.0303", "UEB250.0304", "RDS050.0103"}) {
        tiles::FileTileInput in((a + QStringLiteral("/q2/") + QString::fromLatin1(name)).toStdString());
        tiles::TileReadOptions o;
        o.flavour = tiles::TileReaderFlavour::Loader;
        o.cipher = &cipher;
        o.palette = &palette;
        const tiles::TileReadResult r = tiles::readTile(in, o);
        EXPECT_EQ(r.status, tiles::TileStatus::Ok) << name;
        EXPECT_EQ(r.kind, tiles::TileKind::Q2);
    }

    ASSERT_TRUE(demo::GenerateDemoData({b, false}, &fehler)) << fehler.toStdString();
    const QStringList da = Dateien(a), db = Dateien(b);
    ASSERT_EQ(da, db);
    for (const QString& f : da)
        EXPECT_EQ(helmtest::readFileBytes(a + QLatin1Char('/') + f), helmtest::readFileBytes(b + QLatin1Char('/') + f))
            << f.toStdString();
}

// The chart database's presence tells the run command that a chart set is complete: a write
// that fails part-way must not leave a "zrm3.mdb" behind (an empty chart set would then be
// taken for a finished one and never made again).
TEST_F(DemoChartsTest, FehlgeschlageneDatenbankBleibtNichtLiegen)
{
    const QString db = path(QStringLiteral("zrm3.mdb"));
    // A folder in the place of the database's journal: the first write of the transaction fails.
    ASSERT_TRUE(QDir().mkpath(db + QStringLiteral("-journal")));
    QString fehler;
    EXPECT_FALSE(demo::WriteChartDatabase(demo::MercatorSet(), db, &fehler));
    EXPECT_FALSE(QFile::exists(db));
}
