/*
 * Turns a route record into the bytes of the exchange file and back. Encoding appends fixed-width
 * fields in file order; decoding runs a Reader over the same order and gives up at the first field
 * that is cut short or invalid, so a caller gets a whole record or none. Decode() serves both the
 * strict and the head-only entry, while the older layout has its own loop because its point
 * records differ.
 */
#include "main/routes/RouteExchangeFile.h"

#include "support/modHVX.h"

#include <QtEndian>

#include <cmath>
#include <cstring>

namespace routes {

namespace {

void putU32(QByteArray& out, uint32_t v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

void putDouble(QByteArray& out, double v)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &v, 8);
    char b[8];
    qToLittleEndian(bits, b);
    out.append(b, 8);
}

QString WithoutLineBreaks(QString s)
{
    // The pair must go first: "A\r\nB" becomes "A B", whereas dropping the CR first would leave
    // "A\nB" with no pair to find. A lone LF stays.
    s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    s.remove(QLatin1Char('\r'));
    return s;
}

bool ValidPosition(double lg, double bg)
{
    return std::isfinite(lg) && std::isfinite(bg) && std::fabs(bg) <= 90.0
           && std::fabs(lg) <= 180.0;
}

// Reads the fields one after another; every read checks that the bytes are there.
class Reader {
public:
    explicit Reader(const QByteArray& b) : b_(b) {}
    bool u32(uint32_t& v)
    {
        if (!have(4))
            return false;
        v = qFromLittleEndian<uint32_t>(b_.constData() + pos_);
        pos_ += 4;
        return true;
    }
    bool u8(int& v)
    {
        if (!have(1))
            return false;
        // Going through unsigned char keeps counts above 127 positive: byte 0xC8 is 200 points,
        // not -56 where char is signed.
        v = static_cast<unsigned char>(b_.at(pos_));
        pos_ += 1;
        return true;
    }
    bool dbl(double& v)
    {
        if (!have(8))
            return false;
        const uint64_t bits = qFromLittleEndian<uint64_t>(b_.constData() + pos_);
        std::memcpy(&v, &bits, 8);
        pos_ += 8;
        return true;
    }
    bool text(int n, QString& v)
    {
        if (!have(n))
            return false;
        v = modHVX::ReadFixedText(b_.mid(pos_, n));
        pos_ += n;
        return true;
    }
    bool skip(int n)
    {
        if (!have(n))
            return false;
        pos_ += n;
        return true;
    }

private:
    // Compares the bytes left with n instead of adding n to the position, so the sum cannot
    // overflow. A refused read leaves pos_ unmoved.
    bool have(int n) const { return n >= 0 && b_.size() - pos_ >= n; }
    // Only a reference, so the byte array must outlive the Reader.
    const QByteArray& b_;
    qsizetype pos_ = 0;
};

// Head and points of the 66-byte layout; the tail after it by version.
std::optional<RouteFileRecord> Decode(const QByteArray& bytes, bool testMagic, bool tailFromMagic)
{
    if (bytes.size() > kMaxRouteFileBytes)
        return std::nullopt;
    Reader r(bytes);
    RouteFileRecord rec;
    int n = 0;
    if (!r.u32(rec.magic))
        return std::nullopt;
    // RouteFileSize() gives 0 only for an unknown magic, even with no points, and so doubles as
    // the test for a known version.
    if (testMagic && RouteFileSize(rec.magic, 0) == 0)
        return std::nullopt;
    if (!r.text(kRouteNameBytes, rec.name) || !r.u8(n) || n == 0)
        return std::nullopt;
    rec.points.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        RouteFilePoint p;
        if (!r.dbl(p.lg) || !r.dbl(p.bg) || !r.text(kPointNameBytes, p.name))
            return std::nullopt;
        if (!ValidPosition(p.lg, p.bg))
            return std::nullopt;
        rec.points.push_back(std::move(p));
    }
    // The tail follows the magic only in the strict reading. The head-only reading fixes it to
    // version 2, so a version 3 date stamp is left unread and `stand` stays empty. A version 1
    // tail reads nothing and keeps the defaults "sm" and 1.0. Bytes after the tail are ignored.
    const uint32_t tail = tailFromMagic ? rec.magic : kRouteFileV2;
    rec.unit = QStringLiteral("sm");
    rec.factor = 1.0;
    if (tail == kRouteFileV2 || tail == kRouteFileV3) {
        if (!r.text(kUnitBytes, rec.unit) || !r.dbl(rec.factor))
            return std::nullopt;
    }
    if (tail == kRouteFileV3 && !r.text(kStandBytes, rec.stand))
        return std::nullopt;
    return rec;
}

}  // namespace

int RouteFileSize(uint32_t magic, int points)
{
    switch (magic) {
    // The base is 4 + 50 + 1 = 55 for magic, description and count; unit and factor add 13, the
    // stamp 19 more. Version 3 with two points is 87 + 132 = 219 bytes.
    case kRouteFileV1: return 55 + kPointRecordBytes * points;
    case kRouteFileV2: return 68 + kPointRecordBytes * points;
    case kRouteFileV3: return 87 + kPointRecordBytes * points;
    default: return 0;
    }
}

QByteArray FixedText(const QString& text, int bytes)
{
    QByteArray b = modHVX::EncodeWindows1252(text).left(bytes);
    // left() has already cut the text to at most `bytes`, so the padding length is never negative.
    // Windows-1252 uses one byte per character, so the cut splits none.
    b.append(QByteArray(bytes - b.size(), ' '));
    return b;
}

QByteArray EncodeRouteFile(const RouteFileRecord& route)
{
    const int n = int(route.points.size());
    // The count has to fit the single byte written below, hence the limit of 255.
    if (n < 1 || n > kMaxRoutePoints)
        return {};
    QByteArray out;
    out.reserve(RouteFileSize(kRouteFileV3, n));
    putU32(out, kRouteFileV3);
    out.append(FixedText(route.name, kRouteNameBytes));
    out.append(char(n));
    for (const RouteFilePoint& p : route.points) {
        putDouble(out, p.lg);
        putDouble(out, p.bg);
        out.append(FixedText(WithoutLineBreaks(p.name), kPointNameBytes));
    }
    out.append(FixedText(route.unit, kUnitBytes));
    putDouble(out, route.factor);
    out.append(FixedText(route.stand, kStandBytes));
    return out;
}

std::optional<RouteFileRecord> DecodeRouteFile(const QByteArray& bytes)
{
    return Decode(bytes, true, true);
}

std::optional<RouteFileRecord> DecodeRouteFileHead(const QByteArray& bytes)
{
    return Decode(bytes, false, false);
}

std::optional<RouteFileRecord> DecodeOldRouteFile(const QByteArray& bytes)
{
    if (bytes.size() > kMaxRouteFileBytes)
        return std::nullopt;
    Reader r(bytes);
    RouteFileRecord rec;
    int n = 0;
    if (!r.u32(rec.magic) || !r.text(kRouteNameBytes, rec.name) || !r.u8(n) || n == 0)
        return std::nullopt;
    for (int i = 0; i < n; ++i) {
        RouteFilePoint p;
        // Breite, Laenge (not used), dblBreite, dblLaenge.
        if (!r.skip(16) || !r.dbl(p.bg) || !r.dbl(p.lg) || !ValidPosition(p.lg, p.bg))
            return std::nullopt;
        rec.points.push_back(p);
    }
    if (!r.text(kUnitBytes, rec.unit) || !r.dbl(rec.factor))
        return std::nullopt;
    return rec;
}

QByteArray EncodeConvertedRouteFile(const RouteFileRecord& route)
{
    const int n = int(route.points.size());
    if (n < 1 || n > kMaxRoutePoints)
        return {};
    QByteArray out;
    putU32(out, route.magic);
    out.append(FixedText(route.name, kRouteNameBytes));
    out.append(char(n));
    for (const RouteFilePoint& p : route.points) {
        putDouble(out, p.lg);
        putDouble(out, p.bg);
        // A zero-filled name is read back as empty, because a text field ends at its first NUL.
        out.append(QByteArray(kPointNameBytes, '\0'));
    }
    out.append(FixedText(route.unit, kUnitBytes));
    putDouble(out, route.factor);
    return out;
}

}  // namespace routes
