/*
 * A ship model in text form is turned into a mesh of vertices and faces, or refused as a whole.
 * The file reader loads the bytes and hands them to the parser, which walks through them once from
 * front to back with a scanner. The first mismatch puts the scanner into a failed state that later
 * calls leave alone, so long chains can be written without a check after each step. The program
 * data folder is a separate process-wide setting that the parser does not use.
 */
#include "scene3d/ModelFile.h"

#include <QCoreApplication>
#include <QFile>

#include <cctype>
#include <charconv>
#include <string>

namespace zrm3d {

namespace {

// Built on first use, so it is ready even if it is needed while other static objects are still
// being set up.
QString& dataFolderSetting()
{
    static QString folder;
    return folder;
}

// Formatted input over a text in the way of scanf: a blank in the pattern matches any run of
// white space (also none), %i an integer with automatic base, %f a number, %s a word; other
// characters must match exactly. Unlike scanf it never depends on the locale.
class Scanner {
public:
    // Only a view is kept: the text has to outlive the scanner.
    explicit Scanner(std::string_view text) : s_(text) {}

    bool ok() const { return ok_; }

    // The cast matters because isspace is undefined for negative char values, which bytes above
    // 127 can be.
    void skipSpace()
    {
        while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_])))
            ++pos_;
    }

    // Matches a literal where blanks stand for optional white space.
    Scanner& lit(std::string_view text)
    {
        // " Green=" matches "Green=" as well as the same word after a line break and indentation.
        // After a failure the position stays where the mismatch was found; there is no way back to
        // try another pattern.
        for (char ch : text) {
            if (!ok_)
                return *this;
            if (ch == ' ') {
                skipSpace();
                continue;
            }
            if (pos_ >= s_.size() || s_[pos_] != ch) {
                ok_ = false;
                return *this;
            }
            ++pos_;
        }
        return *this;
    }

    // The prefix decides the base: "42" is 42, "0x1F" is 31, "017" is 15. On failure the output
    // keeps its old value.
    Scanner& integer(int32_t& out)
    {
        if (!ok_)
            return *this;
        skipSpace();
        bool negative = false;
        // from_chars knows no plus sign, so the sign is taken here and applied after the digits.
        if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-')) {
            negative = s_[pos_] == '-';
            ++pos_;
        }
        int base = 10;
        // The prefix counts only if a hex digit follows. Otherwise "0x" is read as the number 0
        // and the x is left for the next literal.
        if (pos_ + 1 < s_.size() && s_[pos_] == '0' && (s_[pos_ + 1] == 'x' || s_[pos_ + 1] == 'X')
            && pos_ + 2 < s_.size() && std::isxdigit(static_cast<unsigned char>(s_[pos_ + 2]))) {
            base = 16;
            pos_ += 2;
        } else if (pos_ < s_.size() && s_[pos_] == '0') {
            // The zero itself is not skipped, so a lone "0" still has a digit to read.
            base = 8;
        }
        int64_t value = 0;
        const char* first = s_.data() + pos_;
        const char* last = s_.data() + s_.size();
        auto [end, ec] = std::from_chars(first, last, value, base);
        if (ec != std::errc() || end == first) {
            ok_ = false;
            return *this;
        }
        pos_ += static_cast<size_t>(end - first);
        if (negative)
            value = -value;
        // The digits are collected in 64 bits, so that -2147483648 passes although its magnitude
        // does not fit an int32_t.
        if (value < INT32_MIN || value > INT32_MAX) {
            ok_ = false;
            return *this;
        }
        out = static_cast<int32_t>(value);
        return *this;
    }

    // from_chars expects a decimal point whatever the locale is. The value is read as a double and
    // then narrowed to float.
    Scanner& number(float& out)
    {
        if (!ok_)
            return *this;
        skipSpace();
        if (pos_ < s_.size() && s_[pos_] == '+')
            ++pos_;
        const char* first = s_.data() + pos_;
        const char* last = s_.data() + s_.size();
        double value = 0;
        auto [end, ec] = std::from_chars(first, last, value);
        if (ec != std::errc() || end == first) {
            ok_ = false;
            return *this;
        }
        pos_ += static_cast<size_t>(end - first);
        out = static_cast<float>(value);
        return *this;
    }

    // Steps over a word without keeping it; at the end of the text there is none, and that is a
    // failure.
    Scanner& word()
    {
        if (!ok_)
            return *this;
        skipSpace();
        const size_t start = pos_;
        while (pos_ < s_.size() && !std::isspace(static_cast<unsigned char>(s_[pos_])))
            ++pos_;
        if (pos_ == start)
            ok_ = false;
        return *this;
    }

private:
    std::string_view s_;
    size_t pos_ = 0;
    bool ok_ = true;
};

}  // namespace

std::optional<ModelMesh> parseModelText(std::string_view text)
{
    Scanner in(text);
    ModelMesh mesh;
    in.lit("Ambient light color: Red=").number(mesh.ambientRed).lit(" Green=")
        .number(mesh.ambientGreen).lit(" Blue=").number(mesh.ambientBlue);
    in.lit(" Named object:").word();
    // The counts start at -1, so one that was not read cannot pass for an empty list.
    int32_t vertexCount = -1, faceCount = -1;
    in.lit(" Tri-mesh, Vertices:").integer(vertexCount).lit(" Faces:").integer(faceCount);
    in.lit(" Vertex list:");
    if (!in.ok() || vertexCount < 0 || faceCount < 0 || vertexCount > kMaxModelVertices
        || faceCount > kMaxModelFaces) {
        return std::nullopt;
    }
    // Every vertex line has at least 16 characters and every face at least 50: a count that
    // the text cannot hold is refused before anything is reserved.
    if (static_cast<size_t>(vertexCount) * 16 + static_cast<size_t>(faceCount) * 50 > text.size())
        return std::nullopt;
    // A box with 8 vertices and 12 faces gets here only if the text has at least 8 * 16 + 12 * 50
    // = 728 characters.
    mesh.vertices.resize(static_cast<size_t>(vertexCount));
    for (auto& v : mesh.vertices) {
        // The printed index is read to get past it but is not compared; a vertex takes its place
        // by its order in the text.
        int32_t index = 0;
        in.lit(" Vertex").integer(index).lit(": X:").number(v.x).lit(" Y:").number(v.y)
            .lit(" Z:").number(v.z);
        if (!in.ok())
            return std::nullopt;
    }
    in.lit(" Face list:");
    mesh.faces.resize(static_cast<size_t>(faceCount));
    for (auto& f : mesh.faces) {
        int32_t index = 0;
        in.lit(" Face").integer(index).lit(": A:").integer(f.a).lit(" B:").integer(f.b)
            .lit(" C:").integer(f.c).lit(" AB:").integer(f.ab).lit(" BC:").integer(f.bc)
            .lit(" CA:").integer(f.ca);
        // The colour is written inside the material name: "r200g10b0a255" gives red 200, green 10,
        // blue 0, alpha 255. Each number ends at the letter of the next.
        in.lit(" Material:\"r").integer(f.red).lit("g").integer(f.green).lit("b")
            .integer(f.blue).lit("a").integer(f.alpha).lit("\"");
        in.lit(" Smoothing:").integer(f.smoothing);
        if (!in.ok())
            return std::nullopt;
        // Later code can index the vertices with a, b and c without a check of its own. With no
        // vertices at all, every face is refused here.
        for (int32_t v : {f.a, f.b, f.c}) {
            if (v < 0 || v >= vertexCount)
                return std::nullopt;
        }
    }
    return mesh;
}

std::optional<ModelMesh> readModelFile(const QString& path)
{
    QFile file(path);
    // Opened without text mode: carriage returns stay in the bytes and are skipped as white space.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A ship model is small; a file beyond 64 MB is no model of this system.
    if (file.size() > 64 * 1024 * 1024)
        return std::nullopt;
    // The parser gets a view into these bytes, so they have to stay alive until it returns.
    const QByteArray bytes = file.readAll();
    return parseModelText(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

// Setting an empty folder brings back the default, the directory of the executable.
void SetProgramDataFolder(const QString& folder) { dataFolderSetting() = folder; }

QString ProgramDataFolder()
{
    if (!dataFolderSetting().isEmpty())
        return dataFolderSetting();
    return QCoreApplication::applicationDirPath();
}

}  // namespace zrm3d
