-- Chart database ("zrm3.mdb", the name comes from the settings key [Database] DB).
-- Written by the chart-set installation, read by the chart automat.
--
-- Conventions of every schema in this folder:
--   * AutoNumber columns are INTEGER PRIMARY KEY: the database assigns them on insert, a row
--     copy between databases leaves them out.
--   * Yes/No columns are INTEGER 0/1 and are tested as "<> 0".
--   * Dates are ISO-8601 text that sorts correctly: 'YYYY-MM-DD', 'YYYY-MM-DD HH:MM:SS',
--     times of day 'HH:MM:SS'.
--   * Names that the program compares as keys (tile names, chart names, catalogue
--     references) compare without regard to letter case, as they always have.

PRAGMA user_version = 1;

-- One row per chart tile. The first column is the row's identifier (the record editor hides
-- the first column of a row).
CREATE TABLE Karten (
    ID                   INTEGER PRIMARY KEY,
    KartenName           TEXT COLLATE NOCASE,     -- tile file name in the tile folder
    GesamtkartenName     TEXT COLLATE NOCASE,     -- the whole chart the tile was cut from
    "Maßstab"            INTEGER,                 -- scale number (1 : Maßstab)
    KarteAktiv           INTEGER DEFAULT 0,       -- tile installed and may be shown
    GeoLaengeOL          REAL,                    -- x of the upper-left (north-west) corner
    GeoBreiteOL          REAL,                    -- y of the upper-left corner
    GeoLaengeUR          REAL,                    -- x of the lower-right (south-east) corner
    GeoBreiteUR          REAL,                    -- y of the lower-right corner
    GradproPixelWO       REAL,                    -- x units per pixel
    KonstKO              REAL,                    -- chart constant (Mercator) or y units per pixel
    Breitenberechnung    INTEGER,                 -- 0 Mercator, 1 linear, NULL see the readers
    GroesseXinPix        INTEGER,
    GroesseYinPix        INTEGER,
    Aufloesung           INTEGER,
    Projektion           TEXT,
    Kartendatum          TEXT,
    Laengeneinheit       TEXT,                    -- "SM", "KM" or "M"
    GeoBreiteMM          REAL,                    -- tile height in millimetres
    GeoLaengeMM          REAL,                    -- tile width in millimetres
    SuedrandBreiteInPix  REAL,                    -- meridional parts of the south edge, minutes
    Laengenfaktor        REAL,
    DatumKarte           TEXT,
    DatumEintrag         TEXT,
    Kartensatz           TEXT,
    Quellkarte           TEXT
);
CREATE INDEX Karten_KartenName ON Karten (KartenName);
CREATE INDEX Karten_GesamtkartenName ON Karten (GesamtkartenName);
CREATE INDEX Karten_Aktiv_Massstab ON Karten (KarteAktiv, "Maßstab");
CREATE INDEX Karten_Rahmen ON Karten (GeoLaengeOL, GeoLaengeUR);

-- Eight neighbours per chart tile, written by the installation. Several rows with the same
-- Karte may exist; readers take the first one.
-- Letters: A upper left, B above, C upper right, D right, E lower right, F below,
-- G lower left, H left. Offsets are pixels of the neighbour's top-left corner relative to this
-- tile's top-left corner.
CREATE TABLE Nachbarn (
    Karte  TEXT COLLATE NOCASE,
    ID     INTEGER DEFAULT -1,
    A      TEXT COLLATE NOCASE,
    B      TEXT COLLATE NOCASE,
    C      TEXT COLLATE NOCASE,
    D      TEXT COLLATE NOCASE,
    E      TEXT COLLATE NOCASE,
    F      TEXT COLLATE NOCASE,
    G      TEXT COLLATE NOCASE,
    H      TEXT COLLATE NOCASE,
    A_ID   INTEGER DEFAULT -1,
    B_ID   INTEGER DEFAULT -1,
    C_ID   INTEGER DEFAULT -1,
    D_ID   INTEGER DEFAULT -1,
    E_ID   INTEGER DEFAULT -1,
    F_ID   INTEGER DEFAULT -1,
    G_ID   INTEGER DEFAULT -1,
    H_ID   INTEGER DEFAULT -1,
    ALeft  INTEGER DEFAULT 0,
    ATop   INTEGER DEFAULT 0,
    BLeft  INTEGER DEFAULT 0,
    BTop   INTEGER DEFAULT 0,
    CLeft  INTEGER DEFAULT 0,
    CTop   INTEGER DEFAULT 0,
    DLeft  INTEGER DEFAULT 0,
    DTop   INTEGER DEFAULT 0,
    ELeft  INTEGER DEFAULT 0,
    ETop   INTEGER DEFAULT 0,
    FLeft  INTEGER DEFAULT 0,
    FTop   INTEGER DEFAULT 0,
    GLeft  INTEGER DEFAULT 0,
    GTop   INTEGER DEFAULT 0,
    HLeft  INTEGER DEFAULT 0,
    HTop   INTEGER DEFAULT 0
);
CREATE INDEX Nachbarn_Karte ON Nachbarn (Karte);

-- Coordinate system and datum of the chart set; the row with Gueltig <> 0 holds.
CREATE TABLE System (
    Gueltig            INTEGER DEFAULT 0,
    Koordinatensystem  TEXT,      -- "GK_3GRAD", "GK_6GRAD", "UTM", "GEODEZIMAL"
    Bezugssystem       TEXT       -- "WGS_84", "DHDN", "WGS_72", "ED50", "RD_NAP"
);
-- The chart sets describe their tiles in geographic decimal degrees on WGS 84; the
-- installation never writes this table, so a new chart database carries that row.
INSERT INTO System (Gueltig, Koordinatensystem, Bezugssystem) VALUES (1, 'GEODEZIMAL', 'WGS_84');

-- Data versions of the installed chart sets; the newest Datum is the edition date.
CREATE TABLE Stand (
    Datum  TEXT
);
CREATE INDEX Stand_Datum ON Stand (Datum);

-- Chart catalogues. The frame columns are optional: when they are empty, V_Katalog takes the
-- extent of the catalogue's overview chart.
CREATE TABLE Katalog (
    KatalogNr    INTEGER NOT NULL,
    KatalogName  TEXT,
    KatalogBild  TEXT,
    KatalogRef   TEXT COLLATE NOCASE,   -- reference tile of the overview chart
    LG_OL        REAL,
    BG_OL        REAL,
    LG_UR        REAL,
    BG_UR        REAL
);
CREATE INDEX Katalog_KatalogNr ON Katalog (KatalogNr);

-- One row per catalogue with its overview chart: the chart of the reference tile, its scale and
-- its extent (the outer corners of all its tiles).
CREATE VIEW V_Katalog AS
SELECT
    KatalogNr, KatalogName, GesamtkartenName,
    COALESCE(FrameLgOL, GeoLaengeOL) AS LG_OL,
    COALESCE(FrameBgOL, GeoBreiteOL) AS BG_OL,
    COALESCE(FrameLgUR, GeoLaengeUR) AS LG_UR,
    COALESCE(FrameBgUR, GeoBreiteUR) AS BG_UR,
    KatalogBild, KatalogRef, "Maßstab",
    GeoLaengeOL, GeoBreiteOL, GeoLaengeUR, GeoBreiteUR
FROM (
    SELECT
        k.KatalogNr          AS KatalogNr,
        k.KatalogName        AS KatalogName,
        r.GesamtkartenName   AS GesamtkartenName,
        k.LG_OL              AS FrameLgOL,
        k.BG_OL              AS FrameBgOL,
        k.LG_UR              AS FrameLgUR,
        k.BG_UR              AS FrameBgUR,
        k.KatalogBild        AS KatalogBild,
        k.KatalogRef         AS KatalogRef,
        r."Maßstab"          AS "Maßstab",
        (SELECT MIN(x.GeoLaengeOL) FROM Karten x WHERE x.GesamtkartenName = r.GesamtkartenName) AS GeoLaengeOL,
        (SELECT MAX(x.GeoBreiteOL) FROM Karten x WHERE x.GesamtkartenName = r.GesamtkartenName) AS GeoBreiteOL,
        (SELECT MAX(x.GeoLaengeUR) FROM Karten x WHERE x.GesamtkartenName = r.GesamtkartenName) AS GeoLaengeUR,
        (SELECT MIN(x.GeoBreiteUR) FROM Karten x WHERE x.GesamtkartenName = r.GesamtkartenName) AS GeoBreiteUR
    FROM Katalog AS k
    LEFT JOIN Karten AS r
           ON r.ID = (SELECT x.ID FROM Karten AS x WHERE x.KartenName = k.KatalogRef
                      ORDER BY x.ID LIMIT 1)
);

-- The 5 x 5 field around every tile, derived from Nachbarn, so that every installed tile has
-- its field without a further installation step. Column names: row code O2, O1, MM, U1, U2
-- (north to south) followed by column code L2, L1, MM, R1, R2 (west to east). The cells next to
-- the tile come from its own first Nachbarn row; the outer ring from the neighbours' rows
-- (neighbour of a neighbour, with the second path where the first one has a gap). Empty names
-- read as NULL. Every tile of Karten has a row, also one without neighbours.
CREATE VIEW Umgebung AS
WITH
  t AS (SELECT DISTINCT KartenName FROM Karten WHERE KartenName IS NOT NULL AND KartenName <> ''),
  n AS (SELECT t.KartenName AS KartenName,
               NULLIF(m.A, '') AS A, NULLIF(m.B, '') AS B, NULLIF(m.C, '') AS C,
               NULLIF(m.D, '') AS D, NULLIF(m.E, '') AS E, NULLIF(m.F, '') AS F,
               NULLIF(m.G, '') AS G, NULLIF(m.H, '') AS H
        FROM t LEFT JOIN Nachbarn AS m
             ON m.rowid = (SELECT q.rowid FROM Nachbarn AS q WHERE q.Karte = t.KartenName
                           ORDER BY q.rowid LIMIT 1))
SELECT
  n.KartenName AS KartenName,
  -- two rows above
  (SELECT NULLIF(x.A, '') FROM Nachbarn x WHERE x.Karte = n.A ORDER BY x.rowid LIMIT 1) AS O2L2,
  COALESCE((SELECT NULLIF(x.A, '') FROM Nachbarn x WHERE x.Karte = n.B ORDER BY x.rowid LIMIT 1),
           (SELECT NULLIF(x.B, '') FROM Nachbarn x WHERE x.Karte = n.A ORDER BY x.rowid LIMIT 1)) AS O2L1,
  (SELECT NULLIF(x.B, '') FROM Nachbarn x WHERE x.Karte = n.B ORDER BY x.rowid LIMIT 1) AS O2MM,
  COALESCE((SELECT NULLIF(x.C, '') FROM Nachbarn x WHERE x.Karte = n.B ORDER BY x.rowid LIMIT 1),
           (SELECT NULLIF(x.B, '') FROM Nachbarn x WHERE x.Karte = n.C ORDER BY x.rowid LIMIT 1)) AS O2R1,
  (SELECT NULLIF(x.C, '') FROM Nachbarn x WHERE x.Karte = n.C ORDER BY x.rowid LIMIT 1) AS O2R2,
  -- one row above
  COALESCE((SELECT NULLIF(x.A, '') FROM Nachbarn x WHERE x.Karte = n.H ORDER BY x.rowid LIMIT 1),
           (SELECT NULLIF(x.H, '') FROM Nachbarn x WHERE x.Karte = n.A ORDER BY x.rowid LIMIT 1)) AS O1L2,
  n.A AS O1L1,
  n.B AS O1MM,
  n.C AS O1R1,
  COALESCE((SELECT NULLIF(x.C, '') FROM Nachbarn x WHERE x.Karte = n.D ORDER BY x.rowid LIMIT 1),
           (SELECT NULLIF(x.D, '') FROM Nachbarn x WHERE x.Karte = n.C ORDER BY x.rowid LIMIT 1)) AS O1R2,
  -- the tile's own row
  (SELECT NULLIF(x.H, '') FROM Nachbarn x WHERE x.Karte = n.H ORDER BY x.rowid LIMIT 1) AS MML2,
  n.H AS MML1,
  n.D AS MMR1,
  (SELECT NULLIF(x.D, '') FROM Nachbarn x WHERE x.Karte = n.D ORDER BY x.rowid LIMIT 1) AS MMR2,
  -- one row below
  COALESCE((SELECT NULLIF(x.G, '') FROM Nachbarn x WHERE x.Karte = n.H ORDER BY x.rowid LIMIT 1),
           (SELECT NULLIF(x.H, '') FROM Nachbarn x WHERE x.Karte = n.G ORDER BY x.rowid LIMIT 1)) AS U1L2,
  n.G AS U1L1,
  n.F AS U1MM,
  n.E AS U1R1,
  COALESCE((SELECT NULLIF(x.E, '') FROM Nachbarn x WHERE x.Karte = n.D ORDER BY x.rowid LIMIT 1),
           (SELECT NULLIF(x.D, '') FROM Nachbarn x WHERE x.Karte = n.E ORDER BY x.rowid LIMIT 1)) AS U1R2,
  -- two rows below
  (SELECT NULLIF(x.G, '') FROM Nachbarn x WHERE x.Karte = n.G ORDER BY x.rowid LIMIT 1) AS U2L2,
  COALESCE((SELECT NULLIF(x.G, '') FROM Nachbarn x WHERE x.Karte = n.F ORDER BY x.rowid LIMIT 1),
           (SELECT NULLIF(x.F, '') FROM Nachbarn x WHERE x.Karte = n.G ORDER BY x.rowid LIMIT 1)) AS U2L1,
  (SELECT NULLIF(x.F, '') FROM Nachbarn x WHERE x.Karte = n.F ORDER BY x.rowid LIMIT 1) AS U2MM,
  COALESCE((SELECT NULLIF(x.E, '') FROM Nachbarn x WHERE x.Karte = n.F ORDER BY x.rowid LIMIT 1),
           (SELECT NULLIF(x.F, '') FROM Nachbarn x WHERE x.Karte = n.E ORDER BY x.rowid LIMIT 1)) AS U2R1,
  (SELECT NULLIF(x.E, '') FROM Nachbarn x WHERE x.Karte = n.E ORDER BY x.rowid LIMIT 1) AS U2R2
FROM n;
