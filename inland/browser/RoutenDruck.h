// The printed route: a first sheet with the planned route and the statistics of the optimised
// route, then the timetable page by page with its column titles and "Seite n". Text and lines go
// at whole millimetres from the printable area's top left, in "Arial", with the widths measured on
// the printer; rounding is to the nearest whole number, halves to the even one.
#pragma once

#include "inland/planning/typRoute.h"
#include "support/PrinterSeam.h"

#include <QStringList>

#include <array>
#include <functional>
#include <vector>

namespace helmui {
class FlexGrid;
}

namespace zrm3kanal {

// The records of the detail rows below a coarse timetable row: the coarse record, the first record
// shown and the end (exclusive). grob is -1 when no record has the coarse number.
struct RoutenAbschnitt {
    int grob = -1, erster = 0, ende = 0;
};
RoutenAbschnitt RoutenDetailAbschnitt(const std::vector<typRouteOptimiert>& route, qint32 lngNumGrob);

// The texts of a detail row in the timetable's columns 1 to 11 (index 0 is column 1), as the grid
// shows them and the print prints them; an and ab are the texts "An" and "Ab".
std::array<QString, 11> DetailZellen(const typRouteOptimiert& rec, const QString& an, const QString& ab);
// "Ddd, dd.mm.yyyy hh:nn".
QString ZeitplanZeit(const QDateTime& t);

class RoutenDruck {
public:
    using Positionen = std::array<int, 11>;
    static constexpr Positionen kSpalten{10, 20, 35, 50, 65, 75, 90, 127, 177, 227, 254};

    RoutenDruck(helmprint::PrintJob& job, std::function<QString(qint32)> text);

    // The whole printout on a started job: the planned route (rows of 7 cells, title row first),
    // the statistics (rows of 4 cells; none: left out) and the timetable grid with the route copy
    // for the locks of unopened sections. False as soon as the printer fails.
    bool Drucke(const std::vector<QStringList>& planung, const std::vector<QStringList>& statistik,
                const helmui::FlexGrid& grid, const std::vector<typRouteOptimiert>& route);

    int intSeite = 0;

    // ---- the helpers ---------------------------------------------------------------------------
    void PrintRoutenPlanung(int& y, const std::vector<QStringList>& planung);
    void PrintStatistik(int& y, const std::vector<QStringList>& statistik);
    void PrintNeueSeite(const Positionen& pos, int& y, int seite);
    void PrintSchleusen(qint32 lngNumGrob, const Positionen& pos, int& y);
    void PrintZeile(const std::array<QString, 11>& zellen, const Positionen& pos, int& y);
    bool PruefeUmbruch(const QString& text, int breite, bool test) const;
    void PrintZelle(const QString& text, int x, int y, int breite, int& zeilen, bool erlaubt, bool mitUmbruch);
    enum class Ausrichtung { Links, Rechts, Mitte };
    int TextPosX(const QString& text, int links, int rechts, Ausrichtung a) const;

private:
    void schrift(double pt, bool bold, bool italic);
    void linie(int y, int dots);
    void text(double x, double y, const QString& t);
    double breite(const QString& t) const;
    bool neueSeite();
    static int runde(double v);

    helmprint::PrintJob& job_;
    std::function<QString(qint32)> T_;
    const helmui::FlexGrid* grid_ = nullptr;
    const std::vector<typRouteOptimiert>* route_ = nullptr;
    double pt_ = 12;
    bool bold_ = false, italic_ = false;
    bool ersteSeite_ = true;
    QPointF rand_;   // the printable area's top left on the paper, mm
};

}  // namespace zrm3kanal
