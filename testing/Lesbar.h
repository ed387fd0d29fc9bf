// Readable failures in every test program (the build puts this header in front of each of its
// files): Qt's texts, lists and sizes print as what they hold, not as their bytes, and the case
// of a table prints as its name where it has one.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>

#include <concepts>
#include <cstdio>
#include <ostream>
#include <string>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '[' << l.join(QStringLiteral(" ; ")).toStdString() << ']';
}

// Bytes as text; those that are no printable ASCII as \xNN.
inline void PrintTo(const QByteArray& b, std::ostream* os)
{
    *os << '"';
    for (const char c : b) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7f && c != '\\') {
            *os << c;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", u);
            *os << hex;
        }
    }
    *os << '"';
}

inline void PrintTo(const QSize& s, std::ostream* os) { *os << s.width() << 'x' << s.height(); }

namespace helmtest {

// A case of a table with a name (a text of any kind).
template <typename T>
concept FallMitNamen = requires(const T& fall) {
    { fall.name };
} && (std::convertible_to<decltype(T::name), std::string> || std::convertible_to<decltype(T::name), QString>);

// Prints the case as its name. A file's table takes it with `using helmtest::PrintTo;` in the
// namespace of its case type; a PrintTo of the type's own goes before it.
template <FallMitNamen T>
void PrintTo(const T& fall, std::ostream* os)
{
    if constexpr (std::convertible_to<decltype(T::name), std::string>)
        *os << std::string(fall.name);
    else
        *os << QString(fall.name).toStdString();
}

}  // namespace helmtest
