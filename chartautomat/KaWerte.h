// Small helpers of the chart automat's classes: reading numbers from database rows and marking a
// member as busy for the length of a call.
#pragma once

#include <QVariant>

#include <cmath>

namespace ka {

// A number of a database row: false (out untouched) for Null, a text that is no number, or a
// value that is not finite.
inline bool ZahlLesen(const QVariant& v, double& out)
{
    if (v.isNull())
        return false;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return false;
    out = d;
    return true;
}

// Sets the flag for its lifetime (a member that must not run twice at once).
struct BusyGuard {
    explicit BusyGuard(bool& f) : flag(f) { flag = true; }
    ~BusyGuard() { flag = false; }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;
    bool& flag;
};

}  // namespace ka
