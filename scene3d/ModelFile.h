// The ship model file "Object1.asc": the subset of the 3D Studio ASCII export that the scene
// reads (ambient colour, one named tri-mesh, its vertex list and its face list with materials).
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace zrm3d {

struct ModelVertex {
    float x = 0, y = 0, z = 0;
};

struct ModelFace {
    int32_t a = 0, b = 0, c = 0;        // vertex indices, checked against the vertex count
    int32_t ab = 0, bc = 0, ca = 0;     // edge flags
    int32_t red = 0, green = 0, blue = 0, alpha = 0;  // material
    int32_t smoothing = 0;
};

struct ModelMesh {
    float ambientRed = 0, ambientGreen = 0, ambientBlue = 0;
    std::vector<ModelVertex> vertices;
    std::vector<ModelFace> faces;
};

// Largest counts a model file may announce; a ship model has a few thousand faces.
inline constexpr int32_t kMaxModelVertices = 1'000'000;
inline constexpr int32_t kMaxModelFaces = 1'000'000;

// Parses the text of a model file. Blanks and line ends between the items are interchangeable;
// integers take an automatic base (leading 0 octal, 0x hexadecimal). None when the text does
// not follow the layout, a count is negative or too large, the file ends before the announced
// vertices and faces, or a face names a vertex that does not exist.
std::optional<ModelMesh> parseModelText(std::string_view text);

// Reads and parses the file; none when it cannot be read or parsed.
std::optional<ModelMesh> readModelFile(const QString& path);

// The model file's name and the folder it is read from (the program's data folder; by default
// the folder of the running program).
inline constexpr const char* kModelFileName = "Object1.asc";
void SetProgramDataFolder(const QString& folder);
QString ProgramDataFolder();

}  // namespace zrm3d
