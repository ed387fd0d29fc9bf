/*
 * Moves a day's logbook pages between the database tables and display-ready text. The reading
 * functions empty their output first and then fill it from the rows that match logdb::TagFilter,
 * so a query that cannot be opened leaves empty contents and returns false. The two saving
 * functions build column and value lists and pass them to schreibeTagZeile, which updates the
 * day's first row or inserts one. Deleting works on a single row by its id. Failed writes and
 * deletes report through SpeicherFehler.
 */
#include "logbook/window/LogbuchSeiten.h"

#include "logbook/engine/LogbuchDatenbank.h"
#include "logbook/engine/LogbuchGlobal.h"
#include "logbook/engine/modLogTool.h"

namespace zrm3logbuch {

namespace {

// Fills `fehler` from the connection's last error, or from a fallback when it has none.
void fehlerVon(const modHVX::ConnectionPtr& con, SpeicherFehler& fehler, const QString& sonst)
{
    // Without a connection the number is 0 and the fallback text is used.
    fehler.nummer = con ? con->LastErrorCode() : 0;
    fehler.text = con ? con->LastErrorText() : QString();
    if (fehler.text.isEmpty())
        fehler.text = sonst;
}

QString mitEinheit(const QVariant& v, const char* einheit)
{
    // An empty text stays empty, so no lone unit appears: 1013 becomes "1013 mbar", a blank field
    // stays blank. Some units hold the degree sign and therefore go through fromUtf8.
    const QString s = modHVX::FieldText(v);
    return s.isEmpty() ? s : s + QString::fromUtf8(einheit);
}

// The rowid of the day's first row of a table; 0 when there is none, -1 on failure.
qint64 ersteZeile(const modHVX::ConnectionPtr& con, const QString& tabelle, const QDate& tag)
{
    const auto f = logdb::TagFilter(tag);
    modHVX::RecordsetPtr rs;
    // Sorting by rowid makes the first row the one with the lowest rowid, so repeated saves hit
    // the same row.
    if (!modHVX::ADO_Open_Recordset(con, rs, tabelle, QStringLiteral("rowid"), f.text, QStringLiteral("rowid"),
                                    true, f.werte))
        return -1;
    return rs->Eof() ? 0 : rs->Value(0).toLongLong();
}

// Changes the day's first row or adds one, with these columns, in one transaction.
bool schreibeTagZeile(const modHVX::ConnectionPtr& con, const QString& tabelle, const QDate& tag,
                      const QStringList& spalten, const QVariantList& werte, SpeicherFehler& fehler)
{
    if (!con || !con->IsOpen()) {
        fehler = {0, Text(1792, QStringLiteral("frmLogbuch"))};
        return false;
    }
    // Drops older errors, so that fehlerVon reports one from this call.
    con->ClearError();
    // Opened before the lookup, so that the lookup and the write it decides on share one
    // transaction. The early returns below leave without Commit.
    modHVX::Transaction t(con);
    if (!t.Active()) {
        fehlerVon(con, fehler, QStringLiteral("BEGIN"));
        return false;
    }
    const qint64 zeile = ersteZeile(con, tabelle, tag);
    if (zeile < 0) {
        fehlerVon(con, fehler, tabelle);
        return false;
    }
    QString sql;
    // A copy, because the UPDATE adds the rowid as an extra value. The order of alle has to match
    // the question marks.
    QVariantList alle = werte;
    if (zeile == 0) {
        QStringList fragen;
        for (int i = 0; i < spalten.size(); ++i)
            fragen << QStringLiteral("?");
        // Table and column names are written into the text, since placeholders can stand only for
        // values. Two columns give "INSERT INTO Technik (Datum, TimeStamp) VALUES (?, ?)".
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabelle, spalten.join(QStringLiteral(", ")),
                                                                    fragen.join(QStringLiteral(", ")));
    } else {
        QStringList setzen;
        for (const QString& s : spalten)
            setzen << s + QStringLiteral(" = ?");
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(tabelle, setzen.join(QStringLiteral(", ")));
        // Goes last, for the question mark behind WHERE.
        alle << zeile;
    }
    // Commit is tried only after a successful Execute; a failure of either ends in the same
    // report.
    if (!con->Execute(sql, alle) || !t.Commit()) {
        fehlerVon(con, fehler, tabelle);
        return false;
    }
    return true;
}

}  // namespace

QString PositionsText(const QString& latDir, const QString& lat, const QString& longDir, const QString& lng)
{
    // Cuts by position: two characters of degrees for latitude, three for longitude, then up to
    // seven of minutes. N, 5430.1234, E and 01012.3456 give "N 54° 30.1234' E 010° 12.3456' " with
    // a trailing space. Empty fields still leave the degree and minute signs.
    return latDir + QStringLiteral(" ") + lat.left(2) + QStringLiteral("° ") + lat.mid(2, 7) + QStringLiteral("' ")
           + longDir + QStringLiteral(" ") + lng.left(3) + QStringLiteral("° ") + lng.mid(3, 7) + QStringLiteral("' ");
}

QString StatusBuchstabe(const QString& status)
{
    static const QString buchstaben[4] = {QStringLiteral("W"), QStringLiteral("A"), QStringLiteral("L"),
                                          QStringLiteral("X")};
    bool ok = false;
    const int s = status.trimmed().toInt(&ok);
    // ok rules out text that is not a number; 2 gives A, while 0, 5 or an empty status give an
    // empty string.
    return ok && s >= 1 && s <= 4 ? buchstaben[s - 1] : QString();
}

const std::array<qint32, 9>& NautikKoepfe()
{
    // Same order as the columns LeseNautik puts into spalten; a change to one needs the other.
    static const std::array<qint32, 9> k = {1340, 1341, 1342, 1343, 1344, 1345, 1346, 1347, 1348};
    return k;
}

const std::array<qint32, 11>& WetterKoepfe()
{
    // Matches the eleven columns of LeseWetter by position. 1340, 1341 and 1348 are the numbers
    // the nautical page uses as well.
    static const std::array<qint32, 11> k = {1340, 1341, 1349, 1350, 1351, 1352, 1353, 1354, 1355, 1356, 1348};
    return k;
}

bool LeseNautik(const modHVX::ConnectionPtr& con, const QDate& tag, std::vector<SeitenZeile>& zeilen)
{
    zeilen.clear();
    const auto f = logdb::TagFilter(tag);
    modHVX::RecordsetPtr rs;
    if (!modHVX::ADO_Open_Recordset(con, rs, QStringLiteral("Nautik"), QStringLiteral("*"), f.text,
                                    logdb::kNautikOrder, false, f.werte))
        return false;
    for (; !rs->Eof(); rs->MoveNext()) {
        auto t = [&](const char* feld) { return NullToEmpty(rs->Value(QString::fromLatin1(feld))); };
        SeitenZeile z;
        z.id = rs->Value(QStringLiteral("ID")).toLongLong();
        // Twelve fields become nine columns: the position is joined from four, the status becomes
        // a letter, the other seven are taken over as text.
        z.spalten << t("Datum") << t("Uhrzeit") << PositionsText(t("LatDir"), t("Lat"), t("LongDir"), t("Long"))
                  << t("Vueg") << t("Kueg") << StatusBuchstabe(t("Status")) << t("Art") << t("Segel")
                  << t("Bemerkung");
        zeilen.push_back(std::move(z));
    }
    return true;
}

bool LeseWetter(const modHVX::ConnectionPtr& con, const QDate& tag, std::vector<SeitenZeile>& zeilen)
{
    zeilen.clear();
    const auto f = logdb::TagFilter(tag);
    modHVX::RecordsetPtr rs;
    if (!modHVX::ADO_Open_Recordset(con, rs, QStringLiteral("Wetter"), QStringLiteral("*"), f.text,
                                    logdb::kWetterOrder, false, f.werte))
        return false;
    for (; !rs->Eof(); rs->MoveNext()) {
        auto v = [&](const char* feld) { return rs->Value(QString::fromLatin1(feld)); };
        SeitenZeile z;
        z.id = v("Id").toLongLong();
        // The five measured values from Windrichtung to Luftfeuchte carry a unit; the remaining
        // columns are bare text.
        z.spalten << NullToEmpty(v("Datum")) << NullToEmpty(v("Uhrzeit")) << mitEinheit(v("Windrichtung"), " °")
                  << mitEinheit(v("Windstaerke_ms"), " m/s") << mitEinheit(v("Luftdruck"), " mbar")
                  << mitEinheit(v("Temperatur"), "°C") << mitEinheit(v("Luftfeuchte"), " %")
                  << modHVX::FieldText(v("Seegang")) << modHVX::FieldText(v("Sicht"))
                  << modHVX::FieldText(v("Bewoelkung")) << modHVX::FieldText(v("Kommentar"));
        zeilen.push_back(std::move(z));
    }
    return true;
}

const std::array<ChecklistenPunkt, 12>& Checkliste()
{
    // The row is also the index into TechnikSeite::checks, for reading and saving alike. Text
    // number and column must stay paired, since the column decides where a tick is stored.
    static const std::array<ChecklistenPunkt, 12> c = {{
        {1357, "Chk_Motoroel"},
        {1358, "Chk_Getriebeoel"},
        {1359, "Chk_Keilriemen"},
        {1360, "Chk_Dichtigkeit"},
        {1361, "Chk_Ruderanlage"},
        {1362, "Chk_Laternen"},
        {1363, "Chk_Batterie"},
        {1364, "Chk_Seenotsignale"},
        {1365, "Chk_Rettungskragen"},
        {1366, "Chk_Rettungswesten"},
        {1367, "Chk_StehendesGut"},
        {1368, "Chk_LaufendesGut"},
    }};
    return c;
}

const std::array<QString, 4>& TreibstoffSpalten()
{
    // The index is that of a medium's werte. The full column name is one of these, an underscore
    // and the medium's key.
    static const std::array<QString, 4> s = {QStringLiteral("Uebertrag"), QStringLiteral("Verbrauch"),
                                             QStringLiteral("Betankung"), QStringLiteral("Bestand")};
    return s;
}

bool LeseTechnik(const modHVX::ConnectionPtr& con, const QDate& tag, TechnikSeite& seite)
{
    // Old values go, but the media and their schluessel stay: the caller has to set the keys
    // beforehand, since they name the columns read below.
    seite.checks.fill(false);
    seite.kommentar.clear();
    for (auto& m : seite.medien)
        m.werte.fill(QString());
    const auto f = logdb::TagFilter(tag);
    modHVX::RecordsetPtr rs;
    if (!modHVX::ADO_Open_Recordset(con, rs, QStringLiteral("Technik"), QStringLiteral("*"), f.text, QString(),
                                    false, f.werte))
        return false;
    // A day without a row is no error: the page stays empty and the result is true.
    if (rs->Eof())
        return true;
    for (size_t i = 0; i < Checkliste().size(); ++i)
        seite.checks[i] = rs->Value(QString::fromLatin1(Checkliste()[i].spalte)).toInt() != 0;
    for (auto& m : seite.medien)
        for (size_t c = 0; c < 4; ++c)
            m.werte[c] = NullToEmpty(rs->Value(TreibstoffSpalten()[c] + QStringLiteral("_") + m.schluessel.trimmed()));
    seite.kommentar = NullToEmpty(rs->Value(QStringLiteral("Kommentar")));
    return true;
}

bool LeseEreignisse(const modHVX::ConnectionPtr& con, const QDate& tag, QString& text)
{
    text.clear();
    const auto f = logdb::TagFilter(tag);
    modHVX::RecordsetPtr rs;
    if (!modHVX::ADO_Open_Recordset(con, rs, QStringLiteral("Ereignisse"), QStringLiteral("Eintrag"), f.text,
                                    QStringLiteral("rowid"), false, f.werte))
        return false;
    // Takes the lowest rowid, which is the row schreibeTagZeile would update. Without a row the
    // text stays empty and the result is still true.
    if (!rs->Eof())
        text = NullToEmpty(rs->Value(0));
    return true;
}

bool SpeichereTechnik(const modHVX::ConnectionPtr& con, const QDate& tag, const TechnikSeite& seite,
                      const QDateTime& jetzt, SpeicherFehler& fehler)
{
    // spalten and werte grow in step, entry i of one belonging to entry i of the other. With three
    // media this makes 2 + 12 + 12 + 1 = 27 columns.
    QStringList spalten = {QStringLiteral("Datum"), QStringLiteral("TimeStamp")};
    QVariantList werte = {logdb::TagText(tag), logdb::ZeitpunktText(jetzt)};
    for (size_t i = 0; i < Checkliste().size(); ++i) {
        spalten << QString::fromLatin1(Checkliste()[i].spalte);
        werte << (seite.checks[i] ? 1 : 0);
    }
    // The names have to come out as LeseTechnik builds them, so the key is trimmed in both places.
    // The order of the loops does not matter as long as name and value are added together.
    for (size_t c = 0; c < 4; ++c)
        for (const auto& m : seite.medien) {
            spalten << TreibstoffSpalten()[c].trimmed() + QStringLiteral("_") + m.schluessel.trimmed();
            // A null QString is swapped for a non-null one, so the stored value does not depend on
            // how a null string is bound.
            werte << (m.werte[c].isNull() ? QString(QLatin1String("")) : m.werte[c]);
        }
    spalten << QStringLiteral("Kommentar");
    werte << (seite.kommentar.isNull() ? QString(QLatin1String("")) : seite.kommentar);
    return schreibeTagZeile(con, QStringLiteral("Technik"), tag, spalten, werte, fehler);
}

bool SpeichereEreignisse(const modHVX::ConnectionPtr& con, const QDate& tag, const QString& text,
                         const QDateTime& jetzt, SpeicherFehler& fehler)
{
    // Here too the lists match by position: Eintrag takes the text, Datum the day, TimeStamp the
    // time in jetzt.
    return schreibeTagZeile(con, QStringLiteral("Ereignisse"), tag,
                            {QStringLiteral("Eintrag"), QStringLiteral("Datum"), QStringLiteral("TimeStamp")},
                            {text.isNull() ? QString(QLatin1String("")) : text, logdb::TagText(tag),
                             logdb::ZeitpunktText(jetzt)},
                            fehler);
}

bool LoescheEintrag(const modHVX::ConnectionPtr& con, bool nautik, qint64 id, SpeicherFehler& fehler)
{
    if (!con || !con->IsOpen()) {
        fehler = {0, Text(1792, QStringLiteral("frmLogbuch"))};
        return false;
    }
    con->ClearError();
    // A single statement, so no transaction is opened here. The flag picks the table, and the id
    // must come from that same table, as both deletes take a plain number.
    if (con->Execute(nautik ? logdb::kDeleteNautik : logdb::kDeleteWetter, {id}))
        return true;
    fehlerVon(con, fehler, nautik ? QStringLiteral("Nautik") : QStringLiteral("Wetter"));
    return false;
}

}  // namespace zrm3logbuch
