-- Waypoint and route database ("WPundRouten.mdb").
-- Sea waypoints and routes of the main program, planned inland routes of the inland
-- component, catalogue waypoints of the chart-set installation.
-- Conventions: see karten.sql.

PRAGMA user_version = 1;

-- Waypoints: the user's own points (wp_selbst <> 0) and the catalogue points installed with a
-- chart set (wp_selbst = 0). wp_nummer is the number the lists show and look up; catalogue
-- points keep the numbers of their set, so it is not unique across catalogues.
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
CREATE INDEX Wegpunkte_Nummer ON Wegpunkte (wp_nummer);
CREATE INDEX Wegpunkte_Katalog ON Wegpunkte (wp_selbst, Katalog);
CREATE INDEX Wegpunkte_Position ON Wegpunkte (wp_breite_grad, wp_laenge_grad);

-- Sea routes.
CREATE TABLE Routen (
    ID           INTEGER PRIMARY KEY,
    bezeichnung  TEXT,
    stand        TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'))
);

CREATE TABLE Routenpunkte (
    RouteID      INTEGER,
    WP_Nr        INTEGER,    -- position in the route, from 1
    Bg           REAL,       -- latitude, WGS 84 decimal degrees
    Lg           REAL,       -- longitude, WGS 84 decimal degrees
    bezeichnung  TEXT
);
CREATE INDEX Routenpunkte_Route ON Routenpunkte (RouteID, WP_Nr);

-- Planned inland routes, filed under the inland catalogue they were planned in.
CREATE TABLE KanRouten (
    ID            INTEGER PRIMARY KEY,
    KatalogNr     INTEGER,
    Bezeichnung   TEXT,
    Bemerkung     TEXT,
    Uhrzeit       TEXT,      -- when the route was saved
    Startzeit     TEXT,
    Marschgeschw  REAL       -- km/h
);
CREATE INDEX KanRouten_Katalog ON KanRouten (KatalogNr);

-- Points of a planned inland route, kept by external id, position and km so that they can be
-- found again in a newer inland database.
CREATE TABLE KanRoutenPunkte (
    RoutenID        INTEGER,
    Nr              INTEGER,   -- position in the route, from 1
    KanalExterneID  TEXT,
    LgDez           REAL,
    BgDez           REAL,
    km              REAL
);
CREATE INDEX KanRoutenPunkte_Route ON KanRoutenPunkte (RoutenID, Nr);
