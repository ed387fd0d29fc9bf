// Numbers for files and sentences on the wire: a fixed number of decimals and "." as the
// decimal mark whatever the locale.
#pragma once

#include <QString>

namespace modZRMConst {

// The value written with the pattern: the "0"s before the point give the least number of
// digits before it, those after it the exact number of decimals ("0.0", "0.00", "0.000";
// "00" for two digits and no point). Rounded half away from zero on the value's 15-digit
// decimal form, so 5.25 gives "5.3" and 0.125 with "0.00" gives "0.13". A minus sign only when
// a digit other than 0 is left ("-0.04", but -0.004 with "0.00" gives "0.00"). A value that is
// not a finite number gives an empty text.
QString FormatWithDot(double value, const QString& pattern);

}  // namespace modZRMConst
