#include "chartimport/engine/KanalDaten.h"

#include "chartimport/engine/tools.h"
#include "config/clsZRM3Cfg.h"
#include "support/FehlerGrund.h"
#include "support/IniFile.h"
#include "support/ProgrammEnde.h"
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
// A text of ours: the settings could not be pointed to the new database (%1 the reason).
constexpr qint32 kTextKanalEinstellungNichtGespeichert = 1867;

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

    // The pictures come first, the update file and the settings naming it last: a run that
    // does not finish (an end from outside, a kill, a power cut) leaves nothing staged, so the
    // next start never takes over a data set without its pictures. The picture list is read
    // from the chosen file itself, which the update file becomes a copy of; it is opened
    // read-only, so the medium stays untouched.
    if (k.daten.blnFotos) {
        k.fenster.Status(k.Text(1007));
        modHVX::ConnectionPtr db;
        bool ok = modHVX::AdoOpenConnection(k.state.strQuelle, db, QString(), QString(), QString(), true);
        if (ok) {
            k.daten.dblFreierSpeicher = FreierSpeicher(k.state.strApplDatenPfad);
            ok = KanalBilderKopieren(k, db, k.daten.strQuellOrdner + QStringLiteral("/BILDER"),
                                     k.state.strApplDatenPfad + QStringLiteral("KISBilder"),
                                     k.daten.dblFreierSpeicher)
                 == 0;
            db->Close();
        }
        if (!ok && !modHVX::EndeVonAussen()) {
            k.fenster.Meldung(Symbol::Fehler, k.cfg.ApplTitle(), k.Text(1222));
            return 0;
        }
    }
    // Asked to end meanwhile (the picture question or a picture's copy was closed by it): the
    // installation did not finish, so nothing takes effect. Nobody is there to read a box.
    if (modHVX::EndeVonAussen()) {
        modHVX::LogZeileSchreiben(k.cfg.ApplTitle(), QStringLiteral("KanalDatenInstallieren"), 0,
                                  k.Text(1222) + QStringLiteral(" Das Programm wurde von außen beendet."));
        return 0;
    }

    // An update file left by an earlier run is replaced: the chosen set is the one the user
    // was told about. The copy goes through a temporary file, so a failed copy keeps it.
    if (!modHVX::CopyFileOver(k.state.strQuelle, update, true)) {
        Fehler(k, k.Text(1220).replace(QStringLiteral("%1"), k.state.strQuelle));
        return 0;
    }
    k.fenster.StatusWert(10, 10);
    k.fenster.Warten(1);
    Beschreibbar(update);

    // The settings name the new database; when they cannot, the update file goes again (the
    // next start would otherwise put it in place under the old name's settings, or not at all).
    QString grund;
    if (!IniFile::writeValues(k.cfg.strIniDatei, QStringLiteral("Kanal"), {{QStringLiteral("KanalMDB"), datei}},
                              &grund)) {
        modHVX::DeleteFileIfExists(update);
        Fehler(k, k.Text(kTextKanalEinstellungNichtGespeichert)
                      .replace(QStringLiteral("%1"), fehlergrund::MitRat(grund)));
        return 0;
    }
    k.cfg.strDBKanal = MitTrenner(kanalOrdner) + datei;
    k.fenster.Meldung(Symbol::Information, k.cfg.ApplTitle(), k.Text(1218));
    return -1;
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
        if (modHVX::EndeVonAussen())
            return -2;   // the program ends: the installation stops here, unstaged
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
