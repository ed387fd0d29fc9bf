-- Logbook ("Log_Standard.mdb", the empty template "LogVorlage.mdb", and every "Log_<name>.mdb").
-- Conventions: see karten.sql. Column names compare without regard to letter case (the
-- library writes ID and Id for the same column).

PRAGMA user_version = 1;

-- Recorded track points, one per stored fix. Positions and figures are NMEA-style texts with
-- "." as the decimal mark.
CREATE TABLE GPRMC (
    TimeStamp     TEXT,                -- date and time of the fix
    TrackKennung  INTEGER DEFAULT 0,   -- 1 first point of a recording, -1 last, 0 other
    Datum         TEXT,                -- "ddmmyy"
    Uhrzeit       TEXT,                -- "hhnnss"
    Status        TEXT,                -- "A"
    Breite        TEXT,                -- "5412.3456"
    BreiteDir     TEXT,                -- "N" or "S"
    Laenge        TEXT,                -- "00959.1234"
    LaengeDir     TEXT,                -- "E" or "W"
    Speed         TEXT,                -- knots
    Heading       TEXT,                -- degrees
    MagVar        TEXT,
    MagRef        TEXT,
    Art           TEXT,                -- "M/A", "S/W", ...
    GPS           INTEGER DEFAULT 0    -- receiver fix (not dead reckoning)
);
CREATE INDEX GPRMC_TimeStamp ON GPRMC (TimeStamp);

-- Nautical entries and voyage events.
CREATE TABLE Nautik (
    ID            INTEGER PRIMARY KEY,
    Datum         TEXT,                -- day of the entry
    Uhrzeit       TEXT,                -- time of day, sorts with Datum
    TimeStamp     TEXT,                -- when the entry was saved; empty for recorded rows
    Art           TEXT,
    Status        TEXT,                -- voyage status "0" to "4"
    Lat           TEXT,
    LatDir        TEXT,
    "Long"        TEXT,
    LongDir       TEXT,
    Kueg          TEXT,
    Vueg          TEXT,
    Segel         TEXT,
    Bemerkung     TEXT,
    Windrichtung  REAL,
    Windstaerke   REAL,
    Tiefe         REAL
);
CREATE INDEX Nautik_Datum ON Nautik (Datum, Uhrzeit, ID);

-- Weather entries.
CREATE TABLE Wetter (
    Id              INTEGER PRIMARY KEY,
    Datum           TEXT,
    Uhrzeit         TEXT,
    TimeStamp       TEXT,
    Windstaerke_ms  REAL,
    Windrichtung    REAL,
    Luftdruck       INTEGER,           -- mbar
    Temperatur      INTEGER,           -- °C
    Luftfeuchte     INTEGER,           -- %
    Seegang         TEXT,
    Sicht           TEXT,
    Bewoelkung      TEXT,
    Kommentar       TEXT
);
CREATE INDEX Wetter_Datum ON Wetter (Datum, Uhrzeit, Id);

-- The technical page of a day: check list, comment and the fuel and water figures.
CREATE TABLE Technik (
    Datum                  TEXT,
    TimeStamp              TEXT,
    Chk_Motoroel           INTEGER DEFAULT 0,
    Chk_Getriebeoel        INTEGER DEFAULT 0,
    Chk_Keilriemen         INTEGER DEFAULT 0,
    Chk_Dichtigkeit        INTEGER DEFAULT 0,
    Chk_Ruderanlage        INTEGER DEFAULT 0,
    Chk_Laternen           INTEGER DEFAULT 0,
    Chk_Batterie           INTEGER DEFAULT 0,
    Chk_Seenotsignale      INTEGER DEFAULT 0,
    Chk_Rettungskragen     INTEGER DEFAULT 0,
    Chk_Rettungswesten     INTEGER DEFAULT 0,
    Chk_StehendesGut       INTEGER DEFAULT 0,
    Chk_LaufendesGut       INTEGER DEFAULT 0,
    Kommentar              TEXT DEFAULT '',
    Uebertrag_Wasser       TEXT DEFAULT '',
    Uebertrag_Diesel       TEXT DEFAULT '',
    Uebertrag_Gas          TEXT DEFAULT '',
    Uebertrag_Benzin       TEXT DEFAULT '',
    Uebertrag_Spiritus     TEXT DEFAULT '',
    Uebertrag_Petrolium    TEXT DEFAULT '',
    Uebertrag_Zweitaktoel  TEXT DEFAULT '',
    Verbrauch_Wasser       TEXT DEFAULT '',
    Verbrauch_Diesel       TEXT DEFAULT '',
    Verbrauch_Gas          TEXT DEFAULT '',
    Verbrauch_Benzin       TEXT DEFAULT '',
    Verbrauch_Spiritus     TEXT DEFAULT '',
    Verbrauch_Petrolium    TEXT DEFAULT '',
    Verbrauch_Zweitaktoel  TEXT DEFAULT '',
    Betankung_Wasser       TEXT DEFAULT '',
    Betankung_Diesel       TEXT DEFAULT '',
    Betankung_Gas          TEXT DEFAULT '',
    Betankung_Benzin       TEXT DEFAULT '',
    Betankung_Spiritus     TEXT DEFAULT '',
    Betankung_Petrolium    TEXT DEFAULT '',
    Betankung_Zweitaktoel  TEXT DEFAULT '',
    Bestand_Wasser         TEXT DEFAULT '',
    Bestand_Diesel         TEXT DEFAULT '',
    Bestand_Gas            TEXT DEFAULT '',
    Bestand_Benzin         TEXT DEFAULT '',
    Bestand_Spiritus       TEXT DEFAULT '',
    Bestand_Petrolium      TEXT DEFAULT '',
    Bestand_Zweitaktoel    TEXT DEFAULT ''
);
CREATE INDEX Technik_Datum ON Technik (Datum);

-- The events text of a day.
CREATE TABLE Ereignisse (
    Datum      TEXT,
    TimeStamp  TEXT,
    Eintrag    TEXT DEFAULT ''
);
CREATE INDEX Ereignisse_Datum ON Ereignisse (Datum);

-- The boat data, one row.
CREATE TABLE Allgemein (
    Name          TEXT,
    Eigner        TEXT,
    Versicherung  TEXT,
    Yachtdaten    TEXT,
    Motor         TEXT,
    nurMotor      INTEGER DEFAULT 0,
    Medium_1      INTEGER DEFAULT 0,
    Medium_2      INTEGER DEFAULT 0,
    Medium_3      INTEGER DEFAULT 0,
    Medium_4      INTEGER DEFAULT 0,
    Medium_5      INTEGER DEFAULT 0,
    Medium_6      INTEGER DEFAULT 0,
    Medium_7      INTEGER DEFAULT 0
);
