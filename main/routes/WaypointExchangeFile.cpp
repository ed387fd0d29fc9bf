/*
 * Turns waypoint rows into the text of the exchange file and back. Writing runs from
 * EncodeWaypointFile through WaypointLine, which cleans the texts and formats the numbers; reading
 * runs from DecodeWaypointFile through ParseWaypointLine, which splits, converts and range-checks
 * a line. Both directions ask IsWaypointTextField which columns hold text, so a new column order
 * has to reach that function, the range checks and the header's column list together. No state is
 * kept between calls, and one bad line rejects the whole file.
 */
#include "main/routes/WaypointExchangeFile.h"

#include "support/modHVX.h"

#include <QLocale>
#include <QStringDecoder>

#include <cmath>

namespace routes {

namespace {

// The format has no quoting, so a separator or line break inside a text would split the row. "a;b"
// followed by CR LF and "c" becomes "a,b c"; reading does not restore the original.
QString CleanText(QString s)
{
    s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    s.remove(QLatin1Char('\r'));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    s.replace(QLatin1Char(';'), QLatin1Char(','));
    return s;
}

// With the comma turned into a dot, "54,18" and "54.18" give the same value, while "1.234,5"
// becomes "1.234.5" and is refused. The finite test is needed because the conversion also accepts
// words such as "nan" and "inf".
std::optional<double> ParseNumber(QString s)
{
    s = s.trimmed();
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = QLocale::c().toDouble(s, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

}  // namespace

bool IsWaypointTextField(int index)
{
    return index == 0 || index == 1 || index == 4 || index == 7;
}

QString WaypointNumberText(double value)
{
    // Fifteen digits hide binary rounding: 0.1 + 0.2 is written "0,3". A very small value gets an
    // exponent ("1e-05"), which ParseNumber reads back.
    QString s = QString::number(value, 'g', 15);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

QString WaypointLine(const WaypointFields& fields)
{
    QStringList parts;
    for (int i = 0; i < 10; ++i) {
        const QVariant& v = fields[size_t(i)];
        if (v.isNull()) {
            parts << QString();
        } else if (IsWaypointTextField(i)) {
            parts << CleanText(v.toString());
        } else {
            bool ok = false;
            const double d = v.toDouble(&ok);
            parts << (ok ? WaypointNumberText(d) : QString());
        }
    }
    return parts.join(QLatin1Char(';'));
}

std::optional<WaypointFields> ParseWaypointLine(const QString& line)
{
    WaypointFields f;
    qsizetype pos = 0;
    for (int i = 0; i < 10; ++i) {
        QString text;
        // Nine separators are required. A surplus ";" ends up in the tenth field, where
        // ParseNumber refuses it.
        if (i < 9) {
            const qsizetype semi = line.indexOf(QLatin1Char(';'), pos);
            if (semi < 0)
                return std::nullopt;
            text = line.mid(pos, semi - pos);
            pos = semi + 1;
        } else {
            text = line.mid(pos);
        }
        if (IsWaypointTextField(i)) {
            f[size_t(i)] = text.isEmpty() ? QVariant() : QVariant(text);
        } else if (text.trimmed().isEmpty()) {
            if (i >= 8)
                return std::nullopt;
            f[size_t(i)] = QVariant();
        } else {
            const std::optional<double> v = ParseNumber(text);
            if (!v)
                return std::nullopt;
            f[size_t(i)] = *v;
        }
    }
    // Every number within what its column can hold: degrees of latitude and longitude (the
    // whole degrees keep their sign), minutes from 0 to below 60.
    const auto within = [&f](int i, double lo, double hi, bool hiIncluded) {
        if (f[size_t(i)].isNull())
            return true;
        const double v = f[size_t(i)].toDouble();
        return v >= lo && (hiIncluded ? v <= hi : v < hi);
    };
    if (!within(2, -90.0, 90.0, true) || !within(3, 0.0, 60.0, false)
        || !within(5, -180.0, 180.0, true) || !within(6, 0.0, 60.0, false)
        || !within(8, -90.0, 90.0, true) || !within(9, -180.0, 180.0, true))
        return std::nullopt;
    return f;
}

QByteArray EncodeWaypointFile(const std::vector<WaypointFields>& rows)
{
    QByteArray out;
    for (const WaypointFields& r : rows) {
        out.append(modHVX::EncodeWindows1252(WaypointLine(r)));
        out.append("\r\n");
    }
    return out;
}

std::optional<std::vector<WaypointFields>> DecodeWaypointFile(const QByteArray& bytes,
                                                              int* badLine)
{
    // Stateless because the whole file comes in one call: a sequence cut off at the end counts as
    // an error instead of waiting for more bytes, and the bytes are then read as Windows-1252.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = modHVX::DecodeWindows1252(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QStringList lines = text.split(QLatin1Char('\n'));
    // The piece after the last LF is empty and is no row; this also turns an empty file into zero
    // rows. An empty line further up stays and is refused, as it has no separators.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    std::vector<WaypointFields> rows;
    rows.reserve(size_t(lines.size()));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const std::optional<WaypointFields> f = ParseWaypointLine(line);
        if (!f) {
            if (badLine)
                *badLine = i + 1;
            return std::nullopt;
        }
        rows.push_back(*f);
    }
    return rows;
}

}  // namespace routes
