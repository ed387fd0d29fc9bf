// kws_route KANAL.mdb P1 P2 [P3 ...] [--schiff HOEHE TIEFE BREITE LAENGE]
//
// Opens the inland database read-only, loads its waterway network and lets the route optimiser
// search the shortest route through the points P1, P2, ... in travel order, for a ship of the
// given clearance height, draught, beam and length in metres (0 or no option: not given). A point
// is a PunkteID or a WGS 84 position "lat,lon", which stands for the nearest point of the
// database. Prints one JSON object with the optimiser's result: the result code, the points as
// searched, the total length in km, the route's points and nodes, each stretch with its length
// and limits, and for a run that stopped at a leg (code 3: no route; -100: a point of it is not
// on the network) that leg. Bad arguments, a database that cannot be used or a point that does not
// exist: a message on stderr and exit code 2.
#include "config/clsZRM3Cfg.h"
#include "optimiser/component/clsZRM3KWS.h"
#include "support/Database.h"
#include "support/modZRMConst.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

const char* const kAufruf = "Aufruf: kws_route KANAL.mdb P1 P2 [P3 ...] [--schiff HOEHE TIEFE BREITE LAENGE]";

int Fehler(const QString& text)
{
    std::fprintf(stderr, "kws_route: %s\n", text.toLocal8Bit().constData());
    return 2;
}

struct Aufruf {
    QString datei;
    QStringList punkte;
    std::array<double, 4> schiff{0, 0, 0, 0};   // clearance height, draught, beam, length
};

// The arguments, or a message.
std::optional<Aufruf> LeseAufruf(const QStringList& args, QString& fehler)
{
    Aufruf a;
    bool schiffGegeben = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--schiff")) {
            if (schiffGegeben || i + 4 >= args.size()) {
                fehler = QString::fromUtf8(kAufruf);
                return std::nullopt;
            }
            schiffGegeben = true;
            for (int k = 0; k < 4; ++k) {
                const QString& wert = args[i + 1 + k];
                bool ok = false;
                const double x = QString(wert).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
                if (!ok || !std::isfinite(x) || x < 0) {
                    fehler = QStringLiteral("Das Schiffsmaß „%1“ ist keine Zahl von 0 an.").arg(wert);
                    return std::nullopt;
                }
                a.schiff[static_cast<std::size_t>(k)] = x;
            }
            i += 4;
        } else if (args[i].startsWith(QLatin1String("--"))) {
            fehler = QStringLiteral("Die Option „%1“ gibt es nicht. %2").arg(args[i], QString::fromUtf8(kAufruf));
            return std::nullopt;
        } else if (a.datei.isEmpty()) {
            a.datei = args[i];
        } else {
            a.punkte << args[i];
        }
    }
    if (a.datei.isEmpty() || a.punkte.size() < 2) {
        fehler = QString::fromUtf8(kAufruf);
        return std::nullopt;
    }
    return a;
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
    // The east difference the short way round (across the 180th meridian too).
    const QString dl = modZRMConst::LaengenDifferenzSql(QStringLiteral("?1"), QStringLiteral("LGDez"));
    if (!modHVX::ADO_Open_RecordsetExt(con, rs,
                                       QStringLiteral("SELECT PunkteID FROM Punkte WHERE LGDez IS NOT NULL AND BGDez IS NOT NULL"
                                                      " ORDER BY (BGDez - ?2) * (BGDez - ?2) + (%1) * (%1) * ?3 * ?3,"
                                                      " PunkteID LIMIT 1").arg(dl),
                                       true, {lg, bg, k}) ||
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
    QString fehler;
    const std::optional<Aufruf> aufruf = LeseAufruf(app.arguments().mid(1), fehler);
    if (!aufruf)
        return Fehler(fehler);
    // A database fault (a missing table, view or column, a damaged file) is said and ends the
    // run with exit code 2, whatever result the search gives afterwards.
    bool dbFehler = false;
    modHVX::SetDbMessageHook([&dbFehler](const QString& t) {
        Fehler(t);
        dbFehler = true;
    });
    const QString& datei = aufruf->datei;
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
    cfg.dblDurchfHoehe = aufruf->schiff[0];
    cfg.dblTauchtiefe = aufruf->schiff[1];
    cfg.dblBreite = aufruf->schiff[2];
    cfg.dblLaenge = aufruf->schiff[3];

    zrm3kws::clsZRM3KWS kws;
    QString laufzeitfehler;
    QObject::connect(&kws, &helmshell::KWSEvents::KWSRuntimeError,
                     [&](qint32, const QString& t) { laufzeitfehler = t; });
    qint16 code = -999;
    QObject::connect(&kws, &helmshell::KWSEvents::KWSOptimizerFinished, [&](qint16 c, const QString&) { code = c; });
    // Legs done before the run stopped: Optimiere reports i + 1 after leg i, N at the end.
    qint32 beineFertig = 0;
    QObject::connect(&kws, &helmshell::KWSEvents::Optimiere, [&](qint32 nr, qint32 von) {
        if (nr < von)
            beineFertig = nr;
    });
    kws.Init(cfg, 2);
    kws.InitNetzwerk();
    if (!kws.NetzGeladen())
        return Fehler(laufzeitfehler.isEmpty()
                          ? QStringLiteral("Das Wasserstraßennetz der Binnendatenbank %1 kann nicht geladen werden.").arg(datei)
                          : laufzeitfehler);
    std::vector<qint32> route;
    for (const QString& arg : aufruf->punkte) {
        const qint32 p = Punkt(kws.Verbindung(), arg);
        if (p == 0)
            return Fehler(QStringLiteral("Den Punkt „%1“ gibt es in der Binnendatenbank nicht.").arg(arg));
        route.push_back(p);
    }
    const std::vector<qint32> gesucht = route;
    QDateTime start = QDateTime::currentDateTime();
    kws.StartKWS(route, start);
    if (dbFehler)
        return 2;
    if (code == -999)
        return Fehler(laufzeitfehler.isEmpty() ? QStringLiteral("Die Suche ist ohne Ergebnis abgebrochen.") : laufzeitfehler);

    QJsonObject aus;
    aus.insert(QStringLiteral("code"), code);
    QJsonArray routeJson;
    for (qint32 p : gesucht)
        routeJson.append(p);
    aus.insert(QStringLiteral("route"), routeJson);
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
    } else if ((code == 3 || code == -100) && beineFertig + 1 < qint32(gesucht.size())) {
        // The leg at which the run stopped; the legs after it were not searched.
        QJsonObject bein;
        bein.insert(QStringLiteral("nr"), beineFertig + 1);
        bein.insert(QStringLiteral("von"), gesucht[std::size_t(beineFertig)]);
        bein.insert(QStringLiteral("nach"), gesucht[std::size_t(beineFertig) + 1]);
        aus.insert(QStringLiteral("bein"), bein);
    }
    aus.insert(QStringLiteral("km"), summe);
    aus.insert(QStringLiteral("punkte"), punkte);
    aus.insert(QStringLiteral("knoten"), knoten);
    aus.insert(QStringLiteral("strecken"), strecken);
    std::fputs(QJsonDocument(aus).toJson(QJsonDocument::Compact).constData(), stdout);
    std::fputs("\n", stdout);
    return 0;
}
