/*
 * Fills the weekday and holiday grids of one lock from database records, writing texts, marks and
 * fonts straight into the grid. Each fill runs its first query before it touches the grid, then
 * switches redraw off and leaves through its local fertig, which switches it on again. A fill that
 * fails after that point returns false and can leave the grid partly filled. Column sizes and
 * merges come last, because they depend on the finished texts. The grids also serve as working
 * memory: later steps read back header texts, row data and flood colours set by earlier ones.
 */
#include "inland/details/SchleusenBZ.h"

#include "inland/details/DetailTexte.h"
#include "inland/planning/KanalQueries.h"
#include "inland/planning/modZRM3Kanal.h"
#include "support/controls/FlexGrid.h"

#include <QFontMetrics>
#include <QStyle>
#include <QTime>

#include <algorithm>

#include <optional>

namespace zrm3kanal {

namespace {

const QString kModul = QStringLiteral("frmSchleusenBZ");
const QString kDatumFormat = QStringLiteral("dd.MM.yyyy");

// A stored day 'YYYY-MM-DD' as "dd.mm"; the empty text for none.
QString tagMonat(const QString& feld)
{
    // Only the first ten characters count, so a time behind the day does no harm: "2024-05-01
    // 00:00:00" gives "01.05".
    const QDate d = QDate::fromString(feld.left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd.MM")) : QString();
}

// A stored time 'HH:MM:SS' as "hh:nn"; nothing when it is no time.
std::optional<QString> uhrzeit(const QString& feld)
{
    // An empty field is a valid result, the empty text, and differs from nullopt, which means
    // unreadable. The holiday fill relies on this to recognise rules without times.
    if (feld.isEmpty())
        return QString();
    QTime t = QTime::fromString(feld, QStringLiteral("HH:mm:ss"));
    if (!t.isValid())
        t = QTime::fromString(feld, QStringLiteral("HH:mm"));
    // A full ISO date and time is accepted too, and only its time is used.
    if (!t.isValid())
        t = QDateTime::fromString(feld, Qt::ISODate).time();
    if (!t.isValid())
        return std::nullopt;
    return t.toString(QStringLiteral("HH:mm"));
}

// Used for the end of a window only: one that ends at midnight reads "22:00 - 24:00", while a
// start at midnight stays "00:00".
QString bisText(const QString& t)
{
    return t == QLatin1String("00:00") ? QStringLiteral("24:00") : t;
}

// Null does not count as closed; only a stored value that converts to 0 does.
bool betriebAus(const QVariant& v)
{
    return !v.isNull() && v.toLongLong() == 0;
}

// The flood colour is itself the sign of a special rule, so no other use may give a cell this
// colour.
bool hatMarker(const helmui::FlexGrid& g, int r, int c)
{
    return g.CellFloodColor(r, c) == kSonderregelFarbe;
}

// Whether the day and month lie in the season "dd.mm - dd.mm" (one that runs over the turn of
// the year included).
bool inSaison(const QString& saison, const QDate& tag)
{
    const QStringList teile = saison.split(QStringLiteral(" - "));
    if (teile.size() != 2)
        return false;
    // Month and day become one comparable number, "15.03" gives 315; -1 stands for a part that is
    // not two numbers.
    const auto wert = [](const QString& t) {
        const QStringList dm = t.split(QLatin1Char('.'));
        bool a = false, b = false;
        const int d = dm.value(0).toInt(&a), m = dm.value(1).toInt(&b);
        return dm.size() == 2 && a && b ? m * 100 + d : -1;
    };
    const int von = wert(teile[0]), bis = wert(teile[1]), t = tag.month() * 100 + tag.day();
    if (von < 0 || bis < 0)
        return false;
    // For "01.11 - 31.03" von is 1101 and bis 331, so the season runs over the turn of the year:
    // 15 January (115) lies in it because 115 <= 331, 1 June (601) meets neither condition. Both
    // end days belong to the season.
    return von <= bis ? von <= t && t <= bis : t >= von || t <= bis;
}

// The width a column needs so that a cell's text before its " (id)" stays left of the yellow
// mark, which covers the cell's right 30 %: the id stands on the mark, the rest beside it. rand
// is the text's margin in the cell.
int MarkenSpaltenBreite(const QFontMetrics& fm, const QString& text, int rand)
{
    // The blank before the bracket is kept in the measured part, so the mark starts behind it. A
    // text without a bracket has to fit beside the mark as a whole.
    const qsizetype klammer = text.lastIndexOf(QStringLiteral(" ("));
    const QString vorher = klammer < 0 ? text : text.left(klammer + 1);
    const int bis = rand + fm.horizontalAdvance(vorher);
    // The share is stored negative to mean "from the right"; here its size is needed. If the text
    // ends at pixel 70, the width becomes (7000 + 69) / 70 = 100, of which the mark covers 30.
    const int anteil = -kSonderregelAnteil;
    // The flood covers width * anteil / 100 (whole pixels) from the right edge.
    int breite = (bis * 100 + (100 - anteil) - 1) / (100 - anteil);
    while (breite - breite * anteil / 100 < bis)
        ++breite;
    // The whole text, id included, must also fit with a margin on both sides.
    return std::max(breite, rand + fm.horizontalAdvance(text) + rand);
}

// Widens the season columns of the weekday grid that hold marked cells to that width.
void RaumFuerMarken(helmui::FlexGrid& grdWT)
{
    const QFontMetrics fm(grdWT.font());
    // The text's margin in a cell, as the view's style draws it.
    const int rand = grdWT.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grdWT) + 1;
    // Columns are only ever widened here, so the automatic sizing has to run first or it would
    // undo the result.
    for (int c = grdWT.FixedCols(); c < grdWT.Cols(); ++c)
        for (int r = grdWT.FixedRows(); r < grdWT.Rows(); ++r)
            if (hatMarker(grdWT, r, c))
                grdWT.SetColWidth(c, std::max(grdWT.ColWidth(c), MarkenSpaltenBreite(fm, grdWT.TextMatrix(r, c), rand)));
}

}  // namespace

int SaisonSpalte(const helmui::FlexGrid& grdWT, const QDate& tag)
{
    // The seasons are read back from the header texts that ShowWochentage wrote, so their format
    // must match what inSaison splits. Where seasons overlap, the leftmost column wins.
    for (int c = grdWT.FixedCols(); c < grdWT.Cols(); ++c)
        if (inSaison(grdWT.TextMatrix(0, c), tag))
            return c;
    return grdWT.FixedCols();
}

QString SchleusenBZFuellung::text(qint32 id) const
{
    return DetailText(cfg, kModul, id);
}

bool GetFeiertagDatum(const QString& strFTID, qint32 lngJahr, QString& strDatum)
{
    // All dates except BBT are a fixed number of days from Easter Sunday. An id not listed below
    // leaves d invalid, and so strDatum empty.
    const QDate e = Ostersonntag(lngJahr);
    strDatum.clear();
    const QString id = strFTID.toUpper();
    QDate d;
    if (id == QLatin1String("OFR"))
        d = e.addDays(kKarfreitag);
    else if (id == QLatin1String("OSAM"))
        d = e.addDays(kOstersamstag);
    else if (id == QLatin1String("OSO") || id == QLatin1String("O"))
        d = e;
    else if (id == QLatin1String("OMO"))
        d = e.addDays(kOstermontag);
    else if (id == QLatin1String("HF"))
        d = e.addDays(kHimmelfahrt);
    else if (id == QLatin1String("PFSAM"))
        d = e.addDays(kPfingstsamstag);
    else if (id == QLatin1String("PF") || id == QLatin1String("PFSO"))
        d = e.addDays(kPfingstsonntag);
    else if (id == QLatin1String("PFMO"))
        d = e.addDays(kPfingstmontag);
    else if (id == QLatin1String("FL"))
        d = e.addDays(kFronleichnam);
    else if (id == QLatin1String("BBT"))
        d = BussUndBettag(lngJahr);
    if (d.isValid())
        strDatum = d.toString(kDatumFormat);
    return !strDatum.isEmpty();
}

// Reads the lock's special rule, then the weekdays as rows, then the operating windows into season
// columns. con and lngSchleusenID must be set before. A lock without a special rule is no error.
bool SchleusenBZFuellung::ShowWochentage(helmui::FlexGrid& grdWT, const QDateTime& datDatum)
{
    strSonderregel.clear();
    keineWochentage = false;
    modHVX::RecordsetPtr rs;
    if (!modHVX::ADO_Open_RecordsetExt(con, rs, QStringLiteral("SELECT SRText FROM SBZ_Sonderregelung  where SRID IN "
                                                           "(SELECT SRID FROM Schleusen Where SchleusenID=?)"),
                                       true, {lngSchleusenID}))
        return false;
    if (!rs->Eof())
        strSonderregel = ObjektText(modHVX::FieldText(*rs, QStringLiteral("SRText")));
    grdWT.SetRedraw(false);
    grdWT.SetCols(2);
    // Going down to no rows first drops the rows of an earlier fill; the eight rows are the header
    // and seven weekdays.
    grdWT.SetRows(0);
    grdWT.SetRows(8);
    grdWT.SetFixedCols(2);
    grdWT.SetFixedRows(1);
    QFont f = grdWT.font();
    f.setPointSize(12);
    grdWT.setFont(f);
    grdWT.SetMergeCells(helmui::FlexGrid::MergeRestrictAll);
    const auto fertig = [&grdWT](bool ok) {
        grdWT.SetRedraw(true);
        return ok;
    };
    if (!modHVX::ADO_Open_Recordset(con, rs, QStringLiteral("Wochentage"), QStringLiteral("*"),
                                    QStringLiteral("Nr<=7"), QStringLiteral("Nr"), true))
        return fertig(false);
    if (rs->Eof())
        return fertig(false);
    for (int k = 1; !rs->Eof(); ++k, rs->MoveNext()) {
        const QVariant nr = rs->Value(QStringLiteral("NR"));
        // Rows are filled in the order of the records, not at the position Nr names. An eighth
        // record or a missing number ends the fill.
        if (k >= grdWT.Rows() || nr.isNull())
            return fertig(false);
        grdWT.SetTextMatrix(k, 1, modHVX::FieldText(*rs, QStringLiteral("WtID")));
        grdWT.SetTextMatrix(k, 0, QString::number(nr.toLongLong()));
        // The number becomes the row's key: the date's weekday is looked up by it below, so Nr has
        // to count like Qt's dayOfWeek, Monday 1 to Sunday 7.
        grdWT.SetRowData(k, static_cast<int>(nr.toLongLong()));
    }
    if (!modHVX::ADO_Open_Recordset(con, rs, QStringLiteral("SBZ_Wochentage"), QStringLiteral("*"),
                                    QStringLiteral("SchleusenID= ?"), QStringLiteral("SaisonVon, UhrzeitVon"),
                                    true, {lngSchleusenID}))
        return fertig(false);
    // The result is false here too; keineWochentage lets the caller tell this case from a failed
    // query.
    if (rs->Eof()) {
        keineWochentage = true;
        return fertig(false);
    }
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString saison = tagMonat(modHVX::FieldText(*rs, QStringLiteral("SaisonVon"))) + QStringLiteral(" - ")
                               + tagMonat(modHVX::FieldText(*rs, QStringLiteral("SaisonBis")));
        // Comparing with the last column is enough to detect a new season because the records come
        // sorted by SaisonVon. At the start the last column is the weekday code with an empty
        // header, so the first record opens column 2.
        if (saison != grdWT.TextMatrix(0, grdWT.Cols() - 1)) {
            grdWT.SetCols(grdWT.Cols() + 1);
            grdWT.SetTextMatrix(0, grdWT.Cols() - 1, saison);
            grdWT.SetMergeCol(grdWT.Cols() - 1, true);
        }
        const int c = grdWT.Cols() - 1;
        const QVariant wtid = rs->Value(QStringLiteral("WTID"));
        if (wtid.isNull())
            return fertig(false);
        int w = -1;
        // The search stops at the first row with the code, which is the weekday's original row
        // even after further rows have been inserted below it.
        for (int r = 1; r < grdWT.Rows() && w < 0; ++r)
            if (grdWT.TextMatrix(r, 1) == wtid.toString())
                w = r;
        if (w < 0)
            return fertig(false);
        QString t;
        if (betriebAus(rs->Value(QStringLiteral("Betrieb")))) {
            t = text(912);
        } else {
            const QVariant von = rs->Value(QStringLiteral("UhrzeitVon")), bis = rs->Value(QStringLiteral("UhrzeitBis"));
            const auto v = uhrzeit(von.toString()), b = uhrzeit(bis.toString());
            // A lock in operation needs both times here; a missing or unreadable one ends the
            // fill.
            if (von.isNull() || bis.isNull() || !v || !b)
                return fertig(false);
            t = *v + QStringLiteral(" - ") + bisText(*b);
        }
        int ziel = w;
        // The cell is already taken, so this is a further window of the same weekday and season.
        // With "06:00 - 12:00" in row 1, "14:00 - 18:00" goes into a new row 2 with the same
        // number and code, and the later weekdays move down one row. The new row gets no row data,
        // so a lookup by weekday still finds the first one.
        if (!grdWT.TextMatrix(w, c).isEmpty()) {
            int letzte = w;
            while (letzte + 1 < grdWT.Rows() && grdWT.TextMatrix(letzte + 1, 0) == grdWT.TextMatrix(w, 0))
                ++letzte;
            ziel = grdWT.AddItem(grdWT.TextMatrix(w, 0) + QLatin1Char('\t') + wtid.toString(), letzte + 1);
        }
        const QString sr = modHVX::FieldText(*rs, QStringLiteral("SonderRegelungID"));
        // The id in brackets at the end of the text is what MarkenSpaltenBreite splits off, and
        // the cell data keeps the bare id.
        if (!sr.isEmpty()) {
            t += QStringLiteral(" (") + sr + QLatin1Char(')');
            grdWT.SetCellFlood(ziel, c, kSonderregelFarbe, kSonderregelAnteil);
            grdWT.SetCellData(ziel, c, sr);
        }
        grdWT.SetTextMatrix(ziel, c, t);
        grdWT.SetMergeCol(c, true);
    }
    // Extra rows take the texts of the rows above them, so that they merge.
    for (int c = 2; c < grdWT.Cols(); ++c)
        for (int r = 2; r < grdWT.Rows(); ++r) {
            // Rows of different weekdays are left alone, as are cells with a text of their own.
            // Working downwards lets a text pass through several extra rows; the mark and its id
            // are copied along so that the merged cell looks the same throughout.
            if (grdWT.TextMatrix(r, 0) != grdWT.TextMatrix(r - 1, 0) || !grdWT.TextMatrix(r, c).isEmpty())
                continue;
            grdWT.SetTextMatrix(r, c, grdWT.TextMatrix(r - 1, c));
            if (hatMarker(grdWT, r - 1, c)) {
                grdWT.SetCellFlood(r, c, kSonderregelFarbe, kSonderregelAnteil);
                grdWT.SetCellData(r, c, grdWT.CellData(r - 1, c));
            }
        }
    grdWT.setColumnHidden(0, true);
    // Sizing comes before RaumFuerMarken, which starts from these widths and enlarges them where
    // marks need room.
    grdWT.AutoSize(0, grdWT.Cols() - 1);
    RaumFuerMarken(grdWT);
    grdWT.SetMergeCol(0, true);
    grdWT.SetMergeCol(1, true);
    // Without a date nothing is emphasised and the cursor is not moved.
    if (!IstDatumNull(datDatum)) {
        const int r = grdWT.FindRow(datDatum.date().dayOfWeek());
        if (r >= grdWT.FixedRows()) {
            grdWT.SetCellFontBold(r, 0, true);
            grdWT.SetCellFontBold(r, 1, true);
            // The bold code needs its own width.
            grdWT.AutoSize(1);
            // The grid's cursor stands on the day of the date, in its season, not on the first
            // weekday row.
            grdWT.SetCursor(r, SaisonSpalte(grdWT, datDatum.date()));
        }
    }
    grdWT.ApplyMerges();
    return fertig(true);
}

// Fetches the lock's holiday list first, then writes one row per rule. The rules come sorted by
// FeiertageNr, which keeps those of one holiday together for the joining below. The list is used
// only when a "REST" rule turns up.
bool SchleusenBZFuellung::ShowFeiertage(helmui::FlexGrid& grdFT, const QDateTime& datDatum)
{
    modHVX::RecordsetPtr liste;
    qint64 affected = 0;
    // The named query is registered on first use, and it must exist before the call below.
    if (!modHVX::HasNamedQuery(kQueryIstFeiertag))
        RegisterKanalQueries();
    if (!modHVX::ADO_GetFromCmd_Recordset(con, kQueryIstFeiertag, {lngSchleusenID, QVariant()}, liste, affected)
        || !liste)
        return false;
    grdFT.SetRedraw(false);
    grdFT.SetCols(3);
    grdFT.SetRows(0);
    grdFT.SetFixedCols(1);
    grdFT.SetFixedRows(0);
    QFont f = grdFT.font();
    f.setPointSize(12);
    grdFT.setFont(f);
    grdFT.SetMergeCells(helmui::FlexGrid::MergeRestrictRows);
    const auto fertig = [&grdFT](bool ok) {
        grdFT.SetRedraw(true);
        return ok;
    };
    modHVX::RecordsetPtr rs;
    if (!modHVX::ADO_Open_Recordset(con, rs, QStringLiteral("V_SBZ_FT"), QStringLiteral("*"),
                                    QStringLiteral("SchleusenID= ?"),
                                    QStringLiteral("FeiertageNr, WochentageNr, UhrzeitVon"), true, {lngSchleusenID}))
        return fertig(false);
    const QString wenn = text(914), werktag = text(915);
    // Year 0 stands for no date; the holiday names then appear without a date in brackets.
    const int jahr = IstDatumNull(datDatum) ? 0 : datDatum.date().year();
    const QString heute = IstDatumNull(datDatum) ? QString() : datDatum.date().toString(kDatumFormat);
    // The holiday's name with its date of the year (italic; bold on the day of the date).
    const auto name = [&](int r, const QVariant& ftText, const QString& ftid) {
        if (ftText.isNull())
            return false;
        grdFT.SetTextMatrix(r, 0, ftText.toString());
        QString d;
        // Only movable holidays known to GetFeiertagDatum get a date, so others are never shown
        // bold, even on their day.
        if (jahr != 0 && GetFeiertagDatum(ftid, jahr, d)) {
            grdFT.SetTextMatrix(r, 0, grdFT.TextMatrix(r, 0) + QStringLiteral(" (") + d + QLatin1Char(')'));
            grdFT.SetCellFontItalic(r, 0, true);
            if (d == heute)
                grdFT.SetCellFontBold(r, 0, true);
        }
        return true;
    };
    const auto praefix = [&](int r) {
        const QString z = grdFT.TextMatrix(r, 2);
        // A cell that already holds the word is skipped, so this can run repeatedly on one row.
        // That happens when a joined rule extends a row that was prefixed before.
        if (!z.trimmed().isEmpty() && !z.contains(wenn, Qt::CaseInsensitive))
            grdFT.SetTextMatrix(r, 2, wenn + QLatin1Char(' ') + z);
    };
    const auto refText = [&](const QString& ref) { return ref == QLatin1String("WT") ? werktag : ref; };
    int r = 0;
    for (; !rs->Eof(); rs->MoveNext()) {
        r = grdFT.AddItem({});
        if (!name(r, rs->Value(QStringLiteral("FTText")), modHVX::FieldText(*rs, QStringLiteral("FTID"))))
            return fertig(false);
        const auto von = uhrzeit(modHVX::FieldText(*rs, QStringLiteral("UhrzeitVon")));
        const auto bis = uhrzeit(modHVX::FieldText(*rs, QStringLiteral("UhrzeitBis")));
        // Empty times are allowed here, unlike in the weekday grid; only unreadable ones end the
        // fill.
        if (!von || !bis)
            return fertig(false);
        const QString feiertagID = modHVX::FieldText(*rs, QStringLiteral("FeiertageID"));
        // The rule's holiday id is the row's key, both for joining neighbours and for finding the
        // holidays "REST" still has to add.
        grdFT.SetRowData(r, feiertagID);
        // The single blank means "no condition"; the tests on this column trim it.
        grdFT.SetTextMatrix(r, 2, QStringLiteral(" "));
        const QString ref = modHVX::FieldText(*rs, QStringLiteral("RefWT"));
        QString t;
        if (betriebAus(rs->Value(QStringLiteral("betrieb")))) {
            t = text(912);
        } else if (von->isEmpty() && bis->isEmpty()) {
            t = text(913) + QLatin1Char(' ') + ref;
        } else {
            t = *von + QStringLiteral(" - ") + bisText(*bis);
        }
        // Without times the reference already stands in t, so it is not repeated in the third
        // column.
        const bool nurVerweis = !betriebAus(rs->Value(QStringLiteral("betrieb"))) && von->isEmpty() && bis->isEmpty();
        if (!nurVerweis && !ref.isEmpty()) {
            grdFT.SetTextMatrix(r, 2, refText(ref));
            // Rules of one holiday with equal times share a row: "06:00 - 20:00" with MO, then the
            // same with DI, leaves one row listing "MO, DI". The row just added is removed and r
            // steps back, so that the code below works on the joined row.
            if (r > 0 && grdFT.TextMatrix(r - 1, 1) == t && grdFT.RowData(r - 1) == grdFT.RowData(r)
                && !grdFT.TextMatrix(r - 1, 2).trimmed().isEmpty()) {
                grdFT.SetTextMatrix(r - 1, 2, grdFT.TextMatrix(r - 1, 2) + QStringLiteral(", ") + refText(ref));
                grdFT.RemoveItem(r);
                --r;
            }
        }
        grdFT.SetTextMatrix(r, 1, t);
        // The list is read through to its end once, so a further "REST" record finds it at Eof and
        // is shown as an ordinary rule.
        if (feiertagID.toUpper() == QLatin1String("REST") && !liste->Eof()) {
            const int rest = r;
            const QVariant bl = liste->Value(QStringLiteral("BL"));
            if (bl.isNull())
                return fertig(false);
            // The row becomes a bold heading with the BL value of the list's first record. Its
            // times are not lost: t is written to each row appended below.
            grdFT.SetTextMatrix(rest, 1, bl.toString());
            grdFT.SetCellFontBold(rest, 1, true);
            grdFT.SetMergeRow(rest, true);
            bool angehaengt = false;
            for (; !liste->Eof(); liste->MoveNext()) {
                const QString ftid = modHVX::FieldText(*liste, QStringLiteral("FTID"));
                // Holidays with a rule of their own are left out. Only rows already in the grid
                // are found, so this depends on their records coming before "REST".
                if (grdFT.FindRow(ftid) >= 0)
                    continue;
                const int k = grdFT.AddItem({});
                if (!name(k, liste->Value(QStringLiteral("FTText")), ftid))
                    return fertig(false);
                grdFT.SetTextMatrix(k, 1, t);
                grdFT.SetTextMatrix(k, 2, grdFT.TextMatrix(rest, 2));
                angehaengt = true;
            }
            // The appended rows take the prefix like the others; the next record goes on below
            // the last of them, or below the "-------" row.
            for (int k = rest; k < grdFT.Rows(); ++k)
                praefix(k);
            // The divider appears when each listed holiday already had its own row.
            if (!angehaengt) {
                const int k = grdFT.AddItem(QStringLiteral("-------"));
                grdFT.SetCellAlignment(k, 0, Qt::AlignCenter);
            }
            r = grdFT.Rows() - 1;
            continue;
        }
        praefix(r);
    }
    // Merging is allowed for columns here and for the "REST" row above; ApplyMerges puts it into
    // effect once no more rows are added or removed.
    for (int c = 0; c < 3; ++c)
        grdFT.SetMergeCol(c, true);
    grdFT.AutoSize(0, 2);
    grdFT.ApplyMerges();
    return fertig(true);
}

}  // namespace zrm3kanal
