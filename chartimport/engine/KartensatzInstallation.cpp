/*
 * Installs a chart set in seven phases, A to G, which Sequenz::Laufen runs in that order; an
 * inland set (kSatzBinnen) skips B, C and E. Phase A copies the set database into the user-data
 * folder, and the later phases read that copy through satz_. Each user database has its own Phase
 * object, which couples a connection with a transaction. The chart database is changed only in a
 * copy beside it, open from phase D on, and kartenUebernehmen puts that copy in place. A phase
 * that returns false ends the chain, and ausgang then commits and closes what is still open.
 */
#include "chartimport/engine/KartensatzInstallation.h"

#include "chartimport/engine/SatzErkennung.h"
#include "chartimport/engine/Schritte.h"
#include "chartimport/engine/SqlAnweisung.h"
#include "chartimport/engine/tools.h"
#include "config/clsZRM3Cfg.h"
#include "support/DateiErsatz.h"
#include "support/DbSchema.h"
#include "support/FehlerGrund.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <memory>

namespace ChartImport {

// Phase A checks the set database against this list before opening it. An inland set needs the
// five tables of the first list, the other kinds ten, because phases B, C and E read harbours,
// details and waypoints only for those.
QStringList SatzTabellen(qint32 satzTyp)
{
    QStringList t{QStringLiteral("Karten"), QStringLiteral("Nachbarn"), QStringLiteral("Katalog"),
                  QStringLiteral("Stand"), QStringLiteral("Kartenloeschen")};
    if (satzTyp != kSatzBinnen)
        t << QStringLiteral("Wegpunkte") << QStringLiteral("hafen1") << QStringLiteral("Hafenloeschen")
          << QStringLiteral("detail1") << QStringLiteral("Detailloeschen");
    return t;
}

// The copy lies in the chart database's own folder, so that it can take its place by a rename. For
// example, /daten/Karten.mdb gives /daten/Installation.mdb.
QString KartenArbeitskopie(const QString& strDBKarten)
{
    return QFileInfo(strDBKarten).absolutePath() + QStringLiteral("/Installation.mdb");
}

QString KartenKomprimiert(const QString& strDBKarten)
{
    return QFileInfo(strDBKarten).absolutePath() + QStringLiteral("/Packed.mdb");
}

// Only the first choice of name: kartenUebernehmen appends a number when it is taken.
// InstallationsresteEntfernen does not list this name, which is why a file kept here survives the
// next clean-up.
QString KartenBehalten(const QString& strDBKarten)
{
    return QFileInfo(strDBKarten).absolutePath() + QStringLiteral("/Karten_neu.mdb");
}

namespace {

// What SQLite keeps beside a database file while it writes.
const QStringList& DatenbankBegleiter()
{
    // The empty first ending stands for the database file itself, so one loop covers the file and
    // its companions.
    static const QStringList endungen{QString(), QStringLiteral("-journal"), QStringLiteral("-wal"),
                                      QStringLiteral("-shm")};
    return endungen;
}

// A database file and what SQLite keeps beside it (the lock files of the older engine); only
// files, never a link or a folder under such a name.
void DatenbankLoeschen(const QString& pfad)
{
    for (const QString& endung : DatenbankBegleiter()) {
        const QFileInfo f(pfad + endung);
        if (f.isSymLink() || !f.isFile())
            continue;
        // Windows refuses to remove a read-only file, and a file copied from a medium can be one,
        // so the owner gets write permission first.
        QFile::setPermissions(f.absoluteFilePath(), QFile::permissions(f.absoluteFilePath()) | QFileDevice::WriteOwner);
        QFile::remove(f.absoluteFilePath());
    }
}

}  // namespace

void InstallationsresteEntfernen(const QString& strApplDatenPfad, const QString& strDBKarten)
{
    QStringList reste;
    // A blank path adds nothing to the list, so that no file name is built without its folder.
    if (!strApplDatenPfad.trimmed().isEmpty()) {
        const QString ordner = MitTrenner(strApplDatenPfad);
        for (const QString& satz : SatzDatenbanken())
            reste << ordner + satz;
    }
    if (!strDBKarten.trimmed().isEmpty())
        reste << KartenArbeitskopie(strDBKarten) << KartenKomprimiert(strDBKarten);
    // Absolute paths are compared, so that two spellings of one path still match. With a blank
    // chart path karten stays empty, equals no absolute path, and every entry of the list is
    // handled.
    const QString karten =
        strDBKarten.trimmed().isEmpty() ? QString() : QFileInfo(strDBKarten).absoluteFilePath();
    for (const QString& rest : reste)
        if (QFileInfo(rest).absoluteFilePath() != karten)   // a chart database under such a name is the user's
            DatenbankLoeschen(rest);
}

namespace {

// One phase on one user database: its transaction and the connection.
struct Phase {
    modHVX::ConnectionPtr conn;
    // Declared after conn and therefore destroyed before it, so the transaction ends while its
    // connection still exists.
    std::unique_ptr<modHVX::Transaction> tr;

    // conn must be open. False means that no transaction became active, and the phases then stop
    // before writing anything.
    bool Beginnen()
    {
        tr = std::make_unique<modHVX::Transaction>(conn);
        return tr->Active();
    }
    // Without an active transaction this returns true and does nothing, so a second call after a
    // phase's own commit does no harm. The transaction object is dropped even when the commit
    // fails, which leaves the way free for another Beginnen on the same connection.
    bool Abschliessen()
    {
        bool ok = true;
        if (tr && tr->Active())
            ok = tr->Commit();
        tr.reset();
        return ok;
    }
    // Commits before closing, so work done up to a stop is kept. It may be called for a phase that
    // never opened its database or has already closed it, which ausgang relies on.
    void Schliessen()
    {
        Abschliessen();
        if (conn)
            conn->Close();
        conn.reset();
    }
};

// One run of the sequence, meant to be used once. The phases pass their state on through the
// members: phase A sets arbeitskopie_ and satz_, phase D opens karten_, and nothing sets
// kartenGeaendert_ back.
class Sequenz {
public:
    explicit Sequenz(Kontext& k) : k_(k) {}
    void Laufen();

private:
    bool fehler() const { return k_.state.blnFehler; }
    void kritisch(qint32 id, const QString& grund = QString()) { k_.FehlerMelden(k_.Text(id), grund); }
    void laufzeitfehler(qint32 nr, const QString& text)
    {
        k_.Laufzeitfehler(nr, text);
        // Counts as critical: the installation did not finish.
        k_.state.blnFehler = true;
    }
    // Read again before each copying step, because the steps before it have used space and the
    // target folders can lie on different drives.
    void freierSpeicher(const QString& ordner) { k_.daten.dblFreierSpeicher = FreierSpeicher(ordner); }
    void ausgang();
    bool phaseA();
    bool phaseB();
    bool phaseC();
    bool phaseD();
    bool phaseE();
    bool phaseF();
    void phaseG();
    bool kartenUebernehmen(bool komprimieren, QString& behalten);

    Kontext& k_;
    QString arbeitskopie_;
    modHVX::ConnectionPtr satz_;
    // hafen_, detail_ and wegpunkte_ are opened and closed within one phase; karten_ stays open
    // from phase D until kartenUebernehmen.
    Phase hafen_, detail_, karten_, wegpunkte_;
    // Decides the fate of the chart working copy at the end: true puts it in place of the chart
    // database, false discards it.
    bool kartenGeaendert_ = false;
};

bool Sequenz::phaseA()
{
    k_.fenster.Sanduhr(true);
    k_.fenster.HintergrundSperren();
    k_.fenster.Status(k_.Text(1004));
    // The parts are joined without a separator, so strApplDatenPfad has to end with one.
    arbeitskopie_ = k_.state.strApplDatenPfad + k_.state.strSatzDB;
    DatenbankLoeschen(arbeitskopie_);
    const QString quelle = DateiImOrdner(k_.state.strQuelle, k_.state.strSatzDB);
    QString grund;
    if (quelle.isEmpty() || !DateiKopieren(quelle, arbeitskopie_, &grund)) {
        // When no source file was found, DateiKopieren never ran and grund is empty, so ENOENT
        // supplies the reason text.
        kritisch(1005, quelle.isEmpty() ? DateiErsatz::Grund(ENOENT) : grund);
        return false;
    }
    if (!QFileInfo(arbeitskopie_).isWritable()) {
        kritisch(1006);
        return false;
    }
    k_.fenster.Status(k_.Text(1007));
    // The order matters: satz_ is opened only after the table check has passed.
    if (!modHVX::CheckDatabaseTables(arbeitskopie_, SatzTabellen(k_.state.intSatzTyp))
        || DatenbankOeffnen(k_, arbeitskopie_, satz_, k_.state.intSatzTyp) != 0) {
        kritisch(1008);
        return false;
    }
    return true;
}

// Brings the harbour handbook up to date in one transaction: photos, the Hafen1 table, the harbour
// plans, then the deletion list. Failure to open, -1 from the photo copy or an unreadable deletion
// list stops the installation; the other failures only warn.
bool Sequenz::phaseB()
{
    k_.fenster.Status(k_.Text(1007));
    k_.fenster.Warten(1);
    // Only the sea edition's start-up provides the harbour handbook: in the other editions a
    // coastal set ends here, before any user database is touched, and nothing is created.
    if (DatenbankOeffnen(k_, k_.cfg.strDBHafenHabu, hafen_.conn, 3) != 0 || !hafen_.Beginnen()) {
        kritisch(1010);
        return false;
    }
    if (k_.daten.blnFotos) {
        k_.fenster.Status(k_.Text(1009));
        k_.fenster.Warten(2);
        freierSpeicher(k_.state.strFotoPfad);
        QDir().mkpath(k_.state.strFotoPfad);
        const qint16 r = OrdnerKopieren(k_.fenster, k_.daten.strFotoQuelle, k_.state.strFotoPfad,
                                        k_.daten.dblFreierSpeicher);
        // Only -1 stops the run. Another negative result gives a warning, and the harbour data are
        // still installed without the complete photos.
        if (r == -1) {
            kritisch(1003);
            return false;
        }
        if (r < 0)
            k_.Warnung(1011);
    }
    k_.fenster.Status(k_.Text(1012));
    k_.fenster.Warten(2);
    if (TabelleAbgleichen(k_, hafen_.conn, satz_, QStringLiteral("Hafen1"), QStringLiteral("Hafenname")) != 0)
        k_.Warnung(1013);
    freierSpeicher(k_.cfg.strDetailplanpfad);
    if (HafenkartenInstallieren(k_, satz_, UnterordnerFinden(k_.state.strQuelle, QStringLiteral("Plaene")),
                                k_.cfg.strDetailplanpfad, k_.daten.dblFreierSpeicher) != 0)
        k_.Warnung(1013);
    k_.fenster.Status(k_.Text(1014));
    // Stopping here does not undo the matching above, because ausgang commits hafen_ on its way
    // out.
    if (LoeschlisteAbarbeiten(k_, hafen_.conn, satz_, true) != 0) {
        laufzeitfehler(3078, QStringLiteral("Die Tabelle Hafenloeschen kann nicht gelesen werden."));
        return false;
    }
    hafen_.Schliessen();
    return true;
}

// The same pattern for the detail plans, except that the plan files come before the table. The
// harbour handbook is already committed and closed, so a stop here leaves phase B's result in
// place.
bool Sequenz::phaseC()
{
    k_.fenster.Status(k_.Text(1007));
    if (DatenbankOeffnen(k_, k_.cfg.strDBDetailPlan, detail_.conn, 3) != 0 || !detail_.Beginnen()) {
        kritisch(1016);
        return false;
    }
    freierSpeicher(k_.cfg.strDetailplanpfad);
    const qint16 r = DetailplaeneInstallieren(k_, satz_, UnterordnerFinden(k_.state.strQuelle, QStringLiteral("Plaene")),
                                              k_.cfg.strDetailplanpfad, k_.daten.dblFreierSpeicher);
    if (r == -1) {
        kritisch(1003);
        return false;
    }
    if (r < 0)
        k_.Warnung(1017);
    k_.fenster.Status(k_.Text(1018));
    k_.fenster.Warten(2);
    if (TabelleAbgleichen(k_, detail_.conn, satz_, QStringLiteral("Detail1"), QStringLiteral("DetailKarteName")) != 0)
        k_.Warnung(1019);
    k_.fenster.Status(k_.Text(1020));
    if (LoeschlisteAbarbeiten(k_, detail_.conn, satz_, false) != 0) {
        laufzeitfehler(3078, QStringLiteral("Die Tabelle Detailloeschen kann nicht gelesen werden."));
        return false;
    }
    detail_.Schliessen();
    return true;
}

bool Sequenz::phaseD()
{
    k_.fenster.Status(k_.Text(1007));
    // The chart database itself is opened once (a transaction that an earlier run left open is
    // rolled back here) and copied; every change goes into the copy.
    const QString db = k_.cfg.strDBKarten;
    const QString kopie = KartenArbeitskopie(db);
    DatenbankLoeschen(kopie);
    {
        modHVX::ConnectionPtr original;
        bool ok = DatenbankOeffnen(k_, db, original, 3) == 0;
        if (ok) {
            // VACUUM INTO writes a complete copy into a new file and refuses a target that already
            // has content, hence the deletion above. The path is bound as a parameter, so a quote
            // in a folder name needs no escaping.
            SqlAnweisung vacuum(original, QStringLiteral("VACUUM INTO ?"));
            ok = vacuum.Ausfuehren({kopie});
            original->Close();
        }
        if (!ok || DatenbankOeffnen(k_, kopie, karten_.conn, 3) != 0 || !karten_.Beginnen()) {
            DatenbankLoeschen(kopie);
            // With an empty connection, kartenUebernehmen returns at once when ausgang calls it,
            // and the chart database stays as it is.
            karten_.conn.reset();
            kritisch(1022);
            return false;
        }
    }
    freierSpeicher(k_.state.strKartenPfad);
    k_.fenster.Status(k_.Text(1023));
    const qint16 r = OrdnerKopieren(k_.fenster, UnterordnerFinden(k_.state.strQuelle, QStringLiteral("Karten")),
                                    k_.state.strKartenPfad, k_.daten.dblFreierSpeicher);
    if (r == -1) {
        kritisch(1003);
        return false;
    }
    if (r < 0)
        k_.Warnung(1024);
    // From here on even a stopped run puts the copy in place. The returns above leave the flag
    // false, so a tile copy that ends with -1 leaves the chart database untouched.
    kartenGeaendert_ = true;
    k_.fenster.Status(k_.Text(1033));
    k_.fenster.Warten(1);
    if (KartenAbgleichen(k_, karten_.conn, satz_) != 0)
        k_.WarnungAppl(k_.Text(1041));
    k_.fenster.Status(k_.Text(1034));
    k_.fenster.Warten(1);
    if (NachbarnAbgleichen(k_, karten_.conn, satz_) != 0)
        k_.WarnungAppl(k_.Text(1042));
    k_.fenster.Status(k_.Text(1035));
    k_.fenster.Warten(1);
    if (KartenLoeschen(k_, satz_) != 0)
        k_.WarnungAppl(k_.Text(1043));
    k_.fenster.Status(k_.Text(1036));
    k_.fenster.Warten(1);
    {
        // Reset and activation in one savepoint: when the folder cannot be listed, the charts
        // keep their state from before the reset.
        modHVX::Transaction aktivierung(karten_.conn);
        SqlAnweisung reset(karten_.conn, QStringLiteral("UPDATE Karten SET KarteAktiv = 0"));
        // Each step runs only if the one before succeeded, so a failed reset is never followed by
        // activation or commit.
        bool ok = aktivierung.Active() && reset.Ausfuehren();
        k_.fenster.AnzeigeProdukt(k_.cfg.strBilderpfad + QStringLiteral("InfoWetter.bmp"));
        ok = ok && KartenAktivieren(k_, karten_.conn) == 0;
        ok = ok && aktivierung.Commit();
        if (!ok) {
            aktivierung.Rollback();
            k_.WarnungAppl(k_.Text(1044));
        }
    }
    // Ends the transaction but keeps the connection, which phase F needs for its own transaction
    // and the error text below is read from.
    if (!karten_.Abschliessen()) {
        laufzeitfehler(karten_.conn->LastErrorCode(), karten_.conn->LastErrorText());
        return false;
    }
    return true;
}

// Runs after the charts are committed in their copy: if this database cannot be opened, the run
// stops, but ausgang still puts the new charts in place.
bool Sequenz::phaseE()
{
    k_.fenster.Status(k_.Text(1007));
    k_.fenster.Warten(1);
    if (DatenbankOeffnen(k_, k_.cfg.strDBWPRouten, wegpunkte_.conn, 3) != 0 || !wegpunkte_.Beginnen()) {
        kritisch(1078);
        return false;
    }
    k_.fenster.Status(k_.Text(1037));
    k_.fenster.Warten(1);
    if (WegpunkteAbgleichen(k_, wegpunkte_.conn, satz_) != 0)
        k_.WarnungAppl(k_.Text(1046));
    wegpunkte_.Schliessen();
    return true;
}

// A second transaction on the chart working copy, for the catalogues and the data version. If it
// cannot be committed, the chart changes of phase D remain in the copy.
bool Sequenz::phaseF()
{
    if (!karten_.Beginnen()) {
        laufzeitfehler(karten_.conn->LastErrorCode(), karten_.conn->LastErrorText());
        return false;
    }
    k_.fenster.Status(k_.Text(1038));
    k_.fenster.Warten(1);
    if (KatalogAbgleichen(k_, karten_.conn, satz_) != 0)
        k_.WarnungAppl(k_.Text(1047));
    if (StandAbgleichen(k_, karten_.conn, satz_) != 0)
        k_.WarnungAppl(k_.Text(1048));
    if (!karten_.Abschliessen()) {
        laufzeitfehler(karten_.conn->LastErrorCode(), karten_.conn->LastErrorText());
        return false;
    }
    return true;
}

void Sequenz::phaseG()
{
    // Closed before the removal, because Windows does not delete an open database file. satz_ is
    // set here, since phase G follows only a successful phase A.
    satz_->Close();
    satz_.reset();
    for (const QString& endung : {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(arbeitskopie_ + endung);
    QFile f(arbeitskopie_);
    // Removed through a QFile object, whose error state then supplies the reason for the warning.
    // A file left behind does not make the installation fail.
    if (f.exists() && !f.remove())
        k_.WarnungAppl(k_.Text(1040) + QLatin1Char('\n') + k_.Text(529) + QStringLiteral(": ")
                       + fehlergrund::Datei(f).MitRat() + QLatin1Char('\n'));
}

// Puts the working copy of the chart database in place of the chart database: compacted into
// a new file beside it and renamed over it, or, when the compaction fails, the copy itself.
// false when neither took its place: the new charts are then kept for the user, under a name
// that no later start or installation clears away (behalten, where the copy could not be
// renamed: the working copy itself).
bool Sequenz::kartenUebernehmen(bool komprimieren, QString& behalten)
{
    // No connection means that phase D was not reached or could not open its copy, so there is
    // nothing to replace.
    if (!karten_.conn)
        return true;
    // VACUUM cannot run inside a transaction, so an open one is committed first.
    karten_.Abschliessen();
    const QString db = k_.cfg.strDBKarten;
    const QString kopie = KartenArbeitskopie(db);
    bool ok = false;
    // Compaction belongs to the regular end only; ausgang passes false and uses the copy as it is.
    if (komprimieren && kartenGeaendert_) {
        const QString packed = KartenKomprimiert(db);
        DatenbankLoeschen(packed);
        SqlAnweisung vacuum(karten_.conn, QStringLiteral("VACUUM INTO ?"));
        if (vacuum.Ausfuehren({packed})) {
            karten_.Schliessen();
            ok = DateiErsetzen(packed, db);
            if (!ok)
                DatenbankLoeschen(packed);
        }
    }
    karten_.Schliessen();
    // Reached when compaction was not wanted, failed, or its result could not be moved into place.
    // The copy is closed by now.
    if (kartenGeaendert_ && !ok)
        ok = DateiErsetzen(kopie, db);
    if (!kartenGeaendert_)
        ok = true;
    if (ok) {
        DatenbankLoeschen(kopie);
        return true;
    }
    // Beside charts kept from an earlier failure, never over them.
    QString frei = KartenBehalten(db);
    // Karten_neu.mdb is tried first, then Karten_neu-2.mdb, Karten_neu-3.mdb and so on. The link
    // test is needed because exists() reports false for a link whose target is gone.
    for (int n = 2; QFileInfo::exists(frei) || QFileInfo(frei).isSymLink(); ++n)
        frei = QFileInfo(db).absolutePath() + QStringLiteral("/Karten_neu-%1.mdb").arg(n);
    behalten = DateiErsetzen(kopie, frei) ? frei : kopie;
    return false;
}

void Sequenz::ausgang()
{
    k_.fenster.Sanduhr(false);
    // satz_ is empty when phase A stopped before opening it. Its file stays on disk here and is
    // cleared by InstallationsresteEntfernen at the next start or installation.
    if (satz_)
        satz_->Close();
    hafen_.Schliessen();
    detail_.Schliessen();
    wegpunkte_.Schliessen();
    QString behalten;
    if (!kartenUebernehmen(false, behalten))
        k_.WarnungAppl(k_.Text(kTextKartenDbErsetzen).replace(QStringLiteral("%1"), behalten));
}

void Sequenz::Laufen()
{
    const bool kueste = k_.state.intSatzTyp != kSatzBinnen;
    if (!kueste)
        k_.daten.blnFotos = false;
    // The short-circuit evaluation is the sequence itself: A, B, C, D, E, F for coastal sets and
    // A, D, F for inland ones. The first false skips all that follows.
    if (!phaseA() || (kueste && (!phaseB() || !phaseC())) || !phaseD() || (kueste && !phaseE())
        || !phaseF()) {
        ausgang();
        return;
    }
    phaseG();
    k_.fenster.Status(k_.Text(1039));
    QString behalten;
    if (!kartenUebernehmen(true, behalten))
        k_.WarnungAppl(k_.Text(kTextKartenDbErsetzen).replace(QStringLiteral("%1"), behalten));
    k_.fenster.Sanduhr(false);
    k_.fenster.Status(QString());
    // The bar full: the installation has ended (not "0 %" behind the success message).
    k_.fenster.StatusWert(1, 1);
    k_.fenster.Meldung(Symbol::Information, k_.Text(1028), k_.Text(1049));
}

}  // namespace

bool KartensatzStarten(Kontext& k, const std::function<void()>& vorDerSequenz)
{
    // KartensatzInstallieren does not clear this flag, so without the reset an earlier run's error
    // would count for this one.
    k.state.blnFehler = false;
    QDir().mkpath(k.state.strKartenPfad);
    QDir().mkpath(k.state.strFotoPfad);
    k.daten.dblFreierSpeicher = FreierSpeicher(k.state.strKartenPfad);
    if (!k.fenster.Frage(Symbol::Information, k.Text(1028), k.Text(1000)))
        return false;
    k.daten.strFotoQuelle.clear();
    k.daten.blnFotos = false;
    if (k.state.intSatzTyp != kSatzBinnen) {
        QString fotos = UnterordnerFinden(k.state.strQuelle, QStringLiteral("PHOTOS"));
        if (!QFileInfo(fotos).isDir())
            fotos = UnterordnerFinden(k.state.strQuellWurzel.isEmpty() ? k.state.strQuelle
                                                                       : k.state.strQuellWurzel,
                                      QStringLiteral("PHOTOS"));
        // The folder is noted even when it holds no files, but blnFotos alone decides whether
        // phase B copies; it stays false without files or without the user's consent.
        if (QFileInfo(fotos).isDir()) {
            k.daten.strFotoQuelle = fotos;
            if (!QDir(fotos).entryList(QDir::Files).isEmpty())
                k.daten.blnFotos = k.fenster.Frage(Symbol::Frage, k.Text(1028), k.Text(1001));
        }
    }
    if (vorDerSequenz)
        vorDerSequenz();
    KartensatzInstallieren(k);
    // True only says that the sequence ran; whether it succeeded is in blnFehler.
    return true;
}

void KartensatzInstallieren(Kontext& k)
{
    // What an earlier installation left (of this kind of set or another) goes first.
    InstallationsresteEntfernen(k.state.strApplDatenPfad, k.cfg.strDBKarten);
    Sequenz s(k);
    s.Laufen();
}

}  // namespace ChartImport
