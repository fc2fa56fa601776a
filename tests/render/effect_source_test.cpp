/*
 * Checks how ParseEffectSource turns the text of an effect file into parameters and finished
 * shader stages, working on strings alone. Good text gives a result whose params and techniques
 * keep the order of the file, each technique holding complete vertex and fragment source. Bad text
 * gives a result that tests false, and the error string passed in receives a message that starts
 * with the line at fault. The first two tests share one sample.
 */
#include "render/EffectSource.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kValid = R"(// header comment
@param matrix mat_World
@param vector mulColor = 1 0.5 0.25 1
@param float width = 2.5
@param int enum_BorderType = 2
@param bool bHighlight = true
@param texture2d tex_Diffuse
@param texturecube cubeTex

@common
float Twice(float x) { return 2.0 * x; }
@technique Main
@vertex
void main() { gl_Position = vec4(in_Position, Twice(1.0)) * mat_World; }
@fragment
out vec4 color;
void main() { color = mulColor; }
@technique Second
@vertex
void main() { gl_Position = vec4(0.0); }
@fragment
out vec4 color;
void main() { color = vec4(1.0); }
)";

TEST(EffectSource, ReadsParametersWithKindsAndInitialValues) {
    std::string error;
    const auto source = ParseEffectSource(kValid, error);
    ASSERT_TRUE(source) << error;
    ASSERT_EQ(source->params.size(), 7u);
    const auto& p = source->params;
    EXPECT_EQ(p[0].name, "mat_World");
    EXPECT_EQ(p[0].kind, EffectParamKind::Matrix);
    // An unset matrix starts as the identity.
    EXPECT_EQ(p[0].initial[0], 1.0f);
    // The sixteen values are flat, four to a row, so 5 is row 1, column 1 on the diagonal and 1
    // lies off it.
    EXPECT_EQ(p[0].initial[5], 1.0f);
    EXPECT_EQ(p[0].initial[1], 0.0f);
    EXPECT_EQ(p[1].kind, EffectParamKind::Vector);
    EXPECT_EQ((std::array<float, 4>{p[1].initial[0], p[1].initial[1], p[1].initial[2], p[1].initial[3]}),
              (std::array<float, 4>{1.0f, 0.5f, 0.25f, 1.0f}));
    EXPECT_EQ(p[2].initial[0], 2.5f);
    EXPECT_EQ(p[3].kind, EffectParamKind::Int);
    // Integers and booleans share the float array of initial values: 2 reads back as 2.0 and true,
    // below, as 1.0.
    EXPECT_EQ(p[3].initial[0], 2.0f);
    EXPECT_EQ(p[4].kind, EffectParamKind::Bool);
    EXPECT_EQ(p[4].initial[0], 1.0f);
    EXPECT_EQ(p[5].kind, EffectParamKind::Texture2D);
    EXPECT_EQ(p[6].kind, EffectParamKind::TextureCube);
    ASSERT_EQ(source->techniques.size(), 2u);
    EXPECT_EQ(source->techniques[0].name, "Main");
    EXPECT_EQ(source->techniques[1].name, "Second");
}

TEST(EffectSource, BuildsCompleteStagesAroundTheEffectCode) {
    std::string error;
    const auto source = ParseEffectSource(kValid, error);
    ASSERT_TRUE(source) << error;
    const std::string& vertex = source->techniques[0].vertex;
    const std::string& fragment = source->techniques[0].fragment;
    // Both stages get the same declarations and the @common code, whether or not they use them:
    // Twice must appear in the fragment stage although the vertex main alone calls it.
    for (const std::string* stage : {&vertex, &fragment}) {
        EXPECT_TRUE(stage->starts_with("#version 330 core\n"));
        EXPECT_NE(stage->find("uniform mat4 mat_World;"), std::string::npos);
        EXPECT_NE(stage->find("uniform samplerCube cubeTex;"), std::string::npos);
        EXPECT_NE(stage->find("uniform bool bHighlight;"), std::string::npos);
        // The sample does not declare this sampler; the parser adds it. The malformed cases below
        // refuse device_x as a parameter name.
        EXPECT_NE(stage->find("uniform sampler2D device_Texture0;"), std::string::npos);
        EXPECT_NE(stage->find("float Twice(float x)"), std::string::npos);
    }
    EXPECT_NE(vertex.find("layout(location = 0) in vec3 in_Position;"), std::string::npos);
    EXPECT_EQ(fragment.find("in_Position"), std::string::npos);
    // The effect's own entry point is wrapped by one that moves depth into OpenGL's range.
    EXPECT_NE(vertex.find("void effect_VertexMain()"), std::string::npos);
    // Clip depth from 0 to w becomes -w to w: z = 0 gives -w, and z = w gives 2w - w = w.
    EXPECT_NE(vertex.find("gl_Position.z = 2.0 * gl_Position.z - gl_Position.w;"), std::string::npos);
    EXPECT_NE(fragment.find("void main() { color = mulColor; }"), std::string::npos);
    // Line numbers of compiler messages point into the effect file.
    EXPECT_NE(vertex.find("#line 14\nvoid effect_VertexMain()"), std::string::npos);
}

// The names mainly and remain both contain main, so a plain text replacement would damage them;
// they must come through untouched.
TEST(EffectSource, RenamesOnlyTheIdentifierMain) {
    std::string error;
    const auto source = ParseEffectSource("@technique T\n@vertex\nfloat mainly; void main() { remain(); }\n"
                                          "@fragment\nvoid main() {}\n",
                                          error);
    ASSERT_TRUE(source) << error;
    EXPECT_NE(source->techniques[0].vertex.find("float mainly; void effect_VertexMain() { remain(); }"),
              std::string::npos);
}

// Each row pairs a text with its full message. Where something is given twice, the line is that of
// the second one; a technique lacking a stage is reported at its own @technique line, not at the
// end of the text.
TEST(EffectSource, RejectsMalformedTextWithTheLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "line 1: no @technique"},
        {"float x;\n@technique T\n", "line 1: code outside @common, @vertex or @fragment"},
        {"@param colour c\n", "line 1: unknown parameter kind 'colour'"},
        {"@param float\n", "line 1: @param needs a kind and a name"},
        {"@param float a\n@param vector a\n", "line 2: parameter a declared twice"},
        {"@param float device_x\n", "line 1: 'device_x' cannot name a parameter"},
        {"@param float 2x\n", "line 1: '2x' cannot name a parameter"},
        {"@param float a 1\n", "line 1: expected '= value...' after the parameter name"},
        {"@param float a = x\n", "line 1: bad number 'x'"},
        {"@param float a = 1 2\n", "line 1: wrong number of initial values for a"},
        {"@param matrix m = 1 2 3\n", "line 1: wrong number of initial values for m"},
        {"@param int i = 1.5\n", "line 1: bad integer '1.5'"},
        {"@param bool b = 1\n", "line 1: bool b takes true or false"},
        {"@param texture2d t = 1\n", "line 1: wrong number of initial values for t"},
        {"@technique T\n@vertex\n@fragment\n@param float a\n",
         "line 4: @param must come before @common and the techniques"},
        {"@vertex\n", "line 1: @vertex belongs inside a @technique"},
        {"@technique T\n@vertex\n@vertex\n", "line 3: @vertex given twice"},
        {"@technique T\n@vertex\n", "line 1: technique T needs @vertex and @fragment"},
        {"@technique T\n@vertex\n@fragment\n@technique T\n", "line 4: technique T defined twice"},
        {"@technique\n", "line 1: @technique needs one name"},
        {"@common\n@common\n", "line 2: @common stands once, alone, before the techniques"},
        {"@technique T\n@vertex\n@fragment\n@common\n",
         "line 4: @common stands once, alone, before the techniques"},
        {"@pass\n", "line 1: unknown directive '@pass'"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseEffectSource(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// The carriage return has to be dropped before a line is read, or it would become part of the
// number and of the directive names.
TEST(EffectSource, AcceptsWindowsLineEnds) {
    std::string error;
    EXPECT_TRUE(ParseEffectSource("@param float a = 1\r\n@technique T\r\n@vertex\r\n@fragment\r\n", error))
        << error;
}

} // namespace
