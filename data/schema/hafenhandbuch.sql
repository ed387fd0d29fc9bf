-- Harbour handbook ("HafHabu.mdb"), written by the chart-set installation.
-- Conventions: see karten.sql.

PRAGMA user_version = 1;

-- One row per harbour; Hafenkarte is the file name of its harbour chart picture in the detail
-- plan folder.
CREATE TABLE Hafen1 (
    Hafenname   TEXT COLLATE NOCASE,
    Hafenkarte  TEXT
);
CREATE INDEX Hafen1_Hafenname ON Hafen1 (Hafenname);

-- Notes on a harbour; withdrawn harbours lose their notes with their row.
CREATE TABLE HafenNotiz (
    ID         INTEGER PRIMARY KEY,
    Hafenname  TEXT COLLATE NOCASE,
    Notiz      TEXT
);
CREATE INDEX HafenNotiz_Hafenname ON HafenNotiz (Hafenname);
