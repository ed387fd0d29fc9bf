// Recognition of the kind of set at the chosen source, through the component: the set
// databases at the root and below it, the debug set, and the inland data-set files.
#include "KomponenteFixture.h"

#include "chartimport/engine/SatzErkennung.h"

#include <gtest/gtest.h>

using namespace ChartImport;
using namespace citest;

namespace {

struct Fall {
    const char* name;
    std::vector<const char*> dateien;  // files below the source root
    bool debug;
    qint32 typ;                        // expected kind, 0: text 1077
    const char* quelleEndet;           // strQuelle relative to the root
};

class ErkennungTest : public KomponenteFixture, public ::testing::WithParamInterface<Fall> {};

TEST_P(ErkennungTest, SatzartUndQuelle)
{
    const Fall& f = GetParam();
    Komponente();
    cfg->blnDebugModus = f.debug;
    const QString wurzel = tempPath(QStringLiteral("Medium"));
    for (const char* d : f.dateien)
        ASSERT_TRUE(DateiSchreiben(wurzel + QLatin1Char('/') + QString::fromUtf8(d), "x"));
    QDir().mkpath(wurzel);
    quellen = {{wurzel, wurzel}};
    // Debug mode chooses a file in the set folder.
    datei = wurzel + QStringLiteral("/Satz.mdb");
    antworten = {false};  // No at text 1000: nothing is installed
    const bool ergebnis = ci->CDImport();
    if (f.typ == kSatzKeiner) {
        EXPECT_FALSE(ergebnis);
        ASSERT_EQ(boxen.size(), 1u);
        EXPECT_EQ(boxen[0].text, cfg->ResourceString("ChartImport", "clsChartImport", 1077));
        EXPECT_EQ(boxen[0].symbol, Symbol::Fehler);
        return;
    }
    EXPECT_TRUE(ergebnis) << "a refused installation is a success";
    EXPECT_EQ(ci->state.intSatzTyp, f.typ);
    EXPECT_EQ(ci->state.strQuelle, wurzel + QString::fromUtf8(f.quelleEndet));
    EXPECT_EQ(ci->state.strQuellWurzel, wurzel);
    ASSERT_FALSE(boxen.empty());
    EXPECT_EQ(boxen[0].text, cfg->ResourceString("ChartImport", "frmCopy", 1000));
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, ErkennungTest,
    ::testing::Values(
        Fall{"BeideAnDerWurzel", {"KANASatz.mdb", "ZRM3Satz.mdb"}, false, kSatzBinnen, ""},
        Fall{"KuesteAnDerWurzel", {"ZRM3Satz.mdb"}, false, kSatzKueste, ""},
        Fall{"ZweiterOrdnerNachName", {"A_leer/liesmich.txt", "B_Satz/ZRM3Satz.mdb", "C_Satz/KANASatz.mdb"}, false, kSatzKueste, "/B_Satz"},
        Fall{"SchreibungEgal", {"kanasatz.MDB"}, false, kSatzBinnen, ""},
        Fall{"DebugsatzOhneDebug", {"Satz.mdb"}, false, kSatzKeiner, ""},
        Fall{"DebugsatzMitDebug", {"Satz.mdb"}, true, kSatzDebug, ""},
        Fall{"DebugsatzUnterDerWurzel", {"Unter/Satz.mdb"}, true, kSatzKeiner, ""},
        Fall{"LeeresMedium", {}, false, kSatzKeiner, ""}),
    [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

// The inland data set: the chosen file's name and its tables decide.
struct KisFall {
    const char* name;
    const char* datei;
    bool kanalDatenbank;  // an inland database (else an empty file)
    bool angenommen;
};
using helmtest::PrintTo;   // the cases print as their names

class KisErkennungTest : public KomponenteFixture, public ::testing::WithParamInterface<KisFall> {};

TEST_P(KisErkennungTest, DateiName)
{
    const KisFall& f = GetParam();
    Komponente();
    datei = tempPath(QStringLiteral("Daten/")) + QString::fromUtf8(f.datei);
    QDir().mkpath(tempPath(QStringLiteral("Daten")));
    if (f.kanalDatenbank)
        ASSERT_TRUE(modHVX::CreateDatabaseFromSchema(datei, QStringLiteral("kanal")));
    else
        ASSERT_TRUE(DateiSchreiben(datei, "keine Datenbank"));
    antworten = {};
    const QString vorher = cfg->strDBKanal;
    const bool ergebnis = ci->CDImportKIS();
    EXPECT_EQ(dateiDialoge, 1) << "the file mode opens the file dialog";
    if (!f.angenommen) {
        EXPECT_FALSE(ergebnis);
        ASSERT_EQ(boxen.size(), 1u);
        EXPECT_EQ(boxen[0].symbol, Symbol::Ausrufezeichen);
        EXPECT_EQ(boxen[0].text, "Ungültige Datei!\nBei der ausgewählten Datei handelt es sich\n"
                                 "nicht um eine KIS-Datenbank.");
        EXPECT_EQ(cfg->strDBKanal, vorher);
        return;
    }
    EXPECT_EQ(ci->state.intSatzTyp, kSatzKIS);
    EXPECT_EQ(ci->state.strSatzDB, "XXXX");
    EXPECT_TRUE(ergebnis);
    EXPECT_TRUE(Texte().contains(cfg->ResourceString("ChartImport", "frmCopy", 1218)));
    // No text 1066 before the file dialog: the mode was set before the dialog loaded.
    EXPECT_FALSE(Texte().contains(cfg->ResourceString("ChartImport", "frmCDSelect", 1066)));
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, KisErkennungTest,
    ::testing::Values(KisFall{"Klein", "daten.mdb", true, true},
                      KisFall{"GrossMitBlank", "daten.MDB ", true, true},
                      KisFall{"Accdb", "daten.accdb", true, false},
                      KisFall{"KeineKanalDatenbank", "leer.mdb", false, false}),
    [](const ::testing::TestParamInfo<KisFall>& i) { return std::string(i.param.name); });

TEST_F(KomponenteFixture, AbgebrocheneQuellwahlZeigtNichts)
{
    Komponente();
    quellen = {};  // no drive: text 1066, the dialog hides itself
    EXPECT_FALSE(ci->CDImport());
    ASSERT_EQ(boxen.size(), 1u);
    EXPECT_EQ(boxen[0].text, cfg->ResourceString("ChartImport", "frmCDSelect", 1066));
    boxen.clear();
    datei.clear();  // the file dialog cancelled
    EXPECT_FALSE(ci->CDImportKIS());
    EXPECT_TRUE(boxen.empty());
}

}  // namespace
