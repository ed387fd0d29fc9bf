/*
 * Builds the demo's waypoint and route database as a new file. SchreibeDatenbank drives it: it
 * creates a temporary file from the schema, inserts the points of Wegpunkte and the routes of
 * Routen in one transaction, then lets SchreibeKanalRoute add the inland route over the same
 * connection. The two point sources read the demo geography and touch no database. The file takes
 * its final name only after all of these steps have succeeded, so a failed step leaves nothing
 * under the target name.
 */
#include "tools/demowp/lib/DemoWp.h"

#include "inland/planning/RouteGeplantSpeicher.h"
#include "tools/demogeo/lib/DemoGeo.h"
#include "tools/demokanal/lib/DemoKanal.h"
#include "support/Database.h"
#include "support/DbSchema.h"

#include <QDir>
#include <QTemporaryDir>
#include <QFileInfo>

#include <cmath>

namespace demowp {

namespace {

// Takes the position from the demo geography, so name must be one that demogeo::OrtNamens finds:
// the result is dereferenced directly. An empty label means the place's own name is shown.
Punkt Ort(const char* name, const QString& label = QString())
{
    const demogeo::Ort* o = demogeo::OrtNamens(name);
    return {o->lage.lg, o->lage.bg, label.isEmpty() ? QString::fromUtf8(name) : label};
}

// Canal points every 10 km from km 2 to 2 km before the end, and the end: far enough from the
// locks at both ends that the trip is on the line there.
std::vector<Punkt> KanalPunkte()
{
    const demogeo::Linie& k = demogeo::Kanal();
    std::vector<Punkt> out;
    // The bound is strict, so a canal point that falls exactly on the end point is not entered
    // twice. The labels are rounded to whole kilometres: m = 12000 gives "NOK km 12".
    for (double m = 2000.0; m < k.laenge() - 2000.0; m += 10000.0) {
        const demogeo::Punkt p = k.punktBei(m);
        out.push_back({p.lg, p.bg, QStringLiteral("NOK km %1").arg(std::lround(m / 1000.0))});
    }
    const demogeo::Punkt ende = k.punktBei(k.laenge() - 2000.0);
    out.push_back({ende.lg, ende.bg, QStringLiteral("NOK km %1").arg(std::lround((k.laenge() - 2000.0) / 1000.0))});
    return out;
}

}  // namespace

// The order of demogeo::Orte() is kept and decides the numbers: SchreibeDatenbank counts wp_nummer
// up from 10000 along this list.
std::vector<Punkt> Wegpunkte()
{
    std::vector<Punkt> out;
    for (const demogeo::Ort& o : demogeo::Orte())
        out.push_back({o.lage.lg, o.lage.bg, QString::fromUtf8(o.name)});
    return out;
}

// The canal route has to stay first: the test fetches it with front(), and the stamps in
// SchreibeDatenbank follow this order. Literal points are given longitude first, as in Punkt, so
// {10.200, 54.500} lies at 54.5 degrees north.
std::vector<Route> Routen()
{
    return {
        {QStringLiteral("Nord-Ostsee-Kanal"), KanalPunkte()},
        {QStringLiteral("Kieler Förde - Eckernförde"),
         {Ort("Kiel-Holtenau", QStringLiteral("Holtenau")), Ort("Laboe"),
          {10.200, 54.500, QStringLiteral("Kieler Bucht")},
          {9.980, 54.500, QStringLiteral("Eckernförder Bucht")}, Ort("Eckernförde")}},
        {QStringLiteral("Cuxhaven - Brunsbüttel"),
         {Ort("Cuxhaven"), {8.850, 53.865, QStringLiteral("Elbe Otterndorf")},
          {9.020, 53.870, QStringLiteral("Elbe Neufeld")}, Ort("Brunsbüttel")}},
    };
}

bool SchreibeKanalRoute(const modHVX::ConnectionPtr& con, QString* errorText)
{
    // The points are those of the demo inland database, written once into a temporary folder.
    QTemporaryDir dir;
    const QString kanalPfad = dir.filePath(QStringLiteral("Kanal.mdb"));
    // Declared after dir and therefore destroyed before it, so this function's hold on the
    // database ends before the temporary folder is deleted.
    modHVX::ConnectionPtr kanal;
    QString fehler;
    if (!dir.isValid() || !demokanal::ErzeugeDemoKanal(kanalPfad, 1, &fehler)
        || !modHVX::AdoOpenConnection(kanalPfad, kanal, QString(), QString(), QString(), true)) {
        if (errorText)
            *errorText = QStringLiteral("Demo-Kanaldatenbank: ") + fehler;
        return false;
    }
    // Gives the first column of the first row. A failed query and an empty result both give 0,
    // which the check below treats as a missing point.
    const auto id = [&](const QString& sql) {
        modHVX::RecordsetPtr rs;
        return modHVX::ADO_Open_RecordsetExt(kanal, rs, sql, true) && rs && !rs->Eof() ? rs->Value(0).toInt() : 0;
    };
    // From the Elbe off the Brunsbüttel locks to Rendsburg's town harbour.
    const qint32 von = id(QStringLiteral("SELECT p.PunkteID FROM Punkte p"
                                         " WHERE p.ExterneID LIKE 'ELB-%' AND p.TypenID = 'X' ORDER BY p.Nummer LIMIT 1"));
    const qint32 nach = id(QStringLiteral("SELECT PunkteID FROM Haefen WHERE Bezeichnung = 'Stadthafen Rendsburg'"));
    if (von <= 0 || nach <= 0) {
        if (errorText)
            *errorText = QStringLiteral("Demo-Kanalroute: Punkte fehlen");
        return false;
    }
    zrm3kanal::SpeicherFehler f;
    qint32 neu = 0;
    const zrm3kanal::RouteGeplantSpeicher speicher(con, kanal, 0);
    // Both times are fixed values, not the current clock, so that every run stores the same route.
    if (!speicher.Speichern(QStringLiteral("Brunsbüttel – Rendsburg (Demo)"),
                            QStringLiteral("Elbe – Nord-Ostsee-Kanal – Obereider"),
                            QDateTime(QDate(2026, 7, 4), QTime(4, 0)), 12.0, {von, nach}, neu, f,
                            QDateTime(QDate(2026, 6, 30), QTime(12, 0)))) {
        if (errorText)
            *errorText = f.text;
        return false;
    }
    return true;
}

bool SchreibeDatenbank(const QString& path, QString* errorText)
{
    if (QFileInfo::exists(path)) {
        if (errorText)
            *errorText = QStringLiteral("%1 gibt es schon").arg(path);
        return false;
    }
    // Built beside the target and renamed when complete.
    const QString tmp = path + QStringLiteral(".neu");
    // Clears what an interrupted earlier run may have left, so that the schema is applied to a
    // fresh file.
    QFile::remove(tmp);
    if (!modHVX::CreateDatabaseFromSchema(tmp, QStringLiteral("wpundrouten"), errorText))
        return false;
    bool ok = false;
    {
        // The inner block ends the life of the connection and the transaction before the file is
        // renamed or removed below; an open file could block both on Windows.
        modHVX::ConnectionPtr con;
        if (!modHVX::AdoOpenConnection(tmp, con, QString(), QString(), QString(), false)) {
            if (errorText)
                *errorText = QStringLiteral("%1 lässt sich nicht öffnen").arg(tmp);
            return false;
        }
        modHVX::Transaction t(con);
        // From here on ok carries the first failure along: each later step is guarded by "ok &&"
        // and is skipped once one has failed.
        ok = t.Active();
        int nummer = 10000;
        for (const Punkt& p : Wegpunkte()) {
            // The position is stored twice, as signed decimal degrees and as degrees, minutes and
            // direction. Whole degrees keep their sign while the minutes come from the absolute
            // value: 53.865 gives 53, 51.9 and N, and -8.5 gives -8, 30 and W. Adding 0.0 turns
            // the negative zero that trunc makes of -0.5 into a plain zero.
            const double ab = std::fabs(p.bg), al = std::fabs(p.lg);
            ok = ok && con->Execute(QStringLiteral("INSERT INTO Wegpunkte (wp_nummer, wp_karte, wp_name, wp_breite_g, "
                                                   "wp_breite_m, wp_breite_dir, wp_breite_grad, wp_laenge_g, wp_laenge_m, "
                                                   "wp_laenge_dir, wp_laenge_grad, wp_eigene, wp_selbst, Katalog) "
                                                   "VALUES (?, 'Demo', ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 1, '1/')"),
                                    {nummer++, p.name, std::trunc(p.bg) + 0.0, (ab - std::trunc(ab)) * 60.0,
                                     p.bg < 0 ? "S" : "N", p.bg, std::trunc(p.lg) + 0.0,
                                     (al - std::trunc(al)) * 60.0, p.lg < 0 ? "W" : "E", p.lg});
        }
        // Fixed stamps, one day apart, so that the list order is the same every time.
        int tag = 1;
        for (const Route& r : Routen()) {
            // The day is padded to two digits, so the first route gets 2026-06-01 and the stamps
            // also sort correctly as text.
            ok = ok && con->Execute(QStringLiteral("INSERT INTO Routen (bezeichnung, stand) VALUES (?, ?)"),
                                    {r.name, QStringLiteral("2026-06-%1 12:00:00").arg(tag++, 2, 10, QLatin1Char('0'))});
            // Has to be read before the points are inserted, because each insert changes the last
            // row id.
            const qint64 id = con->LastInsertRowId();
            int nr = 1;
            for (const Punkt& p : r.punkte)
                ok = ok && con->Execute(QStringLiteral("INSERT INTO Routenpunkte (RouteID, WP_Nr, Bg, Lg, bezeichnung) "
                                                       "VALUES (?, ?, ?, ?, ?)"),
                                        {id, nr++, p.bg, p.lg, p.name});
        }
        ok = ok && t.Commit();
        // Fetched before SchreibeKanalRoute runs, which puts its own reason into errorText.
        if (!ok && errorText)
            *errorText = con->LastErrorText();
        // Runs after the commit, outside the transaction above. A failure here still discards
        // everything, since the whole temporary file is then removed.
        ok = ok && SchreibeKanalRoute(con, errorText);
    }
    // QFile::rename does not overwrite, so a target that has appeared in the meantime is kept and
    // the result is false.
    if (ok)
        ok = QFile::rename(tmp, path);
    if (!ok)
        QFile::remove(tmp);
    return ok;
}

}  // namespace demowp
