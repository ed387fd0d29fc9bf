// The route as a table of six columns, in the grids of the route dialogs and on paper: the point
// number, the true course and length of the leg to the next point, latitude, longitude and the
// point's name. The length is shown in the chart set's unit.
#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace helmui {
class FlexGrid;
}
namespace helmshell {
class IKartenautomat;
class IRoute;
}  // namespace helmshell

namespace routes {

// Column of the point name, the only one the dialogs let the user type into.
inline constexpr int kNameSpalte = 5;
// The heading texts of the six columns, in column order.
inline constexpr std::array<int, 6> kRoutenSpaltenTexte = {664, 668, 669, 666, 667, 665};

// A number in the user's locale with one decimal ("0.0").
QString Zahl1(double value);

// The six cells of point i as the table shows them; false (cells untouched) when the route does
// not give the point. Without a chart automat the length stays in nautical miles ("sm").
bool RouteCells(helmshell::IRoute& route, helmshell::IKartenautomat* ka, int i,
                std::array<QString, 6>& cells);

// Prepares the empty table: six columns of which column 0 is fixed, the heading row from
// texts[first] to texts[first + 5], the columns' alignments.
void SetupRouteGrid(helmui::FlexGrid& grid, const QStringList& texts, int first);
// Replaces the rows below the heading by the route's points; every row carries the point's
// index as its row data. The columns are fitted to their contents.
void FillRouteGrid(helmui::FlexGrid& grid, helmshell::IRoute& route, helmshell::IKartenautomat* ka);

}  // namespace routes
