// Reconciling a chart set of 22,500 tiles (a 150 x 150 grid) into a chart database that already
// holds it: the installation's chart and neighbour steps against the same work as one SQL
// script in the sqlite3 shell, each on a fresh copy of the same files, in the same run.
//
//   chartimport_abgleich_bench [rounds]     prints the times and the ratio (target: <= 3)
#include "chartimport/engine/Aufzeichnungsfenster.h"
#include "chartimport/engine/Kontext.h"
#include "chartimport/engine/Schritte.h"
#include "config/clsZRM3Cfg.h"
#include "support/Database.h"
#include "support/DbSchema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// The grid's SQL carries its own bound, 149, and does not read this constant. It only feeds the
// tile count printed at the end (150 * 150 = 22500), so a change of size has to be made in both
// places.
constexpr int kSeite = 150;

// The grid's tiles and neighbours into Karten and Nachbarn (generated in SQL).
const char* kGitter = R"SQL(
WITH RECURSIVE z(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM z WHERE i < 149),
  g(r, c) AS (SELECT a.i, b.i FROM z a, z b)
INSERT INTO Karten (KartenName, GesamtkartenName, "Maßstab", KarteAktiv, GroesseXinPix, GroesseYinPix,
                    GeoLaengeOL, GeoBreiteOL, GeoLaengeUR, GeoBreiteUR, Projektion, Kartensatz)
SELECT printf('B.%03d%03d', r, c), 'x', 50000, 1, 512, 512, c * 0.01, 60 - r * 0.01, c * 0.01 + 0.01,
       60 - r * 0.01 - 0.01, 'MERCATOR', 'BENCH' FROM g ORDER BY r, c;
WITH RECURSIVE z(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM z WHERE i < 149),
  g(r, c) AS (SELECT a.i, b.i FROM z a, z b)
INSERT INTO Nachbarn (Karte, A, B, C, D, E, F, G, H, ALeft, ATop, BLeft, BTop, CLeft, CTop, DLeft, DTop,
                      ELeft, ETop, FLeft, FTop, GLeft, GTop, HLeft, HTop)
SELECT printf('B.%03d%03d', r, c),
  CASE WHEN r > 0 AND c > 0 THEN printf('B.%03d%03d', r - 1, c - 1) END,
  CASE WHEN r > 0 THEN printf('B.%03d%03d', r - 1, c) END,
  CASE WHEN r > 0 AND c < 149 THEN printf('B.%03d%03d', r - 1, c + 1) END,
  CASE WHEN c < 149 THEN printf('B.%03d%03d', r, c + 1) END,
  CASE WHEN r < 149 AND c < 149 THEN printf('B.%03d%03d', r + 1, c + 1) END,
  CASE WHEN r < 149 THEN printf('B.%03d%03d', r + 1, c) END,
  CASE WHEN r < 149 AND c > 0 THEN printf('B.%03d%03d', r + 1, c - 1) END,
  CASE WHEN c > 0 THEN printf('B.%03d%03d', r, c - 1) END,
  -512, -512, 0, -512, 512, -512, 512, 0, 512, 512, 0, 512, -512, 512, -512, 0 FROM g ORDER BY r, c;
)SQL";

// Builds the SQL expression that turns the tile name in column s of Nachbarn into the ID of its
// chart. An empty or missing name and a name without a chart both give -1; if several charts share
// the name, the lowest ID wins.
QString idVon(const QString& s)
{
    return QStringLiteral("CASE WHEN %1 IS NULL OR %1 = '' THEN -1 ELSE COALESCE((SELECT k.ID FROM Karten k "
                          "WHERE k.KartenName = Nachbarn.%1 ORDER BY k.ID LIMIT 1), -1) END").arg(s);
}

// The same work as one script: replace the set's charts and neighbour rows, resolve the ids.
QString Skript(const QString& satz)
{
    // The list serves as both target and source columns of the INSERT, which keeps the two in the
    // same order. GesamtkartenName stays outside it because it is computed: B.003004 gives B, and
    // a name without a dot is taken whole.
    const QString spalten = QStringLiteral(
        "\"Maßstab\", KarteAktiv, GeoLaengeOL, GeoBreiteOL, GeoLaengeUR, GeoBreiteUR, GradproPixelWO, KonstKO, "
        "Breitenberechnung, GroesseXinPix, GroesseYinPix, Aufloesung, Projektion, Kartendatum, Laengeneinheit, "
        "GeoBreiteMM, GeoLaengeMM, SuedrandBreiteInPix, Laengenfaktor, DatumKarte, DatumEintrag, Kartensatz, Quellkarte");
    // One UPDATE without a WHERE sets all nine id columns, so every row of Nachbarn is resolved,
    // not just the replaced ones.
    QString ids = QStringLiteral("UPDATE Nachbarn SET ID = ") + idVon(QStringLiteral("Karte"));
    for (const char c : QByteArrayLiteral("ABCDEFGH"))
        ids += QStringLiteral(", %1_ID = ").arg(QLatin1Char(c)) + idVon(QString(QLatin1Char(c)));
    // The order matters: old rows are deleted before their replacements go in, and the ids are
    // resolved last, because the reinserted charts get their IDs only on insertion. SELECT *
    // requires Nachbarn to have the same column order in both databases.
    return QStringLiteral("ATTACH '%1' AS s;\nBEGIN;\n").arg(satz)
           + QStringLiteral("DELETE FROM Karten WHERE KartenName IN (SELECT KartenName FROM s.Karten);\n")
           + QStringLiteral("INSERT INTO Karten (KartenName, GesamtkartenName, ") + spalten
           + QStringLiteral(") SELECT KartenName, CASE WHEN instr(KartenName, '.') > 0 THEN substr(KartenName, 1, "
                            "instr(KartenName, '.') - 1) ELSE KartenName END, ") + spalten
           + QStringLiteral(" FROM s.Karten ORDER BY rowid;\n")
           + QStringLiteral("DELETE FROM Nachbarn WHERE Karte IN (SELECT Karte FROM s.Nachbarn);\n")
           + QStringLiteral("INSERT INTO Nachbarn SELECT * FROM s.Nachbarn ORDER BY rowid;\n") + ids
           + QStringLiteral(";\nCOMMIT;\n");
}

// QFile::copy refuses to overwrite an existing file, hence the removal first. In the first round
// there is nothing to remove, and that result is ignored.
bool Kopieren(const QString& von, const QString& nach)
{
    QFile::remove(nach);
    return QFile::copy(von, nach);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Text that is not a number becomes 0 through atoi and is raised to one round.
    const int runden = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    QTemporaryDir tmp;
    const QString satz = tmp.filePath("ZRM3Satz.mdb"), karten = tmp.filePath("vorlage.mdb");
    const QString arbeit = tmp.filePath("zrm3.mdb");
    if (!modHVX::CreateDatabaseFromSchema(satz, "kartensatz") || !modHVX::CreateDatabaseFromSchema(karten, "karten")) {
        std::fprintf(stderr, "cannot create the databases\n");
        return 1;
    }
    // Both databases receive the same grid, so every incoming tile meets an existing one and the
    // rounds measure replacement, not a first import.
    for (const QString& p : {satz, karten}) {
        auto c = std::make_shared<modHVX::Connection>();
        if (!c->Open(p, modHVX::OpenMode::ReadWrite) || !c->ExecuteScript(QString::fromUtf8(kGitter))) {
            std::fprintf(stderr, "cannot fill %s\n", qPrintable(p));
            return 1;
        }
        // Closed before the rounds begin, since the template is then copied as a plain file.
        c->Close();
    }
    clsZRM3Cfg cfg;
    ChartImport::Aufzeichnungsfenster fenster;
    fenster.fortschrittAufzeichnen = false;
    ChartImport::ChartImportState state;
    ChartImport::KopierfensterDaten daten;
    ChartImport::Kontext k{cfg, fenster, state, daten};

    double besterWir = 1e9, besteSkript = 1e9;
    for (int r = 0; r < runden; ++r) {
        // Ours: the two steps in the phase transaction, as the sequence runs them.
        Kopieren(karten, arbeit);
        auto ziel = std::make_shared<modHVX::Connection>();
        auto quelle = std::make_shared<modHVX::Connection>();
        ziel->Open(arbeit, modHVX::OpenMode::ReadWrite);
        quelle->Open(satz, modHVX::OpenMode::ReadWrite);
        QElapsedTimer t;
        // The clock starts after both connections are open, so opening them is not counted on this
        // side.
        t.start();
        {
            // The neighbour step runs only if the chart step returned 0, and the commit only if
            // both did. The commit lies inside the measured time, as it does in the script.
            modHVX::Transaction phase(ziel);
            if (ChartImport::KartenAbgleichen(k, ziel, quelle) != 0 || ChartImport::NachbarnAbgleichen(k, ziel, quelle) != 0
                || !phase.Commit()) {
                std::fprintf(stderr, "reconciliation failed: %s\n", qPrintable(fenster.ereignisse.join('\n')));
                return 1;
            }
        }
        besterWir = std::min(besterWir, t.nsecsElapsed() / 1e9);
        ziel->Close();
        quelle->Close();

        // The script in the sqlite3 shell on a fresh copy (its start-up is part of its time).
        Kopieren(karten, arbeit);
        QProcess shell;
        t.start();
        // With -bail the shell stops at the first failing statement, and its exit code then
        // reports the failure.
        shell.start("sqlite3", {"-bail", arbeit});
        shell.waitForStarted();
        shell.write(Skript(satz).toUtf8());
        // The shell reads statements until its input ends; without this it would keep waiting
        // until the ten-minute limit below.
        shell.closeWriteChannel();
        shell.waitForFinished(600000);
        besteSkript = std::min(besteSkript, t.nsecsElapsed() / 1e9);
        if (shell.exitCode() != 0) {
            std::fprintf(stderr, "sqlite3: %s\n", shell.readAllStandardError().constData());
            return 1;
        }
    }
    std::printf("tiles %d, rounds %d (best of each)\n", kSeite * kSeite, runden);
    // The ratio compares the best round of each side, which need not be the same round: 0.9 s
    // against 0.4 s prints 2.25. The target is only printed; missing it does not change the exit
    // code.
    std::printf("installation steps %.3f s, sqlite3 script %.3f s, ratio %.2f (target <= 3)\n", besterWir,
                besteSkript, besterWir / besteSkript);
    return 0;
}
