// Settings files in the Windows INI format ("[Section]" lines, "key=value" lines), with the rules
// of the Windows private-profile functions that the settings files of this system were made with:
//
// - Section and key names are compared without regard to case; blanks around names and values
//   are ignored. The first matching section and, inside it, the first matching key count.
// - A value enclosed in a pair of double or single quotes is read without them.
// - A value is read with a default: a missing key, or a key with an empty value, gives the
//   default. A value longer than 254 characters arrives cut to its first 254 characters.
// - Lines the reader does not understand (comments starting with ";", text before the first
//   section, lines without "=") are kept as they are when the file is written again. Writing one
//   key changes only that key's line; a new key goes behind the last key of its section, a new
//   section to the end of the file.
// - Booleans are written "-1" (true) and "0" (false) and read as numbers: true when the integer
//   part (rounded down) is not 0; a text that is not a number is false.
// - Doubles are written with "." as decimal separator and up to 15 significant digits; they are
//   read with "." or "," as decimal separator (older files were written in the German format).
//
// Files are read as UTF-8; a file whose bytes are not valid UTF-8 is read as Windows-1252 (the
// code page the older files were written in); a file that starts with a UTF-16 byte-order mark
// (as Windows editors save one) is read as UTF-16 and written back so, with its mark. Other
// files are written as UTF-8. A file that is larger than MaxFileBytes, or whose text holds
// control characters (no settings file at all, or one in an encoding without a mark), cannot
// be read, and is then never written over. Every write goes to a new file that replaces the old
// one only once it is complete on the disk (support/DateiErsatz.h), so neither a crash nor a
// full disk ever costs the settings file.
//
// One IniFile object holds a file's lines in memory: load() reads it, the read*/write*
// functions work on the lines, save() writes them back. To change a few keys of a file that
// other parts of the program also write, load it right before the changes and save right after.
// The static readValue()/writeValue() do one key per call, like the Windows functions.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

class IniFile {
public:
    // Longest value text that a read returns.
    static constexpr int MaxValueLength = 254;
    // Largest file that is read as settings (the program's settings files have a few
    // kilobytes).
    static constexpr qint64 MaxFileBytes = 1024 * 1024;
    // How the file's text is stored.
    enum class Encoding { Utf8, Utf16LE, Utf16BE };

    IniFile() = default;
    // Loads the file right away (see load()).
    explicit IniFile(const QString& path);

    // Reads the file. A missing file gives an empty document and true (it is created by the
    // first save). false when the file exists but cannot be read (see above; lastError() says
    // why); save() then refuses to write, so a file that could not be read is never replaced.
    bool load(const QString& path);
    // Writes the lines to path(), atomically. false on any failure (the old file then stays
    // as it was; lastError() says why).
    bool save();
    // The same, to another file (which becomes path()).
    bool saveAs(const QString& path);

    QString path() const { return path_; }
    // Whether load() found the file unreadable.
    bool loadFailed() const { return loadFailed_; }
    // Why the last load() or save() failed, in German; empty after a success.
    QString lastError() const { return lastError_; }
    Encoding encoding() const { return encoding_; }
    // Whether a write* changed the lines since the last load or save.
    bool isModified() const { return modified_; }

    // The file's text as it would be written.
    QString text() const;
    // Replaces the whole document by the text (as if read from a file).
    void setText(const QString& text);

    // --- reading ---------------------------------------------------------------------------
    // The value as the private-profile reader gives it: quotes removed, cut at 254 characters,
    // the default when the key is missing or its value is empty.
    QString readString(const QString& section, const QString& key,
                       const QString& defaultValue = QString()) const;
    // "-1"/"1"/"2.5" -> true, "0"/"0.5"/"abc" -> false; missing or empty -> the default.
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;
    // A number with "." or ","; missing or empty -> the default; not a number -> 0.
    double readDouble(const QString& section, const QString& key, double defaultValue) const;
    // A whole number; a fraction is rounded to the even neighbour at halves ("2.5" -> 2).
    // Missing or empty -> the default; not a number (or beyond 64 bits) -> std::nullopt, so the
    // caller can report it and check its own range.
    std::optional<qint64> readInteger(const QString& section, const QString& key,
                                      qint64 defaultValue) const;

    // Whether the key is present in the section (even with an empty value).
    bool contains(const QString& section, const QString& key) const;
    bool hasSection(const QString& section) const;
    // Section names as written in the file, first occurrence of each, in file order.
    QStringList sections() const;
    // Key names of the (first) section as written in the file, in file order.
    QStringList keys(const QString& section) const;

    // --- writing ---------------------------------------------------------------------------
    // Sets key=value. false (and nothing changed) for an empty section or key name, a section
    // name with "]", a key name with "=" or a leading ";" or "[", or any name or value with a
    // line break: such a write could not be read back as the same key and value.
    bool writeString(const QString& section, const QString& key, const QString& value);
    bool writeBool(const QString& section, const QString& key, bool value);
    bool writeDouble(const QString& section, const QString& key, double value);
    bool writeInteger(const QString& section, const QString& key, qint64 value);
    // Removes the key's line; false when it was not there.
    bool removeKey(const QString& section, const QString& key);

    // --- value forms -----------------------------------------------------------------------
    static QString boolText(bool value);      // "-1" / "0"
    static bool boolFromText(const QString& text);
    static QString doubleText(double value);  // "." and up to 15 significant digits
    // A decimal number with "." or "," as separator (an exponent is allowed); std::nullopt
    // for anything else, for an empty text and for infinities or NaN.
    static std::optional<double> parseNumber(const QString& text);
    // parseNumber, rounded halves-to-even to a whole number within 64 bits.
    static std::optional<qint64> parseInteger(const QString& text);

    // --- one value per call, like the Windows private-profile functions ---------------------
    // readString on the file; a missing or unreadable file gives the default.
    static QString readValue(const QString& file, const QString& section, const QString& key,
                             const QString& defaultValue = QString());
    // Loads the file, sets the key and saves; false when the file could not be read or written
    // or the names or value are not writable (see writeString).
    static bool writeValue(const QString& file, const QString& section, const QString& key,
                           const QString& value);
    // Several keys of one section in one load and one save (all or none of them stored); false
    // as writeValue is, with the German reason in `fehler` when given.
    static bool writeValues(const QString& file, const QString& section,
                            const std::vector<std::pair<QString, QString>>& werte, QString* fehler = nullptr);

    // Decodes the bytes of a settings file: UTF-16 after its byte-order mark, UTF-8 when valid
    // (a leading byte-order mark is dropped), else Windows-1252. std::nullopt for bytes that
    // are no settings text (see above); `encoding` gets the encoding found.
    static std::optional<QString> decode(const QByteArray& bytes, Encoding* encoding = nullptr);

private:
    struct Line {
        QString raw;       // the line as read or written, without its line end
        bool isSection = false;
        bool isKey = false;
        QString name;      // section name or key name (trimmed)
        QString value;     // value text after "=" (trimmed), keys only
    };
    static Line parseLine(const QString& raw);
    // Index of the first line of the first matching section's header, or -1.
    int findSection(const QString& section) const;
    // One past the last line of the section whose header is at index header.
    int sectionEnd(int header) const;
    int findKey(const QString& section, const QString& key) const;
    const QString* rawValue(const QString& section, const QString& key) const;

    QString path_;
    std::vector<Line> lines_;
    QString lineEnd_ = QStringLiteral("\r\n");
    bool endsWithNewline_ = true;
    bool loadFailed_ = false;
    bool modified_ = false;
    Encoding encoding_ = Encoding::Utf8;
    QString lastError_;
};
