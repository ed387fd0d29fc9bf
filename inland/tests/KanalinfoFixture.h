// The inland information window on a small inland database of its own: four active waterways and
// an inactive one, typed and plain points, two junction pairs, and a route helper.
//
// Alpha-Kanal (1): 1 S, 5 plain, 12 plain, 20 A (to 30 on Beta), 21 B, 22 H, 23 W, 24 plain
// Beta-Fluss (2):  30 A (to 20 on Alpha), 31 plain, 32 S, 112 plain, 33 A (to 40 on Epsilon)
// Epsilon-See (5): 40 A (to 33 on Beta), 41 T
// Delta-Graben (4) has no points; Gamma (3) is inactive.
#pragma once

#include "config/clsZRM3Cfg.h"
#include "inland/browser/frmKanalinfo.h"
#include "inland/planning/clsZRM3Kanal.h"
#include "support/Database.h"
#include "support/DbSchema.h"
#include "testing/TestSupport.h"

#include <QLocale>

#include <memory>

// Builds a fresh inland database for a test, opens the information window on it and gives tests
// the means to feed and read that window. SetUp fills the database before kanal is initialised
// from cfg, and the window comes last because it is initialised with kanal. Tests then call start,
// which hands position, options and routeDaten to the window, so a route has to be put into
// routeDaten first. Database messages and window messages meet in meldungen, and the helpers read
// results back from the window's grids and buttons.
class KanalinfoFixture : public helmtest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        alteSprache = QLocale();
        // Expected texts depend on this default: a waiting time of 1.0 is shown as "1,0" and
        // weekdays are German, such as "Mi". It is process-wide, hence the saved copy.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        ASSERT_TRUE(modHVX::CreateDatabaseFromSchema(path("Kanal.mdb"), QStringLiteral("kanal")));
        ASSERT_TRUE(modHVX::AdoOpenConnection(path("Kanal.mdb"), rw, {}, {}, {}, false));
        fuellen();
        cfg.strKanalMDBPfad = path() + QLatin1Char('/');
        cfg.strDBKanal = path("Kanal.mdb");
        cfg.blnKanalMDB = true;
        ASSERT_TRUE(kanal.Init(cfg, nullptr, nullptr));
        // Hooked in after kanal.Init but before the first window, so meldungen holds what the
        // window's loading reports and not what setting up the database reported.
        alteMeldung = modHVX::SetDbMessageHook([this](const QString& t) { meldungen << t; });
        neuesFenster();
    }
    void TearDown() override
    {
        modHVX::SetDbFaultHook({});
        // The hook installed by SetUp captures this fixture, so it must not outlive the test; the
        // earlier one goes back in its place.
        modHVX::SetDbMessageHook(alteMeldung);
        QLocale::setDefault(alteSprache);
    }
    // Replaces the window while keeping database, cfg and kanal. A test that changes drucker or a
    // cfg setting calls this and then start again, so that the new window is set up under the
    // changed values.
    void neuesFenster()
    {
        f = std::make_unique<zrm3kanal::frmKanalinfo>();
        // Both callbacks are set before Init, so they already serve calls made during it. The
        // printer count is read from drucker at the time of the call, not copied here.
        f->meldung = [this](const QString& t) { meldungen << t; };
        f->druckerAnzahl = [this] { return drucker; };
        f->Init(kanal);
    }
    void exec(const QString& sql)
    {
        // A failure ends only this function; the caller carries on with its next statement, and
        // the test is marked as failed with the SQL and the database's error text.
        ASSERT_TRUE(rw->Execute(sql)) << sql.toStdString() << ": " << rw->LastErrorText().toStdString();
    }
    void fuellen()
    {
        // The rows differ on purpose-relevant edges: Beta's counts are NULL where the others hold
        // numbers or 0, Alpha's MinHoehe is NULL, and Gamma has Aktiv 0.
        exec("INSERT INTO Kanal (KanalID, Bezeichnung, Aktiv, Gesamtstrecke, Vmax, MinTiefe, MinBreite, MinHoehe,"
             " LG_OL, BG_OL, LG_UR, BG_UR, AnzahlTankstellen, AnzahlHaefen, AnzahlSchleusen, AnzahlLiegestellen,"
             " AnzahlBruecken, AnzahlWehre) VALUES"
             " (1, 'Alpha-Kanal', 1, 12, 1000, 0, 12.5, NULL, 7.5, 51.25, 7.6, 51.2, 1, 0, 3, 0, 1, 1),"
             " (2, 'Beta-Fluss', 1, 30.25, 10, 2.5, 40, 5, 8, 52, 8.1, 51.9, NULL, NULL, NULL, NULL, NULL, NULL),"
             " (3, 'Gamma (alt)', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),"
             " (4, 'Delta-Graben', 1, 2, 8, 1, 5, 3, 9, 53, 9.1, 52.9, 0, 0, 0, 0, 0, 0),"
             " (5, 'Epsilon-See', 1, 4, 6, 3, 100, 10, 10, 54, 10.1, 53.9, 1, 0, 0, 0, 0, 0)");
        // km and nach are SQL text inserted without quotes, so "NULL" becomes a real NULL.
        // Junctions name each other in nach: 20 and 30, 33 and 40.
        struct P {
            int id, kanal, nummer;
            const char* typ;
            const char* km;
            int orig;
            const char* nach;
        };
        const P punkte[] = {{1, 1, 1, "S", "0", 1, "NULL"},   {5, 1, 2, "", "1", 0, "NULL"},
                            {12, 1, 3, "", "NULL", 0, "NULL"}, {20, 1, 4, "A", "3", 1, "30"},
                            {21, 1, 5, "B", "4", 0, "NULL"},   {22, 1, 6, "H", "5", 0, "NULL"},
                            {23, 1, 7, "W", "6", 0, "NULL"},   {24, 1, 8, "", "7", 0, "NULL"},
                            {30, 2, 1, "A", "0", 1, "20"},     {31, 2, 2, "", "1", 0, "NULL"},
                            {32, 2, 3, "S", "2", 0, "NULL"},   {112, 2, 4, "", "3", 0, "NULL"},
                            {33, 2, 5, "A", "4", 0, "40"},     {40, 5, 1, "A", "0", 0, "33"},
                            {41, 5, 2, "T", "1", 0, "NULL"}};
        // Indexed by KanalID, so a point on a further waterway needs an entry here. The zeros
        // stand at 0, 3 and 4, which no point uses.
        const double breite[] = {0, 54.0, 54.3, 0, 0, 54.6};
        for (const P& p : punkte)
            exec(QStringLiteral("INSERT INTO Punkte (PunkteID, KanalID, Nummer, LGDez, BGDez, Strecke, DokuKM,"
                                " DokuKMOrig, TypenID, PunkteID_Nach, Vmax, Tauchtiefe) VALUES"
                                " (%1, %2, %3, %4, %5, %3, %6, %7, '%8', %9, 12, 2.5)")
                     .arg(p.id).arg(p.kanal).arg(p.nummer).arg(9.0 + 0.01 * p.nummer).arg(breite[p.kanal])
                     .arg(QString::fromLatin1(p.km)).arg(p.orig).arg(QString::fromLatin1(p.typ))
                     .arg(QString::fromLatin1(p.nach)));
        // The %1 is stored literally, since this text goes to exec without arg().
        exec("INSERT INTO Schleusen (PunkteID, Bezeichnung, InfoText) VALUES (1, 'Schleuse Eins', 'Kammer%1Tor'),"
             " (32, 'Schleuse Beta', '')");
        exec("INSERT INTO Bruecken (PunkteID, Bezeichnung) VALUES (21, 'Brücke Zwei')");
        exec("INSERT INTO Haefen (PunkteID, Bezeichnung) VALUES (22, 'Hafen Drei')");
        exec("INSERT INTO Wehre (PunkteID, Bezeichnung) VALUES (23, 'Wehr Vier')");
        exec("INSERT INTO Tankstellen (PunkteID, Bezeichnung) VALUES (41, 'Tanke')");
    }
    // The position of a point of the fixture (its Nummer along its waterway).
    static double lg(int nummer) { return 9.0 + 0.01 * nummer; }

    // One record of a route; coarse records are segment ends.
    static zrm3kanal::typRouteOptimiert rec(int num, int id, int kanalId, bool grob, double warten = 0,
                                            double durch = 0)
    {
        zrm3kanal::typRouteOptimiert r;
        r.lngNumGrob = num;
        r.lngPunkteID = id;
        // num drives the derived figures: 2 gives longitude 9.02, distance 3.0, duration 1.0 and
        // departure 08:02. It must stay below 60 to be a valid minute.
        r.lngKanalID = kanalId;
        r.strKanal = kanalId == 1 ? QStringLiteral("Alpha-Kanal") : QStringLiteral("Beta-Fluss");
        r.blnPunktRouteGrob = grob;
        r.dblWartezeit = warten;
        r.dblDurchgangszeit = durch;
        r.lngPunkteIDNach = -1;
        r.lngKanalIDNach = -1;
        r.dblBgDez = 54.0;
        r.dblLgDez = 9.0 + 0.01 * num;
        r.strBgDez = QStringLiteral("N 54° 00,0000' ");
        r.strLgDez = QStringLiteral("E 009° 0%1,0000' ").arg(num);
        r.dblStrecke = num * 1.5;
        r.dblDauer = num * 0.5;
        r.dblDokuKM = num;
        r.datZeitAb = QDateTime(QDate(2026, 6, 3), QTime(8, num));
        return r;
    }

    struct Start {
        bool valid = true;
        // Longitude 9.02 is lg(2), because point 5 has Nummer 2; 54.0 is Alpha's latitude.
        double lg = 9.02, bg = 54.0;   // beside point 5 of Alpha
        bool allow = true;
        bool route = false;
        QString auswahl = QStringLiteral("'A', 'T', 'H', 'S', 'L', 'B'");
        bool planung = false;
        bool mitRoute = false;
    };
    void start(const Start& s)
    {
        // Local copies keep s const; whatever the call may leave in them is dropped.
        bool route = s.route, planung = s.planung, grob = false;
        QString auswahl = s.auswahl;
        QDateTime zeit;
        f->Init_Position(s.valid, s.lg, s.bg, s.allow, route, auswahl, planung, routeDaten, s.mitRoute, zeit, grob);
    }
    // The texts of a column over the visible data rows of a grid.
    static QStringList spalte(const helmui::FlexGrid* g, int col)
    {
        QStringList s;
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            if (!g->RowHidden(r))
                s << g->TextMatrix(r, col);
        return s;
    }
    // Walks the same rows in the same order as spalte, so equal indexes mean the same row. A row
    // without data gives 0.
    static QList<int> ids(const helmui::FlexGrid* g)
    {
        QList<int> s;
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            if (!g->RowHidden(r))
                s << g->RowData(r).toInt();
        return s;
    }
    // Moves the objects list's cursor to the row of a point.
    void waehle(int punkt) { ASSERT_TRUE(f->grdPunkte->SetRow(f->grdPunkte->FindRow(punkt, 1))); }
    bool refBackAn() const
    {
        // Const covers the fixture only: the control's cell index stays at 0 afterwards.
        f->fpRefBack->SetCellIndex(0);
        return f->fpRefBack->Enabled();
    }

    QLocale alteSprache;
    modHVX::ConnectionPtr rw;
    clsZRM3Cfg cfg;
    zrm3kanal::clsZRM3Kanal kanal;
    // Declared after cfg and kanal, so the window is destroyed before them.
    std::unique_ptr<zrm3kanal::frmKanalinfo> f;
    // Starts with one default record rather than empty.
    std::vector<zrm3kanal::typRouteOptimiert> routeDaten{zrm3kanal::typRouteOptimiert{}};
    QStringList meldungen;
    int drucker = 1;
    modHVX::DbMessageHook alteMeldung;
};
