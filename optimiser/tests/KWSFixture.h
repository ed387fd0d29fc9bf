// An inland database made from the schema in a temporary folder, with a small waterway network,
// and an optimiser on it.
//
//   K1: A(1) --1: 10 km, bridge 4.5 m at Nummer 5-- B(2) --2: 10 km, lock 12 x 110 m at 15-- C(3)
//   K2: B(2) --3: 5 km-- D(4)
//   K3: E(5) --4: 4 km, weir-- F(6)                (not joined to the rest)
//   K4: H(8) --5: 4 km, bridge, lock, bridge-- I(9) (not joined to the rest)
//   K6: a single network point (10) with a plain point beyond it
//   K7: two network points (11, 12) without a stretch between them
//   K9/K10: a stretch 14 - 15 whose node 15 has no junction point on K9
//   ring (ringNetz): K11 runs from node 20 back to node 20 (points 1100 and 1112, one 12 km
//   stretch 20); K12: 20 --21: 6 km-- 21 (point 1206)
// Every waterway has a point per Nummer, Strecke = Nummer km; point ids are 100 * waterway + Nummer.
#pragma once

#include "config/clsZRM3Cfg.h"
#include "optimiser/component/clsZRM3KWS.h"
#include "support/Database.h"
#include "support/DbSchema.h"
#include "testing/TestSupport.h"

#include <QSignalSpy>

class KWSFixture : public helmtest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        ASSERT_TRUE(modHVX::CreateDatabaseFromSchema(path("Kanal.mdb"), QStringLiteral("kanal")));
        ASSERT_TRUE(modHVX::AdoOpenConnection(path("Kanal.mdb"), con, {}, {}, {}, false));
        modHVX::SetDbMessageHook([this](const QString& t) { dbMeldungen << t; });
        cfg.strDBKanal = path("Kanal.mdb");
        cfg.blnKanalMDB = true;
        cfg.dblMarschV = 10;
    }
    void TearDown() override { modHVX::SetDbMessageHook({}); }

    void exec(const QString& sql, const QVariantList& v = {})
    {
        ASSERT_TRUE(con->Execute(sql, v)) << sql.toStdString() << ": " << con->LastErrorText().toStdString();
    }
    // The points 0..bis of a waterway; Strecke = Nummer km.
    void wasserstrasse(int kanal, int bis, double tiefe = 0)
    {
        exec("INSERT INTO Kanal (KanalID, Bezeichnung) VALUES (?, ?)", {kanal, QStringLiteral("K%1").arg(kanal)});
        for (int n = 0; n <= bis; ++n)
            exec("INSERT INTO Punkte (PunkteID, KanalID, Nummer, Strecke, TypenID, Tauchtiefe) VALUES (?, ?, ?, ?, '', ?)",
                 {kanal * 100 + n, kanal, n, double(n), tiefe > 0 ? QVariant(tiefe) : QVariant()});
    }
    // Makes a point a network point of the node ("X", or "A" toward another point).
    void netzpunkt(int punkt, int knoten, int nach = 0)
    {
        exec("INSERT OR IGNORE INTO KWSKnoten (KWSKnotenID, AnzahlZweige) VALUES (?, 2)", {knoten});
        exec("INSERT INTO Abzweige (AbzweigeID, KWSKnotenID) VALUES (?, ?)", {punkt, knoten});
        exec("UPDATE Punkte SET TypenID = ?, AbzweigeID = ?, PunkteID_Nach = ? WHERE PunkteID = ?",
             {nach ? "A" : "X", punkt, nach ? QVariant(nach) : QVariant(), punkt});
    }
    void zweig(int id, int k1, int k2, int kanal, double km, QVariant hoehe = {}, QVariant breite = {},
               QVariant laenge = {}, int wehr = 0, QVariant tiefe = {})
    {
        exec("INSERT INTO KWSZweige (KWSZweigeID, KWSKnotenID_1, KWSKnotenID_2, KanalID, Strecke, Dauer,"
             " Durchgangsdauer, Hoehe, Tauchtiefe, Breite, Laenge, Wehr) VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?)",
             {id, k1, k2, kanal, km, km / 10, hoehe, tiefe, breite, laenge, wehr});
    }
    void bruecke(int punkt, int zweig, QVariant hoehe, QVariant breite, double zeit)
    {
        exec("INSERT INTO Bruecken (PunkteID, KWSZweigeID, DurchfHoehe, DurchBreite, Durchgangszeit) VALUES (?, ?, ?, ?, ?)",
             {punkt, zweig, hoehe, breite, zeit});
    }
    void schleuse(int punkt, int zweig, double breite, double laenge, double zeit)
    {
        exec("INSERT INTO Schleusen (PunkteID, KWSZweigeID, Breite, Laenge, Durchgangszeit) VALUES (?, ?, ?, ?, ?)",
             {punkt, zweig, breite, laenge, zeit});
    }
    void objekt(const char* tabelle, int punkt, int zweig)
    {
        exec(QStringLiteral("INSERT INTO %1 (PunkteID, KWSZweigeID) VALUES (?, ?)").arg(QLatin1String(tabelle)),
             {punkt, zweig});
    }

    void kleinesNetz()
    {
        wasserstrasse(1, 20, 3.0);
        exec("UPDATE Punkte SET Tauchtiefe = 2.5 WHERE PunkteID = 117");
        wasserstrasse(2, 5);
        wasserstrasse(3, 4);
        wasserstrasse(4, 4);
        wasserstrasse(6, 3);
        wasserstrasse(7, 10);
        wasserstrasse(9, 5);
        wasserstrasse(10, 2);
        netzpunkt(100, 1);
        netzpunkt(110, 2, 200);
        netzpunkt(200, 2, 110);
        netzpunkt(120, 3);
        netzpunkt(205, 4);
        netzpunkt(300, 5);
        netzpunkt(304, 6);
        netzpunkt(400, 8);
        netzpunkt(404, 9);
        netzpunkt(600, 10);
        netzpunkt(700, 11);
        netzpunkt(710, 12);
        netzpunkt(900, 14);
        netzpunkt(1000, 15);
        zweig(1, 1, 2, 1, 10, 4.5, 30, {}, 0, 3.0);
        zweig(2, 2, 3, 1, 10, {}, 12, 110, 0, 2.5);
        zweig(3, 2, 4, 2, 5);
        zweig(4, 5, 6, 3, 4, {}, {}, {}, 1);
        zweig(5, 8, 9, 4, 4, 4.5, 12, 110);
        zweig(9, 14, 15, 9, 5);
        bruecke(105, 1, 4.5, 30, 0.1);
        schleuse(115, 2, 12, 110, 0.5);
        exec("INSERT INTO Wehre (PunkteID, KWSZweigeID) VALUES (302, 4)");
        bruecke(401, 5, 4.5, 30, 0.1);
        schleuse(402, 5, 12, 110, 0.5);
        bruecke(403, 5, 6.0, {}, 0.0);
        objekt("Haefen", 103, 1);
        objekt("Haefen", 112, 2);
        objekt("Haefen", 202, 3);
        objekt("Tankstellen", 118, 2);
        objekt("Schleusen", 115, 2);
    }
    // A waterway whose two ends are one node, and a node off it.
    void ringNetz()
    {
        wasserstrasse(11, 12);
        wasserstrasse(12, 6);
        netzpunkt(1100, 20, 1200);
        netzpunkt(1112, 20, 1200);
        netzpunkt(1200, 20, 1100);
        netzpunkt(1206, 21);
        zweig(20, 20, 20, 11, 12);
        zweig(21, 20, 21, 12, 6);
    }
    // The optimiser on the database with its network loaded; events pass every step.
    void starte()
    {
        kws = std::make_unique<zrm3kws::clsZRM3KWS>();
        ASSERT_TRUE(kws->Init(cfg, 2));
        ASSERT_TRUE(kws->InitNetzwerk());
        kws->setPumpTakt(0, 1);
    }
    void schiff(double hoehe, double tiefe = 0, double breite = 0, double laenge = 0)
    {
        cfg.dblDurchfHoehe = hoehe;
        cfg.dblTauchtiefe = tiefe;
        cfg.dblBreite = breite;
        cfg.dblLaenge = laenge;
    }

    modHVX::ConnectionPtr con;
    kws::KWSGraph geladen;   // the graph as the small network loaded it
    clsZRM3Cfg cfg;
    std::unique_ptr<zrm3kws::clsZRM3KWS> kws;
    QStringList dbMeldungen;
};

// The small network and the optimiser on it.
class KleinesNetzTest : public KWSFixture {
protected:
    void SetUp() override
    {
        KWSFixture::SetUp();
        kleinesNetz();
        starte();
        ASSERT_TRUE(kws->NetzGeladen());
        geladen = kws->Graph();
    }
};
