/*
 * Walks the catalogues and their overview tiles in the chart database and recolours the tiles that
 * have a base copy, depending on which active charts cover them. For each such tile
 * KatalogMaskeErstellen projects the active charts into tile pixels with GeoInPixel and leaves the
 * result in maske_, breite_ and hoehe_; KatalogkarteUmfaerben then reads these members while it
 * changes the decoded bitmap. The mask must therefore be built for the same tile before its
 * recolouring. The next tile overwrites it.
 */
#include "chartimport/engine/Katalogkarten.h"

#include "chartimport/engine/tools.h"
#include "chartprep/rasterkit/RasterKit4.h"
#include "config/clsZRM3Cfg.h"
#include "pictures/interfaces/IZRM3QGFShell.h"
#include "support/modHVX.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <cmath>
#include <limits>

namespace ChartImport {

// Longitude is linear: with GeoLaengeOL 10 and GradProPixelWO 0.001, lg 10.5 gives x 500. Latitude
// goes through the Mercator formula: m is 0 at the equator and grows northwards. Where m equals
// SuedrandBreiteInPix, y is GroesseYinPix, one row below the last, so callers have to clamp.
// SuedrandBreiteInPix is used in the unit of m, not in pixels.
bool GeoInPixel(double lg, double bg, const KartenParameter& p, qint32& x, qint32& y)
{
    x = 0;
    y = 0;
    // Both divisors must be nonzero, and at the poles the projection has no finite value.
    if (p.GradProPixelWO == 0.0 || p.GeoBreiteMM == 0.0 || std::fabs(bg) >= 90.0)
        return false;
    const double fx = std::nearbyint((lg - p.GeoLaengeOL) / p.GradProPixelWO);
    const double m =
        std::log(std::tan((bg / 2.0 + 45.0) * 3.14159265359 / 180.0)) * 3437.74677078;
    const double fy = std::nearbyint(p.GroesseYinPix
                                     - (m - p.SuedrandBreiteInPix) * p.GroesseYinPix * p.KonstKO
                                           / p.GeoBreiteMM);
    // Converting a double outside the qint32 range is undefined in C++, so the range is tested
    // before the casts.
    constexpr double grenze = std::numeric_limits<qint32>::max();
    if (!std::isfinite(fx) || !std::isfinite(fy) || std::fabs(fx) > grenze || std::fabs(fy) > grenze)
        return false;
    x = qint32(fx);
    y = qint32(fy);
    return true;
}

qint16 Groesser(qint16 a, qint16 b)
{
    return a > b ? a : b;
}

namespace {
// A NULL column becomes 0 here. The size check in KatalogMaskeErstellen and the divisor check in
// GeoInPixel then turn such a row away.
KartenParameter Parameter(const modHVX::Recordset& rs)
{
    KartenParameter p;
    p.GroesseXinPix = rs.Value(QStringLiteral("GroesseXinPix")).toInt();
    p.GroesseYinPix = rs.Value(QStringLiteral("GroesseYinPix")).toInt();
    p.GeoBreiteOL = rs.Value(QStringLiteral("GeoBreiteOL")).toDouble();
    p.GeoBreiteUR = rs.Value(QStringLiteral("GeoBreiteUR")).toDouble();
    p.GeoLaengeOL = rs.Value(QStringLiteral("geolaengeol")).toDouble();
    p.GeoLaengeUR = rs.Value(QStringLiteral("GeoLaengeUR")).toDouble();
    p.KonstKO = rs.Value(QStringLiteral("KonstKO")).toDouble();
    p.GeoBreiteMM = rs.Value(QStringLiteral("GeoBreiteMM")).toDouble();
    p.GeoLaengeMM = rs.Value(QStringLiteral("GeoLaengeMM")).toDouble();
    p.SuedrandBreiteInPix = rs.Value(QStringLiteral("SuedrandBreiteInPix")).toDouble();
    p.GradProPixelWO = rs.Value(QStringLiteral("GradProPixelWO")).toDouble();
    p.Massstab = rs.Value(QStringLiteral("Maßstab")).toInt();
    p.Aufloesung = qint16(rs.Value(QStringLiteral("Aufloesung")).toInt());
    return p;
}
}  // namespace

// False comes only from a failed open. The result of each recolouring is dropped, so one bad tile
// does not stop the others, and tiles written before a failed open stay written.
bool Katalogkarten::KatalogkartenUpdate()
{
    modHVX::ConnectionPtr db;
    // Only read: the tiles are files; the chart automat may hold the database meanwhile.
    if (!modHVX::AdoOpenConnection(cfg_.strDBKarten, db, cfg_.strArbeitsgruppendatei,
                                   cfg_.DatenbankUser(), cfg_.DatenbankPwd(), true))
        return false;
    modHVX::RecordsetPtr kataloge;
    if (!modHVX::ADO_Open_Recordset(db, kataloge, QStringLiteral("V_Katalog"), QStringLiteral("*"),
                                    QString(), QString(), true)) {
        db->Close();
        return false;
    }
    const QString kartenpfad = MitTrenner(cfg_.Kartenpfad());
    for (kataloge->MoveFirst(); !kataloge->Eof(); kataloge->MoveNext()) {
        const QString gesamt = NullZuText(kataloge->Value(QStringLiteral("GesamtkartenName")));
        modHVX::RecordsetPtr kacheln;
        if (!modHVX::ADO_Open_Recordset(db, kacheln, QStringLiteral("Karten"),
                                        QStringLiteral("KartenName"),
                                        QStringLiteral("GesamtkartenName = ?"), QString(), true,
                                        {gesamt})) {
            db->Close();
            return false;
        }
        for (kacheln->MoveFirst(); !kacheln->Eof(); kacheln->MoveNext()) {
            const QString name = NullZuText(kacheln->Value(0));
            // A tile name is one file of the tile folder, never a path.
            if (!IstEinfacherDateiname(name))
                continue;
            const QString basis = kartenpfad + name + QStringLiteral("_ori");
            // Each run starts from the base copy: an uncovered value of 70 becomes 38, and
            // recolouring that result again would make it 6. The mask has to be filled before the
            // second call, which reads it.
            if (QFileInfo(basis).isFile() && KatalogMaskeErstellen(db, name))
                KatalogkarteUmfaerben(basis, kartenpfad + name);
        }
    }
    db->Close();
    return true;
}

// Answering true on a failed read makes KatalogMaskeErstellen skip the chart, so it does not count
// as cover.
bool Katalogkarten::KatalogkarteVorhanden(const modHVX::ConnectionPtr& db, const QString& gesamt)
{
    modHVX::RecordsetPtr rs;
    if (!modHVX::ADO_Open_Recordset(db, rs, QStringLiteral("V_Katalog"),
                                    QStringLiteral("GesamtkartenName"),
                                    QStringLiteral("GesamtkartenName = ?"), QString(), true, {gesamt}))
        return true;
    return rs->RecordCount() > 0;
}

// Paints the rectangle of each active chart that counts as cover into a zeroed mask of the tile's
// size. After false the members may still describe an earlier tile or be half done, so the mask
// must not be used.
bool Katalogkarten::KatalogMaskeErstellen(const modHVX::ConnectionPtr& db, const QString& kartenName)
{
    modHVX::RecordsetPtr rs;
    if (!modHVX::ADO_Open_Recordset(db, rs, QStringLiteral("Karten"), QStringLiteral("*"),
                                    QStringLiteral("KartenName = ?"), QString(), true, {kartenName})
        || rs->Eof())
        return false;
    const KartenParameter kachel = Parameter(*rs);
    if (kachel.GroesseXinPix <= 0 || kachel.GroesseYinPix <= 0)
        return false;
    breite_ = kachel.GroesseXinPix;
    hoehe_ = kachel.GroesseYinPix;
    maske_.assign(size_t(breite_) * size_t(hoehe_), 0);

    modHVX::ShowHourglass();
    modHVX::RecordsetPtr aktiv;
    if (!modHVX::ADO_Open_Recordset(db, aktiv, QStringLiteral("Karten"), QStringLiteral("*"),
                                    QStringLiteral("KarteAktiv <> 0"), QString(), true)) {
        modHVX::HideHourglass();
        return false;
    }
    for (aktiv->MoveFirst(); !aktiv->Eof(); aktiv->MoveNext()) {
        const KartenParameter k = Parameter(*aktiv);
        if (k.Massstab > 1000000)
            continue;
        // Overview charts must not count as cover: an active overview tile would otherwise cover
        // itself.
        if (KatalogkarteVorhanden(db, NullZuText(aktiv->Value(QStringLiteral("GesamtkartenName")))))
            continue;
        // OL is the north-west corner and UR the south-east one; edges that only touch pass. A
        // tile from 5 to 10 east and 50 to 55 north overlaps a chart from 9 to 12 east and 54 to
        // 56 north.
        if (!(k.GeoLaengeUR >= kachel.GeoLaengeOL && k.GeoLaengeOL <= kachel.GeoLaengeUR
              && k.GeoBreiteUR <= kachel.GeoBreiteOL && k.GeoBreiteOL >= kachel.GeoBreiteUR))
            continue;
        // Equal latitudes, as from two NULL columns, could still paint one row of cells, because
        // the loops include both ends.
        if (std::fabs(k.GeoBreiteUR - k.GeoBreiteOL) < 1e-10)
            continue;
        qint32 x1, y1, x2, y2;
        if (!GeoInPixel(k.GeoLaengeOL, k.GeoBreiteOL, kachel, x1, y1)
            || !GeoInPixel(k.GeoLaengeUR, k.GeoBreiteUR, kachel, x2, y2))
            continue;
        // A chart may reach beyond the tile, and the loops index maske_ directly. For a width of
        // 1000, columns -50 to 1200 become 0 to 999. A chart wholly outside ends up with its first
        // index above its last and paints nothing.
        x1 = std::max(x1, 0);
        x2 = std::min(x2, breite_ - 1);
        y1 = std::max(y1, 0);
        y2 = std::min(y2, hoehe_ - 1);
        const qint16 wert = k.Massstab > 90000 ? 1 : 2;
        for (qint32 i = y1; i <= y2; ++i)
            for (qint32 j = x1; j <= x2; ++j) {
                quint8& zelle = maske_[size_t(i) * breite_ + j];
                // The larger value wins, so the order of the rows does not matter: a small-scale
                // chart read later cannot lower a 2 to 1.
                zelle = quint8(Groesser(zelle, wert));
            }
    }
    QCoreApplication::processEvents();
    modHVX::HideHourglass();
    return true;
}

namespace {
// Bitmap header fields are little-endian and need not be aligned, which qFromLittleEndian allows
// for. The caller has to make sure that the bytes exist.
template <typename T>
T Lesen(const QByteArray& b, int offset)
{
    return qFromLittleEndian<T>(b.constData() + offset);
}
}  // namespace

bool Katalogkarten::KatalogkarteUmfaerben(const QString& basis, const QString& ergebnis)
{
    if (!QFileInfo(basis).isFile())
        return false;
    // The work files live in a folder of their own, removed with everything in it.
    QTemporaryDir arbeit;
    if (!arbeit.isValid())
        return false;
    const QString puffer1 = arbeit.filePath(QStringLiteral("KUBuffer.bmp"));
    const QString puffer2 = arbeit.filePath(QStringLiteral("KUBuffer2.bmp"));
    if (!loader_.DecodeQGF(basis, puffer1))
        return false;
    QString work = puffer1;
    // An uncompressed bitmap takes one pass. A compressed one is expanded into the second buffer,
    // and its header is read afresh in a second pass.
    for (;;) {
        QFile f(work);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        QByteArray b = f.readAll();
        f.close();
        // The file header of 14 bytes and the info header of 40 make 54; the fixed offsets read
        // below lie within them.
        if (b.size() < 54 || b[0] != 'B' || b[1] != 'M')
            return false;
        const quint32 offset = Lesen<quint32>(b, 10);
        const qint32 w = Lesen<qint32>(b, 18);
        const qint32 h = Lesen<qint32>(b, 22);
        const quint16 bits = Lesen<quint16>(b, 28);
        const quint32 kompression = Lesen<quint32>(b, 30);
        quint32 farben = Lesen<quint32>(b, 46);
        // A 0 in this field stands for the full palette, which is 256 colours at 8 bits.
        if (farben == 0)
            farben = 256;
        if (bits != 8 || farben != 256)
            return false;
        if (kompression != 0) {
            // Still compressed after expanding: without this exit the loop would not end.
            if (work == puffer2)
                return false;
            if (RleToBmp(QFile::encodeName(puffer1).constData(), QFile::encodeName(puffer2).constData()) != 0)
                return false;
            QFile::remove(puffer1);
            work = puffer2;
            continue;
        }
        // The mask must cover the bitmap, since Maske does not check its indexes. A negative
        // height marks a bitmap stored top row first and is refused, because the row arithmetic
        // below expects the bottom row first.
        if (w <= 0 || h <= 0 || w > breite_ || h > hoehe_)
            return false;
        // Bitmap rows are padded to a multiple of 4 bytes: a width of 1001 takes 1004.
        const qint64 zeile = (qint64(w) + 3) / 4 * 4;
        if (qint64(offset) + zeile * h > b.size())
            return false;
        auto* pixel = reinterpret_cast<quint8*>(b.data());
        for (qint32 i = 0; i < h; ++i)
            for (qint32 j = 0; j < w; ++j) {
                // Mask row 0 is the top, but the file begins with the bottom row: with h 600, i 0
                // goes to stored row 599.
                quint8& p = pixel[offset + (h - 1 - i) * zeile + j];
                // Values below 32 stay as they are; 10 minus 32 would wrap to 234 in a quint8.
                if (p < 32)
                    continue;
                const quint8 m = Maske(i, j);
                // A value of 70 becomes 38 under mask 0 and 54 under mask 1, and stays 70 under
                // mask 2.
                if (m == 0)
                    p = quint8(p - 32);
                else if (m == 1)
                    p = quint8(p - 16);
            }
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(b) != b.size())
            return false;
        f.close();
        break;
    }
    // The coded result is made in the work folder and replaces the tile in one step.
    const QString neu = arbeit.filePath(QStringLiteral("Ergebnis.bmp"));
    if (BmpToRle(QFile::encodeName(work).constData(), QFile::encodeName(neu).constData()) != 0)
        return false;
    // The owner's write permission is added so that a read-only tile does not block the copy.
    QFile::setPermissions(ergebnis, QFile::permissions(ergebnis) | QFileDevice::WriteOwner);
    return modHVX::CopyFileOver(neu, ergebnis, true);
}

}  // namespace ChartImport
