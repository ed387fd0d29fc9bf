// Database templates: every database is created from its schema with the tables and columns its
// readers and writers use, the views answer with the columns their readers expect, a failed
// creation leaves nothing behind, and files from outside are checked for their tables.
#include "support/DbSchema.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QVariant>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <tuple>
#include <memory>

using namespace modHVX;

namespace {

// An open SQLite handle for a test, closed at the end of its scope.
struct Db {
    sqlite3* h = nullptr;
    // The default flags leave out SQLITE_OPEN_CREATE, so a path without a file fails to open and
    // no empty database appears there. SQLite puts off reading the file until the first statement,
    // so a text file still opens and gives a live handle; the strict column check below meets that
    // case.
    explicit Db(const QString& path, int flags = SQLITE_OPEN_READWRITE)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &h, flags, nullptr) != SQLITE_OK) {
            // SQLite usually hands out a handle even when opening fails, and it has to be closed
            // too. Setting h to null afterwards keeps the destructor from closing it again, as
            // sqlite3_close ignores null.
            sqlite3_close(h);
            h = nullptr;
        }
    }
    // sqlite3_close refuses while a statement is still open, so query and the statement test
    // finalise theirs before a Db goes out of scope.
    ~Db() { sqlite3_close(h); }
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    // Runs statements; returns the error text, empty on success.
    std::string exec(const char* sql)
    {
        // sqlite3_exec runs the statements in turn and stops at the first error; those before it
        // stay done unless the text opened a transaction. The message belongs to SQLite's
        // allocator, so it is copied into the string before sqlite3_free.
        char* message = nullptr;
        if (sqlite3_exec(h, sql, nullptr, nullptr, &message) == SQLITE_OK)
            return {};
        std::string text = message ? message : "?";
        sqlite3_free(message);
        return text;
    }

    // Column names and rows of a query (values as QVariant, NULL as an invalid QVariant).
    struct Result {
        // columns is filled even when no row comes back, and each row holds its values in the same
        // order. error carries the text of a failed prepare, which many tests print when the row
        // count is wrong.
        QStringList columns;
        std::vector<QVariantList> rows;
        std::string error;
        QVariant value(size_t row, const QString& column) const
        {
            // The column name has to match in letter case here, unlike in the column checks, so
            // the tests also fix the spelling a view gives its columns. An unknown row or column
            // yields the same invalid QVariant as a NULL.
            const int c = columns.indexOf(column);
            return (row < rows.size() && c >= 0) ? rows[row][c] : QVariant();
        }
    };
    Result query(const char* sql)
    {
        Result r;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK) {
            r.error = sqlite3_errmsg(h);
            return r;
        }
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            r.columns << QString::fromUtf8(sqlite3_column_name(st, i));
        while (sqlite3_step(st) == SQLITE_ROW) {
            QVariantList row;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                // SQLite stores a type with each value, not with the column, so the type is asked
                // again for every row. Text and blobs share the default branch.
                switch (sqlite3_column_type(st, i)) {
                case SQLITE_NULL: row << QVariant(); break;
                case SQLITE_INTEGER: row << QVariant(qlonglong(sqlite3_column_int64(st, i))); break;
                case SQLITE_FLOAT: row << QVariant(sqlite3_column_double(st, i)); break;
                default:
                    row << QVariant(QString::fromUtf8(
                        reinterpret_cast<const char*>(sqlite3_column_text(st, i))));
                }
            }
            r.rows.push_back(row);
        }
        sqlite3_finalize(st);
        return r;
    }
};

// The tables, views and columns that the readers and writers of each database name. Column
// names compare without regard to letter case, as the data-access layer does.
struct TableColumns {
    // One table or view with the names its users write. A name may stand there in two spellings,
    // such as LgDez and LGDez; both meet the same column, since the check ignores letter case.
    // Columns beyond those listed do no harm.
    const char* schema;
    const char* table;
    const char* columns;   // blank-separated
};

// schema picks the database, and table may also name a view, such as V_Katalog. The strings are
// read as UTF-8 because of Maßstab. The quantity columns of Technik are built by technikFigures
// instead. A column that a new query uses belongs in this list, or dropping it from a schema goes
// unnoticed by the column test.
const TableColumns kNamedColumns[] = {
    // Chart database: the automat's reading, the installation's writing, the catalogue view.
    {"karten", "Karten",
     "ID KartenName GesamtkartenName Maßstab KarteAktiv GeoLaengeOL GeoBreiteOL GeoLaengeUR "
     "GeoBreiteUR GradproPixelWO KonstKO Breitenberechnung GroesseXinPix GroesseYinPix Aufloesung "
     "Projektion Kartendatum Laengeneinheit GeoBreiteMM GeoLaengeMM SuedrandBreiteInPix "
     "Laengenfaktor DatumKarte DatumEintrag Kartensatz Quellkarte"},
    {"karten", "Nachbarn",
     "Karte ID A B C D E F G H A_ID B_ID C_ID D_ID E_ID F_ID G_ID H_ID ALeft ATop BLeft BTop "
     "CLeft CTop DLeft DTop ELeft ETop FLeft FTop GLeft GTop HLeft HTop"},
    {"karten", "System", "Gueltig Koordinatensystem Bezugssystem"},
    {"karten", "Stand", "Datum"},
    {"karten", "Katalog", "KatalogNr KatalogName Katalogname KatalogBild KatalogRef"},
    {"karten", "V_Katalog",
     "KatalogNr KatalogName GesamtkartenName LG_OL BG_OL LG_UR BG_UR KatalogBild KatalogRef "
     "Maßstab GeoLaengeOL GeobreiteOL GeoLaengeUR GeoBreiteUR"},
    {"karten", "Umgebung",
     "KartenName O2L2 O2L1 O2MM O2R1 O2R2 O1L2 O1L1 O1MM O1R1 O1R2 MML2 MML1 MMR1 MMR2 "
     "U1L2 U1L1 U1MM U1R1 U1R2 U2L2 U2L1 U2MM U2R1 U2R2"},

    // Waypoint and route database.
    {"wpundrouten", "Wegpunkte",
     "wp_nummer wp_karte wp_name wp_breite_g wp_breite_m wp_breite_dir wp_breite_grad "
     "wp_laenge_g wp_laenge_m wp_laenge_dir wp_laenge_grad wp_eigene wp_selbst WP_Selbst Katalog"},
    {"wpundrouten", "Routen", "ID bezeichnung stand"},
    {"wpundrouten", "Routenpunkte", "RouteID WP_Nr Bg Lg bezeichnung"},
    {"wpundrouten", "KanRouten", "ID KatalogNr Bezeichnung Bemerkung Uhrzeit Startzeit Marschgeschw"},
    {"wpundrouten", "KanRoutenPunkte", "RoutenID Nr KanalExterneID LgDez BgDez km"},

    // Inland database: waterways, points, graph, objects, lock operating times, views.
    {"kanal", "Kanal",
     "KanalID Bezeichnung Aktiv Gesamtstrecke Vmax MinTiefe MinBreite MinHoehe LG_OL BG_OL LG_UR "
     "BG_UR AnzahlTankstellen AnzahlHaefen AnzahlSchleusen AnzahlLiegestellen AnzahlBruecken "
     "AnzahlWehre"},
    {"kanal", "Punkte",
     "PunkteID KanalID Nummer LGDez BGDez PrioAufloesung TypenID AbzweigeID PunkteID_Nach Strecke "
     "DokuKM DokuKMOrig ExterneID Vmax Tauchtiefe"},
    {"kanal", "Abzweige", "AbzweigeID KWSKnotenID"},
    {"kanal", "KWSKnoten", "KWSKnotenID AnzahlZweige"},
    {"kanal", "KWSZweige", "KWSZweigeID KWSKnotenID_1 KWSKnotenID_2 KanalID"},
    {"kanal", "Schleusen",
     "SchleusenID PunkteID KWSZweigeID Aktiv Bezeichnung InfoText Bild1 Bild2 Telefon1 Telefon2 "
     "UKWKanal STypenID AnzahlKammern HubHoeheMax Breite Laenge Durchgangszeit SRID"},
    {"kanal", "Bruecken",
     "BrueckenID PunkteID KWSZweigeID Aktiv Bezeichnung InfoText Bild1 Bild2 Telefon1 Telefon2 "
     "UKWKanal Kategorie DurchfHoehe DurchBreite Durchgangszeit"},
    {"kanal", "Wehre", "WehreID PunkteID KWSZweigeID Aktiv Bezeichnung InfoText Bild1 Bild2"},
    {"kanal", "Haefen",
     "HaefenID PunkteID KWSZweigeID Aktiv Bezeichnung InfoText Bild1 Bild2 Plan TankstellenID "
     "Telefon1 Telefon2 UKWKanal AS_wasser AS_strom IH_WC IH_Dusche IH_Gastliegeplaetze "
     "IH_Waschmaschine IH_Kran IH_Werft IH_Restaurant IH_Trockner IH_Skipanlage IN_Restaurant "
     "IN_Apotheke IN_Post"},
    {"kanal", "Tankstellen",
     "TankstellenID PunkteID KWSZweigeID Aktiv Bezeichnung InfoText Bild1 Bild2 Wegbeschreibung "
     "Benzin Diesel AnLand Telefon1 Telefon2 UKWKanal"},
    {"kanal", "Liegestellen", "LiegestellenID PunkteID Aktiv Bezeichnung InfoText Bild1 Bild2 Sportboote"},
    {"kanal", "Wochentage", "WtID NR Nr"},
    {"kanal", "SBZ_Wochentage",
     "SchleusenID WTID SaisonVon SaisonBis UhrzeitVon UhrzeitBis Betrieb SonderRegelungID NB"},
    {"kanal", "Feiertage", "FTID FTText FTCode FeiertageNr"},
    {"kanal", "SBZ_SchleusenFeiertage", "SchleusenID FTID BL"},
    {"kanal", "SBZ_Feiertage",
     "SchleusenID FeiertageID RefWT UhrzeitVon UhrzeitBis Betrieb SRID SaisonBis"},
    {"kanal", "SBZ_Sonderregelung", "SRID SRText"},
    {"kanal", "V_KWSZweige",
     "KWSZweigeID KWSKnotenID_1 KWSKnotenID_2 KanalID Strecke Dauer Durchgangsdauer Hoehe "
     "Tauchtiefe Breite Laenge Wehr"},
    {"kanal", "V_KanalInfo", "PunkteID KanalBez DokuKM DokuKMOrig BgDez LgDez LGDez BGDez TypenID"},
    {"kanal", "V_ROUTE", "PunkteID LGDez BGDez"},
    {"kanal", "V_ROUTENPUNKTE", "PunkteID ExterneID LgDez BgDez Strecke"},
    {"kanal", "V_ROUTE_DETAILLIERT",
     "PunkteID KanalID KanalBez Strecke Nummer DokuKM DokuKMOrig TypenID TypenBez DetailsID "
     "DetailsBezeichnung DetailsText KanalBez_Nach KanalID_Nach PunkteID_Nach BgDez LgDez Vmax "
     "Tauchtiefe"},
    {"kanal", "V_SBZ_FT",
     "SchleusenID FTText FTID FeiertageID UhrzeitVon UhrzeitBis betrieb RefWT FeiertageNr "
     "WochentageNr"},

    // Logbook.
    {"logbuch", "GPRMC",
     "TimeStamp TrackKennung Datum Uhrzeit Status Breite BreiteDir Laenge LaengeDir Speed Heading "
     "MagVar MagRef Art GPS"},
    {"logbuch", "Nautik",
     "ID Id Datum Uhrzeit TimeStamp Art Status Lat LatDir Long LongDir Kueg Vueg Segel Bemerkung "
     "Windrichtung Windstaerke Tiefe"},
    {"logbuch", "Wetter",
     "Id ID Datum Uhrzeit TimeStamp Windstaerke_ms Windrichtung Luftdruck Temperatur Luftfeuchte "
     "Seegang Sicht Bewoelkung Kommentar"},
    {"logbuch", "Technik",
     "Datum TimeStamp Chk_Motoroel Chk_Getriebeoel Chk_Keilriemen Chk_Dichtigkeit "
     "Chk_Ruderanlage Chk_Laternen Chk_Batterie Chk_Seenotsignale Chk_Rettungskragen "
     "Chk_Rettungswesten Chk_StehendesGut Chk_LaufendesGut Kommentar"},
    {"logbuch", "Ereignisse", "Datum TimeStamp Eintrag"},
    {"logbuch", "Allgemein",
     "Name Eigner Versicherung Yachtdaten Motor nurMotor Medium_1 Medium_2 Medium_3 Medium_4 "
     "Medium_5 Medium_6 Medium_7"},

    // Job queue, and what the coverage painting reads of a job row.
    {"jobs", "Jobs", "Id ID JobStatus xPos0 yPos0 v0 xPos1 yPos1 v1 deltaT KueG Status"},
    {"jobs", "JobStatus", "Offen Bearbeitet Fehler"},

    // Harbour handbook and detail plans.
    {"hafenhandbuch", "Hafen1", "Hafenname Hafenkarte"},
    {"hafenhandbuch", "HafenNotiz", "Hafenname"},
    {"detailplaene", "Detail1", "DetailKarteName DetailHintergrundBild"},

    // Database of a chart set, as the installation reads it.
    {"kartensatz", "Karten", "ID KartenName GesamtkartenName"},
    {"kartensatz", "Nachbarn", "Karte ID A B C D E F G H ALeft ATop DLeft DTop"},
    {"kartensatz", "Katalog", "KatalogNr KatalogName KatalogBild KatalogRef"},
    {"kartensatz", "Stand", "Datum"},
    {"kartensatz", "Wegpunkte", "WP_Selbst Katalog"},
    {"kartensatz", "Kartenloeschen", "Kartenname"},
    {"kartensatz", "hafen1", "Hafenname Hafenkarte"},
    {"kartensatz", "Hafenloeschen", "HafenName"},
    {"kartensatz", "detail1", "DetailKarteName DetailHintergrundBild"},
    {"kartensatz", "Detailloeschen", "DetailKarteName"},
};

// The 28 fuel and water figures of the technical page: quantity "_" medium.
QStringList technikFigures()
{
    // Four quantities times seven media give 28 names, from Uebertrag_Wasser to
    // Bestand_Zweitaktoel. The spelling, Petrolium included, has to match the schema letter for
    // letter, because the check of these names regards letter case.
    QStringList names;
    for (const char* q : {"Uebertrag", "Verbrauch", "Betankung", "Bestand"})
        for (const char* m : {"Wasser", "Diesel", "Gas", "Benzin", "Spiritus", "Petrolium", "Zweitaktoel"})
            names << QStringLiteral("%1_%2").arg(QLatin1String(q), QLatin1String(m));
    return names;
}

// Sorted by name, as DbSchemaNames is compared with it as a whole list: a new schema has to be
// entered at its place in the order. The tests that loop over it then create that database as
// well.
const QStringList kAllSchemas = {"detailplaene", "hafenhandbuch", "jobs", "kanal",
                                 "karten", "kartensatz", "logbuch", "wpundrouten"};

class DbSchemaTest : public helmtest::TempDirTest {
protected:
    // Creates the schema's database in the test folder and returns its path.
    QString create(const QString& schema)
    {
        // The file is named after the schema, and creation refuses an existing file, so a test can
        // call this once per schema. Tests that need the same database again keep its handle in a
        // map or reopen the path.
        const QString file = path(schema + QStringLiteral(".mdb"));
        QString error;
        // An EXPECT, as an ASSERT cannot leave a function that returns a value. After a failed
        // creation the path still comes back, and a Db on it ends up with a null handle if no file
        // is there.
        EXPECT_TRUE(CreateDatabaseFromSchema(file, schema, &error)) << error.toStdString();
        return file;
    }
    QStringList folderEntries() const
    {
        // Hidden entries count too, so a leftover temporary file with a leading dot would show up.
        // Folders are listed as well, which reveals one made by mistake.
        return QDir(path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

}  // namespace

// Schema names are found without regard to letter case, so Karten gives the text of karten. An
// unknown name, or one with a path in it, gives an empty text.
TEST_F(DbSchemaTest, EverySchemaIsCompiledIn)
{
    EXPECT_EQ(DbSchemaNames(), kAllSchemas);
    EXPECT_TRUE(DbSchemaText(QStringLiteral("gibtsnicht")).isEmpty());
    EXPECT_TRUE(DbSchemaText(QStringLiteral("../karten")).isEmpty());
    EXPECT_FALSE(DbSchemaText(QStringLiteral("Karten")).isEmpty());
}

TEST_F(DbSchemaTest, EveryNamedColumnExists)
{
    std::map<QString, std::unique_ptr<Db>> dbs;
    for (const QString& schema : kAllSchemas)
        dbs[schema] = std::make_unique<Db>(create(schema));

    for (const TableColumns& entry : kNamedColumns) {
        Db& db = *dbs.at(QString::fromLatin1(entry.schema));
        ASSERT_NE(db.h, nullptr) << entry.schema;
        const QStringList columns = DatabaseTableColumns(db.h, QString::fromUtf8(entry.table));
        EXPECT_FALSE(columns.isEmpty()) << entry.schema << ": no table or view " << entry.table;
        for (const QString& column : QString::fromUtf8(entry.columns).split(' ', Qt::SkipEmptyParts))
            EXPECT_TRUE(columns.contains(column, Qt::CaseInsensitive))
                << entry.schema << ": " << entry.table << "." << column.toStdString() << " missing";
    }
    const QStringList technik = DatabaseTableColumns(dbs.at("logbuch")->h, "Technik");
    for (const QString& figure : technikFigures())
        EXPECT_TRUE(technik.contains(figure)) << "Technik." << figure.toStdString() << " missing";
}

// Protects the order of columns in the schemas. SELECT * returns them as declared, so a column put
// in front of one of these would shift what position-based readers get, even though every name
// still exists.
TEST_F(DbSchemaTest, ColumnsReadByPositionStayInPlace)
{
    // The 3D scene reads the points by field position (1 id, 4 longitude, 5 latitude), the
    // record editor hides the first field of a tile row, the installation writes Karte and ID
    // as the first two neighbour fields, and the tile field starts with the tile's own name.
    const struct {
        const char* schema;
        const char* table;
        // Counted from 0, while the field positions named above count from 1: longitude is field 4
        // there and index 3 here, latitude field 5 and index 4.
        int index;
        const char* column;
    } cases[] = {
        {"kanal", "Punkte", 0, "PunkteID"},   {"kanal", "Punkte", 3, "LGDez"},
        {"kanal", "Punkte", 4, "BGDez"},      {"karten", "Karten", 0, "ID"},
        {"karten", "Nachbarn", 0, "Karte"},   {"karten", "Nachbarn", 1, "ID"},
        {"karten", "Umgebung", 0, "KartenName"},
    };
    std::map<QString, std::unique_ptr<Db>> dbs;
    for (const auto& c : cases) {
        // The reference points to the map's slot, which is empty on the first use of a schema.
        // Filling it then creates the database once, although kanal and karten occur in several
        // cases.
        auto& db = dbs[c.schema];
        if (!db)
            db = std::make_unique<Db>(create(c.schema));
        const QStringList columns = DatabaseTableColumns(db->h, c.table);
        ASSERT_GT(columns.size(), c.index) << c.table;
        EXPECT_EQ(columns[c.index], QString::fromLatin1(c.column)) << c.table;
    }
    // The tile field has exactly its own name and the 24 neighbours.
    EXPECT_EQ(DatabaseTableColumns(dbs.at("karten")->h, "Umgebung").size(), 25);
}

namespace {

// Statements the readers and writers of each database run (written for SQLite: LIMIT for TOP,
// bound values for dates). Preparing a statement checks every table and column it names.
struct Statement {
    const char* schema;
    const char* sql;
};

// The texts are compiled but not run, so question marks stay unbound and the numbers in them need
// no matching rows. Preparing also rejects an INSERT whose value count differs from its column
// list. The quoted Maßstab rests on the column test as well, because SQLite may take an unknown
// name in double quotes as a text. A new or changed query in a reader belongs here in its SQLite
// form.
const Statement kStatements[] = {
    // Chart automat.
    {"karten", "SELECT * FROM Umgebung"},
    {"karten", "SELECT * FROM Karten"},
    {"karten", "SELECT 1 FROM Karten WHERE KarteAktiv <> 0"},
    {"karten", "SELECT COUNT(DISTINCT \"Maßstab\") FROM Karten WHERE KarteAktiv <> 0"},
    {"karten", "SELECT MAX(\"Maßstab\") FROM Karten WHERE KarteAktiv <> 0"},
    {"karten", "SELECT DISTINCT(\"Maßstab\") FROM Karten WHERE KarteAktiv = TRUE ORDER BY \"Maßstab\""},
    {"karten", "SELECT * FROM System WHERE Gueltig <> 0"},
    {"karten", "SELECT MAX(Datum) AS MaxDatum FROM Stand"},
    {"karten", "SELECT KarteAktiv FROM Karten WHERE KartenName = ?"},
    {"karten", "SELECT Aufloesung FROM Karten WHERE KartenName = ?"},
    {"karten", "SELECT * FROM Katalog"},
    {"karten", "SELECT * FROM V_Katalog WHERE KatalogNr = ?"},
    {"karten", "SELECT KartenName AS Kartenname, GesamtkartenName, \"Maßstab\" AS Massstab FROM Karten "
               "WHERE GeoLaengeOL <= ?1 AND ?1 <= GeoLaengeUR AND GeoBreiteUR <= ?2 AND ?2 <= GeoBreiteOL "
               "ORDER BY \"Maßstab\""},
    // Chart-set installation.
    {"karten", "UPDATE Karten SET KarteAktiv = FALSE"},
    {"karten", "UPDATE Karten SET KarteAktiv = TRUE WHERE KartenName = ?"},
    {"karten", "SELECT ID FROM Karten WHERE KartenName = ?"},
    {"karten", "DELETE FROM Karten WHERE KartenName = ?"},
    {"karten", "DELETE FROM Nachbarn WHERE Karte = ?"},
    {"karten", "SELECT * FROM Nachbarn"},
    {"karten", "SELECT * FROM Karten WHERE KarteAktiv = TRUE"},
    {"karten", "DELETE FROM Stand WHERE Datum = ?"},
    {"karten", "SELECT * FROM Katalog WHERE KatalogNr = ?"},
    {"karten", "DELETE FROM KATALOG WHERE KatalogNr = ?"},
    {"karten", "INSERT INTO Katalog (KatalogNr, KatalogName, KatalogBild, KatalogRef) VALUES (?, ?, ?, ?)"},
    {"karten", "SELECT GesamtkartenName FROM V_Katalog WHERE GesamtkartenName = ?"},
    {"karten", "SELECT KartenName FROM Karten WHERE GesamtkartenName = ?"},
    {"karten", "INSERT INTO Karten (KartenName, GesamtkartenName, GeoLaengeOL, GeoBreiteOL, GeoLaengeUR, "
               "GeoBreiteUR, GroesseXinPix, GroesseYinPix, \"Maßstab\", Aufloesung, DatumKarte, DatumEintrag, "
               "GradproPixelWO, KonstKO, SuedrandBreiteinPix, GeoBreiteMM, GeoLaengeMM, KarteAktiv, "
               "Breitenberechnung, Laengeneinheit, Laengenfaktor, Projektion, Kartendatum, Kartensatz, "
               "Quellkarte) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"},

    // Waypoints and routes; catalogue waypoints of the installation; planned inland routes.
    {"wpundrouten", "Select * From Routen Where ID=?"},
    {"wpundrouten", "Select * From Routenpunkte Where RouteID = ? Order By WP_Nr Desc"},
    {"wpundrouten", "Delete From Routenpunkte Where RouteID = ?"},
    {"wpundrouten", "Delete From Routen Where ID = ?"},
    {"wpundrouten", "INSERT INTO Routenpunkte (RouteID, WP_Nr, Bg, Lg, bezeichnung) VALUES (?, ?, ?, ?, ?)"},
    {"wpundrouten", "SELECT * FROM wegpunkte WHERE wp_nummer= ?"},
    {"wpundrouten", "SELECT max(wp_nummer) FROM wegpunkte WHERE wp_eigene<>0"},
    {"wpundrouten", "SELECT * FROM wegpunkte WHERE wp_selbst=true and wp_breite_grad > ? and "
                    "wp_breite_grad < ? and wp_laenge_grad > ? and wp_laenge_grad < ?"},
    {"wpundrouten", "SELECT * FROM Wegpunkte WHERE wp_eigene <> 0 AND wp_karte = ? ORDER BY wp_nummer"},
    {"wpundrouten", "SELECT DISTINCT Katalog FROM Wegpunkte Where WP_Selbst=FALSE"},
    {"wpundrouten", "DELETE FROM Wegpunkte WHERE WP_Selbst=FALSE AND Katalog = ?"},
    {"wpundrouten", "SELECT * FROM KanRouten WHERE KatalogNr = ? ORDER BY Bezeichnung"},
    {"wpundrouten", "SELECT * FROM KanRoutenPunkte WHERE RoutenID = ? ORDER BY Nr"},
    {"wpundrouten", "DELETE FROM KanRoutenPunkte WHERE RoutenID = ?"},

    // 3D scene.
    {"kanal", "SELECT Kanal.KanalID AS KanalID, Kanal.Bezeichnung FROM Kanal "},
    {"kanal", "SELECT * FROM Punkte WHERE Punkte.KanalID = ? AND LGDez >= ? AND LGDez <= ? AND "
              "BGDez >= ? AND BGDez <= ? AND Punkte.PrioAufloesung <= ? ORDER BY Punkte.Nummer"},
    // Route optimiser.
    {"kanal", "SELECT * From KWSKnoten Order By KWSKnotenID asc"},
    {"kanal", "SELECT * From V_KWSZweige Order By KWSZweigeID"},
    {"kanal", "SELECT Nummer, KanalID From Punkte Where PunkteID = 1"},
    {"kanal", "SELECT KWSKnoten.KWSKnotenID, Punkte.PunkteID From (Punkte LEFT JOIN Abzweige ON "
              "Punkte.AbzweigeID = Abzweige.AbzweigeID) LEFT JOIN KWSKnoten ON Abzweige.KWSKnotenID = "
              "KWSKnoten.KWSKnotenID Where KWSKnoten.KWSKnotenID Is Not NULL And (Punkte.TypenID = 'A' "
              "OR Punkte.TypenID = 'X') And Punkte.Nummer > 5 And Punkte.KanalID = 1 "
              "Order By Punkte.Nummer LIMIT 1"},
    {"kanal", "SELECT PunkteID From Punkte Where  AbzweigeID In (SELECT AbzweigeID from Abzweige Where "
              "KWSKnotenID=3 AND  PunkteID_Nach IN( SELECT PunkteID FRom Punkte Where KanalID=2)  ) AND KanalID=1"},
    {"kanal", "SELECT  sum (Durchgangszeit) as Durchgangszeit, min(DurchfHoehe) as MinHoehe, "
              "min(DurchBreite) as MinBreite  From Bruecken  Where  KWSZweigeID =  4 AND PunkteID IN "
              "( SELECT PUNKTEID FROM PUNKTE WHERE Nummer>=5 )"},
    {"kanal", "SELECT  sum (Durchgangszeit) as Durchgangszeit ,min(Breite) as MinBreite, "
              "min(Laenge) as MinLaenge  From  Schleusen  Where  KWSZweigeID =  4"},
    {"kanal", "SELECT  1 as exist  From  Wehre  Where  KWSZweigeID =  4"},
    {"kanal", "SELECT KanalID From KWSZweige Where (KWSKnotenID_1 =  1 AND KWSKnotenID_2 =  2) OR "
              "(KWSKnotenID_1 =  2 AND KWSKnotenID_2 =  1)"},
    {"kanal", "SELECT  PunkteID  From Tankstellen Where  KWSZweigeID =  4"},
    {"kanal", "SELECT  PunkteID  From Haefen Where  KWSZweigeID =  4"},
    {"kanal", "SELECT  PunkteID  From Schleusen Where  KWSZweigeID =  4"},
    // Inland component, browser and detail windows.
    {"kanal", "SELECT LGDez, BGDez From V_KanalInfo Where PunkteID =1"},
    {"kanal", "SELECT LGDez, BGDez From V_ROUTE Where PunkteID =1"},
    {"kanal", "SELECT * From V_ROUTE_DETAILLIERT Where ((TypenID <> '' and TypenID <>'A' and "
              "TypenID <>'W')  or PunkteID = 1 or PunkteID = 2) and ((Strecke <= (SELECT MAX(Strecke) "
              "FROM Punkte WHERE PunkteID IN (1, 2) AND KanalID = 7) and Strecke > (SELECT MIN(Strecke) "
              "FROM Punkte WHERE PunkteID IN (1, 2) AND KanalID = 7) and KanalID = 7) or PunkteID = 1) "
              "or PunkteID = 2 Order By Strecke"},
    {"kanal", "SELECT * From V_ROUTE_DETAILLIERT Where KanalID = 1 AND (TypenID <> '' OR PunkteID IN "
              "(3, 4) OR PunkteID = 5) Order By Nummer"},
    {"kanal", "SELECT * From V_ROUTENPUNKTE Where PunkteID=1"},
    {"kanal", "SELECT Durchgangszeit From Schleusen Where PunkteID=1"},
    {"kanal", "SELECT Durchgangszeit From Bruecken Where PunkteID=1"},
    {"kanal", "SELECT * From Kanal Where Aktiv=true Order By Bezeichnung"},
    {"kanal", "SELECT * From Kanal Where Aktiv=true and KanalID=1"},
    {"kanal", "SELECT * From Schleusen Where PunkteID IN (1, 2) Order By Bezeichnung"},
    {"kanal", "SELECT * From V_KanalInfo Where PunkteID=1"},
    {"kanal", "SELECT * From Tankstellen Where PunkteID= 1 AND Aktiv=true"},
    {"kanal", "SELECT * From Tankstellen Where TankstellenID= 1 AND Aktiv=true"},
    {"kanal", "SELECT * From Haefen Where PunkteID= 1 AND Aktiv=true"},
    {"kanal", "SELECT * From Schleusen Where PunkteID= 1 AND Aktiv=true"},
    {"kanal", "SELECT * From Bruecken Where PunkteID= 1 AND Aktiv=true"},
    {"kanal", "SELECT * From Liegestellen Where PunkteID= 1 AND Aktiv=true"},
    {"kanal", "SELECT * From Wehre Where PunkteID= 1 AND Aktiv=true"},
    {"kanal", "SELECT SRText FROM SBZ_Sonderregelung  where SRID IN (SELECT SRID FROM Schleusen Where "
              "SchleusenID=1)"},
    {"kanal", "SELECT * From Wochentage Where Nr<=7 Order By Nr"},
    {"kanal", "SELECT * From SBZ_Wochentage Where SchleusenID= 1 Order By SaisonVon, UhrzeitVon"},
    {"kanal", "SELECT * From V_SBZ_FT Where SchleusenID= 1 Order By FeiertageNr, WochentageNr, UhrzeitVon"},
    // Inland data-set installation: the picture list.
    {"kanal", "SELECT Bild1 From Bruecken Union SELECT Bild2 From Bruecken Union SELECT Plan From Haefen "
              "Union SELECT Bild1 From Haefen Union SELECT Bild2 From Haefen Union SELECT Bild1 From "
              "Liegestellen Union SELECT Bild2 From Liegestellen Union SELECT Bild1 From Schleusen Union "
              "SELECT Bild2 From Schleusen Union SELECT Bild1 From Tankstellen Union SELECT Bild2 From "
              "Tankstellen Union SELECT Bild1 From Wehre Union SELECT Bild2 From Wehre "},

    // Logbook.
    {"logbuch", "SELECT * From Nautik Where Datum = ? Order By Datum, Uhrzeit, ID"},
    {"logbuch", "SELECT * From Wetter Where Datum = ? Order By Datum, Uhrzeit, Id"},
    {"logbuch", "SELECT * From Nautik Order By datum, uhrzeit"},
    {"logbuch", "SELECT * From Nautik Where Id=1"},
    {"logbuch", "Delete From Nautik Where ID=1"},
    {"logbuch", "Delete From Wetter Where ID=1"},
    {"logbuch", "SELECT * From GPRMC Where TimeStamp >= ? And TimeStamp <  ? Order By TimeStamp Asc"},
    {"logbuch", "SELECT Count(*) From GPRMC Where TimeStamp >= ?"},
    {"logbuch", "SELECT Min(TimeStamp), Max(TimeStamp) From GPRMC Where TimeStamp >= ? And TimeStamp <  ?"},
    {"logbuch", "SELECT * From Technik Where Datum = ?"},
    {"logbuch", "SELECT * From Ereignisse Where Datum = ?"},
    {"logbuch", "SELECT * From Allgemein"},

    // Job queue.
    {"jobs", "Select * From Jobs Where Id=-1"},
    {"jobs", "Select * From Jobs Where JobStatus > 0 Order By Id Desc"},
    {"jobs", "Update Jobs Set JobStatus = -1 Where Id = 9"},
    {"jobs", "Delete From Jobs Where Id = 7"},
    {"jobs", "Delete From Jobs Where JobStatus > 0"},
    {"jobs", "Select * From JobStatus"},

    // Harbour handbook and detail plans.
    {"hafenhandbuch", "DELETE FROM Hafen1 WHERE Hafenname = ?"},
    {"hafenhandbuch", "DELETE FROM HafenNotiz WHERE Hafenname = ?"},
    {"hafenhandbuch", "SELECT * FROM Hafen1"},
    {"detailplaene", "DELETE FROM Detail1 WHERE DetailKarteName = ?"},
    {"detailplaene", "SELECT * FROM Detail1"},

    // Chart set.
    {"kartensatz", "SELECT * FROM Kartenloeschen"},
    {"kartensatz", "SELECT * FROM hafen1"},
    {"kartensatz", "SELECT * FROM detail1"},
    {"kartensatz", "SELECT * FROM Hafenloeschen"},
    {"kartensatz", "SELECT * FROM Detailloeschen"},
    {"kartensatz", "SELECT Karte FROM Nachbarn"},
    {"kartensatz", "SELECT * FROM Karten"},
    {"kartensatz", "SELECT * FROM Katalog"},
    {"kartensatz", "SELECT * FROM Stand Where Datum = (SELECT MAX(Datum) FROM Stand)"},
    {"kartensatz", "SELECT DISTINCT Katalog FROM Wegpunkte Where WP_Selbst=FALSE"},
    {"kartensatz", "SELECT * FROM Wegpunkte WHERE WP_Selbst=FALSE"},
};

}  // namespace

// Needs no rows in the databases: a statement is compiled against the schema and then dropped, so
// the DELETE and UPDATE texts change nothing and their order does not matter.
TEST_F(DbSchemaTest, StatementsOfReadersAndWritersCompile)
{
    std::map<QString, std::unique_ptr<Db>> dbs;
    for (const QString& schema : kAllSchemas)
        dbs[schema] = std::make_unique<Db>(create(schema));
    for (const Statement& st : kStatements) {
        Db& db = *dbs.at(QString::fromLatin1(st.schema));
        sqlite3_stmt* stmt = nullptr;
        const int rc = sqlite3_prepare_v2(db.h, st.sql, -1, &stmt, nullptr);
        EXPECT_EQ(rc, SQLITE_OK) << st.schema << ": " << sqlite3_errmsg(db.h) << "\n  " << st.sql;
        // Finalising a null statement does nothing, so a failed prepare needs no branch. A
        // statement left open would keep the handle from closing at the end of the test.
        sqlite3_finalize(stmt);
    }
}

TEST_F(DbSchemaTest, SetTablesFitTheirTargets)
{
    // The installation copies a set table into its target field by field by name: the target
    // must hold every field of the set's table.
    Db set(create("kartensatz"));
    // The tables of one set spread over four databases, and names may differ in letter case, as
    // with hafen1 and Hafen1.
    const struct {
        const char* setTable;
        const char* schema;
        const char* target;
    } pairs[] = {
        {"Karten", "karten", "Karten"},       {"Nachbarn", "karten", "Nachbarn"},
        {"Katalog", "karten", "Katalog"},     {"Stand", "karten", "Stand"},
        {"Wegpunkte", "wpundrouten", "Wegpunkte"},
        {"hafen1", "hafenhandbuch", "Hafen1"}, {"detail1", "detailplaene", "Detail1"},
    };
    std::map<QString, std::unique_ptr<Db>> targets;
    for (const auto& p : pairs) {
        auto& db = targets[p.schema];
        if (!db)
            db = std::make_unique<Db>(create(p.schema));
        const QStringList targetColumns = DatabaseTableColumns(db->h, p.target);
        for (const QString& column : DatabaseTableColumns(set.h, p.setTable))
            EXPECT_TRUE(targetColumns.contains(column, Qt::CaseInsensitive))
                << p.setTable << "." << column.toStdString() << " has no place in " << p.target;
    }
}

// The System row is written by the schema itself: nothing is inserted here, and still exactly one
// valid row has to be found. Readers that ask for Gueltig <> 0 get their coordinate system from a
// fresh database this way.
TEST_F(DbSchemaTest, NewChartDatabaseNamesItsCoordinateSystem)
{
    Db db(create("karten"));
    const auto r = db.query("SELECT Koordinatensystem, Bezugssystem FROM System WHERE Gueltig <> 0");
    ASSERT_EQ(r.rows.size(), 1u) << r.error;
    EXPECT_EQ(r.rows[0][0].toString(), "GEODEZIMAL");
    EXPECT_EQ(r.rows[0][1].toString(), "WGS_84");
}

// Checks how V_Katalog goes from a catalogue to its overview chart: KatalogRef names a tile, the
// tile's GesamtkartenName names the chart, and all tiles of that chart give the extent. The three
// catalogues cover a missing frame, an own frame and a reference that leads nowhere.
TEST_F(DbSchemaTest, CatalogueViewGivesTheOverviewChart)
{
    Db db(create("karten"));
    ASSERT_EQ(db.exec(
        // Overview chart UEBE of two tiles side by side, a detail chart inside it.
        "INSERT INTO Karten (KartenName, GesamtkartenName, \"Maßstab\", KarteAktiv, GeoLaengeOL, "
        "  GeoBreiteOL, GeoLaengeUR, GeoBreiteUR) VALUES "
        " ('UEBE.0101', 'UEBE', 500000, 1, 6.0, 55.0, 8.0, 53.0),"
        " ('UEBE.0102', 'UEBE', 500000, 1, 8.0, 55.0, 10.0, 53.0),"
        " ('D123.0101', 'D123', 50000, 1, 7.0, 54.5, 7.5, 54.0);"
        // Catalogue 1 without a frame of its own (reference named in other letter case),
        // catalogue 2 with its own frame, catalogue 3 whose reference tile is missing.
        "INSERT INTO Katalog (KatalogNr, KatalogName, KatalogBild, KatalogRef) VALUES "
        " (1, 'Deutsche Bucht', 'bucht.bmp', 'uebe.0101');"
        "INSERT INTO Katalog (KatalogNr, KatalogName, KatalogBild, KatalogRef, LG_OL, BG_OL, LG_UR, "
        "  BG_UR) VALUES (2, 'Ems', 'ems.bmp', 'UEBE.0102', 7.0, 54.0, 7.5, 53.5);"
        "INSERT INTO Katalog (KatalogNr, KatalogName, KatalogRef) VALUES (3, 'Leer', 'FEHLT.0101');"),
        "");

    const auto r = db.query("SELECT * FROM V_Katalog ORDER BY KatalogNr");
    ASSERT_EQ(r.rows.size(), 3u) << r.error;
    // Fixes names, letter case and order at once, so readers by position and the value() lookups
    // below both have a firm base. Maßstab has to come through with its ß intact.
    EXPECT_EQ(r.columns, (QStringList{"KatalogNr", "KatalogName", "GesamtkartenName", "LG_OL",
                                      "BG_OL", "LG_UR", "BG_UR", "KatalogBild", "KatalogRef",
                                      "Maßstab", "GeoLaengeOL", "GeoBreiteOL", "GeoLaengeUR",
                                      "GeoBreiteUR"}));
    // Catalogue 1: frame = extent of the whole overview chart.
    EXPECT_EQ(r.value(0, "GesamtkartenName").toString(), "UEBE");
    EXPECT_EQ(r.value(0, "Maßstab").toInt(), 500000);
    // The tiles reach from 6.0 to 8.0 and from 8.0 to 10.0, so the extent is the smallest left and
    // the largest right edge, 6.0 to 10.0. The reference tile alone would end at 8.0.
    EXPECT_DOUBLE_EQ(r.value(0, "LG_OL").toDouble(), 6.0);
    EXPECT_DOUBLE_EQ(r.value(0, "BG_OL").toDouble(), 55.0);
    EXPECT_DOUBLE_EQ(r.value(0, "LG_UR").toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(r.value(0, "BG_UR").toDouble(), 53.0);
    EXPECT_DOUBLE_EQ(r.value(0, "GeoLaengeUR").toDouble(), 10.0);
    EXPECT_EQ(r.value(0, "KatalogBild").toString(), "bucht.bmp");
    // Catalogue 2: its own frame holds, the overview chart's extent stays as it is.
    EXPECT_DOUBLE_EQ(r.value(1, "LG_OL").toDouble(), 7.0);
    EXPECT_DOUBLE_EQ(r.value(1, "BG_UR").toDouble(), 53.5);
    // The reference is the right-hand tile, which begins at 8.0. The 6.0 shows that the extent
    // comes from the whole chart, and that the catalogue's frame starting at 7.0 does not replace
    // it.
    EXPECT_DOUBLE_EQ(r.value(1, "GeoLaengeOL").toDouble(), 6.0);
    // Catalogue 3: listed, without an overview chart.
    EXPECT_FALSE(r.value(2, "GesamtkartenName").isValid());
    // With neither a frame of its own nor a tile to take one from, the frame stays NULL instead of
    // becoming 0, which would be a real longitude.
    EXPECT_FALSE(r.value(2, "LG_OL").isValid());

    // The recolouring asks whether a chart is a catalogue's overview chart.
    const auto o = db.query("SELECT COUNT(*) FROM V_Katalog WHERE GesamtkartenName = 'D123'");
    // D123 lies within the overview chart's area, yet no KatalogRef points to one of its tiles, so
    // it does not count. Position in the chart area plays no part.
    EXPECT_EQ(o.rows.at(0).at(0).toInt(), 0);
}

namespace {

// Tile name of row r, column c of chart T (1-based in the name, as the tiling writes it).
std::string tile(int r, int c)
{
    // Adds 1 to both counts, so tile(2, 2) is T.0303 and tile(0, 0) is T.0101. Row and column fill
    // two digits each; the grids used here have at most six of either.
    char buf[32];
    std::snprintf(buf, sizeof buf, "T.%02d%02d", r + 1, c + 1);
    return buf;
}

// Karten and Nachbarn rows of a rows x cols chart, the neighbours as the tiling enters them:
// a missing neighbour is NULL, or the empty text where `emptyText` is set.
std::string gridSql(int rows, int cols, bool emptyText)
{
    // Gives a ready SQL value for a neighbour: the quoted tile name inside the grid, NULL or the
    // quoted empty text outside. The loops below can therefore ask for r - 1 or c + 1 without
    // checking the edges.
    auto q = [&](int r, int c) -> std::string {
        if (r < 0 || c < 0 || r >= rows || c >= cols)
            return emptyText ? "''" : "NULL";
        return "'" + tile(r, c) + "'";
    };
    std::string sql;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            sql += "INSERT INTO Karten (KartenName, GesamtkartenName, KarteAktiv) VALUES ('" +
                   tile(r, c) + "', 'T', 1);";
            // Neighbours run clockwise from the upper left: A upper left, B above, C upper right,
            // D right, E lower right, F below, G lower left, H left. For tile(0, 0) A, B, C, G and
            // H are missing, while D is T.0102, E is T.0202 and F is T.0201. The tile field is
            // derived from these letters, so this order has to match the view.
            sql += "INSERT INTO Nachbarn (Karte, A, B, C, D, E, F, G, H) VALUES ('" + tile(r, c) +
                   "', " + q(r - 1, c - 1) + ", " + q(r - 1, c) + ", " + q(r - 1, c + 1) + ", " +
                   q(r, c + 1) + ", " + q(r + 1, c + 1) + ", " + q(r + 1, c) + ", " +
                   q(r + 1, c - 1) + ", " + q(r, c - 1) + ");";
        }
    return sql;
}

// Indexed by the row offset plus 2: an offset of -2 gives O2, 0 gives MM and 2 gives U2.
const char* const kRowCodes[] = {"O2", "O1", "MM", "U1", "U2"};
// Indexed in the same way by the column offset, from L2 at -2 to R2 at 2. A row code and a column
// code together make a column name of Umgebung, such as O1R2 for one row up and two columns right.
const char* const kColCodes[] = {"L2", "L1", "MM", "R1", "R2"};

}  // namespace

// Runs the same 6 x 6 chart with both ways of entering a missing neighbour; Umgebung has to answer
// NULL for either. Expected cells are computed from row and column numbers alone, so the test does
// not repeat the view's path from neighbour to neighbour.
TEST_F(DbSchemaTest, TileFieldFollowsTheNeighbourTable)
{
    for (const bool emptyText : {false, true}) {
        SCOPED_TRACE(emptyText ? "missing neighbours as empty text" : "missing neighbours as NULL");
        // Both passes share one folder, and creation refuses an existing file, so each needs its
        // own name.
        const QString file = path(emptyText ? "leer.mdb" : "null.mdb");
        ASSERT_TRUE(CreateDatabaseFromSchema(file, "karten"));
        Db db(file);
        ASSERT_EQ(db.exec(gridSql(6, 6, emptyText).c_str()), "");

        const auto r = db.query("SELECT * FROM Umgebung");
        ASSERT_EQ(r.rows.size(), 36u) << r.error;
        // Finds a tile's row by the name in the first column, as the query sets no order; -1 means
        // not found.
        auto rowOf = [&](const std::string& name) -> int {
            for (size_t i = 0; i < r.rows.size(); ++i)
                if (r.rows[i][0].toString().toStdString() == name)
                    return int(i);
            return -1;
        };
        // Every cell of the 5 x 5 field around tile (2, 2), and around the corner tile (0, 0),
        // where the cells outside the chart are NULL.
        for (const auto& [cr, cc] : {std::pair{2, 2}, std::pair{0, 0}, std::pair{5, 3}}) {
            const int row = rowOf(tile(cr, cc));
            // Without this stop, -1 would turn into a huge row index, value() would give invalid
            // values, and the cells expected to be NULL would pass.
            ASSERT_GE(row, 0);
            for (int dr = -2; dr <= 2; ++dr)
                for (int dc = -2; dc <= 2; ++dc) {
                    if (dr == 0 && dc == 0)
                        continue;
                    const QString column = QString::fromLatin1(kRowCodes[dr + 2]) + kColCodes[dc + 2];
                    // Around (5, 3) a row offset of 1 gives row 6, outside the chart, so the U1
                    // and U2 cells must be NULL. Columns 1 to 5 are inside, so the MM, O1 and O2
                    // cells carry names.
                    const int nr = cr + dr, nc = cc + dc;
                    const QVariant v = r.value(row, column);
                    if (nr < 0 || nc < 0 || nr >= 6 || nc >= 6)
                        EXPECT_FALSE(v.isValid()) << tile(cr, cc) << " " << column.toStdString();
                    else
                        EXPECT_EQ(v.toString().toStdString(), tile(nr, nc))
                            << tile(cr, cc) << " " << column.toStdString();
                }
        }
    }
}

TEST_F(DbSchemaTest, TileFieldCopesWithGapsAndRepeatedRows)
{
    Db db(create("karten"));
    ASSERT_EQ(db.exec(gridSql(5, 5, false).c_str()), "");
    // Order matters: the extra row for T.0303 has to come after the one from gridSql, as the first
    // row entered is the one that counts.
    ASSERT_EQ(db.exec(
        // The tile above the centre lost its neighbour row: the outer cells above reach their
        // tiles over the diagonal neighbours instead.
        "DELETE FROM Nachbarn WHERE Karte = 'T.0203';"
        // A second, later row for the centre tile (the installation allows several) is ignored.
        "INSERT INTO Nachbarn (Karte, B) VALUES ('T.0303', 'FALSCH');"
        // A single tile without any neighbour row still has its row.
        "INSERT INTO Karten (KartenName, GesamtkartenName, KarteAktiv) VALUES ('EINZEL', 'EINZ', 1);"
        // A tile entered twice in Karten appears once.
        "INSERT INTO Karten (KartenName, GesamtkartenName, KarteAktiv) VALUES ('t.0101', 'T', 1);"),
        "");
    const auto r = db.query("SELECT * FROM Umgebung WHERE KartenName = 'T.0303'");
    // A plain join with the neighbour table would give two rows for the centre, one for each of
    // its entries.
    ASSERT_EQ(r.rows.size(), 1u) << r.error;
    // Comes from the centre's own first row, so the deleted row of T.0203 does not touch it, and
    // FALSCH from the second row must not appear.
    EXPECT_EQ(r.value(0, "O1MM").toString(), "T.0203");
    EXPECT_EQ(r.value(0, "O2L1").toString(), "T.0102");   // B of A: over the upper-left tile
    EXPECT_EQ(r.value(0, "O2R1").toString(), "T.0104");   // B of C: over the upper-right tile
    EXPECT_FALSE(r.value(0, "O2MM").isValid());           // only reachable over the lost row

    const auto single = db.query("SELECT * FROM Umgebung WHERE KartenName = 'EINZEL'");
    ASSERT_EQ(single.rows.size(), 1u);
    for (int i = 1; i < single.columns.size(); ++i)
        EXPECT_FALSE(single.rows[0][i].isValid()) << single.columns[i].toStdString();

    const auto all = db.query("SELECT COUNT(*) FROM Umgebung");
    // The 25 grid tiles and EINZEL make 26. T.0203 keeps its row although its neighbour row is
    // gone, and t.0101 falls together with T.0101, since letter case is ignored.
    EXPECT_EQ(all.rows.at(0).at(0).toInt(), 26);
}

TEST_F(DbSchemaTest, InlandViewsAnswerTheirReaders)
{
    Db db(create("kanal"));
    // Point 10 is plain, 11 carries a lock, and 12 and 20 are the two ends of a junction, each
    // naming the other in PunkteID_Nach. They share one position but belong to different
    // waterways.
    ASSERT_EQ(db.exec(
        "INSERT INTO Kanal (KanalID, Bezeichnung) VALUES (1, 'Elbe'), (2, 'Elbe-Lübeck-Kanal');"
        "INSERT INTO Punkte (PunkteID, KanalID, Nummer, LGDez, BGDez, Strecke, DokuKM, DokuKMOrig, "
        "  TypenID, PunkteID_Nach, ExterneID, Vmax, Tauchtiefe) VALUES "
        " (10, 1, 1, 10.00, 53.50, 0.0, 600.0, 1, '', NULL, 'E-10', 12, 2.5),"
        " (11, 1, 2, 10.10, 53.52, 3.5, 603.5, 0, 'S', NULL, 'E-11', 12, 2.5),"
        " (12, 1, 3, 10.20, 53.55, 7.0, 607.0, 1, 'A', 20, 'E-12', 12, 2.5),"
        " (20, 2, 1, 10.20, 53.55, 0.0, 0.0, 1, 'A', 12, 'K-20', 8, 2.0);"
        "INSERT INTO Schleusen (SchleusenID, PunkteID, Bezeichnung, InfoText, Durchgangszeit) "
        "  VALUES (77, 11, 'Schleuse Geesthacht', 'Zeile 1%1Zeile 2', 0.5);"
        "INSERT INTO KWSZweige (KWSZweigeID, KWSKnotenID_1, KWSKnotenID_2, KanalID, Strecke, Dauer, "
        "  Durchgangsdauer, Hoehe, Wehr) VALUES (5, 1, 2, 1, 7.0, 0.7, 0.5, 4.5, 0);"),
        "");

    const auto d = db.query("SELECT * FROM V_ROUTE_DETAILLIERT WHERE KanalID = 1 ORDER BY Strecke");
    // Point 20 lies on waterway 2 and drops out. Sorted by Strecke 0.0, 3.5 and 7.0, rows 0, 1 and
    // 2 are the points 10, 11 and 12.
    ASSERT_EQ(d.rows.size(), 3u) << d.error;
    EXPECT_EQ(d.value(1, "TypenBez").toString(), "Schleuse");
    EXPECT_EQ(d.value(1, "DetailsID").toInt(), 77);
    EXPECT_EQ(d.value(1, "DetailsBezeichnung").toString(), "Schleuse Geesthacht");
    EXPECT_EQ(d.value(1, "DetailsText").toString(), "Zeile 1%1Zeile 2");
    EXPECT_EQ(d.value(1, "KanalBez").toString(), "Elbe");
    EXPECT_FALSE(d.value(0, "DetailsID").isValid());             // a plain point has no object
    // Follows PunkteID_Nach from point 12 to point 20 and from there to waterway 2 and its name.
    EXPECT_EQ(d.value(2, "KanalBez_Nach").toString(), "Elbe-Lübeck-Kanal");
    EXPECT_EQ(d.value(2, "KanalID_Nach").toInt(), 2);
    EXPECT_EQ(d.value(2, "PunkteID_Nach").toInt(), 20);
    EXPECT_DOUBLE_EQ(d.value(2, "LgDez").toDouble(), 10.20);
    EXPECT_DOUBLE_EQ(d.value(2, "BgDez").toDouble(), 53.55);
    EXPECT_DOUBLE_EQ(d.value(0, "DokuKM").toDouble(), 600.0);
    EXPECT_DOUBLE_EQ(d.value(0, "Vmax").toDouble(), 12.0);

    // The special points only: the plain point 10 is not among them.
    const auto info = db.query("SELECT PunkteID, KanalBez, TypenID FROM V_KanalInfo ORDER BY PunkteID");
    ASSERT_EQ(info.rows.size(), 3u) << info.error;
    EXPECT_EQ(info.rows[0][0].toInt(), 11);

    // V_ROUTE, in contrast, has to find the plain point that V_KanalInfo leaves out.
    const auto any = db.query("SELECT LGDez, BGDez FROM V_ROUTE WHERE PunkteID = 10");
    ASSERT_EQ(any.rows.size(), 1u) << any.error;
    EXPECT_DOUBLE_EQ(any.rows[0][0].toDouble(), 10.00);

    const auto rp = db.query("SELECT ExterneID, LgDez, BgDez, Strecke FROM V_ROUTENPUNKTE WHERE PunkteID = 11");
    ASSERT_EQ(rp.rows.size(), 1u) << rp.error;
    EXPECT_EQ(rp.rows[0][0].toString(), "E-11");
    EXPECT_DOUBLE_EQ(rp.rows[0][3].toDouble(), 3.5);

    const auto z = db.query("SELECT * FROM V_KWSZweige ORDER BY KWSZweigeID");
    ASSERT_EQ(z.rows.size(), 1u) << z.error;
    EXPECT_DOUBLE_EQ(z.value(0, "Hoehe").toDouble(), 4.5);
    // Laenge was not given for this branch. It has to stay NULL, because a 0 would read as a
    // length of nothing rather than as no limit.
    EXPECT_FALSE(z.value(0, "Laenge").isValid());   // no limit

    // The weekday codes come with the database, Monday first.
    const auto wt = db.query("SELECT WtID FROM Wochentage WHERE Nr <= 7 ORDER BY Nr");
    ASSERT_EQ(wt.rows.size(), 7u);
    EXPECT_EQ(wt.rows[0][0].toString(), "Mo");
    EXPECT_EQ(wt.rows[6][0].toString(), "So");
}

// The rules of a lock name a holiday by id and a weekday by code; V_SBZ_FT adds the holiday's name
// and the two sort numbers by which readers order them.
TEST_F(DbSchemaTest, HolidayRulesViewGivesNamesAndOrder)
{
    Db db(create("kanal"));
    // The rules go in out of order, so the sorted result has to come from the view's numbers. One
    // rule spells the holiday omo, and one belongs to lock 8, which must stay out of the result.
    ASSERT_EQ(db.exec(
        "INSERT INTO Feiertage (FTID, FTText, FTCode, FeiertageNr) VALUES "
        " ('NJ', 'Neujahr', 'NJ', 1), ('OMO', 'Ostermontag', 'O', 5), "
        " ('REST', 'übrige Feiertage', NULL, 99);"
        "INSERT INTO SBZ_Feiertage (SchleusenID, FeiertageID, RefWT, UhrzeitVon, UhrzeitBis, Betrieb) VALUES "
        " (7, 'REST', 'So', NULL, NULL, 1),"
        " (7, 'omo', 'Sa', '08:00:00', '12:00:00', 1),"
        " (7, 'OMO', 'WT', '08:00:00', '12:00:00', 1),"
        " (7, 'NJ', NULL, NULL, NULL, 0),"
        " (8, 'NJ', NULL, NULL, NULL, 0);"),
        "");
    const auto r = db.query(
        "SELECT * FROM V_SBZ_FT WHERE SchleusenID= 7 ORDER BY FeiertageNr, WochentageNr, UhrzeitVon");
    // Four of the five rules belong to lock 7. By FeiertageNr they come as NJ with 1, two of OMO
    // with 5 and REST with 99; WochentageNr then orders the two OMO rules.
    ASSERT_EQ(r.rows.size(), 4u) << r.error;
    EXPECT_EQ(r.value(0, "FTText").toString(), "Neujahr");
    EXPECT_EQ(r.value(0, "betrieb").toInt(), 0);
    EXPECT_EQ(r.value(1, "RefWT").toString(), "WT");      // working day before Saturday
    EXPECT_EQ(r.value(2, "RefWT").toString(), "Sa");
    EXPECT_EQ(r.value(2, "FTText").toString(), "Ostermontag");   // id in other letter case
    // FTID shows the spelling of the holiday table, OMO, although the rule behind this row was
    // entered with omo.
    EXPECT_EQ(r.value(2, "FTID").toString(), "OMO");
    EXPECT_EQ(r.value(3, "FeiertageID").toString(), "REST");
    EXPECT_EQ(r.value(1, "UhrzeitVon").toString(), "08:00:00");
}

// Drives the job table through its life and watches the one-row summary. Offen and Fehler follow
// the rows that exist, while Bearbeitet has to remember jobs whose rows are gone.
TEST_F(DbSchemaTest, JobStatusCountsOpenProcessedAndFailedJobs)
{
    Db db(create("jobs"));
    // Checks the shape on each call, the three column names and the single row, and returns the
    // counts. An ASSERT cannot be used in a lambda that returns a value, hence the empty list when
    // no row came.
    auto status = [&] {
        const auto r = db.query("Select * From JobStatus");
        EXPECT_EQ(r.columns, (QStringList{"Offen", "Bearbeitet", "Fehler"})) << r.error;
        EXPECT_EQ(r.rows.size(), 1u);
        return r.rows.empty() ? QVariantList{} : r.rows[0];
    };
    // The summary has its row before there is a job. The counts arrive as 64-bit integers, and
    // QVariant compares them with the plain 0 by value.
    EXPECT_EQ(status(), (QVariantList{0, 0, 0}));

    // The ids are left to the database; in a fresh table the four jobs get 1 to 4, which the
    // statements below use. JobStatus 1 marks a job as open, and the Status column plays no part:
    // the last job has 0 there and still counts.
    ASSERT_EQ(db.exec("INSERT INTO Jobs (JobStatus, xPos0, yPos0, v0, xPos1, yPos1, v1, deltaT, KueG, Status) "
                      "VALUES (1, 8.0, 54.0, 5, 8.1, 54.0, 5, 60, 90, 3), (1, 8.1, 54.0, 5, 8.2, 54.0, 5, 60, 90, 3),"
                      " (1, 8.2, 54.0, 5, 8.3, 54.0, 5, 60, 90, 3), (1, 8.3, 54.0, 5, 8.4, 54.0, 5, 60, 90, 0);"),
              "");
    EXPECT_EQ(status(), (QVariantList{4, 0, 0}));
    // The worker reports job 1 done and job 3 failed; done jobs leave the table.
    ASSERT_EQ(db.exec("BEGIN; Delete From Jobs Where Id = 1; Update Jobs Set JobStatus = -1 Where Id = 3; COMMIT;"), "");
    // Jobs 2 and 4 are open, job 3 is failed, and removing job 1 while it was open counted as
    // processed. Its row is gone, so this count cannot come from the remaining rows.
    EXPECT_EQ(status(), (QVariantList{2, 1, 1}));
    // Failed jobs are not counted as processed when they are removed.
    ASSERT_EQ(db.exec("Delete From Jobs Where Id = 3"), "");
    // Job 3 had status -1 when it went, so the failed count falls back to 0 and the processed
    // count stays at 1.
    EXPECT_EQ(status(), (QVariantList{2, 1, 0}));

    // Ids are never handed out twice, so a stale id from a worker cannot hit a newer job.
    ASSERT_EQ(db.exec("Delete From Jobs Where Id = 4;"
                      "INSERT INTO Jobs (JobStatus) VALUES (1);"), "");
    // Jobs 3 and 4 are gone and 2 is the highest older id left. Taking the highest plus one would
    // give 3 again; the new job has to get 5, one past the highest id ever given out.
    const auto ids = db.query("SELECT MAX(Id) FROM Jobs");
    EXPECT_EQ(ids.rows.at(0).at(0).toInt(), 5);
}

// Follows one success and several failures in the same folder. The good database stays as the one
// expected entry, so the later checks see whatever a failed creation would leave beside it.
TEST_F(DbSchemaTest, CreationLeavesACompleteFileOrNothing)
{
    // A complete database and no leftovers beside it.
    const QString file = create("wpundrouten");
    EXPECT_EQ(folderEntries(), QStringList{"wpundrouten.mdb"});
    {
        Db db(file, SQLITE_OPEN_READONLY);
        const auto r = db.query("PRAGMA integrity_check");
        ASSERT_EQ(r.rows.size(), 1u);
        EXPECT_EQ(r.rows[0][0].toString(), "ok");
        EXPECT_EQ(db.query("PRAGMA user_version").rows.at(0).at(0).toInt(), 1);
    }

    // A schema that fails half-way leaves neither the file nor a temporary one.
    const struct {
        const char* name;
        // SQL handed straight to CreateDatabaseFromSql. The first two start with valid statements,
        // so the error comes after tables were already made, and these have to go again. SQLite
        // itself accepts blank text without an error, so the third case needs a refusal of its
        // own.
        QByteArray sql;
    } failures[] = {
        {"error after the first table", "CREATE TABLE A (x); CREATE TABLE A (y);"},
        {"syntax error at the end", "CREATE TABLE B (x); CREATE TABLE C (x); KAPUTT;"},
        {"empty schema", "  \n"},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.name);
        QString error;
        EXPECT_FALSE(CreateDatabaseFromSql(path("kaputt.mdb"), f.sql, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(folderEntries(), QStringList{"wpundrouten.mdb"});
    }

    // Unknown schema, missing folder: no file either.
    QString error;
    EXPECT_FALSE(CreateDatabaseFromSchema(path("x.mdb"), "gibtsnicht", &error));
    EXPECT_FALSE(CreateDatabaseFromSchema(path("fehlt/x.mdb"), "karten", &error));
    EXPECT_FALSE(error.isEmpty());
    // The listing includes folders, so it also shows that the missing folder fehlt was not made on
    // the way.
    EXPECT_EQ(folderEntries(), QStringList{"wpundrouten.mdb"});
}

// Creation must not overwrite, even when the file in its place is no database: the text stays byte
// for byte, the caller gets an error, and no temporary file is left.
TEST_F(DbSchemaTest, ExistingFileIsNeverReplaced)
{
    const QString file = path("WPundRouten.mdb");
    ASSERT_TRUE(helmtest::writeTextFile(file, "Daten des Skippers"));
    QString error;
    EXPECT_FALSE(CreateDatabaseFromSchema(file, "wpundrouten", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(helmtest::readFileBytes(file), QByteArray("Daten des Skippers"));
    EXPECT_EQ(folderEntries(), QStringList{"WPundRouten.mdb"});
}

TEST_F(DbSchemaTest, CheckFindsMissingTables)
{
    const QString file = create("kartensatz");
    // The order matters: missing tables are reported in the order asked for, so Stand comes before
    // Kartenloeschen although it is dropped second.
    const QStringList needed = {"Karten", "Nachbarn", "Katalog", "Stand", "Kartenloeschen",
                                "Wegpunkte"};
    QStringList missing;
    QString error;
    EXPECT_TRUE(CheckDatabaseTables(file, needed, &missing, &error)) << error.toStdString();
    EXPECT_TRUE(missing.isEmpty());
    // Names compare without regard to letter case; views count as tables.
    EXPECT_TRUE(CheckDatabaseTables(file, {"karten", "HAFEN1"}, &missing));
    EXPECT_TRUE(CheckDatabaseTables(create("karten"), {"V_Katalog", "Umgebung"}, &missing));

    {
        Db db(file);
        ASSERT_EQ(db.exec("DROP TABLE Kartenloeschen; DROP TABLE Stand;"), "");
        // The handle form sees the same.
        EXPECT_FALSE(CheckDatabaseTables(db.h, needed, &missing));
        EXPECT_EQ(missing, (QStringList{"Stand", "Kartenloeschen"}));
    }
    EXPECT_FALSE(CheckDatabaseTables(file, needed, &missing, &error));
    // The list already held two entries from the call before and still holds two, so it is cleared
    // and not added to.
    EXPECT_EQ(missing, (QStringList{"Stand", "Kartenloeschen"}));
    EXPECT_TRUE(error.contains("Kartenloeschen"));
    // The check opens read-only and leaves the file as it was.
    EXPECT_TRUE(CheckDatabaseTables(file, {"Karten"}, &missing));
}

// The strict check: tables (not views) with the schema's columns, letter case aside.
TEST_F(DbSchemaTest, ColumnCheckAgainstTheSchema)
{
    using K = TableFault::Kind;
    const struct {
        const char* name;
        const char* change;  // statements on a fresh logbook
        // Expected faults as table, kind and columns, in the order they are reported. An empty
        // list means the check must pass; an empty column list leaves the columns uncompared.
        std::vector<std::tuple<QString, K, QStringList>> faults;
    } cases[] = {
        {"as made", "", {}},
        {"further column and other letter case",
         "DROP TABLE Ereignisse; CREATE TABLE Ereignisse (datum TEXT, TIMESTAMP TEXT, eintrag TEXT, Extra TEXT);",
         {}},
        {"dummy tables", "DROP TABLE Technik; CREATE TABLE Technik (x); "
                         "DROP TABLE Allgemein; CREATE TABLE Allgemein (Name, Eigner);",
         {{"Technik", K::MissingColumns, {}}, {"Allgemein", K::MissingColumns, {}}}},
        {"view in a table's place", "ALTER TABLE Wetter RENAME TO W2; CREATE VIEW Wetter AS SELECT * FROM W2;",
         {{"Wetter", K::NotATable, {}}}},
        {"missing column", "ALTER TABLE Nautik DROP COLUMN Bemerkung; ALTER TABLE Nautik DROP COLUMN Tiefe;",
         {{"Nautik", K::MissingColumns, {"Bemerkung", "Tiefe"}}}},
        {"missing table", "DROP TABLE Ereignisse;", {{"Ereignisse", K::Missing, {}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases use one file name, so the file of the case before is removed, or creation
        // would refuse. Its handle closed at the end of that round.
        const QString file = path(QStringLiteral("check.mdb"));
        QFile::remove(file);
        ASSERT_TRUE(CreateDatabaseFromSchema(file, "logbuch"));
        Db db(file);
        ASSERT_EQ(db.exec(c.change), "");
        std::vector<TableFault> faults;
        QString error;
        // The empty table list asks for all tables of the schema. The result has to be true
        // exactly when no fault is expected.
        EXPECT_EQ(CheckDatabaseColumns(db.h, "logbuch", {}, &faults, &error), c.faults.empty());
        ASSERT_EQ(faults.size(), c.faults.size()) << error.toStdString();
        for (size_t i = 0; i < faults.size(); ++i) {
            const auto& [table, kind, columns] = c.faults[i];
            EXPECT_EQ(faults[i].table, table);
            EXPECT_EQ(faults[i].kind, kind);
            if (!columns.isEmpty())
                EXPECT_EQ(faults[i].columns, columns);
            EXPECT_TRUE(error.contains(table));
        }
        // The table check of the other callers still counts names only, views too.
        EXPECT_TRUE(CheckDatabaseTables(db.h, {"GPRMC", "Nautik", "Wetter", "Technik", "Allgemein"}));
    }
    // Only the tables asked for; a dummy Technik does not matter then.
    {
        // Leaves logbuch.mdb in the test folder; the last checks of this test open it again, so
        // this block has to stay before them.
        Db db(create("logbuch"));
        ASSERT_EQ(db.exec("DROP TABLE Technik; CREATE TABLE Technik (x);"), "");
        EXPECT_TRUE(CheckDatabaseColumns(db.h, "logbuch", {"GPRMC", "Nautik"}));
        EXPECT_FALSE(CheckDatabaseColumns(db.h, "logbuch", {"GPRMC", "technik"}));
    }
    // No database, no handle, no schema of that name.
    const QString text = path("text.mdb");
    // The text is 26 bytes long, so 100 copies make 2600 bytes, well past the 100 bytes of an
    // SQLite file header. The refusal then rests on the content and not on a file that is too
    // short.
    ASSERT_TRUE(helmtest::writeTextFile(text, QByteArray("keine Datenbank, nur Text ").repeated(100)));
    Db garbage(text);
    // Starts with an old entry to show that the check clears the list even when it cannot read the
    // database.
    std::vector<TableFault> faults{TableFault{}};
    QString error;
    EXPECT_FALSE(CheckDatabaseColumns(garbage.h, "logbuch", {}, &faults, &error));
    EXPECT_TRUE(faults.empty());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(CheckDatabaseColumns(nullptr, "logbuch"));
    Db ok(path("logbuch.mdb"));
    // Here the database is sound and the schema name is wrong; faults may be null when the caller
    // wants the message alone.
    EXPECT_FALSE(CheckDatabaseColumns(ok.h, "gibtsnicht", {}, nullptr, &error));
    EXPECT_TRUE(error.contains("gibtsnicht"));
}

// An unreadable file is told apart from a database without the table: both give false, but here
// the missing list is empty and the error is set.
TEST_F(DbSchemaTest, CheckRefusesFilesThatAreNoDatabase)
{
    const struct {
        const char* name;
        const char* file;
        // Empty content means that no file is written, so the second case checks a path where
        // nothing exists.
        QByteArray content;
    } cases[] = {
        {"text file", "text.mdb", "Standard Jet DB\n keine SQLite-Datei"},
        {"empty folder entry", "fehlt.mdb", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(c.file);
        if (!c.content.isEmpty()) {
            ASSERT_TRUE(helmtest::writeTextFile(file, c.content));
        }
        // Filled beforehand, so an empty list afterwards proves that the call cleared it.
        QStringList missing{"alt"};
        QString error;
        EXPECT_FALSE(CheckDatabaseTables(file, {"Karten"}, &missing, &error));
        EXPECT_TRUE(missing.isEmpty());
        EXPECT_FALSE(error.isEmpty());
    }
    // The cast picks the handle form, which has to refuse a null handle rather than use it.
    EXPECT_FALSE(CheckDatabaseTables(static_cast<sqlite3*>(nullptr), {"Karten"}));
    // A folder is no database either.
    EXPECT_FALSE(CheckDatabaseTables(path(), {"Karten"}));
}
