// kws_route KANAL.mdb START ZIEL [HOEHE TIEFE BREITE LAENGE]
//
// Opens the inland database read-only, loads its waterway network and searches the shortest
// route from START to ZIEL for a ship of the given clearance height, draught, beam and length
// in metres (0 or left out: not given). A point is a PunkteID or a WGS 84 position "lat,lon",
// which stands for the nearest point of the database. Prints one JSON object: the result code,
// the total length in km, the route's points and nodes, and each stretch with its length and
// limits. A database that cannot be used or a point that does not exist: a message on stderr and
// exit code 2.
#include "config/clsZRM3Cfg.h"
#include "optimiser/component/clsZRM3KWS.h"
#include "support/Database.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <cstdio>

namespace {

int Fehler(const QString& text)
{
    std::fprintf(stderr, "kws_route: %s\n", text.toLocal8Bit().constData());
    return 2;
}

// The point for an argument: a PunkteID, or the nearest point to "lat,lon"; 0 when none.
qint32 Punkt(const modHVX::ConnectionPtr& con, const QString& arg)
{
    modHVX::RecordsetPtr rs;
    bool ok = false;
    const qint32 id = arg.toInt(&ok);
    if (ok) {
        if (!modHVX::ADO_Open_RecordsetExt(con, rs, QStringLiteral("SELECT PunkteID FROM Punkte WHERE PunkteID = ?"),
                                           true, {id}) ||
            rs->Eof())
            return 0;
        return id;
    }
    const QStringList teile = arg.split(QLatin1Char(','));
    bool okB = false, okL = false;
    const double bg = teile.size() == 2 ? teile[0].toDouble(&okB) : 0, lg = teile.size() == 2 ? teile[1].toDouble(&okL) : 0;
    if (!okB || !okL || std::fabs(bg) > 90 || std::fabs(lg) > 180)
        return 0;
    const double k = std::cos(bg * M_PI / 180.0);
    if (!modHVX::ADO_Open_RecordsetExt(con, rs,
                                       QStringLiteral("SELECT PunkteID FROM Punkte WHERE LGDez IS NOT NULL AND BGDez IS NOT NULL"
                                                      " ORDER BY (BGDez - ?) * (BGDez - ?) + (LGDez - ?) * (LGDez - ?) * ? * ?,"
                                                      " PunkteID LIMIT 1"),
                                       true, {bg, bg, lg, lg, k, k}) ||
        rs->Eof())
        return 0;
    return rs->Value(0).toInt();
}

QJsonValue Grenze(double v) { return v > 0 ? QJsonValue(v) : QJsonValue(QJsonValue::Null); }

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 3 && args.size() != 7)
        return Fehler(QStringLiteral("Aufruf: kws_route KANAL.mdb START ZIEL [HOEHE TIEFE BREITE LAENGE]"));
    // A database fault (a missing table, view or column, a damaged file) is said and ends the
    // run with exit code 2, whatever result the search gives afterwards.
    bool dbFehler = false;
    modHVX::SetDbMessageHook([&dbFehler](const QString& t) {
        Fehler(t);
        dbFehler = true;
    });
    const QString datei = args[0];
    modHVX::ConnectionPtr con;
    if (!QFileInfo(datei).isFile() || !modHVX::AdoOpenConnection(datei, con, {}, {}, {}, true) ||
        !con->TableExists(QStringLiteral("Punkte"))) {
        // Why, when the file is there: no database, a damaged one.
        modHVX::Connection probe;
        const QString grund = QFileInfo(datei).isFile() && !probe.Open(datei, modHVX::OpenMode::ReadOnly)
                                  ? QLatin1Char(' ') + modHVX::DbFehlerText(datei, probe.LastErrorCode(), probe.LastErrorText())
                                  : QString();
        return Fehler(QStringLiteral("Die Binnendatenbank %1 kann nicht geöffnet werden.").arg(datei) + grund);
    }

    clsZRM3Cfg cfg;
    cfg.strDBKanal = datei;
    cfg.blnKanalMDB = true;
    double masse[4] = {0, 0, 0, 0};
    for (int i = 0; args.size() == 7 && i < 4; ++i) {
        bool ok = false;
        masse[i] = QString(args[3 + i]).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok || !std::isfinite(masse[i]) || masse[i] < 0)
            return Fehler(QStringLiteral("Das Schiffsmaß „%1“ ist keine Zahl von 0 an.").arg(args[3 + i]));
    }
    cfg.dblDurchfHoehe = masse[0];
    cfg.dblTauchtiefe = masse[1];
    cfg.dblBreite = masse[2];
    cfg.dblLaenge = masse[3];

    zrm3kws::clsZRM3KWS kws;
    QString laufzeitfehler;
    QObject::connect(&kws, &helmshell::KWSEvents::KWSRuntimeError,
                     [&](qint32, const QString& t) { laufzeitfehler = t; });
    qint16 code = -999;
    QObject::connect(&kws, &helmshell::KWSEvents::KWSOptimizerFinished, [&](qint16 c, const QString&) { code = c; });
    kws.Init(cfg, 2);
    kws.InitNetzwerk();
    if (!kws.NetzGeladen())
        return Fehler(laufzeitfehler.isEmpty()
                          ? QStringLiteral("Das Wasserstraßennetz der Binnendatenbank %1 kann nicht geladen werden.").arg(datei)
                          : laufzeitfehler);
    std::vector<qint32> route;
    for (int i = 1; i <= 2; ++i) {
        const qint32 p = Punkt(kws.Verbindung(), args[i]);
        if (p == 0)
            return Fehler(QStringLiteral("Den Punkt „%1“ gibt es in der Binnendatenbank nicht.").arg(args[i]));
        route.push_back(p);
    }
    QDateTime start = QDateTime::currentDateTime();
    kws.StartKWS(route, start);
    if (dbFehler)
        return 2;
    if (code == -999)
        return Fehler(laufzeitfehler.isEmpty() ? QStringLiteral("Die Suche ist ohne Ergebnis abgebrochen.") : laufzeitfehler);

    QJsonObject aus;
    aus.insert(QStringLiteral("code"), code);
    aus.insert(QStringLiteral("start"), route[0]);
    aus.insert(QStringLiteral("ziel"), route[1]);
    QJsonArray punkte, knoten, strecken;
    double summe = 0;
    if (code == 1) {
        std::vector<qint32> p, von, nach;
        QDateTime d;
        kws.GetOptimizerResult(p, von, nach, d);
        for (qint32 x : p)
            punkte.append(x);
        for (qint32 x : kws.ErgebnisKnoten())
            knoten.append(x);
        const auto& v = kws.ErgebnisVerbindungen();
        for (std::size_t i = 0; i < v.size(); ++i) {
            summe += v[i].Strecke;
            QJsonObject s;
            s.insert(QStringLiteral("zweig"), v[i].KWSZweigeID);
            s.insert(QStringLiteral("kanal"), v[i].KanalID);
            s.insert(QStringLiteral("von"), von[i]);
            s.insert(QStringLiteral("nach"), nach[i]);
            s.insert(QStringLiteral("km"), v[i].Strecke);
            s.insert(QStringLiteral("hoehe"), Grenze(v[i].Hoehe));
            s.insert(QStringLiteral("tiefe"), Grenze(v[i].Tiefe));
            s.insert(QStringLiteral("breite"), Grenze(v[i].Breite));
            s.insert(QStringLiteral("laenge"), Grenze(v[i].Laenge));
            strecken.append(s);
        }
    }
    aus.insert(QStringLiteral("km"), summe);
    aus.insert(QStringLiteral("punkte"), punkte);
    aus.insert(QStringLiteral("knoten"), knoten);
    aus.insert(QStringLiteral("strecken"), strecken);
    std::fputs(QJsonDocument(aus).toJson(QJsonDocument::Compact).constData(), stdout);
    std::fputs("\n", stdout);
    return 0;
}
