// kartensatz_installieren: installs a chart set from a set folder into the user folders of the
// configuration, without windows. Every status, progress step, question and message is printed
// as one line; questions are answered from the options.
//
//   kartensatz_installieren --satz <set folder> --programm <program folder>
//       [--dokumente <documents folder>] [--edition 0|2] [--typ 1|2|4]
//       [--nein] [--fotos ja|nein] [--warten] [--ohne-fortschritt] [--anhalten-bei <text>]
//
// --anhalten-bei stops the run for good right after printing the first line that begins with
// the text (the kill test ends the process there).
// Without --typ the kind of set follows the set database found in the folder ("KANASatz.mdb"
// inland, "ZRM3Satz.mdb" coastal, "Satz.mdb" debug), or in the first folder below it that
// holds an inland or coastal one. Waits are skipped unless --warten is
// given. Exit status 0 when no critical error was reported, 1 after one, 2 on bad arguments.
#include "chartimport/engine/Aufzeichnungsfenster.h"
#include "chartimport/engine/KartensatzInstallation.h"
#include "chartimport/engine/tools.h"
#include "config/clsZRM3Cfg.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

#include <thread>

using namespace ChartImport;

namespace {
class Treiberfenster : public Konsolenfenster {
public:
    QString anhaltenBei;

protected:
    void zeile(const QString& text) override
    {
        Konsolenfenster::zeile(text);
        if (!anhaltenBei.isEmpty() && text.startsWith(anhaltenBei))
            for (;;)
                std::this_thread::sleep_for(std::chrono::seconds(1));
    }
};
}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser p;
    p.addOption({QStringLiteral("satz"), QStringLiteral("set folder"), QStringLiteral("ordner")});
    p.addOption({QStringLiteral("programm"), QStringLiteral("program folder"), QStringLiteral("ordner")});
    p.addOption({QStringLiteral("dokumente"), QStringLiteral("documents folder"), QStringLiteral("ordner")});
    p.addOption({QStringLiteral("edition"), QStringLiteral("0 sea, 2 inland"), QStringLiteral("code"), QStringLiteral("2")});
    p.addOption({QStringLiteral("typ"), QStringLiteral("1 inland, 2 coastal, 4 debug"), QStringLiteral("typ")});
    p.addOption({QStringLiteral("nein"), QStringLiteral("answer No to the installation question")});
    p.addOption({QStringLiteral("fotos"), QStringLiteral("answer to the photo question"), QStringLiteral("ja|nein"), QStringLiteral("ja")});
    p.addOption({QStringLiteral("warten"), QStringLiteral("really wait")});
    p.addOption({QStringLiteral("ohne-fortschritt"), QStringLiteral("no progress lines")});
    p.addOption({QStringLiteral("anhalten-bei"), QStringLiteral("stop after the line"), QStringLiteral("text")});
    p.process(app);
    if (!p.isSet(QStringLiteral("satz")) || !p.isSet(QStringLiteral("programm"))) {
        std::fprintf(stderr, "%s", p.helpText().toLocal8Bit().constData());
        return 2;
    }

    clsZRM3Cfg cfg;
    if (p.isSet(QStringLiteral("dokumente")))
        cfg.setDokumenteOrdner(p.value(QStringLiteral("dokumente")));
    cfg.setMessageHandler([](int, const QString& title, const QString& text) {
        std::printf("Konfiguration [%s] %s\n", title.toLocal8Bit().constData(), text.toLocal8Bit().constData());
    });
    const QString programm = QDir(p.value(QStringLiteral("programm"))).absolutePath() + QLatin1Char('/');
    if (!cfg.Init(qint16(p.value(QStringLiteral("edition")).toInt()), programm)) {
        std::fprintf(stderr, "kartensatz_installieren: Konfiguration: %s\n", cfg.InitFehlerText().toLocal8Bit().constData());
        return 1;
    }

    ChartImportState state;
    state.objZRM3Cfg = &cfg;
    state.strProgrammPfad = cfg.Programm_Pfad();
    state.strApplDatenPfad = cfg.ApplDaten_Pfad();
    QDir().mkpath(cfg.Kartenpfad());
    state.strKartenPfad = cfg.Kartenpfad();
    state.strFotoPfad = cfg.strFotopfad;
    state.strQuelle = QDir(p.value(QStringLiteral("satz"))).absolutePath();
    state.strQuellWurzel = state.strQuelle;
    const struct { qint32 typ; const char* datei; } arten[] = {
        {kSatzBinnen, "KANASatz.mdb"}, {kSatzKueste, "ZRM3Satz.mdb"}, {kSatzDebug, "Satz.mdb"}};
    const qint32 verlangt = p.value(QStringLiteral("typ")).toInt();
    for (const auto& a : arten) {
        const bool passt = verlangt ? verlangt == a.typ : !DateiImOrdner(state.strQuelle, QString::fromLatin1(a.datei)).isEmpty();
        if (passt) {
            state.intSatzTyp = a.typ;
            state.strSatzDB = QString::fromLatin1(a.datei);
            break;
        }
    }
    // Without a set database at the root: the first folder below it (name order) that holds one.
    if (state.intSatzTyp == kSatzKeiner && !verlangt) {
        const QStringList ordner = QDir(state.strQuelle).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& o : ordner) {
            for (int i = 0; i < 2 && state.intSatzTyp == kSatzKeiner; ++i) {
                if (!DateiImOrdner(state.strQuelle + QLatin1Char('/') + o, QString::fromLatin1(arten[i].datei)).isEmpty()) {
                    state.intSatzTyp = arten[i].typ;
                    state.strSatzDB = QString::fromLatin1(arten[i].datei);
                    state.strQuelle += QLatin1Char('/') + o;
                }
            }
            if (state.intSatzTyp != kSatzKeiner)
                break;
        }
    }
    if (state.intSatzTyp == kSatzKeiner) {
        std::fprintf(stderr, "kartensatz_installieren: kein Kartensatz in %s\n", state.strQuelle.toLocal8Bit().constData());
        return 2;
    }

    Treiberfenster fenster;
    fenster.anhaltenBei = p.value(QStringLiteral("anhalten-bei"));
    fenster.wartenUeberspringen = !p.isSet(QStringLiteral("warten"));
    fenster.fortschrittAufzeichnen = !p.isSet(QStringLiteral("ohne-fortschritt"));
    fenster.antworten = {!p.isSet(QStringLiteral("nein")),
                         p.value(QStringLiteral("fotos")).compare(QStringLiteral("nein"), Qt::CaseInsensitive) != 0};
    KopierfensterDaten daten;
    Kontext k{cfg, fenster, state, daten};
    KartensatzStarten(k);
    return state.blnFehler ? 1 : 0;
}
