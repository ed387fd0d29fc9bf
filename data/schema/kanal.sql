-- Inland database of one catalogue ("Kanal.mdb", "3_Kanal.mdb", ...).
-- Delivered with the inland data sets; opened read-only by the inland component, the route
-- optimiser and the 3D scene. The system never changes the file.
-- Conventions: see karten.sql.

PRAGMA user_version = 1;

-- Waterways.
CREATE TABLE Kanal (
    KanalID             INTEGER PRIMARY KEY,
    Bezeichnung         TEXT,
    Aktiv               INTEGER DEFAULT 1,
    Gesamtstrecke       REAL,      -- km
    Vmax                REAL,      -- km/h
    MinTiefe            REAL,      -- m
    MinBreite           REAL,      -- m
    MinHoehe            REAL,      -- m
    LG_OL               REAL,      -- bounding box, decimal degrees
    BG_OL               REAL,
    LG_UR               REAL,
    BG_UR               REAL,
    AnzahlTankstellen   INTEGER,
    AnzahlHaefen        INTEGER,
    AnzahlSchleusen     INTEGER,
    AnzahlLiegestellen  INTEGER,
    AnzahlBruecken      INTEGER,
    AnzahlWehre         INTEGER
);
CREATE INDEX Kanal_Bezeichnung ON Kanal (Bezeichnung);

-- Points along the waterways. The 3D scene reads this table by field position: field 1 the
-- point id, field 4 the longitude, field 5 the latitude; keep these columns where they are.
CREATE TABLE Punkte (
    PunkteID        INTEGER PRIMARY KEY,
    KanalID         INTEGER,
    Nummer          INTEGER,   -- position along the waterway, increasing downstream
    LGDez           REAL,      -- longitude, decimal degrees
    BGDez           REAL,      -- latitude, decimal degrees
    PrioAufloesung  INTEGER DEFAULT 0,
    Strecke         REAL,      -- km along the waterway
    DokuKM          REAL,      -- official waterway kilometre
    DokuKMOrig      INTEGER DEFAULT 0,
    TypenID         TEXT DEFAULT '',  -- object type letter; '' for a plain point
    AbzweigeID      INTEGER,   -- junction points: their junction
    PunkteID_Nach   INTEGER,   -- junction points: the point on the other waterway
    ExterneID       TEXT,      -- id of the point that survives a new data set
    Vmax            REAL,      -- speed limit at the point, km/h
    Tauchtiefe      REAL       -- depth at the point, m
);
CREATE INDEX Punkte_Kanal_Nummer ON Punkte (KanalID, Nummer);
CREATE INDEX Punkte_Kanal_Strecke ON Punkte (KanalID, Strecke);
CREATE INDEX Punkte_Abzweig ON Punkte (AbzweigeID);
CREATE INDEX Punkte_ExterneID ON Punkte (ExterneID);
CREATE INDEX Punkte_Position ON Punkte (LGDez, BGDez);

-- Names of the object type letters.
CREATE TABLE Typen (
    TypenID   TEXT PRIMARY KEY,
    TypenBez  TEXT
);
INSERT INTO Typen (TypenID, TypenBez) VALUES
    ('A', 'Abzweig'), ('T', 'Tankstelle'), ('H', 'Hafen'), ('S', 'Schleuse'),
    ('L', 'Liegestelle'), ('B', 'Brücke'), ('W', 'Wehr'), ('X', 'Netzpunkt');

-- Junctions between waterways and the graph node each belongs to.
CREATE TABLE Abzweige (
    AbzweigeID   INTEGER PRIMARY KEY,
    KWSKnotenID  INTEGER
);
CREATE INDEX Abzweige_Knoten ON Abzweige (KWSKnotenID);

-- Nodes of the waterway graph.
CREATE TABLE KWSKnoten (
    KWSKnotenID   INTEGER PRIMARY KEY,
    AnzahlZweige  INTEGER
);

-- Stretches of the waterway graph between two nodes on one waterway. Limits of 0 or less, or
-- NULL, set no limit.
CREATE TABLE KWSZweige (
    KWSZweigeID      INTEGER PRIMARY KEY,
    KWSKnotenID_1    INTEGER,
    KWSKnotenID_2    INTEGER,
    KanalID          INTEGER,
    Strecke          REAL,      -- km
    Dauer            REAL,      -- travel time, h
    Durchgangsdauer  REAL,      -- passage time of the objects, h
    Hoehe            REAL,      -- least clearance height, m
    Tauchtiefe       REAL,      -- depth, m
    Breite           REAL,      -- permitted beam, m
    Laenge           REAL,      -- permitted length, m
    Wehr             INTEGER DEFAULT 0
);
CREATE INDEX KWSZweige_Knoten ON KWSZweige (KWSKnotenID_1, KWSKnotenID_2);

-- Objects. Every object table has its point, an active flag, a name, an info text and two
-- picture file names (pictures lie in the folder "KISBilder").
CREATE TABLE Schleusen (
    SchleusenID     INTEGER PRIMARY KEY,
    PunkteID        INTEGER,
    KWSZweigeID     INTEGER,
    Aktiv           INTEGER DEFAULT 1,
    Bezeichnung     TEXT,
    InfoText        TEXT,
    Bild1           TEXT,
    Bild2           TEXT,
    Telefon1        TEXT,
    Telefon2        TEXT,
    UKWKanal        TEXT,
    STypenID        TEXT,      -- lock type
    AnzahlKammern   INTEGER,
    HubHoeheMax     REAL,      -- m
    Breite          REAL,      -- chamber width, m
    Laenge          REAL,      -- chamber length, m
    Durchgangszeit  REAL,      -- h
    SRID            INTEGER    -- special rule of the operating times
);
CREATE INDEX Schleusen_Punkt ON Schleusen (PunkteID);
CREATE INDEX Schleusen_Zweig ON Schleusen (KWSZweigeID);

CREATE TABLE Bruecken (
    BrueckenID      INTEGER PRIMARY KEY,
    PunkteID        INTEGER,
    KWSZweigeID     INTEGER,
    Aktiv           INTEGER DEFAULT 1,
    Bezeichnung     TEXT,
    InfoText        TEXT,
    Bild1           TEXT,
    Bild2           TEXT,
    Telefon1        TEXT,
    Telefon2        TEXT,
    UKWKanal        TEXT,
    Kategorie       TEXT,
    DurchfHoehe     REAL,      -- clearance height, m
    DurchBreite     REAL,      -- clear width, m
    Durchgangszeit  REAL       -- h
);
CREATE INDEX Bruecken_Punkt ON Bruecken (PunkteID);
CREATE INDEX Bruecken_Zweig ON Bruecken (KWSZweigeID);

CREATE TABLE Wehre (
    WehreID      INTEGER PRIMARY KEY,
    PunkteID     INTEGER,
    KWSZweigeID  INTEGER,
    Aktiv        INTEGER DEFAULT 1,
    Bezeichnung  TEXT,
    InfoText     TEXT,
    Bild1        TEXT,
    Bild2        TEXT
);
CREATE INDEX Wehre_Punkt ON Wehre (PunkteID);
CREATE INDEX Wehre_Zweig ON Wehre (KWSZweigeID);

CREATE TABLE Haefen (
    HaefenID             INTEGER PRIMARY KEY,
    PunkteID             INTEGER,
    KWSZweigeID          INTEGER,
    Aktiv                INTEGER DEFAULT 1,
    Bezeichnung          TEXT,
    InfoText             TEXT,
    Bild1                TEXT,
    Bild2                TEXT,
    Plan                 TEXT,      -- harbour plan picture
    TankstellenID        INTEGER,   -- the harbour's fuel station
    Telefon1             TEXT,
    Telefon2             TEXT,
    UKWKanal             TEXT,
    AS_wasser            INTEGER DEFAULT 0,
    AS_strom             INTEGER DEFAULT 0,
    IH_WC                INTEGER DEFAULT 0,
    IH_Dusche            INTEGER DEFAULT 0,
    IH_Gastliegeplaetze  INTEGER DEFAULT 0,
    IH_Waschmaschine     INTEGER DEFAULT 0,
    IH_Kran              INTEGER DEFAULT 0,
    IH_Werft             INTEGER DEFAULT 0,
    IH_Restaurant        INTEGER DEFAULT 0,
    IH_Trockner          INTEGER DEFAULT 0,
    IH_Skipanlage        INTEGER DEFAULT 0,
    IN_Restaurant        INTEGER DEFAULT 0,
    IN_Apotheke          INTEGER DEFAULT 0,
    IN_Post              INTEGER DEFAULT 0
);
CREATE INDEX Haefen_Punkt ON Haefen (PunkteID);
CREATE INDEX Haefen_Zweig ON Haefen (KWSZweigeID);

CREATE TABLE Tankstellen (
    TankstellenID    INTEGER PRIMARY KEY,
    PunkteID         INTEGER,
    KWSZweigeID      INTEGER,
    Aktiv            INTEGER DEFAULT 1,
    Bezeichnung      TEXT,
    InfoText         TEXT,
    Bild1            TEXT,
    Bild2            TEXT,
    Wegbeschreibung  TEXT,
    Benzin           INTEGER DEFAULT 0,
    Diesel           INTEGER DEFAULT 0,
    AnLand           INTEGER DEFAULT 0,
    Telefon1         TEXT,
    Telefon2         TEXT,
    UKWKanal         TEXT
);
CREATE INDEX Tankstellen_Punkt ON Tankstellen (PunkteID);
CREATE INDEX Tankstellen_Zweig ON Tankstellen (KWSZweigeID);

CREATE TABLE Liegestellen (
    LiegestellenID  INTEGER PRIMARY KEY,
    PunkteID        INTEGER,
    KWSZweigeID     INTEGER,
    Aktiv           INTEGER DEFAULT 1,
    Bezeichnung     TEXT,
    InfoText        TEXT,
    Bild1           TEXT,
    Bild2           TEXT,
    Sportboote      INTEGER DEFAULT 0   -- open to pleasure craft
);
CREATE INDEX Liegestellen_Punkt ON Liegestellen (PunkteID);

-- Lock operating times.
-- Weekday codes, Monday first.
CREATE TABLE Wochentage (
    WtID  TEXT PRIMARY KEY,
    NR    INTEGER
);
INSERT INTO Wochentage (WtID, NR) VALUES
    ('Mo', 1), ('Di', 2), ('Mi', 3), ('Do', 4), ('Fr', 5), ('Sa', 6), ('So', 7);

-- Special rules of the operating times.
CREATE TABLE SBZ_Sonderregelung (
    SRID    INTEGER PRIMARY KEY,
    SRText  TEXT
);

-- Operating windows per lock, weekday and season. Season dates: only day and month count
-- ('YYYY-MM-DD'); times of day 'HH:MM:SS', an end of '00:00:00' is midnight at the day's end.
CREATE TABLE SBZ_Wochentage (
    ID                INTEGER PRIMARY KEY,
    SchleusenID       INTEGER,
    WTID              TEXT,
    SaisonVon         TEXT,
    SaisonBis         TEXT,
    UhrzeitVon        TEXT,
    UhrzeitBis        TEXT,
    Betrieb           INTEGER DEFAULT 1,   -- 0: no operation
    SonderRegelungID  INTEGER,             -- special rule of the window
    NB                TEXT                 -- "NB": worked on demand
);
CREATE INDEX SBZ_Wochentage_Schleuse ON SBZ_Wochentage (SchleusenID, WTID, SaisonVon);

-- Public holidays. FTID is the id of the holiday's date rule ("NJ", "OFR", "OMO", "PF", ...);
-- FTCode the code under which the waiting-time calculation looks the holiday up ("NJ", "O",
-- "Pf", ...); FeiertageNr the display order. The row "REST" names all other holidays.
CREATE TABLE Feiertage (
    FTID         TEXT PRIMARY KEY COLLATE NOCASE,
    FTText       TEXT,
    FTCode       TEXT COLLATE NOCASE,
    FeiertageNr  INTEGER
);
CREATE INDEX Feiertage_Code ON Feiertage (FTCode);

-- The holidays each lock keeps (BL: the federal states they hold for).
CREATE TABLE SBZ_SchleusenFeiertage (
    SchleusenID  INTEGER,
    FTID         TEXT COLLATE NOCASE,
    BL           TEXT
);
CREATE INDEX SBZ_SchleusenFeiertage_Schleuse ON SBZ_SchleusenFeiertage (SchleusenID, FTID);

-- Operating rules of a lock on holidays: its own hours, or a reference day RefWT ("WT" =
-- working day, or a weekday code) whose hours hold. FeiertageID is an FTID or "REST".
CREATE TABLE SBZ_Feiertage (
    ID           INTEGER PRIMARY KEY,
    SchleusenID  INTEGER,
    FeiertageID  TEXT COLLATE NOCASE,
    RefWT        TEXT,
    UhrzeitVon   TEXT,
    UhrzeitBis   TEXT,
    Betrieb      INTEGER DEFAULT 1,
    SRID         INTEGER,
    SaisonBis    TEXT
);
CREATE INDEX SBZ_Feiertage_Schleuse ON SBZ_Feiertage (SchleusenID, FeiertageID);

-- Holiday rules of the locks with the holiday's name and the order of the operating-times
-- window (holidays in their order, reference days Monday first, "WT" before them).
CREATE VIEW V_SBZ_FT AS
SELECT
    r.SchleusenID                 AS SchleusenID,
    r.FeiertageID                 AS FeiertageID,
    f.FTID                        AS FTID,
    f.FTText                      AS FTText,
    r.UhrzeitVon                  AS UhrzeitVon,
    r.UhrzeitBis                  AS UhrzeitBis,
    r.Betrieb                     AS betrieb,
    r.RefWT                       AS RefWT,
    r.SRID                        AS SRID,
    r.SaisonBis                   AS saisonbis,
    COALESCE(f.FeiertageNr, 999)  AS FeiertageNr,
    COALESCE(w.NR, 0)             AS WochentageNr
FROM SBZ_Feiertage AS r
LEFT JOIN Feiertage AS f ON f.FTID = r.FeiertageID
LEFT JOIN Wochentage AS w ON w.WtID = r.RefWT;

-- Graph stretches as the optimiser loads them.
CREATE VIEW V_KWSZweige AS
SELECT KWSZweigeID, KWSKnotenID_1, KWSKnotenID_2, KanalID, Strecke, Dauer, Durchgangsdauer,
       Hoehe, Tauchtiefe, Breite, Laenge, Wehr
FROM KWSZweige;

-- Every point with its waterway.
CREATE VIEW V_ROUTE AS
SELECT p.PunkteID AS PunkteID, p.KanalID AS KanalID, k.Bezeichnung AS KanalBez,
       p.Nummer AS Nummer, p.Strecke AS Strecke, p.DokuKM AS DokuKM, p.DokuKMOrig AS DokuKMOrig,
       p.TypenID AS TypenID, p.LGDez AS LgDez, p.BGDez AS BgDez
FROM Punkte AS p LEFT JOIN Kanal AS k ON k.KanalID = p.KanalID;

-- The special points: every point that carries an object type.
CREATE VIEW V_KanalInfo AS
SELECT p.PunkteID AS PunkteID, p.KanalID AS KanalID, k.Bezeichnung AS KanalBez,
       p.DokuKM AS DokuKM, p.DokuKMOrig AS DokuKMOrig, p.TypenID AS TypenID,
       p.LGDez AS LgDez, p.BGDez AS BgDez
FROM Punkte AS p LEFT JOIN Kanal AS k ON k.KanalID = p.KanalID
WHERE p.TypenID IS NOT NULL AND p.TypenID <> '';

-- What a stored inland route point keeps of its point.
CREATE VIEW V_ROUTENPUNKTE AS
SELECT p.PunkteID AS PunkteID, p.KanalID AS KanalID, p.ExterneID AS ExterneID,
       p.LGDez AS LgDez, p.BGDez AS BgDez, p.Strecke AS Strecke
FROM Punkte AS p;

-- Every point with its waterway, its type, its object and, at a junction, the waterway it
-- leads to. DetailsID is the object's own key (for a lock its SchleusenID).
CREATE VIEW V_ROUTE_DETAILLIERT AS
SELECT
    p.PunkteID       AS PunkteID,
    p.KanalID        AS KanalID,
    k.Bezeichnung    AS KanalBez,
    p.Nummer         AS Nummer,
    p.Strecke        AS Strecke,
    p.DokuKM         AS DokuKM,
    p.DokuKMOrig     AS DokuKMOrig,
    p.TypenID        AS TypenID,
    ty.TypenBez      AS TypenBez,
    CASE p.TypenID
        WHEN 'S' THEN (SELECT o.SchleusenID FROM Schleusen o WHERE o.PunkteID = p.PunkteID ORDER BY o.SchleusenID LIMIT 1)
        WHEN 'B' THEN (SELECT o.BrueckenID FROM Bruecken o WHERE o.PunkteID = p.PunkteID ORDER BY o.BrueckenID LIMIT 1)
        WHEN 'W' THEN (SELECT o.WehreID FROM Wehre o WHERE o.PunkteID = p.PunkteID ORDER BY o.WehreID LIMIT 1)
        WHEN 'H' THEN (SELECT o.HaefenID FROM Haefen o WHERE o.PunkteID = p.PunkteID ORDER BY o.HaefenID LIMIT 1)
        WHEN 'T' THEN (SELECT o.TankstellenID FROM Tankstellen o WHERE o.PunkteID = p.PunkteID ORDER BY o.TankstellenID LIMIT 1)
        WHEN 'L' THEN (SELECT o.LiegestellenID FROM Liegestellen o WHERE o.PunkteID = p.PunkteID ORDER BY o.LiegestellenID LIMIT 1)
    END              AS DetailsID,
    CASE p.TypenID
        WHEN 'S' THEN (SELECT o.Bezeichnung FROM Schleusen o WHERE o.PunkteID = p.PunkteID ORDER BY o.SchleusenID LIMIT 1)
        WHEN 'B' THEN (SELECT o.Bezeichnung FROM Bruecken o WHERE o.PunkteID = p.PunkteID ORDER BY o.BrueckenID LIMIT 1)
        WHEN 'W' THEN (SELECT o.Bezeichnung FROM Wehre o WHERE o.PunkteID = p.PunkteID ORDER BY o.WehreID LIMIT 1)
        WHEN 'H' THEN (SELECT o.Bezeichnung FROM Haefen o WHERE o.PunkteID = p.PunkteID ORDER BY o.HaefenID LIMIT 1)
        WHEN 'T' THEN (SELECT o.Bezeichnung FROM Tankstellen o WHERE o.PunkteID = p.PunkteID ORDER BY o.TankstellenID LIMIT 1)
        WHEN 'L' THEN (SELECT o.Bezeichnung FROM Liegestellen o WHERE o.PunkteID = p.PunkteID ORDER BY o.LiegestellenID LIMIT 1)
    END              AS DetailsBezeichnung,
    CASE p.TypenID
        WHEN 'S' THEN (SELECT o.InfoText FROM Schleusen o WHERE o.PunkteID = p.PunkteID ORDER BY o.SchleusenID LIMIT 1)
        WHEN 'B' THEN (SELECT o.InfoText FROM Bruecken o WHERE o.PunkteID = p.PunkteID ORDER BY o.BrueckenID LIMIT 1)
        WHEN 'W' THEN (SELECT o.InfoText FROM Wehre o WHERE o.PunkteID = p.PunkteID ORDER BY o.WehreID LIMIT 1)
        WHEN 'H' THEN (SELECT o.InfoText FROM Haefen o WHERE o.PunkteID = p.PunkteID ORDER BY o.HaefenID LIMIT 1)
        WHEN 'T' THEN (SELECT o.InfoText FROM Tankstellen o WHERE o.PunkteID = p.PunkteID ORDER BY o.TankstellenID LIMIT 1)
        WHEN 'L' THEN (SELECT o.InfoText FROM Liegestellen o WHERE o.PunkteID = p.PunkteID ORDER BY o.LiegestellenID LIMIT 1)
    END              AS DetailsText,
    pn.KanalID       AS KanalID_Nach,
    kn.Bezeichnung   AS KanalBez_Nach,
    p.PunkteID_Nach  AS PunkteID_Nach,
    p.BGDez          AS BgDez,
    p.LGDez          AS LgDez,
    p.Vmax           AS Vmax,
    p.Tauchtiefe     AS Tauchtiefe
FROM Punkte AS p
LEFT JOIN Kanal AS k ON k.KanalID = p.KanalID
LEFT JOIN Typen AS ty ON ty.TypenID = p.TypenID
LEFT JOIN Punkte AS pn ON pn.PunkteID = p.PunkteID_Nach
LEFT JOIN Kanal AS kn ON kn.KanalID = pn.KanalID;
