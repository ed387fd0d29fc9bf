/*
 * Runs the inland component: opens its database, holds the planned and the detailed route, and
 * shows its windows through the factory. Init has to come first, since it sets the configuration
 * and the connection. The information windows are given this object, shown modally and then asked
 * for their results, while actions in the windows come back through the Event methods, which
 * update the state and emit signals. "No route" is a placeholder: a single 0 in the planned route,
 * one empty record in the detailed one. The flag abbruch_ links the cancel action, the status
 * window and the building of the detailed route.
 */
#include "inland/planning/clsZRM3Kanal.h"

#include "config/clsZRM3Cfg.h"
#include "inland/planning/KanalQueries.h"
#include "inland/planning/modZRM3Kanal.h"
#include "support/modHVX.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <exception>

namespace zrm3kanal {

clsZRM3Kanal::clsZRM3Kanal()
{
    RegisterKanalQueries();
}

clsZRM3Kanal::~clsZRM3Kanal()
{
    // The windows go before the connection, because they were given this object and can reach the
    // database through it. Close is explicit, since conKanalDatabase() hands the pointer out and
    // other holders may still have it.
    status_.reset();
    planung_.reset();
    abgelegt_.clear();
    report_.reset();
    if (conKanal_)
        conKanal_->Close();
}

void clsZRM3Kanal::planungAblegen()
{
    if (!planung_)
        return;
    // The interface itself has no hide(), so the cast asks whether the implementation is a widget;
    // one that is not is only put aside.
    if (auto* w = dynamic_cast<QWidget*>(planung_.get()))
        w->hide();
    abgelegt_.push_back(std::move(planung_));
    // One call empties the whole list, however many windows were put aside by then. With this
    // object as context, the call lapses if the component is destroyed first.
    QTimer::singleShot(0, this, [this] { abgelegt_.clear(); });
}

void clsZRM3Kanal::meldung(const QString& titel, const QString& text)
{
    // A hook replaces the message box altogether.
    if (message_) {
        message_(titel, text);
        return;
    }
    // A message box needs a QApplication; under a plain QCoreApplication, or none, the message is
    // dropped.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QMessageBox::critical(nullptr, titel, text);
}

QString clsZRM3Kanal::text(qint32 nr, const QString& deutsch) const
{
    return cfg_ ? cfg_->ResourceString(kLogName, QStringLiteral("clsZRM3Kanal"), nr, deutsch) : deutsch;
}

bool clsZRM3Kanal::Init(clsZRM3Cfg& objZRM3Cfg, helmshell::IZRM3KWS* objZRM3KWS, helmshell::IZRM3QGF* objZRM3QGF)
{
    try {
        // A repeated call starts afresh: the planned route, the start time, the search flag and
        // the old connection are dropped before the new database is opened.
        routeGeplant_ = {0};
        startZeitGesetzt_ = false;
        startZeit_ = QDateTime();
        typAuswahl_ = QStringLiteral("A");
        blnUmkreisSuche = false;
        cfg_ = &objZRM3Cfg;
        kws_ = objZRM3KWS;
        qgf_ = objZRM3QGF;
        if (conKanal_) {
            conKanal_->Close();
            conKanal_.reset();
        }
        routeOptimiert_ = false;
        oeffnungsFehler_.clear();
        // Working without an inland catalogue is a valid setup and counts as success; the number
        // -1 marks it.
        if (!cfg_->blnKanalMDB) {
            katalogNr_ = -1;
            return true;
        }
        modHVX::ConnectionPtr con;
        if (modHVX::AdoOpenConnection(cfg_->strDBKanal, con, cfg_->strArbeitsgruppendatei, cfg_->DatenbankUser(),
                                      cfg_->DatenbankPwd(), true)) {
            conKanal_ = con;
            katalogNr_ = 0;
            QString ordner, name, ext;
            modHVX::SplitPath(cfg_->strDBKanal, ordner, name, ext);
            // The number is the run of digits that starts a name with an underscore: 12_Nord gives
            // 12, while Nord_12 and Nord12 give 0.
            if (name.contains(QLatin1Char('_'))) {
                QString ziffern;
                for (QChar c : name) {
                    if (!c.isDigit())
                        break;
                    ziffern += c;
                }
                katalogNr_ = ziffern.toInt();
            }
        } else {
            // Not said here: the component starts without its database, and its windows say why.
            modHVX::Connection probe;
            // A second attempt, made only to learn the reason for the failure. If it succeeds, the
            // text stays empty and the general message below is used.
            if (!probe.Open(cfg_->strDBKanal, modHVX::OpenMode::ReadOnly))
                oeffnungsFehler_ = probe.LastErrorText();
            // A file that is no database or a damaged one is named as such; any other failure
            // says that the database cannot be opened.
            const int art = probe.LastErrorCode() & 0xff;
            // The mask above reduces an extended code to its basic one: 267 is 256 + 11 and
            // becomes 11, damaged.
            if (oeffnungsFehler_.isEmpty() || (art != 26 /* not a database */ && art != 11 /* damaged */))
                oeffnungsFehler_ = text(1885, QStringLiteral("Die Binnendatenbank „%1“ kann nicht geöffnet werden."))
                                       .arg(QFileInfo(cfg_->strDBKanal).fileName());
        }
        // True also when the database did not open; datenbankBereit brings that up when a window
        // is asked for.
        return true;
    } catch (const std::exception& e) {
        meldung(cfg_ ? cfg_->ApplTitle() : QString(),
                text(1600, QStringLiteral("Fehler bei der Initialisierung der Kanal-Programmkomponente.")) + QLatin1Char('\n')
                    + text(529, QStringLiteral("Fehler")) + QStringLiteral(": 0 ") + QString::fromUtf8(e.what()));
        return false;
    }
}

bool clsZRM3Kanal::datenbankBereit()
{
    // Having neither a connection nor an error text, as before Init or without a catalogue, is let
    // through.
    if (conKanal_ || oeffnungsFehler_.isEmpty())
        return true;
    meldung(cfg_ ? cfg_->ApplTitle() : QString(), oeffnungsFehler_);
    return false;
}

bool clsZRM3Kanal::KanalkatalogWahl(bool& blnChange)
{
    blnChange = false;
    if (!cfg_ || !fabrik_)
        return false;
    auto w = fabrik_->Katalog();
    if (!w)
        return false;
    w->Init(cfg_->strDBKanal);
    w->ZeigeModal();
    const QString name = w->Auswahl();
    // Only a file name of the inland folder is a choice; the database in use chosen again is no
    // change (the same file, however its path is written).
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return true;
    // The two parts are joined as they are, so strKanalMDBPfad has to end in a separator.
    const QString neu = cfg_->strKanalMDBPfad + name;
    const auto gleicheDatei = [](const QString& a, const QString& b) {
        const QFileInfo fa(a), fb(b);
        if (fa.exists() && fb.exists())
            return fa.canonicalFilePath() == fb.canonicalFilePath();
        // canonicalFilePath() is empty for a missing file, so two different missing files would
        // look the same; the cleaned absolute paths are compared instead.
        return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
    };
    if (!gleicheDatei(neu, cfg_->strDBKanal)) {
        // The setting is written first: if that fails, the path in memory stays as it was.
        // conKanal_ belongs to the old database until Init runs again, and blnChange tells the
        // caller that the choice has changed.
        if (!modHVX::WriteIniString(cfg_->strIniDatei, QStringLiteral("Kanal"), QStringLiteral("KanalMDB"), name))
            return false;
        cfg_->strDBKanal = cfg_->strKanalMDBPfad + name;
        blnChange = true;
    }
    return true;
}

bool clsZRM3Kanal::Kanalinfo(bool& blnPos, double& dblInitLg, double& dblInitBg, bool blnAllowRefBack,
                             bool blnStartWithRoute)
{
    if (!fabrik_ || !datenbankBereit())
        return false;
    auto w = fabrik_->Kanalinfo();
    if (!w)
        return false;
    w->Init(*this);
    // Local copies: whatever the window does with these values does not reach routeOptimiert_ or
    // startZeit_.
    bool route = routeOptimiert_, planung = false;
    QDateTime start = startZeit_;
    w->Init_Position(blnPos, dblInitLg, dblInitBg, blnAllowRefBack, route, typAuswahl_, planung, route_,
                     blnStartWithRoute, start, abbruch_);
    w->ZeigeModal();
    w->Get_Position(blnPos, dblInitLg, dblInitBg);
    w->Get_Selection(typAuswahl_);
    // The results travel in the reference parameters; the return value is False here just as on
    // the early exits.
    return false;
}

bool clsZRM3Kanal::KanalinfoRoutenPlanung(qint32& lngPunkteID)
{
    // Stays -1 when no window could be shown.
    lngPunkteID = -1;
    if (!fabrik_ || !datenbankBereit())
        return false;
    auto w = fabrik_->Kanalinfo();
    if (!w)
        return false;
    w->Init(*this);
    bool route = false, planung = true, grob = false;
    QDateTime null;
    // The position is the one stored by the last RoutenPlanung call that was not print-only.
    w->Init_Position(validInit_, lgInit_, bgInit_, true, route, typAuswahl_, planung, route_, false, null, grob);
    w->ZeigeModal();
    w->Get_PunkteID(lngPunkteID);
    w->Get_Selection(typAuswahl_);
    return false;
}

void clsZRM3Kanal::RoutenOptimiererReport(bool blnPrintOnly)
{
    // The previous report goes first, so at most one is held. A print-only report is not shown and
    // stays in report_ until ReportFreigeben or the next call.
    report_.reset();
    if (!fabrik_ || !(report_ = fabrik_->Report()))
        return;
    // The distance is taken from the last record. A route built from no pairs is flagged as
    // optimised but has no records, and back() on an empty vector is undefined.
    const double strecke = routeOptimiert_ && !route_.empty() ? route_.back().dblStrecke : 0.0;
    report_->Init(strecke, summeDurchgang_, summeWarten_, summeFahrt_, startZeit_, false);
    if (!blnPrintOnly) {
        report_->ZeigeModal();
        report_.reset();
    }
}

bool clsZRM3Kanal::RoutenPlanung(double& dblLgInit, double& dblBgInit, bool& blnValidInit, bool* blnNeuZeichnen,
                                 bool* blnPrintOnly)
{
    abbruch_ = false;
    const bool nurDruck = blnPrintOnly && *blnPrintOnly;
    if (!nurDruck && !datenbankBereit())
        return false;
    // A print-only call leaves the stored position alone, so KanalinfoRoutenPlanung goes on using
    // that of the last interactive call.
    if (!nurDruck) {
        lgInit_ = dblLgInit;
        bgInit_ = dblBgInit;
        validInit_ = blnValidInit;
    }
    planungAblegen();
    if (!fabrik_ || !(planung_ = fabrik_->RoutenPlanung()))
        return false;
    planung_->Init(routeGeplant_, *this, blnNeuZeichnen && *blnNeuZeichnen);
    // The window is initialised but not shown, and planungFenster() reaches it until it is put
    // aside.
    if (nurDruck)
        return false;
    planung_->ZeigeModal();
    planung_.reset();
    return false;
}

bool clsZRM3Kanal::RoutenPlanungAus()
{
    planungAblegen();
    return false;
}

bool clsZRM3Kanal::GetPunktPosition(qint32 lngPunkteID, double& dblLgPos, double& dblBgPos, bool blnBesonderePkt)
{
    if (!conKanal_)
        return false;
    // The two outputs are written only once a row is found; on False the caller's values stay.
    modHVX::RecordsetPtr rs;
    if (!modHVX::ADO_Open_Recordset(conKanal_, rs, blnBesonderePkt ? QStringLiteral("V_KanalInfo") : QStringLiteral("V_ROUTE"),
                                    QStringLiteral("LGDez, BGDez"), QStringLiteral("PunkteID = ?"), {}, true,
                                    {lngPunkteID})
        || !rs || rs->Eof())
        return false;
    dblLgPos = rs->Value(QStringLiteral("LgDez")).toDouble();
    dblBgPos = rs->Value(QStringLiteral("BgDez")).toDouble();
    return true;
}

bool clsZRM3Kanal::SetRouteGeplant(std::vector<qint32>& alngPunkteID)
{
    routeGeplant_ = alngPunkteID.empty() ? std::vector<qint32>{0} : alngPunkteID;
    return false;
}

bool clsZRM3Kanal::GetRouteGeplant(std::vector<qint32>& alngPunkteID) const
{
    alngPunkteID = routeGeplant_;
    return false;
}

bool clsZRM3Kanal::SetPktNeuRouteGeplant(qint32 lngId)
{
    // The placeholder is replaced, so that its 0 does not stay in front of a real point.
    if (routeGeplant_.empty() || routeGeplant_.front() == 0) {
        routeGeplant_ = {lngId};
        return false;
    }
    // After the remembered row (rows count from 1); a row outside 1..n appends.
    const qint32 n = qint32(routeGeplant_.size());
    // With points 10, 20, 30 and row 1 remembered, id 99 goes to index 1: 10, 99, 20, 30. With row
    // 0 or row 5 it goes to the end.
    const qint32 pos = (routenPktZeile_ >= 1 && routenPktZeile_ <= n) ? routenPktZeile_ : n;
    routeGeplant_.insert(routeGeplant_.begin() + pos, lngId);
    return false;
}

bool clsZRM3Kanal::DeleteRouteGeplant()
{
    routeGeplant_ = {0};
    // Only the mark is cleared; startZeit_ keeps its value.
    startZeitGesetzt_ = false;
    return false;
}

bool clsZRM3Kanal::DeleteRouteOptimiert()
{
    routeOptimiert_ = false;
    route_ = {typRouteOptimiert{}};
    anzahlDetails_ = 0;
    // Sent even when no optimised route was held, so listeners have to accept it repeatedly.
    emit RouteOptimiertAus();
    return false;
}

bool clsZRM3Kanal::NaechsterPunkt(double dblInitLg, double dblInitBg, double dblInitFangbereich, qint32& lngKanalID,
                                  QString& strKanalBez, qint32& lngPunkteID, double& dblLg, double& dblBg,
                                  double& dblEntfernung, double* dblAmtlKM, double* dblVMax, double* dblTiefe)
{
    return SucheNaechstenPunkt(conKanal_, dblInitLg, dblInitBg, dblInitFangbereich, lngKanalID, strKanalBez,
                               lngPunkteID, dblLg, dblBg, dblEntfernung, dblAmtlKM, dblVMax, dblTiefe);
}

bool clsZRM3Kanal::PositionNaechsterPunkt(double dblInitLg, double dblInitBg, double dblInitFangbereich,
                                          double& dblLg, double& dblBg, qint32* lngPunkteID)
{
    // The search also delivers the waterway and the distance; they are received here and dropped.
    qint32 kanal = 0, punkt = 0;
    QString bez;
    double entf = 0;
    if (!SucheNaechstenPunkt(conKanal_, dblInitLg, dblInitBg, dblInitFangbereich, kanal, bez, punkt, dblLg, dblBg,
                             entf))
        return false;
    if (lngPunkteID)
        *lngPunkteID = punkt;
    return true;
}

void clsZRM3Kanal::EventRoutenPktKarte(qint32 lngNum)
{
    // Stored before the signal, so that a listener calling SetPktNeuRouteGeplant inserts after
    // this row.
    routenPktZeile_ = lngNum;
    emit RoutenPktKarte();
}

void clsZRM3Kanal::EventStartOptimierer(const std::vector<typRoute>& audtRoute)
{
    QVector<qint32> ids;
    for (const typRoute& r : audtRoute)
        ids.push_back(r.lngPunkteID);
    planungAblegen();
    // Listeners have to finish their work before this returns, because the next test asks whether
    // an optimised route is now held. If none is, the planning window opens again at the stored
    // position.
    emit StartOptimierer(ids, startZeit_);
    if (!routeOptimiert_) {
        bool neu = false, druck = false;
        double lg = lgInit_, bg = bgInit_;
        bool valid = validInit_;
        RoutenPlanung(lg, bg, valid, &neu, &druck);
    }
}

void clsZRM3Kanal::EventRouteChange(const std::vector<typRoute>& audtRoute)
{
    // The detailed route was built from the old points, so it goes first; listeners get
    // RouteOptimiertAus before RouteChange.
    DeleteRouteOptimiert();
    routeGeplant_.clear();
    QVector<double> lg, bg;
    for (const typRoute& r : audtRoute) {
        routeGeplant_.push_back(r.lngPunkteID);
        // A row without a positive id keeps its place with position 0/0, so the ids and both
        // coordinate lists stay equally long.
        lg.push_back(r.lngPunkteID > 0 ? r.dblLg : 0.0);
        bg.push_back(r.lngPunkteID > 0 ? r.dblBg : 0.0);
    }
    if (routeGeplant_.empty()) {
        routeGeplant_ = {0};
        lg = {0.0};
        bg = {0.0};
    }
    emit RouteChange(lg, bg);
}

void clsZRM3Kanal::EventDeleteAll()
{
    DeleteRouteGeplant();
    DeleteRouteOptimiert();
}

void clsZRM3Kanal::Event_BreakOptimierer()
{
    // Only the flag is set here; SetRouteOptimiert tests it between segments and then discards the
    // route.
    abbruch_ = true;
    emit BreakOptimierer();
}

void clsZRM3Kanal::ShowStatus(bool blnShow, const QString& strText, qint32 lngValue, qint32 lngMaxValue,
                              qint32 lngValue2, qint32 lngMaxValue2, const QString& strText2)
{
    // After a cancel, a request to show takes the hiding path below: the window goes and the flag
    // is cleared for the next run.
    if (blnShow && !abbruch_) {
        if (!status_ && fabrik_)
            status_ = fabrik_->Status();
        if (status_) {
            status_->Init(*this, strText, lngValue, lngMaxValue, lngValue2, lngMaxValue2, strText2);
            status_->Zeige();
        }
        if (!abbruch_) {
            // Events are processed at the first display only, not at each progress step. A cancel
            // click handled here sets abbruch_, and the building loop sees it at its next test.
            if (!statusAngezeigt_ && QCoreApplication::instance())
                QCoreApplication::processEvents();   // so that the window paints
            statusAngezeigt_ = true;
        }
        return;
    }
    status_.reset();
    statusAngezeigt_ = false;
    abbruch_ = false;
}

void clsZRM3Kanal::SetSuchergebnisse(qint32 lngAnzahl, const std::vector<qint32>& alngPunkteID,
                                     const std::vector<double>& adblStrecke)
{
    blnUmkreisSuche = true;
    suchAnzahl_ = lngAnzahl;
    if (lngAnzahl >= 1) {
        // The shortest of the three decides: a count of 10 with 8 ids and 7 distances keeps 7
        // results.
        const std::size_t n = std::min<std::size_t>({std::size_t(lngAnzahl), alngPunkteID.size(), adblStrecke.size()});
        suchAnzahl_ = qint32(n);
        suchPunkte_.assign(alngPunkteID.begin(), alngPunkteID.begin() + qsizetype(n));
        suchStrecke_.assign(adblStrecke.begin(), adblStrecke.begin() + qsizetype(n));
    } else {
        suchPunkte_ = {0};
        suchStrecke_ = {0};
    }
}

void clsZRM3Kanal::GetSuchergebnisse(qint32& lngAnzahl, std::vector<qint32>& alngPunkteID,
                                     std::vector<double>& adblStrecke) const
{
    // Clearing blnUmkreisSuche, as Init does, hides the stored results without deleting them.
    // Nothing found comes back as count 0 with a single 0 in each list.
    if (blnUmkreisSuche && suchAnzahl_ >= 1) {
        lngAnzahl = suchAnzahl_;
        alngPunkteID = suchPunkte_;
        adblStrecke = suchStrecke_;
    } else {
        lngAnzahl = 0;
        alngPunkteID = {0};
        adblStrecke = {0};
    }
}

bool clsZRM3Kanal::SetRouteOptimiert(const std::vector<qint32>& alngPktIDVon, const std::vector<qint32>& alngPktIDNach,
                                     const QDateTime&)
{
    // Comes before the speed test, so a refused request leaves no old route behind either. The
    // test is written as a negation, which also refuses a speed that is not a number.
    DeleteRouteOptimiert();
    // Without a cruising speed every travel time would be 0: refused.
    if (!cfg_ || !(cfg_->dblMarschV > 0)) {
        meldung(cfg_ ? cfg_->ApplTitle() : QString(),
                text(1702, QStringLiteral("Die Reisegeschwindigkeit des Schiffes ist nicht größer als 0. "
                                         "Bitte geben Sie die Schiffsparameter ein.")));
        return false;
    }
    summeDurchgang_ = summeWarten_ = summeFahrt_ = 0;
    routeOptimiert_ = true;
    anzahlDetails_ = 0;
    route_.clear();
    // Full length from the start, with 0 for segments not yet built: for three segments starting
    // at a, b and c, the first signal carries a, 0, 0 and the second a, b, 0.
    QVector<qint32> von(qsizetype(alngPktIDVon.size()), 0), nach(qsizetype(alngPktIDNach.size()), 0);
    const qint32 n = qint32(alngPktIDNach.size());
    const QString t908 = text(908, QStringLiteral("Routen-Information wird ermittelt.."));
    // A cancel left over from earlier is cleared by this call, since it then takes the hiding
    // path, and does not stop the new build.
    ShowStatus(true, t908, 0, n, 0, 1, {});
    bool fehler = false;
    for (std::size_t i = 0; i < alngPktIDVon.size() && i < alngPktIDNach.size() && !abbruch_; ++i) {
        // The progress is the last record's lngNumGrob out of n. The first turn is left out,
        // because 0 of n has just been requested.
        if (i > 0)
            ShowStatus(true, t908, route_.empty() ? 0 : route_.back().lngNumGrob, n, 0, 1, {});
        von[qsizetype(i)] = alngPktIDVon[i];
        nach[qsizetype(i)] = alngPktIDNach[i];
        bool erstes = i == 0;
        if (!GetDetailsRouteOptimiert(alngPktIDVon[i], alngPktIDNach[i], erstes, abbruch_)) {
            fehler = true;
            break;
        }
        if (!abbruch_)
            emit RouteOptimiertAn(von, nach);
    }
    // A cancelled build and a failing segment leave no route: a partial route is not one.
    const bool ok = !abbruch_ && !fehler;
    if (!ok)
        DeleteRouteOptimiert();
    // Comes after ok is fixed, because hiding the window clears abbruch_; tested later, a
    // cancelled build would pass as a success.
    ShowStatus(false, {}, 0, 0, 0, 0, {});
    return ok;
}

}  // namespace zrm3kanal
