// The four lists of the inland information window: their set-ups, the waterway list with the
// type boxes' counts, the objects of a waterway with the route marks, and the route timetable.
// Every value of a query is bound.
#include "inland/browser/frmKanalinfo.h"
#include "inland/browser/SchleusenKnopf.h"

#include "config/ColourTheme.h"
#include "config/clsZRM3Cfg.h"
#include "inland/planning/clsZRM3Kanal.h"
#include "inland/planning/modZRM3Kanal.h"
#include "support/Database.h"
#include "support/modHVX.h"
#include "support/modZRMConst.h"

#include <QLocale>

namespace zrm3kanal {

using helmui::FlexGrid;

namespace {
constexpr Qt::Alignment kLinksOben = Qt::AlignLeft | Qt::AlignTop;
constexpr Qt::Alignment kMitteOben = Qt::AlignHCenter | Qt::AlignTop;
constexpr Qt::Alignment kRechtsMitte = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kLinksMitte = Qt::AlignLeft | Qt::AlignVCenter;
const QString kZeile = QStringLiteral("\n");   // the line break of a two-line header

// "0.0" in the user's number format; empty for no value.
QString fmt1(const QVariant& v)
{
    return v.isNull() || !v.isValid() ? QString() : QLocale().toString(v.toDouble(), 'f', 1);
}

// The user's number format is tried first, then the C format with its decimal point. In a German
// locale "1234,5" passes the first test, while "1234.56" fails it and passes the second.
bool numerisch(const QString& t)
{
    bool ok = false;
    QLocale().toDouble(t, &ok);
    if (!ok)
        t.toDouble(&ok);
    return ok && !t.trimmed().isEmpty();
}

// The formats are tried in the same order as in numerisch, so a text accepted there is read the
// same way here. A text that fits neither gives 0, which is why grenzwert asks numerisch first.
double zahl(const QString& t)
{
    bool ok = false;
    const double d = QLocale().toDouble(t, &ok);
    return ok ? d : t.toDouble();
}

// A limit value: the field's text, replaced by its value text when it is a number.
QString grenzwert(const QVariant& v, const clsZRM3Cfg* cfg)
{
    // Numeric field types go straight to WertText. A number stored as text is converted first, and
    // other text is handed back unchanged.
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::LongLong:
    case QMetaType::Int:
        return WertText(v.toDouble(), 0, 1000, QString(), cfg);
    default:
        break;
    }
    const QString t = modHVX::FieldText(v);
    return numerisch(t) ? WertText(zahl(t), 0, 1000, QString(), cfg) : t;
}

}  // namespace

// ---- set-ups ------------------------------------------------------------------------------------

void frmKanalinfo::kopf(FlexGrid* g, int cols, int fixedCols, const QStringList& texte)
{
    // Resets the grid to a single header row, so a set-up has to come before a fill. If there are
    // fewer texts than columns, the remaining headers stay empty: the route grid has 15 columns
    // and 13 texts, which leaves 13 and 14 blank.
    g->Clear();
    g->SetCols(cols);
    g->SetRows(1);
    g->SetFixedRows(1);
    g->SetFixedCols(fixedCols);
    QFont f = g->font();
    f.setPointSizeF(12);
    g->setFont(f);
    for (int c = 0; c < cols && c < texte.size(); ++c)
        g->SetTextMatrix(0, c, texte[c]);
    g->SetRowHeight(0, 40);
}

void frmKanalinfo::SetupGridPunkte()
{
    kopf(grdPunkte, 12, 1,
         {T(816) + kZeile + QStringLiteral("km"), QString(), T(811), T(815) + QStringLiteral(" / ") + T(828), T(821),
          T(820), T(815), QString(), QString(), T(825) + kZeile + QStringLiteral("km/h"), QString(),
          T(866) + kZeile + QStringLiteral("m")});
    grdPunkte->SetColAlignment(0, kRechtsMitte);
    // The range covers columns 0 to 7, and the next line then overrides column 0. In the reverse
    // order the range would undo the centring.
    grdPunkte->SetCellAlignmentRange(0, 0, kLinksOben, 0, 7);
    grdPunkte->SetCellAlignment(0, 0, kMitteOben);
    // Column 1 is for the route numbers and has no use without a route. Column 6 holds
    // PunkteID_Nach, a value for the code and not for the reader; FillGridPunkte hides 7, 8 and 10
    // as well.
    grdPunkte->SetColHidden(1, !blnRouteExist);
    grdPunkte->SetColHidden(6, true);
    grdPunkte->AutoSize(0, 7);
}

void frmKanalinfo::SetupGridKanal()
{
    // These two texts mark their line break with %1, while the other two-line headers are joined
    // from separate pieces.
    const QString tank = T(891).replace(QStringLiteral("%1"), kZeile);
    const QString liege = T(892).replace(QStringLiteral("%1"), kZeile);
    kopf(grdKanal, 16, 1,
         {T(815), T(810) + kZeile + QStringLiteral("km"), T(825) + kZeile + QStringLiteral("km/h"),
          T(866) + kZeile + QStringLiteral("m"), T(858) + kZeile + QStringLiteral("m"),
          T(859) + kZeile + QStringLiteral("m"), T(820) + kZeile + T(822), T(821) + kZeile + T(822),
          T(820) + kZeile + T(823), T(821) + kZeile + T(823), tank, EntferneAmpersand(T(803)),
          EntferneAmpersand(T(804)), liege, EntferneAmpersand(T(806)), EntferneAmpersand(T(807))});
    grdKanal->SetCellAlignmentRange(0, 0, kLinksOben, 0, 15);
    // Overrides the range above for columns 1 to 15, so that just the name in column 0 stays
    // left-aligned.
    grdKanal->SetCellAlignmentRange(0, 1, kMitteOben, 0, 15);
    grdKanal->SetRedraw(true);
}

void frmKanalinfo::SetupGridRoute()
{
    // Columns 13 and 14 get no header. FillGridRouteOpt hides them together with 12; columns 12
    // and 13 carry the waterway id and the type that the double click works with.
    kopf(grdRoute, 15, 0,
         {QString(), T(829), T(816) + kZeile + QStringLiteral("km"), T(890) + kZeile + QStringLiteral("km"),
          T(830) + kZeile + QStringLiteral("h"), T(893) + kZeile + QStringLiteral("h"),
          T(895) + kZeile + QStringLiteral("h"), T(832), T(848), T(828), T(821), T(820), T(811)});
    // The figures of the kilometres, hours and times stand right-aligned, one under another.
    for (int c = 2; c <= 6; ++c)
        grdRoute->SetColAlignment(c, kRechtsMitte);
    grdRoute->SetCellAlignmentRange(0, 0, kLinksOben, 0, 12);
    // Columns 1 to 7 are centred over the alignment just set; 0 and 8 to 12 stay left-aligned.
    grdRoute->SetCellAlignmentRange(0, 1, kMitteOben, 0, 7);
    grdRoute->SetColWidth(0, 15);
    // On a small screen the long names of the waterways and branches give up room, so that
    // every column stays in view: they wrap onto further lines instead.
    grdRoute->SetShareCols({8, 9});
}

void frmKanalinfo::SetupGridSuche()
{
    kopf(grdErgebniss, 7, 0,
         {T(815), T(848), T(816) + kZeile + QStringLiteral("km"), T(821), T(820), QString(),
          T(938) + kZeile + QStringLiteral("km")});
    grdErgebniss->SetColAlignment(2, kRechtsMitte);
    grdErgebniss->SetColAlignment(6, kRechtsMitte);   // the distance, when a radius search shows it
    grdErgebniss->SetCellAlignmentRange(0, 0, kLinksOben, 0, 4);
    grdErgebniss->SetCellAlignment(0, 2, kMitteOben);
    grdErgebniss->SetCellAlignment(0, 6, kMitteOben);
    // Column 5 keeps the type letter that DetailsAktion reads. Column 6 stays hidden until
    // FillGridSuche runs with a filter that is not empty.
    grdErgebniss->SetColHidden(5, true);
    grdErgebniss->SetColHidden(6, true);
    grdErgebniss->AutoSize(0, 4);
}

// ---- the waterway list ------------------------------------------------------------------------

bool frmKanalinfo::FillGridKanal()
{
    // The panels are switched before the query, so after a failed query the waterway list is in
    // view with the rows it had, and the result is false.
    modHVX::ShowHourglass();
    fraPunkte->hide();
    fraRoute->hide();
    fraKanal->show();
    bool ok = false;
    modHVX::RecordsetPtr rs;
    const clsZRM3Cfg* cfg = objKanal ? objKanal->objCfg() : nullptr;
    if (objKanal && modHVX::ADO_Open_Recordset(objKanal->conKanalDatabase(), rs, QStringLiteral("Kanal"),
                                               QStringLiteral("*"), QStringLiteral("Aktiv <> 0"),
                                               QStringLiteral("Bezeichnung"), true)) {
        grdKanal->SetRows(grdKanal->FixedRows());
        grdKanal->SetRedraw(false);
        // The order of both tables is the order of the columns: grenzen fills 2 to 5, anzahlen
        // fills 10 to 15. An entry moved here has to move in SetupGridKanal too.
        static const char* const grenzen[] = {"Vmax", "MinTiefe", "MinBreite", "MinHoehe"};
        static const char* const anzahlen[] = {"AnzahlTankstellen", "AnzahlHaefen",   "AnzahlSchleusen",
                                               "AnzahlLiegestellen", "AnzahlBruecken", "AnzahlWehre"};
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            const int r = grdKanal->AddItem(QString());
            // ErsterPunkt takes the waterway for its query from this row data.
            grdKanal->SetRowData(r, rs->Value(QStringLiteral("KanalID")));
            grdKanal->SetTextMatrix(r, 0, modHVX::FieldText(*rs, QStringLiteral("Bezeichnung")));
            grdKanal->SetTextMatrix(r, 1, fmt1(rs->Value(QStringLiteral("Gesamtstrecke"))));
            for (int c = 0; c < 4; ++c)
                grdKanal->SetTextMatrix(r, 2 + c, grenzwert(rs->Value(QString::fromLatin1(grenzen[c])), cfg));
            // A missing coordinate leaves the cell empty instead of showing zero degrees; laenge
            // chooses between the longitude and the latitude format.
            const auto ecke = [&](int col, const char* feld, bool laenge) {
                const QVariant v = rs->Value(QString::fromLatin1(feld));
                if (!v.isNull())
                    grdKanal->SetTextMatrix(r, col, laenge ? modZRMConst::LonToDegMin(v.toDouble())
                                                           : modZRMConst::LatToDegMin(v.toDouble()));
            };
            ecke(6, "LG_OL", true);
            ecke(7, "BG_OL", false);
            ecke(8, "LG_UR", true);
            ecke(9, "BG_UR", false);
            for (int c = 0; c < 6; ++c)
                grdKanal->SetTextMatrix(r, 10 + c, modHVX::FieldText(*rs, QString::fromLatin1(anzahlen[c])));
        }
        modHVX::AdoCloseRecordset(rs, true);
        grdKanal->SetRedraw(true);
        grdKanal->AutoSize(0, grdKanal->Cols() - 1);
        // Selects the first waterway if there is one, so that ErsterPunkt has a data row to work
        // on.
        if (grdKanal->Rows() > grdKanal->FixedRows())
            grdKanal->SetRow(grdKanal->FixedRows());
        // The length in km and the limits stand right-aligned, as every number column.
        for (int c = 1; c <= 5; ++c)
            grdKanal->SetColAlignment(c, kRechtsMitte);
        // The speed limit and the four coordinates are filled but kept out of view.
        for (int c : {2, 6, 7, 8, 9})
            grdKanal->SetColHidden(c, true);
        ok = true;
    }
    modHVX::HideHourglass();
    return ok;
}

// Puts the number of objects behind the text of each type box. The id is a reference: a failed
// query sets it to -1, so a caller that must keep its position passes a copy, as FillGridPunkte
// does. A negative id skips the query and gives the plain texts.
void frmKanalinfo::ZeigeTypAnzahl(qint32& lngKanalID)
{
    modHVX::RecordsetPtr rs;
    if (lngKanalID >= 0) {
        if (!objKanal || !modHVX::ADO_Open_Recordset(objKanal->conKanalDatabase(), rs, QStringLiteral("Kanal"),
                                                     QStringLiteral("*"),
                                                     QStringLiteral("Aktiv <> 0 AND KanalID = ?"), QString(), true,
                                                     {lngKanalID}))
            lngKanalID = -1;
    }
    static const std::pair<const char*, const char*> spalten[] = {
        {"T", "AnzahlTankstellen"},  {"H", "AnzahlHaefen"},   {"S", "AnzahlSchleusen"},
        {"L", "AnzahlLiegestellen"}, {"B", "AnzahlBruecken"}, {"W", "AnzahlWehre"}};
    for (size_t i = 0; i < 7; ++i) {
        qint64 anzahl = -1;
        // The count stays -1 when the waterway has no record, the letter has no column in spalten
        // or the field is null. The box then shows its text alone, whereas a stored 0 shows as
        // (0).
        if (lngKanalID >= 0 && rs && !rs->Eof()) {
            for (const auto& [buchstabe, feld] : spalten)
                if (astrTyp[i] == QLatin1String(buchstabe)) {
                    const QVariant v = rs->Value(QString::fromLatin1(feld));
                    if (!v.isNull())
                        anzahl = v.toLongLong();
                }
        }
        // The text numbers run parallel to the boxes: box 0 has text 801, box 2 has text 803.
        const QString text = T(801 + static_cast<qint32>(i));
        QCheckBox* box = chkTyp[i];
        if (anzahl < 0) {
            box->setText(text);
            continue;
        }
        box->setText(text + QStringLiteral(" (") + QString::number(anzahl) + QLatin1Char(')'));
        // A count of 0 gets the duller colour; the box is not disabled here.
        const QColor farbe = anzahl != 0 ? helmui::ToQColor(buttonFore()) : QColor(80, 80, 140);
        QPalette pal = box->palette();
        pal.setColor(QPalette::WindowText, farbe);
        pal.setColor(QPalette::ButtonText, farbe);
        box->setPalette(pal);
    }
    if (rs)
        modHVX::AdoCloseRecordset(rs, true);
}

// ---- the objects of a waterway -------------------------------------------------------------------

bool frmKanalinfo::FillGridPunkte(const QString& strSelection)
{
    // The steps build on one another: counts, query, rows, route marks with a possible reversal,
    // then the selection. The panels are switched last, so a failure leaves the panel in view as
    // it was.
    modHVX::ShowHourglass();
    qint32 kanal = udtAktuell.lngKanalID;   // a failed count query does not change the position
    ZeigeTypAnzahl(kanal);
    blnPunktGefunden = false;
    // The typed points of the waterway, the plain points that are coarse route points, the
    // current point.
    QString filter;
    // The values are bound by position: the waterway, the route points, the current point. With
    // strRoutenPunkte "12,34" the filter contains IN (?, ?) and werte becomes waterway, 12, 34,
    // current point. Empty parts are skipped, and a part that is no number binds 0.
    QVariantList werte{udtAktuell.lngKanalID};
    if (!strRoutenPunkte.isEmpty()) {
        QStringList fragen;
        for (const QString& id : strRoutenPunkte.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            fragen << QStringLiteral("?");
            werte << id.trimmed().toInt();
        }
        filter = QStringLiteral("KanalID = ? AND (TypenID <> '' OR PunkteID IN (%1) OR PunkteID = ?)")
                     .arg(fragen.join(QStringLiteral(", ")));
    } else {
        // Without coarse points the IN list is left out altogether, since an empty one is not
        // valid in every SQL dialect.
        filter = QStringLiteral("KanalID = ? AND (TypenID <> '' OR (PunkteID = ?))");
    }
    // This value belongs to the last placeholder of both filters, so it has to follow the route
    // points.
    werte << udtAktuell.lngPunkteID;
    modHVX::RecordsetPtr rs;
    // On this failure the grid still holds its previous rows, but the texts of the type boxes may
    // already have changed and blnPunktGefunden is false.
    if (!objKanal || !modHVX::ADO_Open_Recordset(objKanal->conKanalDatabase(), rs,
                                                 QStringLiteral("V_ROUTE_DETAILLIERT"), QStringLiteral("*"), filter,
                                                 QStringLiteral("Nummer"), true, werte)) {
        modHVX::HideHourglass();
        return false;
    }
    const clsZRM3Cfg* cfg = objKanal->objCfg();
    FlexGrid* g = grdPunkte;
    g->SetRedraw(false);
    g->SetRows(g->FixedRows());
    int aktuelleZeile = -1;
    QVariant aktuelleDaten = -1;
    // The fields by their place, looked up once.
    enum Feld { PunkteID, LgDez, BgDez, DokuKM, DokuKMOrig, TypenID, DetailsBezeichnung, KanalBez_Nach,
                PunkteID_Nach, KanalID_Nach, Vmax, KanalBez, DetailsText, Tauchtiefe, Felder };
    static const char* const namen[Felder] = {"PunkteID", "LgDez", "BgDez", "DokuKM", "DokuKMOrig", "TypenID",
                                              "DetailsBezeichnung", "KanalBez_Nach", "PunkteID_Nach",
                                              "KanalID_Nach", "Vmax", "KanalBez", "DetailsText", "Tauchtiefe"};
    // The names stand in the order of Feld. A new field needs the same place in both lists, ahead
    // of Felder, or the columns below read the wrong values.
    int platz[Felder];
    for (int i = 0; i < Felder; ++i)
        platz[i] = rs->FieldIndex(QString::fromLatin1(namen[i]));
    const auto wert = [&](Feld f) { return rs->Value(platz[f]); };
    const auto feld = [&](Feld f) { return modHVX::FieldText(rs->Value(platz[f])); };
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        const qint32 id = wert(PunkteID).toInt();
        const QVariant lg = wert(LgDez), bg = wert(BgDez);
        if (lg.isNull() || bg.isNull()) {
            // A point without a position cannot be shown or taken over: the fill stops here and
            // keeps the rows it has.
            melde(T(1770).arg(id));
            modHVX::AdoCloseRecordset(rs, true);
            g->SetRedraw(true);
            modHVX::HideHourglass();
            return false;
        }
        const int r = g->AddItem(QString());
        g->SetRowData(r, id);
        // A kilometre with DokuKMOrig set is bold and one without it is plain. A missing value
        // becomes dashes, but just when DokuKMOrig is not set.
        QString km = fmt1(wert(DokuKM));
        if (wert(DokuKMOrig).toInt() != 0)
            g->SetCellFontBold(r, 0, true);
        else if (km.isEmpty())
            km = QStringLiteral("-----");
        g->SetTextMatrix(r, 0, km);
        const QString typ = feld(TypenID);
        g->SetTextMatrix(r, 2, typ);
        // The type goes in twice: as text to show, and as cell data for DetailsAktion.
        g->SetCellData(r, 2, typ);
        // A junction shows the waterway it leads to in place of a name, and the row is yellow from
        // the first column after the fixed one to the last.
        if (typ != QLatin1String("A")) {
            g->SetTextMatrix(r, 3, feld(DetailsBezeichnung));
        } else {
            g->SetTextMatrix(r, 3, feld(KanalBez_Nach));
            g->SetCellBackColor(r, g->FixedCols(), QColor(255, 255, 0), r, g->Cols() - 1);
        }
        const QString typKurz = typ.trimmed();
        // For a point without an object the text tells why it is listed: 1477 for a coarse route
        // point, 1478 for the current point. If column 3 already has a text, 1479 joins the two,
        // as in 1477 1479 1478.
        if (typKurz == QLatin1String("X") || typKurz.isEmpty()) {
            if (IstRoutenPunkt(strRoutenPunkte, id))
                g->SetTextMatrix(r, 3, T(1477));
            if (id == udtAktuell.lngPunkteID) {
                const QString t = g->TextMatrix(r, 3);
                g->SetTextMatrix(r, 3, t.isEmpty() ? T(1478)
                                                   : t + QLatin1Char(' ') + T(1479) + QLatin1Char(' ') + T(1478));
            }
        }
        g->SetTextMatrix(r, 4, modZRMConst::LatToDegMin(bg.toDouble()));
        // The unformatted degrees stay in the cell data beside the text, so that reading them back
        // needs no parsing and loses no digits.
        g->SetCellData(r, 4, bg.toDouble());
        g->SetTextMatrix(r, 5, modZRMConst::LonToDegMin(lg.toDouble()));
        g->SetCellData(r, 5, lg.toDouble());
        g->SetTextMatrix(r, 6, feld(PunkteID_Nach));
        g->SetTextMatrix(r, 7, feld(KanalID_Nach));
        // Keeps the filling order; SetRoutenMarken sorts by this column to turn the list round.
        g->SetTextMatrix(r, 8, QString::number(r));
        g->SetTextMatrix(r, 9, grenzwert(wert(Vmax), cfg));
        lblKanalBez->setText(feld(KanalBez));
        g->SetTextMatrix(r, 10, feld(DetailsText));
        g->SetTextMatrix(r, 11, grenzwert(wert(Tauchtiefe), cfg));
        // The current point takes its position and waterway name from the record, which completes
        // udtAktuell after RouteDoppelklick has set just the ids and the name. It also skips the
        // type filter, so it is in view with any selection.
        if (id == udtAktuell.lngPunkteID) {
            aktuelleDaten = id;
            aktuelleZeile = r;
            blnPunktGefunden = true;
            udtAktuell.dblLg = lg.toDouble();
            udtAktuell.dblBg = bg.toDouble();
            udtAktuell.lngPunkteID = id;
            udtAktuell.strKanalBez = feld(KanalBez);
            // A provisional mark: SetRoutenMarken overwrites it when the point has numbers in the
            // route.
            if (udtAktuell.lngRoutenMarke != -1) {
                g->SetTextMatrix(r, 1, QString::number(udtAktuell.lngRoutenMarke));
                g->SetCellData(r, 1, QString::number(udtAktuell.lngRoutenMarke));
            }
        } else {
            // An empty type belongs to every selection that is not empty.
            const bool gewaehlt = !strSelection.isEmpty() && (typKurz.isEmpty() || strSelection.contains(typKurz));
            // With the selection "SB" the types S and B and the untyped points stay, and H is
            // hidden. An empty selection hides every row but the current point's. SetRoutenMarken
            // shows the route points again afterwards.
            g->SetRowHidden(r, !gewaehlt);
        }
    }
    modHVX::AdoCloseRecordset(rs, true);
    // Needs all the rows, because it compares each with the current one and may sort them. After
    // it aktuelleZeile can be out of date.
    SetRoutenMarken(aktuelleZeile);
    for (int c : {6, 7, 8, 10})
        g->SetColHidden(c, true);
    g->SetColAlignment(9, kLinksMitte);
    g->SetColAlignment(11, kLinksMitte);
    g->SetMergeCells(FlexGrid::MergeFree);
    // Neighbouring rows with the same kilometre share one cell in column 0.
    g->SetMergeCol(0, true);
    g->SetRedraw(true);
    g->AutoSize(0, g->Cols() - 1);
    // The selection: the current point's row (its index changes with a reversal), then off the
    // hidden rows.
    if (g->Rows() > g->FixedRows()) {
        // The row is looked up by its point id. If the current point is not in the list, the
        // selection starts at the first data row.
        const int r = aktuelleDaten.toInt() != -1 ? g->FindRow(aktuelleDaten, g->FixedRows()) : -1;
        if (r < 0) {
            g->SetRow(g->FixedRows());
        } else {
            g->SetRow(r);
            g->SetTopRow(r);
        }
        // Walks down to the next visible row: with rows 1 and 2 hidden, the selection ends on 3.
        // This matters when the current point is not in the list, since its own row is not hidden.
        // If the last row is hidden too, the selection is cleared and the loop ends.
        while (g->Row() >= g->FixedRows() && g->RowHidden(g->Row())) {
            if (g->Row() == g->Rows() - 1) {
                g->selectionModel()->clear();   // row 0: no data row selected
                break;
            }
            g->SetRow(g->Row() + 1);
        }
    }
    // This is also false after the selection was cleared above, when no data row is current.
    setzeRefBack(g->Rows() > g->FixedRows() && g->Row() >= g->FixedRows() && blnRefBackErlaubt);
    fraPunkte->show();
    fraRoute->hide();
    fraKanal->hide();
    modHVX::HideHourglass();
    return true;
}

// Writes the route numbers into column 1, shows those rows whatever the type filter did, and finds
// out whether the route runs upwards in the list. Example: the current point is in row 8 with mark
// 4, and number 5 stands in row 3; 3 is less than 8, so the list is reversed and the route reads
// downwards.
void frmKanalinfo::SetRoutenMarken(int lngAktuelleZeile)
{
    FlexGrid* g = grdPunkte;
    bool umkehren = false;
    if (udtAktuell.lngRoutenMarke != -1) {
        for (int i = g->FixedRows(); i < g->Rows(); ++i) {
            std::vector<qint32> nummern;
            QString text;
            if (GetRoutenNummern(g->RowData(i).toInt(), udtAktuell.lngKanalID, nummern, text) > 0) {
                g->SetRowHidden(i, false);
                g->SetCellData(i, 1, text);
                g->SetTextMatrix(i, 1, text);
                bool voraus = false;
                InListe(nummern, udtAktuell.lngRoutenMarke + 1, voraus);
                if (voraus && i < lngAktuelleZeile)
                    umkehren = true;
            }
        }
    }
    // A current row of -1 fails the first test, so a list without the current point keeps its
    // order. A current point in the last row reverses the list even without a mark, which puts the
    // other points below it.
    if (lngAktuelleZeile >= g->FixedRows() && (umkehren || lngAktuelleZeile == g->Rows() - 1))
        g->Sort(8, true, true);
}

// Collects the numbers of all coarse route points that fall on one point, as a route can pass it
// more than once. Matches at 3 and 7 give the list 3, 7, the text "3|7" and the result 2. Without
// a route the outputs are empty and the result is 0.
qint32 frmKanalinfo::GetRoutenNummern(qint32 lngPunkteID, qint32 lngKanalID, std::vector<qint32>& alngNummern,
                                      QString& strNummern) const
{
    alngNummern.clear();
    strNummern.clear();
    if (!blnRouteExist)
        return 0;
    // The index counts coarse records alone and so keeps step with audtRoutenMarke, where
    // FillGridRouteOpt stores one entry for each of them. If that list is shorter, the search ends
    // with what it has found.
    size_t i = 0;
    for (const typRouteOptimiert& rec : audtRouteOpt) {
        if (!rec.blnPunktRouteGrob)
            continue;
        if (i >= audtRoutenMarke.size())
            break;
        const typRouteGrob& grob = audtRoutenMarke[i];
        // A junction has another id on the waterway it leads to. Comparing the pair of Nach ids
        // finds it from that side as well.
        if (rec.lngPunkteID == lngPunkteID || (grob.lngKanalIDNach == lngKanalID && grob.lngPunkteIDNach == lngPunkteID)) {
            alngNummern.push_back(grob.lngNumGrob);
            strNummern += (strNummern.isEmpty() ? QString() : QStringLiteral("|")) + QString::number(grob.lngNumGrob);
        }
        ++i;
    }
    return static_cast<qint32>(alngNummern.size());
}

// ---- the route timetable ---------------------------------------------------------------------------

bool frmKanalinfo::FillGridRouteOpt()
{
    modHVX::ShowHourglass();
    // An empty route: no record at all, or the one blank record.
    if (audtRouteOpt.empty() || (audtRouteOpt.size() == 1 && audtRouteOpt[0].lngPunkteID == 0)) {
        // The grid and audtRoutenMarke are still untouched here, so an empty route leaves the
        // previous timetable rows in place.
        modHVX::HideHourglass();
        return false;
    }
    FlexGrid* g = grdRoute;
    const QColor vorder = helmui::ToQColor(buttonFore());
    blnRouteFuellen = false;
    int aktuelleZeile = -1;
    g->SetRedraw(false);
    g->SetRows(g->FixedRows());
    // D and W add up passage and waiting times until the next coarse record, whose own times are
    // included. Example: a coarse record, two records with 0.2 and 0.3 hours of passage and a
    // coarse record without times give a summary row with 0.5. Times on the very first record get
    // no row of their own and go into the next total.
    double D = 0, W = 0;
    audtRoutenMarke.clear();
    for (size_t j = 0; j < audtRouteOpt.size(); ++j) {
        const typRouteOptimiert& rec = audtRouteOpt[j];
        W += rec.dblWartezeit;
        D += rec.dblDurchgangszeit;
        if (!rec.blnPunktRouteGrob)
            continue;
        // The entry is reserved at once, so that i is its index and i - 1 that of the previous
        // coarse point; the values follow with the coarse row.
        const size_t i = audtRoutenMarke.size();
        audtRoutenMarke.push_back({});
        // The total of the segment that ends here.
        if (j > 0 && (D != 0 || W != 0)) {
            const int r = g->AddItem(QString());
            g->SetRowOutlineLevel(r, 1);
            // The row data -1 marks a summary row. The handlers for expanding, the double click
            // and the row change all test for it.
            g->SetRowData(r, -1);
            const QString text = T(846) + QStringLiteral(": ") + QString::number(rec.lngAnzahlSchleusen) +
                                 QStringLiteral("      ") + T(845) + QStringLiteral(": ") +
                                 QString::number(rec.lngAnzahlBruecken);
            for (int c = 1; c <= 4; ++c)
                g->SetTextMatrix(r, c, text);
            const QString d = fmt1(D), w = fmt1(W);
            g->SetTextMatrix(r, 5, d);
            // Equal neighbours would merge in this row. With 0.5 for both, the added blank keeps
            // passage and waiting time in two cells.
            g->SetTextMatrix(r, 6, w == d ? w + QLatin1Char(' ') : w);
            D = 0;
            W = 0;
            // If the previous coarse point has no following point, the summary repeats the names
            // of the row above, and columns 8 and 9 merge with it. Otherwise it takes the names of
            // the point where the segment ends.
            if (i >= 1 && audtRoutenMarke[i - 1].lngPunkteIDNach == -1) {
                g->SetTextMatrix(r, 8, g->TextMatrix(r - 1, 8));
                g->SetTextMatrix(r, 9, g->TextMatrix(r - 1, 9));
            } else {
                g->SetTextMatrix(r, 8, rec.strKanal);
                g->SetTextMatrix(r, 9, rec.strBezeichnung);
            }
            g->SetCellFontSize(r, 0, 11, r, 7);
            g->SetCellFontBold(r, 0, true, r, 7);
            g->SetCellFontItalic(r, 0, true, r, 7);
            g->SetCellForeColor(r, 0, vorder, r, 7);
            // Equal neighbours of the row merge: the segment text shows once across 1 to 4.
            g->SetMergeRow(r, true);
        }
        // The coarse point.
        const int r = g->AddItem(QString());
        g->SetRowData(r, rec.lngPunkteID);
        if (rec.lngPunkteID == udtAktuell.lngPunkteID)
            aktuelleZeile = r;   // the last such row wins
        // GetRoutenNummern finds these entries by counting coarse records, so there has to be
        // exactly one for each, in route order.
        audtRoutenMarke[i] = {rec.lngNumGrob, rec.lngPunkteID, rec.lngKanalID, rec.lngPunkteIDNach, rec.lngKanalIDNach};
        g->SetTextMatrix(r, 1, QString::number(rec.lngNumGrob));
        g->SetTextMatrix(r, 2, rec.dblDokuKM < 0 ? QStringLiteral("-----") : fmt1(rec.dblDokuKM));
        g->SetTextMatrix(r, 3, fmt1(rec.dblStrecke));
        g->SetTextMatrix(r, 4, fmt1(rec.dblDauer));
        g->SetTextMatrix(r, 7, ZeitplanZeit(rec.datZeitAb));
        g->SetCellData(r, 7, rec.datZeitAb);
        g->SetTextMatrix(r, 8, rec.strKanal);
        g->SetTextMatrix(r, 9, rec.strBezeichnung);
        g->SetTextMatrix(r, 10, rec.strBgDez);
        g->SetCellData(r, 10, rec.dblBgDez);
        g->SetTextMatrix(r, 11, rec.strLgDez);
        g->SetCellData(r, 11, rec.dblLgDez);
        g->SetTextMatrix(r, 12, QString::number(rec.lngKanalID));
        g->SetTextMatrix(r, 13, rec.strTypID);
        g->SetRowOutlineLevel(r, 1);
        // Times of its own or a finer record after it mean that the row has something to open. The
        // placeholder gets no outline level, which is how RouteVorAufklappen tells it from a
        // coarse or summary row.
        const bool details = rec.dblWartezeit != 0 || rec.dblDurchgangszeit != 0 ||
                             (j + 1 < audtRouteOpt.size() && !audtRouteOpt[j + 1].blnPunktRouteGrob);
        if (details) {
            const int p = g->AddItem(QString());   // the place of the segment's detail rows
            g->SetTextMatrix(p, 8, rec.strKanal);
            g->SetTextMatrix(p, 9, rec.strBezeichnung);
            // Raised before the collapse, so that RouteVorAufklappen lets it pass; it stays up
            // until the loop is done.
            blnRouteFuellen = true;
            g->SetIsCollapsed(r, true);
        } else {
            g->SetTextMatrix(r, 0, QStringLiteral("  "));
        }
        g->SetCellFontBold(r, 0, true, r, 7);
        if (rec.blnDokuKMOrig)
            g->SetCellFontBold(r, 2, true);
    }
    blnRouteFuellen = false;
    g->SetMergeCells(FlexGrid::MergeFree);
    for (int c : {0, 8, 9})
        g->SetMergeCol(c, true);
    g->SetColAlignment(7, kRechtsMitte);
    for (int c : {12, 13, 14})
        g->SetColHidden(c, true);
    const int daten = g->Rows() - g->FixedRows();
    if (daten >= 2) {
        g->SetCellFontSize(g->FixedRows(), 8, 12, g->Rows() - 1, 9);
        g->SetCellAlignmentRange(g->FixedRows(), 1, kRechtsMitte, g->Rows() - 1, 1);
    }
    g->SetRedraw(true);
    // The automatic widths come first; FitShareCols then works on them to fit the shared columns 8
    // and 9.
    g->AutoSize(1, g->Cols() - 1);
    g->FitShareCols();
    if (daten > 0) {
        // The cursor goes to the coarse row of the current point, or to the first data row if the
        // route does not have it.
        if (aktuelleZeile < 0) {
            g->SetCursor(g->FixedRows(), 1);
        } else {
            g->SetCursor(aktuelleZeile, 1);
        }
    }
    modHVX::HideHourglass();
    return true;
}

// ---- the first point of a waterway ------------------------------------------------------------------

bool frmKanalinfo::ErsterPunkt(qint32& lngPunkteID, double& dblLg, double& dblBg)
{
    // The three results are written on success alone; with false the caller's values are
    // unchanged.
    const int r = grdKanal->Row();
    if (!objKanal || r < grdKanal->FixedRows() || r >= grdKanal->Rows())
        return false;
    modHVX::RecordsetPtr rs;
    // The LIMIT travels in the sort argument behind the column name, so the query yields at most
    // one record, the one with the lowest Nummer.
    if (!modHVX::ADO_Open_Recordset(objKanal->conKanalDatabase(), rs, QStringLiteral("Punkte"),
                                    QStringLiteral("Nummer, PunkteId, LgDez, BgDez"), QStringLiteral("KanalID = ?"),
                                    QStringLiteral("Nummer LIMIT 1"), true, {grdKanal->RowData(r)}))
        return false;
    // A waterway without points has no first point: the same as a failed query.
    const bool da = !rs->Eof();
    if (da) {
        lngPunkteID = rs->Value(QStringLiteral("PunkteId")).toInt();
        dblLg = rs->Value(QStringLiteral("LgDez")).toDouble();
        dblBg = rs->Value(QStringLiteral("BgDez")).toDouble();
    }
    modHVX::AdoCloseRecordset(rs, true);
    return da;
}

}  // namespace zrm3kanal

namespace zrm3kanal {

// ---- the search list ----------------------------------------------------------------------------

bool frmKanalinfo::FillGridSuche(const SuchFilter& filter)
{
    modHVX::ShowHourglass();
    // The checked button gives the index into astrSuchTyp. If none is checked, typ stays -1 and
    // the fill fails before any query.
    int typ = -1;
    for (int i = 0; i < 3; ++i)
        if (optSuche[static_cast<size_t>(i)]->isChecked())
            typ = i;
    std::vector<SuchZeile> zeilen;
    if (typ < 0 || !objKanal ||
        !LeseSuchListe(objKanal->conKanalDatabase(), astrSuchTyp[static_cast<size_t>(typ)], filter, zeilen)) {
        modHVX::HideHourglass();
        return false;
    }
    // Stored after the query has succeeded, so the filter kept here matches the rows in view; a
    // failed search leaves both as they were.
    angezeigterFilter_ = filter;
    FlexGrid* g = grdErgebniss;
    g->SetRedraw(false);
    g->SetRows(g->FixedRows());
    for (const SuchZeile& z : zeilen) {
        const int r = g->AddItem(QString());
        g->SetRowData(r, z.punkteID);
        if (z.strecke)
            g->SetTextMatrix(r, 6, QLocale().toString(*z.strecke, 'f', 1));
        g->SetTextMatrix(r, 0, z.bezeichnung);
        g->SetTextMatrix(r, 1, z.kanalBez);
        QString km = fmt1(z.dokuKM);
        if (z.dokuKMOrig)
            g->SetCellFontBold(r, 2, true);
        else if (km.isEmpty())
            km = QStringLiteral("-----");
        g->SetTextMatrix(r, 2, km);
        g->SetTextMatrix(r, 3, modZRMConst::LatToDegMin(z.bgDez));
        g->SetCellData(r, 3, z.bgDez);
        g->SetTextMatrix(r, 4, modZRMConst::LonToDegMin(z.lgDez));
        g->SetCellData(r, 4, z.lgDez);
        // The hidden type is what DetailsAktion reads for a double click in this list.
        g->SetTextMatrix(r, 5, z.typenID);
    }
    g->SetColHidden(5, true);
    // The distance column is in view just while a filter is in force.
    g->SetColHidden(6, filter.leer());
    g->AutoSize(0, g->Cols() - 1);
    if (g->Rows() > g->FixedRows()) {
        g->SetRow(g->FixedRows());
        setzeRefBack(blnRefBackErlaubt);
    } else {
        setzeRefBack(false);
    }
    g->SetRedraw(true);
    modHVX::HideHourglass();
    return true;
}

}  // namespace zrm3kanal

namespace zrm3kanal {

// ---- the detail rows of a timetable segment --------------------------------------------------------

RoutenAbschnitt RoutenDetailAbschnitt(const std::vector<typRouteOptimiert>& route, qint32 lngNumGrob)
{
    // The result is a half-open range: erster is the first record of the section and ende the one
    // after its last. An unknown number leaves grob negative, which the caller has to check.
    RoutenAbschnitt a;
    for (size_t i = 0; i < route.size(); ++i)
        if (route[i].lngNumGrob == lngNumGrob) {
            a.grob = static_cast<int>(i);
            break;
        }
    if (a.grob < 0)
        return a;
    const typRouteOptimiert& g = route[static_cast<size_t>(a.grob)];
    // A coarse point with a type other than A is listed as the first detail row of its own
    // section. Example: records 0 to 3 are coarse S, B, coarse untyped, S. The first coarse row
    // gets erster 0 and ende 2, the second erster 3 and ende 4.
    const bool objekt = !g.strTypID.isEmpty() && g.strTypID != QLatin1String("A");
    a.erster = objekt ? a.grob : a.grob + 1;
    // The section ends before the next coarse record, also right after a plain coarse point:
    // that record and its segment belong to the next coarse row.
    int j = a.erster;
    // The test against a.grob lets a section begin with its own coarse record; without it such a
    // section would end at once and be empty.
    while (j < static_cast<int>(route.size()) && !(route[static_cast<size_t>(j)].blnPunktRouteGrob && j != a.grob))
        ++j;
    a.ende = j;
    return a;
}

void frmKanalinfo::FillGridRouteMDetails(int r)
{
    modHVX::ShowHourglass();
    FlexGrid* g = grdRoute;
    // The number in column 1 links the row to its record, so the section is found again without
    // storing an index in the grid.
    const RoutenAbschnitt a = RoutenDetailAbschnitt(audtRouteOpt, g->TextMatrix(r, 1).toInt());
    const QColor blau(0, 0, 200);
    for (int j = a.erster; a.grob >= 0 && j < a.ende; ++j) {
        const typRouteOptimiert& rec = audtRouteOpt[static_cast<size_t>(j)];
        const int t = r + (j - a.erster) + 1;
        // The first record takes over the placeholder and the others are inserted. With r = 4 and
        // three records, row 5 is reused and rows 6 and 7 are new, which pushes the following
        // sections down. If no placeholder is there, the first record gets a new row too.
        if (j != a.erster || t >= g->Rows() || g->IsSubtotal(t))
            g->AddItem(QString(), t);
        // Takes the row out of the subtotals, so that it belongs to the coarse row above and
        // RouteDoppelklick opens its object.
        g->SetRowOutlineLevel(t, -1);
        g->SetRowData(t, rec.lngPunkteID);
        g->SetTextMatrix(t, 0, QStringLiteral(" "));
        const std::array<QString, 11> zellen = DetailZellen(rec, T(909), T(910));
        // Cell k belongs in column k + 1, since column 0 is for expanding; zellen[6] below is
        // therefore the text of column 7.
        for (size_t k = 0; k < zellen.size(); ++k)
            g->SetTextMatrix(t, int(k) + 1, zellen[k]);
        g->SetCellFontBold(t, 2, rec.blnDokuKMOrig);
        // SchleusenZeiten takes the lock's id from this cell data.
        g->SetCellData(t, 9, rec.lngDetailsRecordsetID);
        g->SetCellData(t, 10, rec.dblBgDez);
        g->SetCellData(t, 11, rec.dblLgDez);
        g->SetTextMatrix(t, 12, QString::number(rec.lngKanalID));
        g->SetTextMatrix(t, 13, rec.strTypID);
        // Stored as cell data too, because DetailsAktion reads the type of a route row from there
        // and not from the text.
        g->SetCellData(t, 13, rec.strTypID);
        g->SetCellFontSize(t, 0, 10, t, g->Cols() - 1);
        if (zellen[6].contains(QLatin1Char('\n')))
            g->SetRowHeight(t, 40);
        // The arrival stays as the cell's data in every row, over a year's end too: the lock
        // times open for the day the boat arrives.
        g->SetCellData(t, 7, rec.datZeitAn);
        // Picture 617 stands for both texts, 615 for strNB alone and 616 for strSR alone; with
        // both empty the cell gets none.
        const bool nb = !rec.strNB.isEmpty(), sr = !rec.strSR.isEmpty();
        if (nb || sr)
            g->SetCellPicture(t, 7, P(nb && sr ? 617 : nb ? 615 : 616));
        g->SetCellForeColor(t, 1, blau, t, 7);
    }
    if (g->Rows() > g->FixedRows()) {
        // Set again for the whole grid, as the rows just inserted came after the formatting done
        // by FillGridRouteOpt.
        g->SetCellFontSize(g->FixedRows(), 8, 12, g->Rows() - 1, 9);
        g->SetCellAlignmentRange(g->FixedRows(), 1, kRechtsMitte, g->Rows() - 1, 1);
    }
    g->AutoSize(1, g->Cols() - 1);
    // Has to follow AutoSize, which works out the width afresh; otherwise the extra room would be
    // lost.
    g->SetColWidth(6, g->ColWidth(6) + SchleusenKnopfDelegate::kKnopfBreite);   // room for the lock button
    g->FitShareCols();
    modHVX::HideHourglass();
}

}  // namespace zrm3kanal
