// Numbers typed into the boxes of the route and waypoint dialogs: read by the user's locale,
// with "," and "." both taken as the decimal mark, so "123,5" and "123.5" are the same number
// whatever the settings.
#pragma once

#include <QString>

#include <optional>

namespace routes {

// The number in the text (blanks around it allowed); nothing when it holds none.
std::optional<double> ZahlImText(const QString& text);

}  // namespace routes
