/*
 * Reads, changes and writes INI settings while keeping the raw text of the lines it does not
 * touch. decode() turns bytes into text, setText() splits it into lines_, where each line holds
 * its raw text beside the parsed section or key, and text() joins the raw parts again for save().
 * Lookups go through findSection() and findKey(), and the typed writers all end in writeString().
 * load() fixes path, encoding and line ends for a later save(), which refuses after a failed load.
 * The static functions at the end load the file anew at each call.
 */
#include "support/IniFile.h"

#include "support/DateiErsatz.h"
#include "support/FehlerGrund.h"
#include "support/Database.h"
#include "support/modHVX.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cerrno>
#include <cmath>
#include <limits>
#include <utility>

namespace {

bool hasLineBreak(const QString& s)
{
    return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r'));
}

}  // namespace

// The result of load() is dropped: after a failure the object is simply empty, with the reason in
// lastError().
IniFile::IniFile(const QString& path) { load(path); }

std::optional<QString> IniFile::decode(const QByteArray& bytes, Encoding* encoding)
{
    // Reads strictly behind the two-byte mark: an odd number of bytes or a decoding error refuses
    // the whole file, because a later save would make lost characters permanent.
    const auto utf16 = [&](QStringDecoder::Encoding e, Encoding kind) -> std::optional<QString> {
        if (bytes.size() % 2 != 0)
            return std::nullopt;
        QStringDecoder d(e, QStringDecoder::Flag::Stateless);
        QString text = d.decode(QByteArrayView(bytes).sliced(2));
        if (d.hasError())
            return std::nullopt;
        if (encoding)
            *encoding = kind;
        return text;
    };
    std::optional<QString> text;
    if (bytes.startsWith("\xff\xfe")) {
        text = utf16(QStringDecoder::Utf16LE, Encoding::Utf16LE);
    } else if (bytes.startsWith("\xfe\xff")) {
        text = utf16(QStringDecoder::Utf16BE, Encoding::Utf16BE);
    } else {
        // Also stands when the text turns out to be Windows-1252 below, so the next save()
        // converts such a file to UTF-8.
        if (encoding)
            *encoding = Encoding::Utf8;
        // Stateless makes a sequence cut off at the end an error too, which leads to the
        // Windows-1252 reading. A byte order mark left in front would hide a section header in the
        // first line from parseLine(), so it is removed.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = utf8.decode(bytes);
        if (utf8.hasError())
            text = modHVX::DecodeWindows1252(bytes);
        else if (text->startsWith(QChar(0xFEFF)))
            text->remove(0, 1);
    }
    if (!text)
        return std::nullopt;
    // A settings file is text: a control character other than the tab, the line ends, the
    // form feed and the old end-of-file mark means the bytes are something else (a file in
    // another encoding, a damaged file), which no reading can make into settings.
    for (const QChar c : std::as_const(*text)) {
        // A UTF-16 file without its mark ends here: its ASCII letters come out of the UTF-8
        // reading with a NUL beside each.
        const char16_t u = c.unicode();
        if (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r' && u != u'\v' && u != u'\f'
            && u != 0x1a)
            return std::nullopt;
    }
    return text;
}

bool IniFile::load(const QString& path)
{
    // Everything from an earlier file is reset first. These defaults also decide how a new file is
    // written: UTF-8 with CR LF.
    path_ = path;
    lines_.clear();
    lineEnd_ = QStringLiteral("\r\n");
    endsWithNewline_ = true;
    loadFailed_ = false;
    modified_ = false;
    encoding_ = Encoding::Utf8;
    lastError_.clear();

    QFile file(path);
    // A missing file is no failure: the object stays empty, and save() can create the file.
    if (!file.exists())
        return true;
    const auto failed = [&](const QString& reason) {
        loadFailed_ = true;
        lines_.clear();
        lastError_ = reason;
        return false;
    };
    const auto tooLarge = [&] {
        return failed(modHVX::ProgrammText(1933, "die Datei ist größer als %1 MB")
                          .arg(MaxFileBytes / (1024 * 1024)));
    };
    if (!file.open(QIODevice::ReadOnly))
        return failed(fehlergrund::Datei(file).text);
    if (file.size() > MaxFileBytes)
        return tooLarge();
    // Asking for one byte more than allowed catches a file that grew after the size check, without
    // reading all of it.
    const QByteArray bytes = file.read(MaxFileBytes + 1);
    // A read error can leave a partial result, which would otherwise pass as complete settings.
    if (file.error() != QFileDevice::NoError)
        return failed(fehlergrund::Datei(file).text);
    if (bytes.size() > MaxFileBytes)
        return tooLarge();
    Encoding encoding = Encoding::Utf8;
    const std::optional<QString> text = decode(bytes, &encoding);
    if (!text)
        return failed(modHVX::ProgrammText(
            1934, "die Datei ist keine Textdatei in einer bekannten Zeichenkodierung"));
    setText(*text);
    encoding_ = encoding;
    // setText() marks the object as modified, which does not hold right after loading.
    modified_ = false;
    return true;
}

void IniFile::setText(const QString& text)
{
    lines_.clear();
    // A single CR LF makes it the line end of all lines, so a file with mixed ends becomes uniform
    // when saved. Text without a line break leaves lineEnd_ as it was.
    if (text.contains(QLatin1String("\r\n")))
        lineEnd_ = QStringLiteral("\r\n");
    else if (text.contains(QLatin1Char('\n')))
        lineEnd_ = QStringLiteral("\n");
    // Remembered so that text() adds no final line end that was not there. "a=1\nb=2\n" splits
    // into three parts, of which the empty third is dropped.
    endsWithNewline_ = text.isEmpty() || text.endsWith(QLatin1Char('\n'));
    QStringList parts = text.split(QLatin1Char('\n'));
    if (endsWithNewline_ && !parts.isEmpty())
        parts.removeLast();  // the empty text behind the last line end
    for (QString& part : parts) {
        if (part.endsWith(QLatin1Char('\r')))
            part.chop(1);
        lines_.push_back(parseLine(part));
    }
    modified_ = true;
}

QString IniFile::text() const
{
    QString out;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        out += lines_[i].raw;
        if (i + 1 < lines_.size() || endsWithNewline_)
            out += lineEnd_;
    }
    return out;
}

bool IniFile::save()
{
    // What could not be read is never replaced: the reason of the reading stands.
    if (loadFailed_ || path_.isEmpty())
        return false;
    QByteArray bytes;
    switch (encoding_) {
    case Encoding::Utf8:
        bytes = text().toUtf8();
        break;
    case Encoding::Utf16LE:
    case Encoding::Utf16BE: {
        const bool le = encoding_ == Encoding::Utf16LE;
        // The encoder writes no byte order mark unless told to, so the mark is put in front by
        // hand; decode() needs it to recognise UTF-16 again.
        QStringEncoder encoder(le ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE);
        const QByteArray encoded = encoder.encode(text());
        bytes = QByteArray(le ? "\xff\xfe" : "\xfe\xff") + encoded;
        break;
    }
    }
    QString reason;
    // modified_ stays as it is when writing fails, so a change still counts as unsaved.
    if (!DateiErsatz::Ersetzen(path_, bytes, &reason)) {
        lastError_ = reason;
        return false;
    }
    lastError_.clear();
    modified_ = false;
    return true;
}

bool IniFile::saveAs(const QString& path)
{
    path_ = path;
    loadFailed_ = false;
    lastError_.clear();
    return save();
}

// A line that is neither section nor key (blank, comment, without "=") carries only its raw text,
// and so survives a save unchanged.
IniFile::Line IniFile::parseLine(const QString& raw)
{
    Line line;
    line.raw = raw;
    const QString t = raw.trimmed();
    if (t.startsWith(QLatin1Char('['))) {
        line.isSection = true;
        const int close = t.indexOf(QLatin1Char(']'));
        // Without a closing bracket the rest of the line is the name; text behind the bracket is
        // ignored, so "[Karte] alt" gives "Karte".
        line.name = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
        return line;
    }
    if (t.startsWith(QLatin1Char(';')))
        return line;
    // The first "=" separates: "a=b=c" has the key "a" and the value "b=c". A ";" behind a value
    // is part of the value.
    const int eq = t.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return line;
    line.name = t.left(eq).trimmed();
    if (line.name.isEmpty())
        return line;
    line.isKey = true;
    line.value = t.mid(eq + 1).trimmed();
    return line;
}

int IniFile::findSection(const QString& section) const
{
    const QString name = section.trimmed();
    // The first header of that name wins; keys under a second one are not reached.
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].isSection && lines_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

int IniFile::sectionEnd(int header) const
{
    int i = header + 1;
    while (i < static_cast<int>(lines_.size()) && !lines_[i].isSection)
        ++i;
    return i;
}

int IniFile::findKey(const QString& section, const QString& key) const
{
    // Keys ahead of the first header belong to no section and are not found. Of duplicate keys the
    // first counts, for reading as well as writing.
    const int header = findSection(section);
    if (header < 0)
        return -1;
    const QString name = key.trimmed();
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i) {
        if (lines_[i].isKey && lines_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

const QString* IniFile::rawValue(const QString& section, const QString& key) const
{
    const int i = findKey(section, key);
    // The pointer leads into lines_ and holds only until the lines change.
    return i < 0 ? nullptr : &lines_[i].value;
}

QString IniFile::readString(const QString& section, const QString& key,
                            const QString& defaultValue) const
{
    const QString* raw = rawValue(section, key);
    if (raw == nullptr)
        return defaultValue;
    QString value = *raw;
    // One matching pair of quotes is removed. parseLine() has trimmed the value before, so blanks
    // inside the quotes survive.
    if (value.size() >= 2) {
        const QChar q = value.front();
        if ((q == QLatin1Char('"') || q == QLatin1Char('\'')) && value.back() == q)
            value = value.mid(1, value.size() - 2);
    }
    // An empty value, or an empty pair of quotes, counts like a missing key; contains() tells them
    // apart.
    if (value.isEmpty())
        return defaultValue;
    return value.left(MaxValueLength);
}

bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const
{
    const QString value = readString(section, key);
    // The default covers only a missing or empty value; text that is no number, such as "true",
    // gives false.
    return value.isEmpty() ? defaultValue : boolFromText(value);
}

double IniFile::readDouble(const QString& section, const QString& key, double defaultValue) const
{
    const QString value = readString(section, key);
    if (value.isEmpty())
        return defaultValue;
    // Text that is no number gives 0, not the default.
    return parseNumber(value).value_or(0.0);
}

std::optional<qint64> IniFile::readInteger(const QString& section, const QString& key,
                                           qint64 defaultValue) const
{
    const QString value = readString(section, key);
    if (value.isEmpty())
        return defaultValue;
    // Unreadable text gives an empty optional, so the caller can tell it from a missing value.
    return parseInteger(value);
}

bool IniFile::contains(const QString& section, const QString& key) const
{
    return findKey(section, key) >= 0;
}

bool IniFile::hasSection(const QString& section) const { return findSection(section) >= 0; }

QStringList IniFile::sections() const
{
    QStringList out;
    for (const Line& line : lines_) {
        if (line.isSection && !out.contains(line.name, Qt::CaseInsensitive))
            out.append(line.name);
    }
    return out;
}

QStringList IniFile::keys(const QString& section) const
{
    QStringList out;
    const int header = findSection(section);
    if (header < 0)
        return out;
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i) {
        if (lines_[i].isKey && !out.contains(lines_[i].name, Qt::CaseInsensitive))
            out.append(lines_[i].name);
    }
    return out;
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    const QString sec = section.trimmed();
    const QString k = key.trimmed();
    // Refuses what would read back differently: "]" ends a section name early, "=" moves the
    // split, a leading ";" or "[" changes the kind of line, and a line break adds lines.
    if (sec.isEmpty() || k.isEmpty() || sec.contains(QLatin1Char(']'))
        || k.contains(QLatin1Char('=')) || k.startsWith(QLatin1Char(';'))
        || k.startsWith(QLatin1Char('[')) || hasLineBreak(sec) || hasLineBreak(k)
        || hasLineBreak(value))
        return false;

    const int existing = findKey(sec, k);
    if (existing >= 0) {
        // The key keeps the file's spelling. Raw text is compared, so "Tiefe = 5" becomes
        // "Tiefe=5" and counts as a change although the value is equal.
        Line& line = lines_[existing];
        const QString raw = line.name + QLatin1Char('=') + value;
        if (raw != line.raw) {
            line = parseLine(raw);
            modified_ = true;
        }
        return true;
    }

    const int header = findSection(sec);
    if (header < 0) {
        // A blank line sets the new section apart, unless there are no lines yet or the last one
        // is blank.
        if (!lines_.empty() && !lines_.back().raw.trimmed().isEmpty())
            lines_.push_back(parseLine(QString()));
        lines_.push_back(parseLine(QLatin1Char('[') + sec + QLatin1Char(']')));
        lines_.push_back(parseLine(k + QLatin1Char('=') + value));
        endsWithNewline_ = true;
        modified_ = true;
        return true;
    }

    // Behind the section's last key (or right behind its header when it has none), so that
    // blank lines and comments that lead into the next section stay in front of it.
    int insertAt = header + 1;
    // With the lines "[A]", "x=1", "" and "[B]" the header is 0 and the end 3; "x=1" at index 1
    // sets insertAt to 2, in front of the blank line.
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i) {
        if (lines_[i].isKey)
            insertAt = i + 1;
    }
    lines_.insert(lines_.begin() + insertAt, parseLine(k + QLatin1Char('=') + value));
    if (insertAt == static_cast<int>(lines_.size()) - 1)
        endsWithNewline_ = true;
    modified_ = true;
    return true;
}

bool IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    return writeString(section, key, boolText(value));
}

bool IniFile::writeDouble(const QString& section, const QString& key, double value)
{
    return writeString(section, key, doubleText(value));
}

bool IniFile::writeInteger(const QString& section, const QString& key, qint64 value)
{
    return writeString(section, key, QString::number(value));
}

bool IniFile::removeKey(const QString& section, const QString& key)
{
    const int i = findKey(section, key);
    if (i < 0)
        return false;
    // Only the first match goes; a duplicate further down then becomes the value that is found.
    lines_.erase(lines_.begin() + i);
    modified_ = true;
    return true;
}

QString IniFile::boolText(bool value) { return value ? QStringLiteral("-1") : QStringLiteral("0"); }

bool IniFile::boolFromText(const QString& text)
{
    const std::optional<double> v = parseNumber(text);
    // Through floor() 0.5 counts as false, but -0.5 goes down to -1 and counts as true.
    return v.has_value() && std::floor(*v) != 0.0;
}

// QString::number() ignores the locale, so the mark is a point. 15 digits drop binary noise: 0.1 +
// 0.2 is written as "0.3".
QString IniFile::doubleText(double value) { return QString::number(value, 'g', 15); }

std::optional<double> IniFile::parseNumber(const QString& text)
{
    QString s = text.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    // A comma counts as a decimal mark, so "1,5" is 1.5. Text with two marks, such as "1.234,5",
    // is refused.
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    if (s.count(QLatin1Char('.')) > 1)
        return std::nullopt;
    for (const QChar c : s) {
        // Digits, sign, separator and exponent only: no names like "inf" or "nan".
        if (!(c.isDigit() && c.unicode() < 128) && c != QLatin1Char('.') && c != QLatin1Char('+')
            && c != QLatin1Char('-') && c != QLatin1Char('e') && c != QLatin1Char('E'))
            return std::nullopt;
    }
    bool ok = false;
    // The characters alone do not make a number: "1e999" passes the loop above but overflows here.
    const double v = QLocale::c().toDouble(s, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<qint64> IniFile::parseInteger(const QString& text)
{
    const QString s = text.trimmed();
    bool ok = false;
    // Read directly first, because a double is exact for every whole number only up to 2^53:
    // 9007199254740993 would turn into 9007199254740992.
    const qint64 whole = s.toLongLong(&ok, 10);
    if (ok)
        return whole;
    const std::optional<double> v = parseNumber(s);
    if (!v)
        return std::nullopt;
    // In the default rounding mode halves go to the even neighbour: "2,5" gives 2 and "3,5" gives
    // 4.
    const double r = std::nearbyint(*v);
    // 2^63 is exactly representable; everything at or above it does not fit.
    if (r >= 9223372036854775808.0 || r < -9223372036854775808.0)
        return std::nullopt;
    return static_cast<qint64>(r);
}

QString IniFile::readValue(const QString& file, const QString& section, const QString& key,
                           const QString& defaultValue)
{
    const IniFile ini(file);
    // A file that cannot be read acts like one without the key: the default comes back.
    return ini.readString(section, key, defaultValue);
}

bool IniFile::writeValues(const QString& file, const QString& section,
                          const std::vector<std::pair<QString, QString>>& werte, QString* fehler)
{
    IniFile ini;
    const auto gescheitert = [&](const QString& grund) {
        if (fehler)
            *fehler = grund;
        return false;
    };
    if (!ini.load(file))
        return gescheitert(ini.lastError());
    // All values are entered in memory before the single save, so one refused value leaves the
    // file untouched.
    for (const auto& [key, value] : werte)
        if (!ini.writeString(section, key, value))
            return gescheitert(modHVX::ProgrammText(1868, "der Wert lässt sich dort nicht eintragen"));
    // An unchanged file is not rewritten, but a missing one is still created, even when werte is
    // empty.
    if (!ini.isModified() && QFileInfo::exists(file))
        return true;
    if (!ini.save())
        return gescheitert(ini.lastError());
    return true;
}

bool IniFile::writeValue(const QString& file, const QString& section, const QString& key,
                         const QString& value)
{
    IniFile ini;
    if (!ini.load(file))
        return false;
    if (!ini.writeString(section, key, value))
        return false;
    if (!ini.isModified() && QFileInfo::exists(file))
        return true;
    return ini.save();
}
