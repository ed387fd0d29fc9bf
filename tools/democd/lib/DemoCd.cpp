/*
 * Writes three demonstration data sets into new folders: canal information with object pictures,
 * an inland chart CD, and a sea chart CD built on top of the inland one. Each builder makes
 * folders and pictures first and finishes its database last, then opens the permissions of the
 * whole tree. They report failure by returning false with a text in the optional error string.
 * Files already written mostly stay after a failure, and an existing target is refused, so a
 * caller has to clear the folder before trying again.
 */
#include "tools/democd/lib/DemoCd.h"

#include "support/Database.h"
#include "tools/demokanal/lib/DemoKanal.h"
#include "support/DbSchema.h"

#include <QColor>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QPainter>

#include <memory>

namespace democd {

namespace {

// The result is false in every case, so a caller can store the text and leave in one return
// statement; a null error just drops the text.
bool fehler(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// A CD is read by whoever installs from it: its files and folders are readable by everyone
// (databases made through a temporary file would otherwise keep its owner-only mode).
void FuerAlleLesbar(const QString& ordner)
{
    // Files end up as rw-r--r--; folders get the execute bits as well, without which nobody else
    // could enter them.
    constexpr auto lesen = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                           | QFileDevice::ReadOther;
    constexpr auto ordnerRechte = lesen | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    // The iterator yields what lies below the folder but not the folder itself, so that one is set
    // separately.
    QFile::setPermissions(ordner, ordnerRechte);
    QDirIterator it(ordner, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        QFile::setPermissions(pfad, it.fileInfo().isDir() ? ordnerRechte : lesen);
    }
}

// The background picture of the installation: a plain gradient with the set's name.
QImage Hintergrund(const QString& titel)
{
    QImage bild(800, 600, QImage::Format_RGB32);
    for (int y = 0; y < bild.height(); ++y) {
        // Multiplying before dividing keeps the integer steps fine: blue runs from 90 in the top
        // row to 209 in row 599, green from 40 at the left to 79 at the right.
        const int b = 90 + y * 120 / bild.height();
        QRgb* zeile = reinterpret_cast<QRgb*>(bild.scanLine(y));
        for (int x = 0; x < bild.width(); ++x)
            zeile[x] = qRgb(20, 40 + x * 40 / bild.width(), b);
    }
    QPainter p(&bild);
    p.setPen(QColor(255, 255, 255));
    p.setBrush(QColor(240, 240, 240));
    // Shapes only: fonts differ between machines, the picture must not.
    p.drawRect(60, 60, 680, 8);
    p.drawRect(60, 532, 680, 8);
    // One circle per character, so only the length of the title shows: "NOK-Binnen" gives ten,
    // centred from x = 100 to 550. More than 14 characters would run off the right edge.
    for (int i = 0; i < titel.size(); ++i)
        p.drawEllipse(QPointF(100 + i * 50, 300), 14, 14);
    return bild;
}

// A picture of an inland object: shapes in a colour of its name (no fonts, the same everywhere).
QImage Objektbild(const QString& name)
{
    // A small hash of the name that depends on nothing but its characters, so a name gets the same
    // picture on every run. "AB" gives 65 * 31 + 66 = 2081, hence hue 281 and the block at x = 40
    // + 41 = 81. The modulus keeps the sum far from int overflow.
    int summe = 0;
    for (const QChar c : name)
        summe = (summe * 31 + c.unicode()) % 9973;
    QImage bild(320, 240, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so the whole ground is filled before the shapes go
    // on.
    bild.fill(QColor(200, 220, 240));
    QPainter p(&bild);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 90, 160));
    p.drawRect(0, 150, 320, 90);
    p.setBrush(QColor::fromHsv(summe % 360, 160, 200));
    p.drawRect(40 + summe % 120, 60, 120, 90);
    p.setBrush(QColor(250, 250, 250));
    p.drawEllipse(QPointF(260, 50), 20, 20);
    return bild;
}

}  // namespace

bool SchreibeNokKis(const QString& ziel, QString* error)
{
    if (QFileInfo::exists(ziel))
        return fehler(error, ziel + QStringLiteral(" gibt es schon"));
    const QString bilder = ziel + QStringLiteral("/BILDER/");
    if (!QDir().mkpath(bilder))
        return fehler(error, QStringLiteral("kann ") + bilder + QStringLiteral(" nicht anlegen"));
    // The database is built under a hidden name, so an interrupted run leaves no Kanal.mdb that
    // would make the folder look complete.
    const QString db = ziel + QStringLiteral("/.Kanal.mdb");
    QString f;
    if (!demokanal::ErzeugeDemoKanal(db, 2, &f))
        return fehler(error, f);
    auto con = std::make_shared<modHVX::Connection>();
    if (!con->Open(db, modHVX::OpenMode::ReadOnly))
        return fehler(error, con->LastErrorText());
    modHVX::RecordsetPtr rs;
    QString sql = QStringLiteral(
        "SELECT Bild1 FROM Bruecken UNION SELECT Bild2 FROM Bruecken UNION SELECT Plan FROM Haefen "
        "UNION SELECT Bild1 FROM Haefen UNION SELECT Bild2 FROM Haefen UNION SELECT Bild1 FROM Liegestellen "
        "UNION SELECT Bild2 FROM Liegestellen UNION SELECT Bild1 FROM Schleusen UNION SELECT Bild2 FROM Schleusen "
        "UNION SELECT Bild1 FROM Tankstellen UNION SELECT Bild2 FROM Tankstellen UNION SELECT Bild1 FROM Wehre "
        "UNION SELECT Bild2 FROM Wehre");
    // UNION would merge equal names into one row, but the count of spellings below needs each row,
    // so it becomes UNION ALL before the query runs.
    if (!modHVX::ADO_Open_RecordsetExt(con, rs, sql.replace(QStringLiteral(" UNION "), QStringLiteral(" UNION ALL ")), true)
        || !rs)
        return fehler(error, QStringLiteral("Bilderliste nicht lesbar"));
    // One file per picture, as on a medium whose file names know no letter case: a name that
    // the tables spell in two ways is written once, in the spelling most of its rows use.
    QMap<QString, QMap<QString, int>> schreibweisen;
    for (const QVariantList& z : rs->Rows()) {
        const QString name = z.value(0).toString().trimmed();
        // Empty names have no picture, and a name with a separator would point outside the flat
        // BILDER folder.
        if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
            continue;
        // The outer key is the name in lower case, the inner one the exact spelling with its
        // number of rows.
        ++schreibweisen[name.toLower()][name];
    }
    for (const QMap<QString, int>& arten : std::as_const(schreibweisen)) {
        QString name;
        // Three rows with "bild.bmp" beat one with "Bild.bmp". On a tie the first in map order
        // stays, because only a strictly higher count replaces it; capitals sort before small
        // letters there.
        for (auto it = arten.cbegin(); it != arten.cend(); ++it)
            if (name.isEmpty() || it.value() > arten.value(name))
                name = it.key();
        // The format is chosen from the ending and passed to save explicitly; an unknown or
        // missing ending is written as BMP.
        const QString suffix = QFileInfo(name).suffix().toLower();
        const char* format = suffix == QStringLiteral("jpg") || suffix == QStringLiteral("jpeg") ? "JPG"
                             : suffix == QStringLiteral("png")                                    ? "PNG"
                                                                                                  : "BMP";
        if (!Objektbild(name).save(bilder + name, format))
            return fehler(error, QStringLiteral("kann ") + name + QStringLiteral(" nicht schreiben"));
    }
    // Closed before the rename, so that no connection still holds the file under its old name.
    con->Close();
    // The database last, under its name: a folder with it is a complete data set.
    if (!QFile::rename(db, ziel + QStringLiteral("/Kanal.mdb")))
        return fehler(error, QStringLiteral("kann Kanal.mdb nicht anlegen"));
    FuerAlleLesbar(ziel);
    return true;
}

bool SchreibeNokBinnen(const QString& demoOrdner, const QString& ziel, QString* error)
{
    const QString quelleDb = demoOrdner + QStringLiteral("/zrm3.mdb");
    const QString quelleKacheln = demoOrdner + QStringLiteral("/DizaD");
    // The source is checked before anything is created, so a wrong demo folder leaves no half-made
    // target.
    if (!QFileInfo(quelleDb).isFile() || !QFileInfo(quelleKacheln).isDir())
        return fehler(error, QStringLiteral("kein Demo-Kartensatz in ") + demoOrdner);
    if (QFileInfo::exists(ziel))
        return fehler(error, ziel + QStringLiteral(" gibt es schon"));
    const QString karten = ziel + QStringLiteral("/Karten");
    if (!QDir().mkpath(karten))
        return fehler(error, QStringLiteral("kann ") + karten + QStringLiteral(" nicht anlegen"));
    // Takes the files lying directly in DizaD, not subfolders. QFile::copy does not overwrite,
    // which is no obstacle in the new folder.
    for (const QFileInfo& fi : QDir(quelleKacheln).entryInfoList(QDir::Files, QDir::Name))
        if (!QFile::copy(fi.filePath(), karten + QLatin1Char('/') + fi.fileName()))
            return fehler(error, QStringLiteral("kann ") + fi.fileName() + QStringLiteral(" nicht kopieren"));
    if (!Hintergrund(QStringLiteral("NOK-Binnen")).save(ziel + QStringLiteral("/setup.bmp"), "BMP"))
        return fehler(error, QStringLiteral("kann setup.bmp nicht schreiben"));

    // The set database is written last: a folder with it is a complete CD.
    const QString satz = ziel + QStringLiteral("/KANASatz.mdb");
    QString f;
    if (!modHVX::CreateDatabaseFromSchema(satz, QStringLiteral("kartensatz"), &f))
        return fehler(error, f);
    auto con = std::make_shared<modHVX::Connection>();
    if (!con->Open(satz, modHVX::OpenMode::ReadWrite))
        return fehler(error, con->LastErrorText());
    // The demo database is attached to the new one, so rows pass from one to the other inside
    // SQLite without being read into the program.
    bool ok = con->Execute(QStringLiteral("ATTACH DATABASE ? AS demo"), {quelleDb});
    {
        modHVX::Transaction tr(con);
        // From here on ok short-circuits: after the first failure no further statement runs, and
        // the commit is skipped too.
        ok = ok && tr.Active();
        // Rows in the demo set's order; the set numbers its own rows.
        ok = ok && con->Execute(QStringLiteral(
                 "INSERT INTO Karten (KartenName, GesamtkartenName, \"Maßstab\", KarteAktiv, GeoLaengeOL, GeoBreiteOL, "
                 "GeoLaengeUR, GeoBreiteUR, GradproPixelWO, KonstKO, Breitenberechnung, GroesseXinPix, GroesseYinPix, "
                 "Aufloesung, Projektion, Kartendatum, Laengeneinheit, GeoBreiteMM, GeoLaengeMM, SuedrandBreiteInPix, "
                 "Laengenfaktor, DatumKarte, DatumEintrag, Kartensatz, Quellkarte) "
                 "SELECT KartenName, GesamtkartenName, \"Maßstab\", KarteAktiv, GeoLaengeOL, GeoBreiteOL, "
                 "GeoLaengeUR, GeoBreiteUR, GradproPixelWO, KonstKO, Breitenberechnung, GroesseXinPix, GroesseYinPix, "
                 "Aufloesung, Projektion, Kartendatum, Laengeneinheit, GeoBreiteMM, GeoLaengeMM, SuedrandBreiteInPix, "
                 "Laengenfaktor, DatumKarte, DatumEintrag, Kartensatz, Quellkarte FROM demo.Karten ORDER BY ID"));
        // SELECT * relies on both tables having the same columns in the same order; Karten above
        // names its columns because it leaves out the ID.
        ok = ok && con->Execute(QStringLiteral("INSERT INTO main.Nachbarn SELECT * FROM demo.Nachbarn ORDER BY rowid"));
        ok = ok && con->Execute(QStringLiteral("INSERT INTO main.Katalog SELECT * FROM demo.Katalog ORDER BY rowid"));
        ok = ok && con->Execute(QStringLiteral("INSERT INTO main.Stand SELECT * FROM demo.Stand ORDER BY rowid"));
        ok = ok && con->Execute(QStringLiteral("INSERT INTO Kartenloeschen (Kartenname) VALUES (?)"),
                                {ZurueckgezogeneKachel()});
        ok = ok && tr.Commit();
    }
    // The text is fetched before DETACH, which is another statement on the same connection. DETACH
    // itself waits until the transaction's block has ended, as SQLite refuses to detach a database
    // that an open transaction has read.
    const QString text = con->LastErrorText();
    con->Execute(QStringLiteral("DETACH DATABASE demo"));
    con->Close();
    if (!ok) {
        // A database without its rows must not stay, since its presence marks the folder as
        // complete.
        QFile::remove(satz);
        return fehler(error, text);
    }
    FuerAlleLesbar(ziel);
    return true;
}

}  // namespace democd

// ---- NOK-See --------------------------------------------------------------------------------

#include "tools/demochart/lib/DemoRender.h"
#include "tools/demogeo/lib/DemoGeo.h"
#include "tools/picturegen/Symbols.h"

#include <QPainterPath>

#include <cmath>

namespace democd {

namespace {

// The first text is the UTF-8 place name used for the lookup, the photo caption and the database;
// the second is its ASCII form for file names.
const Hafen kHaefen[] = {{"Brunsbüttel", "Brunsbuettel"}, {"Rendsburg", "Rendsburg"},
                         {"Kiel-Holtenau", "KielHoltenau"}, {"Laboe", "Laboe"}};

// A plan of the surroundings of a place: water, the GSHHG shorelines and rivers, the harbour.
QImage Plan(const demo::GeoLinien& g, demogeo::Punkt mitte, double halbeBreiteKm, int groesse, bool hintergrund)
{
    // One degree of latitude is about 111.2 km; a degree of longitude shrinks with the cosine of
    // the latitude. For 4 km at 54 degrees north that makes 0.036 degrees up and down but 0.061 to
    // each side, so the plan is not distorted.
    const double dBg = halbeBreiteKm / 111.2;
    const double dLg = dBg / std::cos(mitte.bg * M_PI / 180.0);
    const double west = mitte.lg - dLg, nord = mitte.bg + dBg;
    // Points carry longitude in x and latitude in y. Rows count downwards, hence north minus
    // latitude; the place itself lands in the middle, at (200, 200) of a 400 pixel plan.
    auto px = [&](const QPointF& geo) {
        return QPointF((geo.x() - west) / (2 * dLg) * groesse, (nord - geo.y()) / (2 * dBg) * groesse);
    };
    QImage bild(groesse, groesse, QImage::Format_RGB32);
    bild.fill(hintergrund ? QColor(235, 242, 250) : QColor(200, 225, 245));
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(90, 80, 60), hintergrund ? 1 : 2));
    for (const auto& linie : g.kueste) {
        QPolygonF poly;
        for (const QPointF& q : linie)
            poly << px(q);
        p.drawPolyline(poly);
    }
    p.setPen(QPen(QColor(40, 90, 170), hintergrund ? 1 : 3));
    for (const auto& linie : g.fluesse) {
        QPolygonF poly;
        for (const QPointF& q : linie)
            poly << px(q);
        p.drawPolyline(poly);
    }
    // The background version has thinner lines and no marker; otherwise a red circle of a
    // twentieth of the picture's size marks the place.
    if (!hintergrund) {
        p.setPen(QPen(QColor(200, 30, 30), 3));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(px(QPointF(mitte.lg, mitte.bg)), groesse / 20.0, groesse / 20.0);
    }
    return bild;
}

QImage Foto(const QString& name)
{
    QImage bild(320, 240, QImage::Format_RGB32);
    bild.fill(QColor(255, 255, 255));
    QPainter p(&bild);
    picturegen::drawFace(p, QRectF(0, 0, 320, 240));
    picturegen::fitText(p, QRectF(20, 80, 280, 80), name, QColor(255, 255, 255));
    return bild;
}

}  // namespace

// Hands out the static table itself: the caller must not free it, and may pass null when the count
// is not wanted.
const Hafen* NokSeeHaefen(int* anzahl)
{
    if (anzahl)
        *anzahl = int(std::size(kHaefen));
    return kHaefen;
}

bool SchreibeNokSee(const QString& demoOrdner, const QString& ziel, QString* error)
{
    const QString satzOrdner = ziel + QStringLiteral("/Satz1");
    // Charts, tiles and catalogue as on the inland CD, in the set folder.
    QString f;
    // This call also refuses an existing Satz1; the outer folder is not checked.
    if (!SchreibeNokBinnen(demoOrdner, satzOrdner, &f))
        return fehler(error, f);
    // The sea set keeps the tiles and setup.bmp of the inland run, but its database is
    // ZRM3Satz.mdb, made further down.
    QFile::remove(satzOrdner + QStringLiteral("/KANASatz.mdb"));
    QFile::remove(satzOrdner + QStringLiteral("/KANASatz.mdb-journal"));
    // Run into a scratch folder just for its database, whose rows are copied by ATTACH below.
    SchreibeNokBinnen(demoOrdner, ziel + QStringLiteral("/.tmp"), nullptr);   // the rows again
    const QString binnen = ziel + QStringLiteral("/.tmp/KANASatz.mdb");

    demo::GeoLinien g;
    // Loaded once and shared by the twelve plans, so the box has to cover the surroundings of each
    // harbour in kHaefen.
    if (!demo::LadeGshhg(8.5, 10.5, 53.7, 54.6, g, &f))
        return fehler(error, f);
    const QString plaene = satzOrdner + QStringLiteral("/Plaene/");
    const QString fotos = ziel + QStringLiteral("/PHOTOS/");
    QDir().mkpath(plaene);
    QDir().mkpath(fotos);
    for (const Hafen& h : kHaefen) {
        const demogeo::Ort* o = demogeo::OrtNamens(h.ort);
        if (!o)
            return fehler(error, QStringLiteral("kein Ort ") + QString::fromUtf8(h.ort));
        const QString d = QString::fromLatin1(h.datei);
        // HK_ shows 8 km on 400 pixels, 20 m each; DP_ and DH_ show the same 3 km on 600 pixels, 5
        // m each, so the background lines up with its plan.
        if (!Plan(g, o->lage, 4.0, 400, false).save(plaene + QStringLiteral("HK_") + d + QStringLiteral(".bmp"), "BMP")
            || !Plan(g, o->lage, 1.5, 600, false).save(plaene + QStringLiteral("DP_") + d + QStringLiteral(".bmp"), "BMP")
            || !Plan(g, o->lage, 1.5, 600, true).save(plaene + QStringLiteral("DH_") + d + QStringLiteral(".bmp"), "BMP")
            || !Foto(QString::fromUtf8(h.ort)).save(fotos + d + QStringLiteral(".jpg"), "JPG", 90))
            return fehler(error, QStringLiteral("kann die Bilder von ") + d + QStringLiteral(" nicht schreiben"));
    }

    const QString satz = satzOrdner + QStringLiteral("/ZRM3Satz.mdb");
    if (!modHVX::CreateDatabaseFromSchema(satz, QStringLiteral("kartensatz"), &f))
        return fehler(error, f);
    auto con = std::make_shared<modHVX::Connection>();
    if (!con->Open(satz, modHVX::OpenMode::ReadWrite))
        return fehler(error, con->LastErrorText());
    bool ok = con->Execute(QStringLiteral("ATTACH DATABASE ? AS b"), {binnen});
    {
        modHVX::Transaction tr(con);
        ok = ok && tr.Active();
        // Both databases come from the same schema, so SELECT * fits column by column, and Karten
        // keeps the IDs it got in the inland run.
        for (const char* t : {"Karten", "Nachbarn", "Katalog", "Stand", "Kartenloeschen"})
            ok = ok && con->Execute(QStringLiteral("INSERT INTO main.%1 SELECT * FROM b.%1 ORDER BY rowid").arg(QLatin1String(t)));
        // An older edition date beside the newest one.
        ok = ok && con->Execute(QStringLiteral("INSERT INTO Stand VALUES ('2023-11-01')"));
        // The names entered here must match the files saved in the picture loop above.
        for (const Hafen& h : kHaefen) {
            const QString d = QString::fromLatin1(h.datei);
            ok = ok && con->Execute(QStringLiteral("INSERT INTO hafen1 (Hafenname, Hafenkarte) VALUES (?, ?)"),
                                    {QString::fromUtf8(h.ort), QStringLiteral("HK_") + d + QStringLiteral(".bmp")});
            ok = ok && con->Execute(QStringLiteral("INSERT INTO detail1 (DetailKarteName, DetailHintergrundBild) VALUES (?, ?)"),
                                    {QStringLiteral("DP_") + d + QStringLiteral(".bmp"), QStringLiteral("DH_") + d + QStringLiteral(".bmp")});
        }
        ok = ok && con->Execute(QStringLiteral("INSERT INTO Hafenloeschen VALUES (?)"), {ZurueckgezogenerHafen()});
        ok = ok && con->Execute(QStringLiteral("INSERT INTO Detailloeschen VALUES (?)"), {ZurueckgezogenerPlan()});
        // Catalogue waypoints every 10 km along the canal line.
        const demogeo::Linie& kanal = demogeo::Kanal();
        int nr = 1;
        // Because ok is part of the condition, an earlier failure keeps the loop from starting,
        // and the plain assignment inside cannot hide it. A line of 25 km would get points 1 to 3
        // at km 0, 10 and 20.
        for (double m = 0; m <= kanal.laenge() && ok; m += 10000, ++nr) {
            const demogeo::Punkt pt = kanal.punktBei(m);
            // Splits decimal degrees into whole degrees and minutes: 54.25 becomes 54 and 15. This
            // holds for positive values, in line with the fixed 'N' and 'E'.
            const double bgMin = (pt.bg - std::floor(pt.bg)) * 60, lgMin = (pt.lg - std::floor(pt.lg)) * 60;
            ok = con->Execute(QStringLiteral(
                     "INSERT INTO Wegpunkte (wp_nummer, wp_karte, wp_name, wp_breite_g, wp_breite_m, wp_breite_dir, "
                     "wp_breite_grad, wp_laenge_g, wp_laenge_m, wp_laenge_dir, wp_laenge_grad, wp_eigene, wp_selbst, "
                     "Katalog) VALUES (?, 'Nord-Ostsee-Kanal', ?, ?, ?, 'N', ?, ?, ?, 'E', ?, 0, 0, '1/')"),
                 {nr, QStringLiteral("NOK km %1").arg(int(m / 1000)), std::floor(pt.bg), bgMin, pt.bg,
                  std::floor(pt.lg), lgMin, pt.lg});
        }
        ok = ok && tr.Commit();
    }
    const QString text = con->LastErrorText();
    con->Execute(QStringLiteral("DETACH DATABASE b"));
    con->Close();
    // Only after the detach and close, since until then the connection holds the database in this
    // folder.
    QDir(ziel + QStringLiteral("/.tmp")).removeRecursively();
    if (!ok) {
        QFile::remove(satz);
        return fehler(error, text);
    }
    // The inland run had already done this for Satz1, but the plans, photos and database were
    // added afterwards.
    FuerAlleLesbar(ziel);
    return true;
}

}  // namespace democd
