-- Job database of the logbook's job queue ("Jobs.mdb" in the user-data folder).
-- The logbook creates it from this schema when it is missing.
-- Conventions: see karten.sql.

PRAGMA user_version = 1;

-- One row per leg travelled while a job operation runs. Ids are never reused, so that a
-- worker that reports a stale id can never touch a newer job.
CREATE TABLE Jobs (
    Id         INTEGER PRIMARY KEY AUTOINCREMENT,
    JobStatus  INTEGER DEFAULT 1,   -- 1 open, -1 failed; processed rows are deleted
    xPos0      REAL,                -- start: longitude, latitude (WGS 84), speed in knots
    yPos0      REAL,
    v0         REAL,
    xPos1      REAL,                -- end: longitude, latitude, speed
    yPos1      REAL,
    v1         REAL,
    deltaT     REAL,                -- seconds from start to end
    KueG       REAL,                -- course over ground at the end, degrees
    Status     REAL                 -- status given with the end point
);
CREATE INDEX Jobs_JobStatus ON Jobs (JobStatus);

-- Processed jobs leave the table, so their number is kept here: every open job that is
-- deleted counts once.
CREATE TABLE JobZaehler (
    Bearbeitet  INTEGER NOT NULL DEFAULT 0
);
INSERT INTO JobZaehler (Bearbeitet) VALUES (0);

CREATE TRIGGER Jobs_Bearbeitet AFTER DELETE ON Jobs WHEN OLD.JobStatus > 0
BEGIN
    UPDATE JobZaehler SET Bearbeitet = Bearbeitet + 1;
END;

-- One row: open, processed and failed jobs.
CREATE VIEW JobStatus AS
SELECT
    (SELECT COUNT(*) FROM Jobs WHERE JobStatus > 0)   AS Offen,
    (SELECT MAX(Bearbeitet) FROM JobZaehler)          AS Bearbeitet,
    (SELECT COUNT(*) FROM Jobs WHERE JobStatus < 0)   AS Fehler;
