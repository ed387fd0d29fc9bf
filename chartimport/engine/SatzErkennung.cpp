/*
 * Finds out which kind of set lies at a source by looking for its database file. SatzSuchen
 * applies the root check to each direct subfolder and writes the first hit into the shared state.
 */
#include "chartimport/engine/SatzErkennung.h"

#include "chartimport/engine/tools.h"

#include <QDir>
#include <QStringList>

namespace ChartImport {

namespace {
const QString kBinnen = QStringLiteral("KANASatz.mdb");
const QString kKueste = QStringLiteral("ZRM3Satz.mdb");
const QString kDebug = QStringLiteral("Satz.mdb");
}  // namespace

QStringList SatzDatenbanken() { return {kBinnen, kKueste, kDebug}; }

// The order decides when several are present: with both KANASatz.mdb and ZRM3Satz.mdb the inland
// set is taken.
SatzFund SatzAnDerWurzel(const QString& ordner, bool debugModus)
{
    if (!DateiImOrdner(ordner, kBinnen).isEmpty())
        return {kSatzBinnen, kBinnen};
    if (!DateiImOrdner(ordner, kKueste).isEmpty())
        return {kSatzKueste, kKueste};
    if (debugModus && !DateiImOrdner(ordner, kDebug).isEmpty())
        return {kSatzDebug, kDebug};
    return {};
}

bool SatzSuchen(ChartImportState& s)
{
    const QStringList eintraege =
        QDir(s.strQuelle).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& e : eintraege) {
        const QString eintrag = e.trimmed();
        const QString ordner = MitTrenner(s.strQuelle) + eintrag;
        SatzFund f = SatzAnDerWurzel(ordner, false);
        if (f.typ == kSatzKeiner)
            continue;
        s.intSatzTyp = f.typ;
        s.strSatzDB = f.db;
        // strQuelle moves down to the found folder, so a second call would search one level
        // deeper. Without a hit the state stays unchanged.
        s.strQuelle = ordner;
        return true;
    }
    return false;
}

bool IstMdbName(const QString& datei)
{
    // right(4) gives a shorter name back whole, which then cannot match.
    return datei.trimmed().right(4).toUpper() == QStringLiteral(".MDB");
}

QStringList KanalTabellen()
{
    return {QStringLiteral("Kanal"),      QStringLiteral("Punkte"),      QStringLiteral("Schleusen"),
            QStringLiteral("Bruecken"),   QStringLiteral("Wehre"),       QStringLiteral("Haefen"),
            QStringLiteral("Tankstellen"), QStringLiteral("Liegestellen")};
}

}  // namespace ChartImport
