// The boat data: table Allgemein written and read, an empty table, the media index and the
// settings-file forms of the motor flag.
#include "LogbuchTestHilfe.h"

#include "support/modHVX.h"

using namespace logbuchtest;

namespace {

// Each test gets its own object of the fixture class. A test that needs the database calls starte
// first, one that needs just the settings file calls initConfig. What is saved through one
// clsBootdaten is read back through another object, so that the comparison sees the stored values.
class Bootdaten : public LogbuchFixture {};

TEST_F(Bootdaten, LeereTabelleSpeichernUndEinlesen)
{
    ASSERT_TRUE(starte(2));
    zrm3logbuch::clsBootdaten b;
    EXPECT_FALSE(b.Einlesen(log->conLog));  // the template's table is empty
    EXPECT_TRUE(meldungen.empty());
    b.sName = QStringLiteral("Möwe");
    b.sEigner = QStringLiteral("K. Schmidt");
    b.bNurMotor = true;
    b.setMedium(1, true);
    b.setMedium(6, true);
    ASSERT_TRUE(b.Speichern(log->conLog));
    b.sName = QStringLiteral("Möwe II");
    ASSERT_TRUE(b.Speichern(log->conLog));  // the one row is updated
    EXPECT_EQ(anzahl(QStringLiteral("Allgemein")), 1);
    // A fresh object, so that the values compared come from the table and not from the members of
    // b.
    zrm3logbuch::clsBootdaten c;
    ASSERT_TRUE(c.Einlesen(log->conLog));
    EXPECT_EQ(c.sName, QStringLiteral("Möwe II"));
    EXPECT_EQ(c.sVersicherung, QString());  // NULL reads empty
    EXPECT_TRUE(c.bNurMotor);
    // Index 6 is the last valid one and 1 has neighbours on both sides, so an index shifted by one
    // on saving or reading would show.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(c.Medium(i), i == 1 || i == 6) << i;
}

TEST_F(Bootdaten, MediumAusserhalbLiestFalschUndSetztNichts)
{
    zrm3logbuch::clsBootdaten b;
    // The first index on either side of the valid range 0 to 6.
    for (int i : {-1, 7}) {
        b.setMedium(i, true);
        EXPECT_FALSE(b.Medium(i));
    }
    // Shows that the writes outside the range did not land in one of the seven valid flags either.
    for (int i = 0; i < 7; ++i)
        EXPECT_FALSE(b.Medium(i));
}

TEST_F(Bootdaten, MotorflagInDerEinstellungsdatei)
{
    ASSERT_TRUE(initConfig(2));
    // In this table the word "wahr" sets the flag, in small or capital letters; "True" and "-1"
    // read as false, as does an empty value.
    const struct {
        const char* wert;
        bool motor;
    } faelle[] = {{"wahr", true}, {"WAHR", true}, {"True", false}, {"-1", false}, {"", false}};
    for (const auto& f : faelle) {
        modHVX::WriteIniString(cfg->strIniDatei, QStringLiteral("Allgemein"), QStringLiteral("Motor"),
                               QString::fromLatin1(f.wert));
        zrm3logbuch::clsBootdaten b;
        b.Read_ZRMIni(cfg->strIniDatei);
        EXPECT_EQ(b.bNurMotor, f.motor) << f.wert;
    }
}

TEST_F(Bootdaten, InitLiestDieBootsdatenDesLogbuchs)
{
    ASSERT_TRUE(starte(2));
    log->oBootdaten.sName = QStringLiteral("Albatros");
    log->oBootdaten.bNurMotor = true;
    ASSERT_TRUE(log->oBootdaten.Speichern(log->conLog));
    // The new logbook knows nothing of the values set above, so the name must come out of the
    // database that Init opens through the same cfg.
    log = std::make_unique<zrm3logbuch::clsZRM3Logbuch>();
    ASSERT_TRUE(log->Init(*cfg, 2));
    EXPECT_EQ(log->oBootdaten.sName, QStringLiteral("Albatros"));
    EXPECT_TRUE(log->nurMotor());
}

}  // namespace
