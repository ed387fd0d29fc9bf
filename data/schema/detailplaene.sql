-- Detail plans ("DetPlan.mdb"), written by the chart-set installation.
-- Conventions: see karten.sql.

PRAGMA user_version = 1;

-- One row per detail plan; DetailKarteName is the key and the file name of the plan picture,
-- DetailHintergrundBild the file name of its background picture (both in the detail plan
-- folder).
CREATE TABLE Detail1 (
    DetailKarteName        TEXT COLLATE NOCASE,
    DetailHintergrundBild  TEXT
);
CREATE INDEX Detail1_DetailKarteName ON Detail1 (DetailKarteName);
