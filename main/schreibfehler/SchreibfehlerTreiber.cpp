// Driver of the write-failure table: makes one replacing write of the program, as its caller
// makes it, so that the table can run it under the preloaded library that fails the write's
// system calls.
//
//   schreibfehler_treiber vorbereiten <Weg> <Quellordner> <Ziel>
//   schreibfehler_treiber schreiben   <Weg> <Quellordner> <Ziel>
//
// "vorbereiten" puts what the write needs into the source folder and the old file at the
// target (none for the ways that make a new file); "schreiben" makes the write. Exit code 0 when
// the write reported success, 1 when it reported a failure (its reason on the output), 2 when
// the driver itself could not run.
#include "chartautomat/clsBitmapEdit.h"
#include "chartautomat/clsTrack.h"
#include "chartimport/engine/tools.h"
#include "config/clsZRM3Cfg.h"
#include "gps/frmProtokollLogik.h"
#include "main/routes/clsRoute.h"
#include "main/routes/clsWegpunkt.h"
#include "pictures/QGFLoader.h"
#include "support/Database.h"
#include "support/DbSchema.h"
#include "support/IniFile.h"
#include "support/modHVX.h"
#include "support/tiles/Bmp.h"
#include "support/tiles/HeaderCipher.h"
#include "support/tiles/TileWriter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <functional>
#include <map>

namespace {

// What a way prepares and how it writes. `schreiben` gives true on success, else false with
// the reason in `grund` (empty when the caller gives none).
struct Weg {
    std::function<bool(const QString& quelle, const QString& ziel)> vorbereiten;
    std::function<bool(const QString& quelle, const QString& ziel, QString& grund)> schreiben;
};

bool datei(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(inhalt) == inhalt.size();
}

QByteArray muster(int n, char start)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char(start + i % 23);
    return b;
}

// An 8-bit "BM" tile of 16 x 12 pixels, its pixels from `start`.
QByteArray kachel(uint8_t start)
{
    tiles::BmpInfoHeader info;
    info.width = 16;
    info.height = 12;
    info.bitCount = 8;
    std::vector<uint8_t> farben(1024);
    for (int i = 0; i < 256; ++i)
        farben[size_t(i) * 4] = farben[size_t(i) * 4 + 1] = uint8_t(i);
    std::vector<uint8_t> pixel(size_t(16 * 12));
    for (size_t i = 0; i < pixel.size(); ++i)
        pixel[i] = uint8_t(start + i % 50);
    const std::vector<uint8_t> b = tiles::encodeBitmapKind(tiles::TileKind::BM, info, farben, pixel,
                                                           tiles::TileHeaderCipher(tiles::defaultTileKey()));
    return QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size()));
}

const QByteArray kAlteEinstellungen = "; eigene Einstellungen\r\n[Allgemein]\r\nScroll=3\r\n[GPS]\r\nTyp=2\r\n";

std::map<QString, Weg> wege()
{
    std::map<QString, Weg> w;
    const auto alteDatei = [](const QByteArray& inhalt) {
        return [inhalt](const QString&, const QString& ziel) { return datei(ziel, inhalt); };
    };
    const auto neueQuelle = [](const QString& quelle, const QString& ziel) {
        return datei(quelle + QStringLiteral("/neu.bin"), muster(70000, 'a')) && datei(ziel, muster(9000, 'A'));
    };

    // One key of the settings file, as every component writes its own keys.
    w[QStringLiteral("Einstellungen")] = {alteDatei(kAlteEinstellungen),
                                          [](const QString&, const QString& ziel, QString& grund) {
                                              IniFile ini;
                                              const bool ok = ini.load(ziel)
                                                  && ini.writeString(QStringLiteral("Allgemein"),
                                                                     QStringLiteral("Scroll"), QStringLiteral("7"))
                                                  && ini.save();
                                              grund = ini.lastError();
                                              return ok;
                                          }};
    // The configuration object's settings at the end of the program.
    w[QStringLiteral("Konfiguration")] = {alteDatei(kAlteEinstellungen),
                                          [](const QString&, const QString& ziel, QString& grund) {
                                              clsZRM3Cfg cfg;
                                              cfg.intScroll = 9;
                                              const bool ok = cfg.Write_INIFile(ziel);
                                              grund = cfg.SchreibFehler();
                                              return ok;
                                          }};
    // The copy over an existing file (a database backup, a recoloured catalogue chart).
    w[QStringLiteral("Kopie")] = {neueQuelle, [](const QString& quelle, const QString& ziel, QString& grund) {
                                      return modHVX::CopyFileOver(quelle + QStringLiteral("/neu.bin"), ziel, true,
                                                                  &grund);
                                  }};
    // The seed copy of a first start: a new file, none before.
    w[QStringLiteral("Vorlage")] = {[](const QString& quelle, const QString& ziel) {
                                        QFile::remove(ziel);
                                        return datei(quelle + QStringLiteral("/ZRMKanal.ini"), kAlteEinstellungen);
                                    },
                                    [](const QString& quelle, const QString& ziel, QString& grund) {
                                        return modHVX::CopyFileOver(quelle + QStringLiteral("/ZRMKanal.ini"), ziel,
                                                                    false, &grund);
                                    }};
    // A file of a chart-set installation.
    w[QStringLiteral("Kartensatz")] = {neueQuelle, [](const QString& quelle, const QString& ziel, QString&) {
                                           return ChartImport::DateiKopieren(quelle + QStringLiteral("/neu.bin"), ziel);
                                       }};
    // The route exchange file.
    w[QStringLiteral("Route")] = {alteDatei(muster(285, 'r')), [](const QString&, const QString& ziel, QString&) {
                                      routes::RouteObjectEnv env;
                                      env.makeTrack = [] { return std::make_unique<clsTrack>(); };
                                      clsRoute route(env);
                                      route.Create(3, QStringLiteral("TEMP"), false);
                                      route.AddPoint(9.1431, 53.8915, -1, QStringLiteral("Brunsbüttel"));
                                      route.AddPoint(9.6762, 54.3052, -1, QStringLiteral("Rendsburg"));
                                      route.AddPoint(10.1524, 54.3663, -1, QStringLiteral("Kiel"));
                                      route.setRoutenName(QStringLiteral("Nord-Ostsee-Kanal"));
                                      return route.ExportToFile(ziel, 1.0, QStringLiteral("sm"));
                                  }};
    // The waypoint exchange file.
    w[QStringLiteral("Wegpunkte")] = {
        [](const QString& quelle, const QString& ziel) {
            const QString db = quelle + QStringLiteral("/WPundRouten.mdb");
            modHVX::ConnectionPtr con;
            return modHVX::CreateDatabaseFromSchema(db, QStringLiteral("wpundrouten"))
                && modHVX::AdoOpenConnection(db, con, QString(), QString(), QString(), false)
                && con->Execute(QStringLiteral(
                    "INSERT INTO Wegpunkte (wp_nummer, wp_karte, wp_name, wp_breite_g, wp_breite_m, "
                    "wp_breite_dir, wp_breite_grad, wp_laenge_g, wp_laenge_m, wp_laenge_dir, wp_laenge_grad, "
                    "wp_eigene, wp_selbst, Katalog) VALUES (30001, 'Ostsee', 'Leuchtturm', 54, 30, 'N', 54.5, "
                    "10, 15, 'E', 10.25, -1, -1, '3/')"))
                && datei(ziel, "Ostsee;Alt;54;30;N;10;15;E;54,5;10,25\r\n");
        },
        [](const QString& quelle, const QString& ziel, QString&) {
            modHVX::ConnectionPtr con;
            if (!modHVX::AdoOpenConnection(quelle + QStringLiteral("/WPundRouten.mdb"), con, QString(), QString(),
                                           QString(), true))
                return false;
            clsWegpunkt wp(routes::RouteObjectEnv{});
            wp.setConDB(con);
            return wp.ExportToFile(ziel);
        }};
    // The receiver's protocol file.
    w[QStringLiteral("Protokoll")] = {alteDatei("$GPRMC,alt*00\r\n"),
                                      [](const QString&, const QString& ziel, QString& grund) {
                                          zrm3gps::ProtokollListe liste;
                                          for (int i = 0; i < 30; ++i)
                                              liste.neuerChunk(QStringLiteral("$GPRMC,1200%1.00,A,5410.80,N,00753.40,E,5.2,90.0,240503,,*1C")
                                                                   .arg(i, 2, 10, QLatin1Char('0')));
                                          return liste.speichern(ziel, &grund);
                                      }};
    // A tile decoded into a plain bitmap file.
    w[QStringLiteral("Bild")] = {[](const QString& quelle, const QString& ziel) {
                                     return datei(quelle + QStringLiteral("/K.0001"), kachel(20))
                                         && datei(ziel, kachel(90));
                                 },
                                 [](const QString& quelle, const QString& ziel, QString&) {
                                     int fehlerNr = 0;
                                     return QGFLoader::DecodeQGF(quelle + QStringLiteral("/K.0001"), ziel, fehlerNr);
                                 }};
    // A tile the chart automat paints (the marking of the area sailed) and saves back.
    w[QStringLiteral("Kachel")] = {[](const QString&, const QString& ziel) { return datei(ziel, kachel(90)); },
                                   [](const QString&, const QString& ziel, QString& grund) {
                                       clsBitmapEdit ed(tiles::defaultTileKey());
                                       ed.setPath(QFileInfo(ziel).absolutePath());
                                       if (!ed.BmpEdit_Load(QFileInfo(ziel).fileName(), 0))
                                           return false;
                                       ed.BmpEdit_SetPixel(0, 3, 4, 201);
                                       const bool ok = ed.BmpEdit_Save(0);
                                       grund = ed.SpeicherFehler();
                                       return ok;
                                   }};
    // The tile encoder's source picture (the table runs the tool itself on it).
    w[QStringLiteral("tileencoder")] = {[](const QString& quelle, const QString& ziel) {
                                            return datei(quelle + QStringLiteral("/quelle.bmp"), kachel(40))
                                                && datei(ziel, muster(3000, 'T'));
                                        },
                                        {}};
    return w;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "Aufruf: schreibfehler_treiber vorbereiten|schreiben <Weg> <Quellordner> <Ziel>\n");
        return 2;
    }
    const std::map<QString, Weg> alle = wege();
    const auto weg = alle.find(args[2]);
    if (weg == alle.end()) {
        std::fprintf(stderr, "schreibfehler_treiber: unbekannter Weg %s\n", qPrintable(args[2]));
        return 2;
    }
    // The database layer's messages go to the output, not into a box.
    modHVX::SetDbMessageHook([](const QString& text) { std::printf("Datenbank: %s\n", qPrintable(text)); });
    const QString quelle = args[3], ziel = args[4];
    if (args[1] == QLatin1String("vorbereiten")) {
        QDir().mkpath(quelle);
        QDir().mkpath(QFileInfo(ziel).absolutePath());
        return weg->second.vorbereiten(quelle, ziel) ? 0 : 2;
    }
    if (args[1] != QLatin1String("schreiben") || !weg->second.schreiben)
        return 2;
    QString grund;
    if (weg->second.schreiben(quelle, ziel, grund)) {
        std::printf("geschrieben\n");
        return 0;
    }
    std::printf("nicht geschrieben: %s\n", qPrintable(grund));
    return 1;
}
