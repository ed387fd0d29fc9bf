-- Database of a chart set on its CD ("ZRM3Satz.mdb" coastal, "KANASatz.mdb" inland, "Satz.mdb"
-- debug set). The installation reads it and carries its tables into the user's databases
-- table by table, field by field by name: every table here has the layout of its target table.
-- Used to build sets for tests and demonstrations; a set from outside is checked for the
-- tables the installation reads before it is used.
-- Conventions: see karten.sql.

PRAGMA user_version = 1;

-- Tiles of the set (target: Karten of the chart database).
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

-- Neighbours of the set's tiles (target: Nachbarn of the chart database).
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

-- Catalogues (target: Katalog of the chart database).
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

-- Data version rows (target: Stand of the chart database).
CREATE TABLE Stand (
    Datum  TEXT
);

-- Catalogue waypoints, wp_selbst = 0 (target: Wegpunkte of the waypoint and route database).
CREATE TABLE Wegpunkte (
    wp_nummer       INTEGER,
    wp_karte        TEXT,               -- catalogue name the point was saved in
    wp_name         TEXT,
    wp_breite_g     REAL,               -- signed whole degrees of the latitude
    wp_breite_m     REAL,               -- minutes of the absolute latitude
    wp_breite_dir   TEXT,               -- "N" or "S"
    wp_breite_grad  REAL,               -- latitude, WGS 84 decimal degrees
    wp_laenge_g     REAL,
    wp_laenge_m     REAL,
    wp_laenge_dir   TEXT,               -- "E" or "W"
    wp_laenge_grad  REAL,               -- longitude, WGS 84 decimal degrees
    wp_eigene       INTEGER DEFAULT 0,  -- own point
    wp_selbst       INTEGER DEFAULT 0,  -- self-made point (catalogue points: 0)
    Katalog         TEXT                -- catalogue tag, e.g. "3/"; "0" for the anchor point
);

-- Tiles to withdraw: their files are deleted from the tile folder.
CREATE TABLE Kartenloeschen (
    Kartenname  TEXT COLLATE NOCASE
);

-- Harbours of a coastal set (target: Hafen1 of the harbour handbook).
CREATE TABLE hafen1 (
    Hafenname   TEXT COLLATE NOCASE,
    Hafenkarte  TEXT
);

-- Harbours to withdraw.
CREATE TABLE Hafenloeschen (
    HafenName  TEXT COLLATE NOCASE
);

-- Detail plans of a coastal set (target: Detail1 of the detail plan database).
CREATE TABLE detail1 (
    DetailKarteName        TEXT COLLATE NOCASE,
    DetailHintergrundBild  TEXT
);

-- Detail plans to withdraw.
CREATE TABLE Detailloeschen (
    DetailKarteName  TEXT COLLATE NOCASE
);
