// Fixtures of the installation tests: a configuration object on fresh user folders, a set
// folder with a set database made from the schema, the recording window and the step context,
// and small helpers to fill and read tables.
#pragma once

#include "chartimport/engine/Aufzeichnungsfenster.h"
#include "chartimport/engine/Kontext.h"
#include "chartimport/engine/tools.h"
#include "config/testing/CfgTestFixture.h"
#include "support/Database.h"
#include "support/DbSchema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace citest {

using modHVX::ConnectionPtr;

inline ConnectionPtr Oeffnen(const QString& pfad)
{
    auto c = std::make_shared<modHVX::Connection>();
    if (!c->Open(pfad, modHVX::OpenMode::ReadWrite))
        return nullptr;
    return c;
}

inline bool Ausfuehren(const ConnectionPtr& c, const QString& sql, const QVariantList& werte = {})
{
    return c && c->Execute(sql, werte);
}

// Rows of a query, each as its values joined by "|" (NULL as "<null>").
inline QStringList Zeilen(const ConnectionPtr& c, const QString& sql)
{
    modHVX::RecordsetPtr rs;
    QStringList out;
    if (!modHVX::ADO_Open_RecordsetExt(c, rs, sql, true) || !rs)
        return {QStringLiteral("<Fehler>")};
    for (const QVariantList& z : rs->Rows()) {
        QStringList t;
        for (const QVariant& v : z)
            t << (v.isNull() ? QStringLiteral("<null>") : modHVX::FieldText(v));
        out << t.join(QLatin1Char('|'));
    }
    return out;
}

inline bool DateiSchreiben(const QString& pfad, const QByteArray& inhalt)
{
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(inhalt) == inhalt.size();
}

inline QByteArray DateiLesen(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

// A tile grid of one whole chart: tiles "<code>.<row><col>" (two digits each), neighbours with
// offsets of ±512 pixels, into Karten and Nachbarn of the connection (three digits each for
// grids of more than 99 rows or columns).
inline QString Kachelname(const QString& code, int z, int s, int breite)
{
    return QStringLiteral("%1.%2%3").arg(code).arg(z, breite, 10, QLatin1Char('0')).arg(s, breite, 10, QLatin1Char('0'));
}

inline bool KachelgitterEintragen(const ConnectionPtr& c, const QString& code, int zeilen, int spalten,
                                  bool aktiv = false)
{
    auto name = [&](int z, int s) -> QVariant {
        if (z < 0 || s < 0 || z >= zeilen || s >= spalten)
            return QVariant();
        return Kachelname(code, z, s, zeilen > 99 || spalten > 99 ? 3 : 2);
    };
    modHVX::Transaction tr(c);
    for (int z = 0; z < zeilen; ++z)
        for (int s = 0; s < spalten; ++s) {
            if (!Ausfuehren(c, QStringLiteral("INSERT INTO Karten (KartenName, GesamtkartenName, \"Maßstab\", "
                                              "KarteAktiv, GroesseXinPix, GroesseYinPix) VALUES (?, 'alt', 50000, ?, 512, 512)"),
                            {name(z, s), aktiv ? 1 : 0}))
                return false;
            if (!Ausfuehren(c, QStringLiteral("INSERT INTO Nachbarn (Karte, A, B, C, D, E, F, G, H, ALeft, ATop, "
                                              "BLeft, BTop, CLeft, CTop, DLeft, DTop, ELeft, ETop, FLeft, FTop, "
                                              "GLeft, GTop, HLeft, HTop) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, -512, -512, "
                                              "0, -512, 512, -512, 512, 0, 512, 512, 0, 512, -512, 512, -512, 0)"),
                            {name(z, s), name(z - 1, s - 1), name(z - 1, s), name(z - 1, s + 1), name(z, s + 1),
                             name(z + 1, s + 1), name(z + 1, s), name(z + 1, s - 1), name(z, s - 1)}))
                return false;
        }
    return tr.Commit();
}

class InstallFixture : public cfgtest::CfgFixture {
protected:
    // Configuration of the edition (0 sea, 2 inland), the component's state on its folders and
    // an empty coastal set folder "CD/Satz" with its set database.
    void Vorbereiten(qint16 edition = 0, qint32 satzTyp = ChartImport::kSatzKueste)
    {
        ASSERT_TRUE(initConfig(edition)) << messageLog().toStdString();
        state.objZRM3Cfg = cfg.get();
        state.strProgrammPfad = cfg->Programm_Pfad();
        state.strApplDatenPfad = cfg->ApplDaten_Pfad();
        state.strKartenPfad = cfg->Kartenpfad();
        state.strFotoPfad = cfg->strFotopfad;
        QDir().mkpath(state.strKartenPfad);
        QDir().mkpath(state.strFotoPfad);
        QDir().mkpath(cfg->strDetailplanpfad);
        state.intSatzTyp = satzTyp;
        state.strSatzDB = satzTyp == ChartImport::kSatzBinnen ? QStringLiteral("KANASatz.mdb")
                                                              : QStringLiteral("ZRM3Satz.mdb");
        state.strQuelle = tempPath(QStringLiteral("CD/Satz"));
        QDir().mkpath(state.strQuelle + QStringLiteral("/Karten"));
        ASSERT_TRUE(modHVX::CreateDatabaseFromSchema(SatzPfad(), QStringLiteral("kartensatz")));
        satz = Oeffnen(SatzPfad());
        ASSERT_TRUE(satz);
        k = std::make_unique<ChartImport::Kontext>(ChartImport::Kontext{*cfg, fenster, state, daten});
    }
    QString SatzPfad() const { return state.strQuelle + QLatin1Char('/') + state.strSatzDB; }

    // A scratch database of a schema in the temporary folder.
    ConnectionPtr Schema(const QString& datei, const QString& schema)
    {
        const QString p = tempPath(datei);
        QFile::remove(p);
        if (!modHVX::CreateDatabaseFromSchema(p, schema))
            return nullptr;
        return Oeffnen(p);
    }

    ChartImport::Aufzeichnungsfenster fenster;
    ChartImport::ChartImportState state;
    ChartImport::KopierfensterDaten daten;
    std::unique_ptr<ChartImport::Kontext> k;
    ConnectionPtr satz;
};

}  // namespace citest
