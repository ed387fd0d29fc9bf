// The ship model file: the text layout, automatic number bases and the checks of every count and
// index.
#include "scene3d/ModelFile.h"

#include <gtest/gtest.h>

#include <string>

using namespace zrm3d;

namespace {

// Builds a whole model text from a fixed header and three parts. The counts line is passed apart
// from the lists, so a case can announce numbers the lists don't bear out. No separator is added
// after the vertices, so that text must end with its own line break.
std::string model(const std::string& counts, const std::string& vertices, const std::string& faces)
{
    return "Ambient light color: Red=0.3 Green=0.3 Blue=0.3\n\n"
           "Named object: Boot\n" + counts + "\nVertex list:\n" + vertices + "Face list:\n" + faces;
}

// Three vertices, so a face index is valid from 0 to 2 and a count of 3 is the one that matches.
const std::string kVertices =
    "Vertex 0:  X:-1.5     Y:0     Z:0\n"
    "Vertex 1:  X:1.5     Y:0     Z:0\n"
    "Vertex 2:  X:0     Y:4.25     Z:0.5\n";
const std::string kFace =
    "Face 0:    A:0 B:1 C:2 AB:1 BC:1 CA:1\nMaterial:\"r200g010b0x10a0\"\nSmoothing:  1\n";

TEST(ModelFile, ReadsTheMeshInFileOrder)
{
    // The g after 0x1F is no hexadecimal digit, so the number ends there: 1 * 16 + 15 = 31.
    const std::string faces =
        "Face 0:    A:0 B:1 C:2 AB:1 BC:1 CA:1\nMaterial:\"r0x1Fg010b200a0\"\nSmoothing:  1\n";
    const auto mesh = parseModelText(model("Tri-mesh, Vertices: 3     Faces: 1", kVertices, faces));
    // Stops the test here on failure, since the lines below dereference the optional.
    ASSERT_TRUE(mesh.has_value());
    ASSERT_EQ(mesh->vertices.size(), 3u);
    EXPECT_FLOAT_EQ(mesh->vertices[0].x, -1.5f);
    EXPECT_FLOAT_EQ(mesh->vertices[2].y, 4.25f);
    EXPECT_FLOAT_EQ(mesh->ambientRed, 0.3f);
    ASSERT_EQ(mesh->faces.size(), 1u);
    EXPECT_EQ(mesh->faces[0].red, 31);      // "0x1F" is hexadecimal
    EXPECT_EQ(mesh->faces[0].green, 8);     // "010" is octal
    EXPECT_EQ(mesh->faces[0].blue, 200);
    EXPECT_EQ(mesh->faces[0].smoothing, 1);
}

TEST(ModelFile, LineEndsAndBlanksAreInterchangeable)
{
    std::string text = model("Tri-mesh, Vertices: 3     Faces: 1", kVertices,
                             "Face 0: A:0 B:1 C:2 AB:1 BC:1 CA:1 Material:\"r1g2b3a0\" Smoothing: 1");
    // Changes the text in place, so the header and both lists end up on a single line. The blank
    // line in the header becomes two blanks in a row.
    for (char& c : text)
        if (c == '\n')
            c = ' ';
    EXPECT_TRUE(parseModelText(text).has_value());
}

TEST(ModelFile, RefusesCountsAndIndicesOutsideTheFile)
{
    struct Case {
        const char* label;
        std::string text;
    };
    // 2000000000 still fits a signed 32-bit number (at most 2147483647), so a range check on the
    // number alone would let it through; 99999999999 does not fit. Index 3 is the first one past
    // three vertices.
    const Case cases[] = {
        {"negative vertex count", model("Tri-mesh, Vertices: -3     Faces: 1", kVertices, kFace)},
        {"negative face count", model("Tri-mesh, Vertices: 3     Faces: -1", kVertices, kFace)},
        {"more faces than the file holds", model("Tri-mesh, Vertices: 3     Faces: 2", kVertices, kFace)},
        {"more vertices than the file holds", model("Tri-mesh, Vertices: 4     Faces: 1", kVertices, kFace)},
        {"huge count", model("Tri-mesh, Vertices: 2000000000     Faces: 1", kVertices, kFace)},
        {"face index beyond the vertices", model("Tri-mesh, Vertices: 3     Faces: 1", kVertices,
            "Face 0: A:0 B:1 C:3 AB:1 BC:1 CA:1 Material:\"r1g2b3a0\" Smoothing: 1")},
        {"negative face index", model("Tri-mesh, Vertices: 3     Faces: 1", kVertices,
            "Face 0: A:-1 B:1 C:2 AB:1 BC:1 CA:1 Material:\"r1g2b3a0\" Smoothing: 1")},
        {"number too large for 32 bits", model("Tri-mesh, Vertices: 3     Faces: 1", kVertices,
            "Face 0: A:99999999999 B:1 C:2 AB:1 BC:1 CA:1 Material:\"r1g2b3a0\" Smoothing: 1")},
        {"broken material", model("Tri-mesh, Vertices: 3     Faces: 1", kVertices,
            "Face 0: A:0 B:1 C:2 AB:1 BC:1 CA:1 Material:\"red\" Smoothing: 1")},
        {"not a model", "P6 640 480 255"},
        {"empty", ""},
    };
    // A failed expectation doesn't end the loop, so one run reports every wrongly accepted text by
    // its label.
    for (const Case& c : cases)
        EXPECT_FALSE(parseModelText(c.text).has_value()) << c.label;
}

TEST(ModelFile, AMissingFileGivesNoModel)
{
    EXPECT_FALSE(readModelFile(QStringLiteral("/nonexistent/Object1.asc")).has_value());
}

}  // namespace
