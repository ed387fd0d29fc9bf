#include "tools/democd/lib/DemoCd.h"

#include "support/Database.h"
#include "support/DbSchema.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <memory>

namespace democd {

namespace {

bool fehler(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// The background picture of the installation: a plain gradient with the set's name.
QImage Hintergrund(const QString& titel)
{
    QImage bild(800, 600, QImage::Format_RGB32);
    for (int y = 0; y < bild.height(); ++y) {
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
    for (int i = 0; i < titel.size(); ++i)
        p.drawEllipse(QPointF(100 + i * 50, 300), 14, 14);
    return bild;
}

}  // namespace

bool SchreibeNokBinnen(const QString& demoOrdner, const QString& ziel, QString* error)
{
    const QString quelleDb = demoOrdner + QStringLiteral("/zrm3.mdb");
    const QString quelleKacheln = demoOrdner + QStringLiteral("/DizaD");
    if (!QFileInfo(quelleDb).isFile() || !QFileInfo(quelleKacheln).isDir())
        return fehler(error, QStringLiteral("kein Demo-Kartensatz in ") + demoOrdner);
    if (QFileInfo::exists(ziel))
        return fehler(error, ziel + QStringLiteral(" gibt es schon"));
    const QString karten = ziel + QStringLiteral("/Karten");
    if (!QDir().mkpath(karten))
        return fehler(error, QStringLiteral("kann ") + karten + QStringLiteral(" nicht anlegen"));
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
    bool ok = con->Execute(QStringLiteral("ATTACH DATABASE ? AS demo"), {quelleDb});
    {
        modHVX::Transaction tr(con);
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
        ok = ok && con->Execute(QStringLiteral("INSERT INTO main.Nachbarn SELECT * FROM demo.Nachbarn ORDER BY rowid"));
        ok = ok && con->Execute(QStringLiteral("INSERT INTO main.Katalog SELECT * FROM demo.Katalog ORDER BY rowid"));
        ok = ok && con->Execute(QStringLiteral("INSERT INTO main.Stand SELECT * FROM demo.Stand ORDER BY rowid"));
        ok = ok && con->Execute(QStringLiteral("INSERT INTO Kartenloeschen (Kartenname) VALUES (?)"),
                                {ZurueckgezogeneKachel()});
        ok = ok && tr.Commit();
    }
    const QString text = con->LastErrorText();
    con->Execute(QStringLiteral("DETACH DATABASE demo"));
    con->Close();
    if (!ok) {
        QFile::remove(satz);
        return fehler(error, text);
    }
    return true;
}

}  // namespace democd
