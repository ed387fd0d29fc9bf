/*
 * Prints one logbook day as three separate jobs: nautical entries with statistics, weather with
 * the technical blocks, and events. The day is first copied out of the database into a
 * LogbuchDruckTag, and the page functions draw from that copy alone. They work down the sheet with
 * a running y in centimetres, which the row and box helpers take in, move past what they drew and
 * hand back. Those helpers also open new sheets, so a caller must go on from the returned y.
 * Tables are described as data, so one row routine serves both the nautical and the weather table.
 */
#include "logbook/window/LogbuchDruck.h"

#include "logbook/engine/LogbuchDatenbank.h"
#include "logbook/engine/LogbuchGlobal.h"
#include "logbook/engine/clsZRM3Logbuch.h"

#include <QLocale>
#include "logbook/window/modLogPrint.h"

#include <algorithm>
#include <array>

namespace zrm3logbuch {

namespace {

const QString kModul = QStringLiteral("frmLogbuch");
constexpr double kZeile = 0.5;
// Nothing is drawn below the upper footer rule.
constexpr double kUnten = 18.3;
// The heading band's y on a continued sheet; the first row stands 0.7 lower, at 4.2.
constexpr double kFortsetzungKopf = 3.5;

// Column edges built by adding the increments in single precision.
std::vector<double> Kanten(float start, std::initializer_list<float> schritte)
{
    // The start is itself an edge, so n steps give n + 1 edges: 6.2 with steps 2.5 and four times
    // 2.4 gives 6.2, 8.7, 11.1, 13.5, 15.9 and 18.3.
    std::vector<double> k{start};
    float x = start;
    for (float s : schritte) {
        x += s;
        k.push_back(x);
    }
    return k;
}

// Removes spaces at the right end only; leading spaces, tabs and line breaks stay. A text of
// nothing but spaces becomes empty, which the callers use as their test for a blank cell or box.
QString OhneBlanksRechts(const QString& s)
{
    int n = int(s.size());
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return s.left(n);
}

// Where a cell text of a ruled row at y is printed: the row's band runs from its top rule at
// y - 0.1 to its bottom rule at y + 0.4, and its text stands centred inside it, so that the rule
// runs below the descenders instead of through the letters.
double ZellenY(LogDruckJob& job, double y) { return y - 0.1 + (kZeile - job.TextHeight(QString())) / 2; }

// A ruled table with its columns' edges (the last is R), headings and wrapped columns.
struct Tabelle {
    std::vector<double> x;  // x0 ... xm, then R
    QStringList kopf;
    std::vector<int> spalten;                 // the grid column printed at each edge (-1 none)
    std::vector<std::pair<int, double>> umbruch;  // edge index -> wrap width
    QString anhang4;                          // appended to the cell at edge 3 (" °")
};

// Draws the framed sheets of one job. The job and the day are held by reference, so both must
// outlive this object.
class Seiten {
public:
    Seiten(LogDruckJob& job, const LogbuchDruckTag& tag, QString titel) : job_(job), tag_(tag), titel_(std::move(titel)) {}

    // False means that either the job did not begin or its first frame failed. In the second case
    // the job is already open, so the callers end it on both paths.
    bool Anfang()
    {
        if (!job_.PrintBegin())
            return false;
        if (!job_.PrintPageFrame(titel_, tag_.logbuchName, tag_.bootName, tag_.datum))
            return false;
        job_.SetFontSize(11);
        return true;
    }
    // A new sheet with its frame.
    void NeuesBlatt()
    {
        // Draws the frame and sets the body font, but no heading band, and it knows nothing of the
        // caller's y; the caller must set y anew and draw a band where it needs one.
        job_.NewPage();
        job_.PrintPageFrame(titel_, tag_.logbuchName, tag_.bootName, tag_.datum);
        job_.SetFontSize(11);
    }

    // The column rules stand 0.2 left of the text edges and end at yh + 0.6. The first row belongs
    // at yh + 0.7, because its rules begin 0.1 above its y and so join the band without a gap. The
    // last edge is the right border and carries no text.
    void Kopfband(const Tabelle& t, double yh)
    {
        const double links = t.x.front() - 0.2, r = t.x.back();
        job_.Linie(links, yh - 0.2, r, yh - 0.2);
        for (int i = 0; i < t.kopf.size(); ++i)
            if (!t.kopf[i].isEmpty())
                job_.PrintAt(t.kopf[i], t.x[i], yh, true);
        job_.Linie(links, yh + 0.5, r, yh + 0.5);
        for (size_t i = 0; i + 1 < t.x.size(); ++i)
            job_.Linie(t.x[i] - 0.2, yh - 0.2, t.x[i] - 0.2, yh + 0.6);
        job_.Linie(r, yh - 0.2, r, yh + 0.6);
    }

    // One row from y; it goes on a new sheet (below the heading band at 3.5 cm) when it does not
    // fit, and a row taller than a sheet is split. Returns the y after it.
    double Zeile(const Tabelle& t, const QStringList& zelle, double y)
    {
        // A column of -1 or one beyond the row's cells reads as empty, so a short row prints
        // blanks instead of reading out of range.
        const auto text = [&](int spalte) { return spalte >= 0 && spalte < zelle.size() ? zelle[spalte] : QString(); };
        std::vector<QStringList> umbrochen(t.x.size());
        int k = 1;
        for (const auto& [kante, breite] : t.umbruch) {
            const QString s = OhneBlanksRechts(text(t.spalten[kante]));
            if (s.isEmpty())
                continue;
            umbrochen[kante] = PrintWrapped(s, breite, [this](const QString& w) { return job_.TextWidth(w); });
            // The tallest wrapped column sets the number of lines of the whole row; with nothing
            // wrapped it stays 1.
            k = std::max(k, int(umbrochen[kante].size()));
        }
        // Example: three lines from y = 17.2 would end at 17.2 + 1.0 + 0.4 = 18.6, below 18.3, so
        // the row moves to a new sheet at 4.2. The second condition stops a row that already
        // stands at the top of a continued sheet from moving again, which would leave an empty
        // sheet and gain no room.
        if (y + (k - 1) * kZeile + 0.4 > kUnten && y > kFortsetzungKopf + 0.7 + 1e-6) {
            NeuesBlatt();
            Kopfband(t, kFortsetzungKopf);
            y = kFortsetzungKopf + 0.7;
        }
        int zeile = 0;
        while (zeile < k) {
            // The lines of this sheet.
            const int frei = std::max(1, int((kUnten - 0.4 - y) / kZeile + 1e-6) + 1);
            // From y = 4.2 a sheet takes int((17.9 - 4.2) / 0.5) + 1 = 28 lines. At least one line
            // is granted even when none fits, so each pass makes progress and the loop ends.
            const int bis = std::min(k, zeile + frei);
            for (size_t i = 0; i + 1 < t.x.size(); ++i) {
                if (!umbrochen[i].isEmpty()) {
                    // A column shorter than the tallest one yields an empty piece once its lines
                    // are used up, so it prints nothing on the later sheets.
                    job_.PrintLines(umbrochen[i].mid(zeile, bis - zeile), t.x[i], ZellenY(job_, y), false, kZeile);
                } else if (zeile == 0 && t.spalten[i] >= 0) {
                    QString s = text(t.spalten[i]);
                    if (i == 3)
                        s += t.anhang4;
                    // A wrapped column whose cell is blank also arrives here, since it has no
                    // lines; it is skipped. Unwrapped cells are printed with the first part of a
                    // split row only.
                    if (std::none_of(t.umbruch.begin(), t.umbruch.end(), [&](const auto& u) { return u.first == int(i); }))
                        job_.PrintAt(s, t.x[i], ZellenY(job_, y), false);
                }
            }
            // The bottom rule is also the top of the next row: three lines from y = 4.7 end at
            // 6.1, and the next row at 6.2 starts its column rules at 6.1.
            const double unten = y + (bis - zeile - 1) * kZeile + 0.4;
            for (size_t i = 0; i + 1 < t.x.size(); ++i)
                job_.Linie(t.x[i] - 0.2, y - 0.1, t.x[i] - 0.2, unten);
            job_.Linie(t.x.back(), y - 0.1, t.x.back(), unten);
            job_.Linie(t.x.front() - 0.2, unten, t.x.back(), unten);
            y += (bis - zeile) * kZeile;
            zeile = bis;
            if (zeile < k) {
                NeuesBlatt();
                Kopfband(t, kFortsetzungKopf);
                y = kFortsetzungKopf + 0.7;
            }
        }
        return y;
    }

    // The lines of a ruled box from `ersteZeile`, continued on new sheets (top rule at 3.0 cm,
    // first line at 3.2 cm) when the box's bottom, `abstand` below its last line, would reach
    // the footer. `oben` is the top of the box's part on the last sheet; returns the y after the
    // last line.
    double Kasten(double links, double rechts, double& oben, double textX, double ersteZeile, const QStringList& zeilen,
                  double abstand)
    {
        double y = ersteZeile;
        for (int i = 0; i < zeilen.size(); ++i) {
            // With an abstand of 0.2 a line beyond y = 17.6 opens a new sheet. The first line is
            // exempt, so a part that has just been opened is not closed without any text in it.
            if (i > 0 && y + kZeile + abstand > kUnten + 1e-6) {
                seiteSchliessen(links, rechts, oben, y + abstand);
                NeuesBlatt();
                // The caller's variable is changed on purpose: it later closes the last part with
                // this value, and the old top belongs to a sheet already finished.
                oben = 3.0;
                y = 3.2;
                job_.Linie(links, oben, rechts, oben);
            }
            job_.PrintAt(zeilen[i], textX, y, false);
            y += kZeile;
        }
        return y;
    }
    // Draws the bottom and both sides but no top rule; that one is drawn where a part is opened,
    // by the caller for the first part and by Kasten for the continued ones.
    void seiteSchliessen(double links, double rechts, double oben, double unten)
    {
        job_.Linie(links, unten, rechts, unten);
        job_.Linie(links, oben, links, unten);
        job_.Linie(rechts, oben, rechts, unten);
    }

    bool Ende() { return job_.PrintEnd(); }
    LogDruckJob& job() { return job_; }

private:
    LogDruckJob& job_;
    const LogbuchDruckTag& tag_;
    QString titel_;
};

// Shows the failure message and returns false, so that "Ende() || Fehlgeschlagen()" reports only
// when ending the job failed and still gives the page's result.
bool Fehlgeschlagen()
{
    Meldung(QMessageBox::Warning, Text(1330, kModul), ApplTitle());
    return false;
}

const Tabelle& TabelleN()
{
    // Cell 0, the date, is not printed. Edges 4 and 5 coincide at 11.8 because of the 0.0 step,
    // and edge 5 has neither a heading nor a column. The wrap widths stay below the column widths:
    // remarks start at 18.8 and end by 27.2, short of the border at 27.5. Headings, edges and
    // column numbers go by position, so they must be changed together.
    static const Tabelle t{Kanten(1.2f, {1.9f, 5.8f, 1.4f, 1.5f, 0.0f, 1.5f, 1.1f, 4.4f, 8.7f}),
                           {QStringLiteral("Zeit"), QStringLiteral("Position"), QStringLiteral("VüG"),
                            QStringLiteral("KüG"), QStringLiteral("Status"), QString(), QStringLiteral("S/M"),
                            QStringLiteral("Segel"), QStringLiteral("Bemerkung")},
                           {1, 2, 3, 4, 5, -1, 6, 7, 8},
                           {{7, 3.9}, {8, 8.4}},
                           QStringLiteral(" °")};
    return t;
}

const Tabelle& TabelleW()
{
    // The cells already carry their units, hence the empty suffix. Cell 0, the date, is left out
    // here too.
    static const Tabelle t{Kanten(1.2f, {1.9f, 1.8f, 2.0f, 2.3f, 1.7f, 1.6f, 2.0f, 2.0f, 2.0f, 9.0f}),
                           {QStringLiteral("Zeit"), QStringLiteral("Wind-R"), QStringLiteral("Winst."),
                            QStringLiteral("Luftdr."), QStringLiteral("Temp."), QStringLiteral("Luftf."),
                            QStringLiteral("Seegang"), QStringLiteral("Sicht"), QStringLiteral("Bewölk."),
                            QStringLiteral("Bemerkung")},
                           {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                           {{9, 8.7}},
                           QString()};
    return t;
}

}  // namespace

void TrackFuerDruck(const modHVX::ConnectionPtr& conn, const QDate& tag, LogbuchDruckTag& druck)
{
    // Cleared before the query, so that a failed query or a day without points leaves hatTrack
    // false; the nautical page then prints its notice instead of figures.
    druck.hatTrack = false;
    druck.summen = {};
    modHVX::RecordsetPtr rs;
    const logdb::Filter f = logdb::TrackTagFilter(tag);
    if (!conn || !modHVX::ADO_Open_Recordset(conn, rs, QStringLiteral("GPRMC"), QStringLiteral("*"), f.text,
                                             logdb::kTrackOrder, true, f.werte))
        return;
    if (rs->RecordCount() == 0)
        return;
    // Reads the row the recordset stands on at the time of the call and takes the digits by
    // position: "070524" becomes "07.05.24".
    const auto datum = [&] {
        const QString d = NullToEmpty(rs->Value(QStringLiteral("Datum")));
        return d.mid(0, 2) + QLatin1Char('.') + d.mid(2, 2) + QLatin1Char('.') + d.mid(4, 2);
    };
    // Only the first six characters count: "143005.00" becomes "14:30:05".
    const auto zeit = [&] {
        const QString z = NullToEmpty(rs->Value(QStringLiteral("Uhrzeit")));
        return z.mid(0, 2) + QLatin1Char(':') + z.mid(2, 2) + QLatin1Char(':') + z.mid(4, 2);
    };
    rs->MoveFirst();
    druck.beginnDatum = datum();
    druck.beginnZeit = zeit();
    TrackStatistics(*rs, druck.summen);
    // The position is set anew because TrackStatistics works on the same recordset; the begin was
    // read before it for the same reason.
    rs->MoveLast();
    druck.endeDatum = datum();
    druck.endeZeit = zeit();
    druck.hatTrack = true;
}

// Collects all that the three pages need, so printing does no database access of its own. A table
// that cannot be read leaves its part empty and does not stop the rest.
LogbuchDruckTag DruckTagAusLogbuch(clsZRM3Logbuch& log)
{
    LogbuchDruckTag t;
    const QDate tag = log.dtLogbuchDatum.date();
    t.logbuchName = log.strDBName;
    t.bootName = log.oBootdaten.sName;
    t.datum = QLocale().toString(tag, QLocale::ShortFormat);
    const logdb::Filter f = logdb::TagFilter(tag);
    // Runs the callback once per row of the day. Without a connection or after a failed query it
    // is not called at all, so whatever the callback would fill keeps its initial value.
    const auto lesen = [&](const QString& tabelle, const QString& order, const std::function<void(modHVX::Recordset&)>& zeile) {
        modHVX::RecordsetPtr rs;
        if (!log.conLog || !modHVX::ADO_Open_Recordset(log.conLog, rs, tabelle, QStringLiteral("*"), f.text, order, true, f.werte))
            return;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            zeile(*rs);
    };
    const auto feld = [](modHVX::Recordset& rs, const char* name) { return NullToEmpty(rs.Value(QString::fromLatin1(name))); };
    // An empty value stays empty, so no unit is printed alone.
    const auto mitEinheit = [](const QString& wert, const char* einheit) {
        return wert.isEmpty() ? wert : wert + QString::fromUtf8(einheit);
    };
    lesen(QStringLiteral("Nautik"), logdb::kNautikOrder, [&](modHVX::Recordset& rs) {
        // Degrees and minutes are split by position, two digits for latitude and three for
        // longitude: "5445.0000" with N gives "N 54° 45.0000' ", and "00845.0000" with E gives "E
        // 008° 45.0000' ".
        const QString lat = feld(rs, "Lat"), lon = feld(rs, "Long");
        const QString position = feld(rs, "LatDir") + QLatin1Char(' ') + lat.left(2) + QStringLiteral("° ") + lat.mid(2, 7) +
                                 QStringLiteral("' ") + feld(rs, "LongDir") + QLatin1Char(' ') + lon.left(3) +
                                 QStringLiteral("° ") + lon.mid(3, 7) + QStringLiteral("' ");
        // Text that is no number converts to 0 and prints no letter. The range test below also
        // keeps other values from indexing past the five letters.
        const int status = feld(rs, "Status").toInt();
        static const char* const buchstabe[] = {"", "W", "A", "L", "X"};
        t.nautik.push_back({feld(rs, "Datum"), feld(rs, "Uhrzeit"), position, feld(rs, "Vueg"), feld(rs, "Kueg"),
                            QString::fromLatin1(status >= 1 && status <= 4 ? buchstabe[status] : ""), feld(rs, "Art"),
                            feld(rs, "Segel"), feld(rs, "Bemerkung")});
    });
    lesen(QStringLiteral("Wetter"), logdb::kWetterOrder, [&](modHVX::Recordset& rs) {
        t.wetter.push_back({feld(rs, "Datum"), feld(rs, "Uhrzeit"), mitEinheit(feld(rs, "Windrichtung"), " °"),
                            mitEinheit(feld(rs, "Windstaerke_ms"), " m/s"), mitEinheit(feld(rs, "Luftdruck"), " mbar"),
                            mitEinheit(feld(rs, "Temperatur"), "°C"), mitEinheit(feld(rs, "Luftfeuchte"), " %"),
                            feld(rs, "Seegang"), feld(rs, "Sicht"), feld(rs, "Bewoelkung"), feld(rs, "Kommentar")});
    });
    // The order of both lists is tied to the text numbers used below: entry i is captioned by text
    // 1357 + i, and medium m by text 1442 + m and queried as Medium(m).
    static const char* const pruefung[12] = {"Motoroel",     "Getriebeoel",   "Keilriemen",     "Dichtigkeit",
                                             "Ruderanlage",  "Laternen",      "Batterie",       "Seenotsignale",
                                             "Rettungskragen", "Rettungswesten", "StehendesGut", "LaufendesGut"};
    static const char* const medien[7] = {"Wasser", "Diesel", "Gas", "Benzin", "Spiritus", "Petrolium", "Zweitaktoel"};
    std::array<bool, 12> erledigt{};
    std::array<QStringList, 7> werte{};
    lesen(QStringLiteral("Technik"), {}, [&](modHVX::Recordset& rs) {
        for (int i = 0; i < 12; ++i)
            erledigt[i] = rs.Value(QStringLiteral("Chk_") + QString::fromLatin1(pruefung[i])).toInt() != 0;
        for (int m = 0; m < 7; ++m) {
            // If the day has several rows, the last one read wins; without the clearing its values
            // would be appended behind the earlier four. The four prefixes follow the order of the
            // printed fuel columns.
            werte[m].clear();
            for (const char* spalte : {"Uebertrag_", "Verbrauch_", "Betankung_", "Bestand_"})
                werte[m] << NullToEmpty(rs.Value(QString::fromLatin1(spalte) + QString::fromLatin1(medien[m])));
        }
        t.technikKommentar = feld(rs, "Kommentar");
    });
    // The twelve checks are listed even without a technical row; they then count as not done.
    for (int i = 0; i < 12; ++i)
        t.kontrolle.emplace_back(Text(1357 + i, kModul), erledigt[i]);
    for (int m = 0; m < 7; ++m) {
        if (!log.oBootdaten.Medium(m))
            continue;
        QStringList z{Text(1442 + m, kModul)};
        // A medium the boat has but the day holds no row for still gets its line, with four blank
        // cells to fill the columns.
        z << (werte[m].isEmpty() ? QStringList{QString(), QString(), QString(), QString()} : werte[m]);
        t.betrieb.push_back(z);
    }
    lesen(QStringLiteral("Ereignisse"), {}, [&](modHVX::Recordset& rs) { t.ereignisse = feld(rs, "Eintrag"); });
    TrackFuerDruck(log.conLog, tag, t);
    return t;
}

bool PrintNauticalPage(const LogbuchDruckTag& tag)
{
    LogDruckJob job;
    Seiten s(job, tag, Text(1430, kModul));
    if (!s.Anfang()) {
        // The frame may have failed after the job had begun, so the job is ended here; its result
        // no longer matters, as the page has already failed.
        job.PrintEnd();
        return Fehlgeschlagen();
    }
    const Tabelle& t = TabelleN();
    s.Kopfband(t, 4.0);
    double y = 4.7;
    for (const QStringList& zeile : tag.nautik) {
        y = s.Zeile(t, zeile, y);
        // With one-line rows the sheet changes after 25 of them: 4.7 + 25 * 0.5 = 17.2.
        if (y > 17.0) {
            s.NeuesBlatt();
            s.Kopfband(t, kFortsetzungKopf);
            y = kFortsetzungKopf + 0.7;
        }
    }
    y += 1.0;
    // The statistics reach 2.05 below their first line, so from 15.0 at the latest the last line
    // starts at 17.05 and the block stays whole above the footer.
    if (y > 15.0) {
        s.NeuesBlatt();
        y = 4.0;
    }
    const double y0 = y;
    job.PrintAt(QStringLiteral("Statistik:"), 1.0, y0, true);
    const double spalten[3] = {17.7, 20.2, 22.7};
    job.PrintAt(QStringLiteral("Motor"), spalten[0], y0 + 0.5, true);
    job.PrintAt(QStringLiteral("Segel"), spalten[1], y0 + 0.5, true);
    job.PrintAt(QStringLiteral("Gesamter Törn"), spalten[2], y0 + 0.5, true);
    job.PrintAt(QStringLiteral("Fahrzeit"), 9.5, y0 + 1.05, true);
    job.PrintAt(QStringLiteral("[h]"), 16.0, y0 + 1.05, true);
    job.PrintAt(QStringLiteral("Beginn:"), 2.0, y0 + 1.3, true);
    job.PrintAt(QStringLiteral("Weg über Grund"), 9.5, y0 + 1.55, true);
    job.PrintAt(QStringLiteral("[sm]"), 16.0, y0 + 1.55, true);
    job.PrintAt(QStringLiteral("Ende:"), 2.0, y0 + 1.8, true);
    job.PrintAt(QStringLiteral("Durchschnittsgeschwindigkeit"), 9.5, y0 + 2.05, true);
    job.PrintAt(QStringLiteral("[Kn]"), 16.0, y0 + 2.05, true);
    if (tag.hatTrack) {
        const TrackSummen& z = tag.summen;
        // The times are in seconds. The total includes the resting time, while the total distance
        // has only the motor and sail parts, so rest lowers the overall average: 20 sm in four
        // hours under way plus one at rest gives 4 kn, not 5.
        const double zeiten[3] = {z.sMotorZeit, z.sSegelZeit, double(z.sMotorZeit) + z.sSegelZeit + z.sRuheZeit};
        const double wege[3] = {z.dMotorWeg, z.dSegelWeg, z.dMotorWeg + z.dSegelWeg};
        for (int i = 0; i < 3; ++i) {
            job.PrintAt(ZeitText(zeiten[i]), spalten[i], y0 + 1.05, false);
            job.PrintAt(ZahlText(wege[i]), spalten[i], y0 + 1.55, false);
        }
        // Nautical miles per hour are knots. A mode that was not used prints 0 instead of dividing
        // by zero.
        for (int i = 0; i < 2; ++i)
            job.PrintAt(ZahlText(zeiten[i] > 0 ? wege[i] / (zeiten[i] / 3600) : 0.0), spalten[i], y0 + 2.05, false);
        // Without any motor or sail time the overall average is left blank; this also rules out a
        // division by zero.
        if (double(z.sMotorZeit) + z.sSegelZeit > 0)
            job.PrintAt(ZahlText(wege[2] / (zeiten[2] / 3600)), spalten[2], y0 + 2.05, false);
        job.PrintAt(tag.beginnDatum, 4.0, y0 + 1.3, false);
        job.PrintAt(tag.beginnZeit, 6.0, y0 + 1.3, false);
        job.PrintAt(tag.endeDatum, 4.0, y0 + 1.8, false);
        job.PrintAt(tag.endeZeit, 6.0, y0 + 1.8, false);
    } else {
        job.PrintAt(QStringLiteral("Keine Aufzeichnung vorhanden!"), spalten[0], y0 + 1.55, false);
    }
    return s.Ende() || Fehlgeschlagen();
}

bool PrintWeatherTechnikPage(const LogbuchDruckTag& tag)
{
    LogDruckJob job;
    Seiten s(job, tag, Text(1440, kModul));
    if (!s.Anfang()) {
        job.PrintEnd();
        return Fehlgeschlagen();
    }
    const Tabelle& t = TabelleW();
    s.Kopfband(t, kFortsetzungKopf);
    double y = kFortsetzungKopf + 0.7;
    // Caps the weather rows to leave room for the technical blocks; a "(...)" line marks that
    // there are more.
    constexpr size_t kMaxWetter = 8;
    for (size_t i = 0; i < tag.wetter.size() && i < kMaxWetter; ++i)
        y = s.Zeile(t, tag.wetter[i], y);
    if (tag.wetter.size() > kMaxWetter) {
        y -= 0.05;
        job.PrintAt(QStringLiteral("(...)"), t.x[0], y, true);
        y += 0.55;
    }

    // The three technical blocks side by side; on a new sheet when they do not fit below.
    const auto kommentar = PrintWrapped(OhneBlanksRechts(tag.technikKommentar), 8.4,
                                        [&job](const QString& w) { return job.TextWidth(w); });
    const bool leer = OhneBlanksRechts(tag.technikKommentar).isEmpty();
    // Heights are counted from u, the y of the block headings, down to the last rule: twelve
    // checks give 0.7 + 6.0 - 0.1 = 6.6.
    const double kontrolleHoehe = 0.7 + tag.kontrolle.size() * kZeile - 0.1;
    const double betriebHoehe = 1.2 + tag.betrieb.size() * kZeile - 0.1;
    const double kommentarHoehe = 0.7 + (leer ? 2 : kommentar.size()) * kZeile + 0.2;
    double u = y + 0.8;
    // The comment counts for at most 3.0 cm because its box can continue on further sheets,
    // whereas the check list and the fuel table are drawn without any page break and must fit
    // whole.
    if (u + std::max({kontrolleHoehe, betriebHoehe, std::min(kommentarHoehe, 3.0)}) > kUnten) {
        s.NeuesBlatt();
        u = kFortsetzungKopf + 0.2;
    }
    // Check list.
    job.Linie(1.0, u - 0.2, 5.7, u - 0.2);
    job.PrintAt(QStringLiteral("Kontrolle"), 1.2, u, true);
    job.Linie(1.0, u + 0.5, 5.7, u + 0.5);
    job.Linie(1.0, u - 0.2, 1.0, u + 0.6);
    job.Linie(5.7, u - 0.2, 5.7, u + 0.6);
    y = u + 0.7;
    for (const auto& [name, ok] : tag.kontrolle) {
        job.PrintAt(name, 1.2, ZellenY(job, y), false);
        job.PrintAt(ok ? QStringLiteral("Ok") : QStringLiteral("--"), 4.9, ZellenY(job, y), false);
        for (double x : {1.0, 4.7, 5.7})
            job.Linie(x, y - 0.1, x, y + 0.4);
        job.Linie(1.0, y + 0.4, 5.7, y + 0.4);
        y += kZeile;
    }
    // Fuel.
    const std::vector<double> fx = Kanten(6.2f, {2.5f, 2.4f, 2.4f, 2.4f, 2.4f});
    const char* kopf1[5] = {"", "Übertrag", "Tages-", "Betan-", "Neuer"};
    const char* kopf2[5] = {"", "", "verbrauch", "kung", "Bestand"};
    job.Linie(6.0, u - 0.2, 18.3, u - 0.2);
    for (int i = 1; i < 5; ++i) {
        job.PrintAt(QString::fromUtf8(kopf1[i]), fx[i], u, true);
        job.PrintAt(QString::fromUtf8(kopf2[i]), fx[i], u + 0.5, true);
    }
    // Each rule stands 0.2 left of its column's text edge, 8.5 for 8.7 and so on; the last one is
    // the right border.
    const double trenner[6] = {6.0, 8.5, 10.9, 13.3, 15.7, 18.3};
    for (double x : trenner)
        job.Linie(x, u - 0.2, x, u + 1.1);
    job.Linie(6.0, u + 1.0, 18.3, u + 1.0);
    y = u + 1.2;
    for (const QStringList& z : tag.betrieb) {
        for (int i = 0; i < 5 && i < z.size(); ++i)
            job.PrintAt(z[i], fx[i], ZellenY(job, y), false);
        for (double x : trenner)
            job.Linie(x, y - 0.1, x, y + 0.4);
        job.Linie(6.0, y + 0.4, 18.3, y + 0.4);
        y += kZeile;
    }
    // Technical comment.
    job.Linie(18.8, u - 0.2, 27.5, u - 0.2);
    job.PrintAt(QStringLiteral("Technischer Kommentar:"), 19.0, u, true);
    double oben = u - 0.2;
    // The comment comes last of the three blocks because Kasten may open new sheets, and the other
    // two must be finished on the sheet that u belongs to. An empty comment gets a box two lines
    // high.
    y = leer ? u + 0.7 + 2 * kZeile : s.Kasten(18.8, 27.5, oben, 19.0, u + 0.7, kommentar, 0.2);
    s.seiteSchliessen(18.8, 27.5, oben, y + 0.2);
    return s.Ende() || Fehlgeschlagen();
}

bool PrintEventsPage(const LogbuchDruckTag& tag)
{
    LogDruckJob job;
    Seiten s(job, tag, Text(1439, kModul));
    if (!s.Anfang()) {
        job.PrintEnd();
        return Fehlgeschlagen();
    }
    job.Linie(1.0, 3.0, 27.5, 3.0);
    const QString text = OhneBlanksRechts(tag.ereignisse);
    double oben = 3.0;
    double h = 3.2;
    // Wrapped at 26.0 from 1.2, the lines end by 27.2, inside the right border at 27.5. Without
    // text the box closes at 3.2, just below its top rule.
    if (!text.isEmpty())
        h = s.Kasten(1.0, 27.5, oben, 1.2, 3.2,
                     PrintWrapped(text, 26.0, [&job](const QString& w) { return job.TextWidth(w); }), 0.0);
    s.seiteSchliessen(1.0, 27.5, oben, h);
    return s.Ende() || Fehlgeschlagen();
}

bool PrintLogbook(const LogbuchDruckTag& tag)
{
    // All three results are gathered before they are tested, so a failed page does not keep the
    // others from printing. Each failure has shown its own message by then; only the full success
    // is announced here.
    const bool n = PrintNauticalPage(tag);
    const bool w = PrintWeatherTechnikPage(tag);
    const bool e = PrintEventsPage(tag);
    if (!(n && w && e))
        return false;
    Meldung(QMessageBox::Information, Text(1329, kModul), Text(524, kModul));
    return true;
}

}  // namespace zrm3logbuch
