#include "chartimport/engine/KanalDaten.h"

#include "chartimport/engine/tools.h"
#include "config/clsZRM3Cfg.h"
#include "support/modHVX.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ChartImport {

QString KanalBilderSql()
{
    return QStringLiteral(
        "SELECT Bild1 From Bruecken Union SELECT Bild2 From Bruecken Union SELECT Plan From Haefen "
        "Union SELECT Bild1 From Haefen Union SELECT Bild2 From Haefen "
        "Union SELECT Bild1 From Liegestellen Union SELECT Bild2 From Liegestellen "
        "Union SELECT Bild1 From Schleusen Union SELECT Bild2 From Schleusen "
        "Union SELECT Bild1 From Tankstellen Union SELECT Bild2 From Tankstellen "
        "Union SELECT Bild1 From Wehre Union SELECT Bild2 From Wehre ");
}

qint16 KISStarten(Kontext& k)
{
    QString ordner, name, ext;
    modHVX::SplitPath(k.state.strQuelle, ordner, name, ext);
    k.daten.strQuellOrdner = ordner;
    k.daten.strFotoQuelle.clear();
    k.daten.blnFotos = false;
    const QString bilder = UnterordnerFinden(ordner, QStringLiteral("BILDER"));
    if (!QDir(bilder).entryList(QDir::Files).isEmpty())
        k.daten.blnFotos = k.fenster.Frage(Symbol::Frage, k.cfg.ApplTitle(), k.Text(1080));
    return KanalDatenInstallieren(k);
}

namespace {
void Fehler(Kontext& k, const QString& ersteZeile)
{
    k.fenster.Meldung(Symbol::Fehler, k.cfg.ApplTitle(),
                      ersteZeile + QLatin1Char('\n') + k.Text(1222));
}

void Beschreibbar(const QString& datei)
{
    QFile::setPermissions(datei, QFile::permissions(datei) | QFileDevice::WriteOwner);
}
}  // namespace

qint16 KanalDatenInstallieren(Kontext& k)
{
    k.fenster.StatusWert(10, 0);
    if (!QFileInfo(k.state.strQuelle).isFile()) {
        Fehler(k, k.Text(1219));
        return 0;
    }
    QString kanalOrdner, kanalName, kanalExt;
    modHVX::SplitPath(k.cfg.strDBKanal, kanalOrdner, kanalName, kanalExt);
    QDir().mkpath(kanalOrdner);
    QString quellOrdner, name, ext;
    modHVX::SplitPath(k.state.strQuelle, quellOrdner, name, ext);
    const QString datei = ext.isEmpty() ? name : name + QLatin1Char('.') + ext;
    const QString update = MitTrenner(kanalOrdner) + QStringLiteral("Update_") + datei;
    // An update file left by an earlier run is replaced: the chosen set is the one the user
    // was told about. The copy goes through a temporary file, so a failed copy keeps it.
    if (!modHVX::CopyFileOver(k.state.strQuelle, update, true)) {
        Fehler(k, k.Text(1220).replace(QStringLiteral("%1"), k.state.strQuelle));
        return 0;
    }
    k.fenster.StatusWert(10, 10);
    k.fenster.Warten(1);
    Beschreibbar(update);

    const QString alterPfad = k.cfg.strDBKanal;
    const QString alterEintrag =
        modHVX::ReadIniString(k.cfg.strIniDatei, QStringLiteral("Kanal"), QStringLiteral("KanalMDB"));
    k.cfg.strDBKanal = MitTrenner(kanalOrdner) + datei;
    modHVX::WriteIniString(k.cfg.strIniDatei, QStringLiteral("Kanal"), QStringLiteral("KanalMDB"), datei);

    bool ok = true;
    if (k.daten.blnFotos) {
        k.fenster.Status(k.Text(1007));
        modHVX::ConnectionPtr db;
        ok = DatenbankOeffnen(k, update, db, 3) == 0;
        if (ok) {
            k.daten.dblFreierSpeicher = FreierSpeicher(k.state.strApplDatenPfad);
            ok = KanalBilderKopieren(k, db, k.daten.strQuellOrdner + QStringLiteral("/BILDER"),
                                     k.state.strApplDatenPfad + QStringLiteral("KISBilder"),
                                     k.daten.dblFreierSpeicher)
                 == 0;
            db->Close();
        }
    }
    if (ok) {
        k.fenster.Meldung(Symbol::Information, k.cfg.ApplTitle(), k.Text(1218));
        return -1;
    }
    // Nothing is staged: the update file goes, and the settings name the old database again.
    modHVX::DeleteFileIfExists(update);
    k.cfg.strDBKanal = alterPfad;
    modHVX::WriteIniString(k.cfg.strIniDatei, QStringLiteral("Kanal"), QStringLiteral("KanalMDB"),
                           alterEintrag);
    k.fenster.Meldung(Symbol::Fehler, k.cfg.ApplTitle(), k.Text(1222));
    return 0;
}

qint16 KanalBilderKopieren(Kontext& k, const modHVX::ConnectionPtr& db, QString quelle,
                           QString ziel, double freieBytes)
{
    // The BILDER folder may be spelt in any letter case on the medium.
    QString q = MitTrenner(quelle);
    if (!QFileInfo(q).isDir()) {
        const QFileInfo fi(QDir::cleanPath(quelle));
        q = UnterordnerFinden(fi.path(), fi.fileName());
    }
    QDir().mkpath(ziel);
    const QString z = MitTrenner(ziel);
    if (!db || !db->IsOpen())
        return -2;
    modHVX::RecordsetPtr rs;
    if (!modHVX::ADO_Open_RecordsetExt(db, rs, KanalBilderSql(), true) || !rs || !rs->IsOpen())
        return -2;

    // Plain names only, each once: a data set made where file names know no letter case names
    // one picture "SCHLEUSE.BMP" in one table and "schleuse.bmp" in another. The files that
    // exist in the source folder count.
    QStringList namen;
    double summe = 0.0;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        const QString name = NullZuText(rs->Value(0)).trimmed();
        if (!IstEinfacherDateiname(name) || namen.contains(name, Qt::CaseInsensitive))
            continue;
        namen << name;
        const QString datei = DateiImOrdner(q, name);
        if (!datei.isEmpty())
            summe += double(QFileInfo(datei).size());
    }
    if (summe > freieBytes)
        return -1;
    const qint32 n = qint32(namen.size());
    for (qint32 j = 1; j <= n; ++j) {
        const QString& name = namen[j - 1];
        k.fenster.Ereignisse();
        k.fenster.Status(QStringLiteral("Installiere Datei: ") + name);
        const QString datei = DateiImOrdner(q, name);
        // The old picture stays until its new copy is complete; a missing one is skipped. A
        // picture already there under another letter case is that picture: it is replaced,
        // not joined by a second file.
        const QString alt = DateiImOrdner(z, name);
        if (!datei.isEmpty())
            DateiKopieren(datei, alt.isEmpty() ? z + name : alt);
        k.fenster.StatusWert(n, j);
        k.fenster.Ereignisse();
    }
    return 0;
}

}  // namespace ChartImport
