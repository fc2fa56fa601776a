// Every generated resource exists in the form and size the game asks for.
#include "base/Utf8Path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Root of every path the tests open; the fonts are reached through its parent directory.
const std::string kBin = PIBO_RUNTIME_DIR;

// A file that cannot be opened gives an empty vector rather than an error, so callers check the
// size before they index into the bytes.
std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(Utf8Path(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads the big-endian order of PNG and font headers: 00 00 07 80 gives 1920. There is no bounds
// check, so the caller must know that at + 3 is inside the file.
uint32_t Be32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}
// Reads the little-endian order of DDS, icon and WAV fields: 44 AC gives 0xAC44, which is 44100.
uint16_t Le16(const std::vector<uint8_t>& b, size_t at) {
    return uint16_t(b[at] | b[at + 1] << 8);
}
// The upper half is widened to unsigned before the shift, so a set top bit cannot run into a sign
// bit.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return Le16(b, at) | uint32_t(Le16(b, at + 2)) << 16;
}
// The same two bytes taken as signed 16-bit audio: FF FF is -1, not 65535.
int16_t Sample(const std::vector<uint8_t>& b, size_t at) {
    return int16_t(Le16(b, at));
}

// The size and colour type mean something only when ok is true; a refused file leaves them at
// their defaults.
struct PngInfo {
    bool ok = false;
    uint32_t width = 0, height = 0;
    int colorType = -1;
};

PngInfo ReadPng(const std::string& path) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto b = ReadFile(path);
    PngInfo info;
    // 33 bytes are the signature (8) and the whole IHDR chunk: length (4), type (4), data (13) and
    // checksum (4). With that many present, the reads up to offset 25 stay in bounds.
    if (b.size() < 33 || std::memcmp(b.data(), kSignature, 8) != 0 || std::memcmp(&b[12], "IHDR", 4) != 0)
        return info;
    info.ok = true;
    info.width = Be32(b, 16);
    info.height = Be32(b, 20);
    // The IHDR data starts at 16: width, height, one byte of bit depth at 24, then the colour
    // type.
    info.colorType = b[25];
    return info;
}

// PNG colour type 6 is truecolour with an alpha channel.
constexpr int kRgba = 6;

struct SizedFile {
    const char* path;
    uint32_t width, height;
};

// The languages after the game's own, in the order resources/locale/LINGUAS lists them: each has its own
// copy of the pictures with words in sprites/<language>/.
std::vector<std::string> TranslatedLanguages() {
    std::ifstream in(Utf8Path(kBin + "/resources/locale/LINGUAS"));
    std::vector<std::string> languages;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        // One line may list several codes separated by blanks, so it is split again after the
        // comment check.
        std::istringstream codes(line);
        for (std::string code; codes >> code;)
            languages.push_back(code);
    }
    // The first code is the game's own language, whose pictures lie directly in sprites/. The
    // check is needed because erasing begin() of an empty vector is undefined.
    if (!languages.empty())
        languages.erase(languages.begin());
    return languages;
}

// A failed ASSERT returns from this function only, so the calling loop still goes on to check the
// remaining pictures. The trace adds the path to the failure message.
void ExpectRgbaPicture(const std::string& path, uint32_t width, uint32_t height) {
    SCOPED_TRACE(path);
    const PngInfo png = ReadPng(path);
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.width, width);
    EXPECT_EQ(png.height, height);
    EXPECT_EQ(png.colorType, kRgba);
}

TEST(Assets, SpritesHaveTheSizesTheScreensLoadThemAtWithAlpha) {
    const SizedFile sprites[] = {
        {"title-side-area.png", 1920, 1080},
        {"logo1.png", 1080, 1080},
        {"logo2.png", 572, 648},
        {"text-button-arrow.png", 16, 16},
        {"guid.png", 1382, 320},
        {"input_icon.png", 900, 300},
        {"input_icon_pad.png", 900, 300},
        {"timer.png", 128, 128},
        {"coin.png", 60, 60},
        {"level-board.png", 420, 500},
        {"clear.png", 824, 568},
        {"new-record.png", 320, 128},
        {"times-up.png", 1920, 1080},
        {"congratulation.png", 942, 825},
        {"cut-in-bar.png", 2622, 216},
        {"day-night-bar.png", 386, 40},
        {"day-night-bar-sync-local-datetime.png", 30, 30},
    };
    for (const auto& s : sprites)
        ExpectRgbaPicture(kBin + "/resources/sprites/" + s.path, s.width, s.height);

    // A translated picture stands in for the game's own in the same place, at the same size.
    const std::string withWords[] = {"guid.png",       "level-board.png", "clear.png",
                                     "new-record.png", "times-up.png",    "congratulation.png"};
    const auto languages = TranslatedLanguages();
    // With no languages the loop below would run zero times and the test would pass without
    // looking at one translated picture.
    EXPECT_FALSE(languages.empty());
    // Sizes come from the sprites table again, so changing a picture's size there changes what its
    // translations must measure too. The names in withWords are std::string, which makes the
    // search compare text and not pointers.
    for (const auto& language : languages)
        for (const auto& s : sprites)
            if (std::find(std::begin(withWords), std::end(withWords), s.path) != std::end(withWords))
                ExpectRgbaPicture(kBin + "/resources/sprites/" + language + "/" + s.path, s.width, s.height);
}

TEST(Assets, TexturesAndSkyLayersLoadAtTheirSizes) {
    const SizedFile textures[] = {
        {"textures/particle/paper-shower.png", 10, 1}, {"textures/sky/layer0.png", 2, 2},
        {"textures/sky/layer1.png", 2048, 2048},       {"textures/sky/layer2.png", 2048, 2048},
        {"textures/sky/layer3.png", 2048, 2048},       {"textures/sky/layer4.png", 2048, 2048},
        {"textures/sky/layer5.png", 2048, 2048},
    };
    // Only the sizes are checked here, not the colour type, so these textures may come with or
    // without alpha.
    for (const auto& t : textures) {
        SCOPED_TRACE(t.path);
        const PngInfo png = ReadPng(kBin + "/resources/" + t.path);
        ASSERT_TRUE(png.ok);
        EXPECT_EQ(png.width, t.width);
        EXPECT_EQ(png.height, t.height);
    }
    // Box faces and model textures: any power-of-two square filters cleanly.
    for (const char* name : {"BaseWood.png", "wood-dark.png", "wood-planks.png", "stone.png", "grass.png",
                             "ice.png", "brick.png", "checker.png", "bumper.png", "goal-flag-texture.png"}) {
        SCOPED_TRACE(name);
        const PngInfo png = ReadPng(kBin + "/resources/textures/" + name);
        ASSERT_TRUE(png.ok);
        EXPECT_EQ(png.width, png.height);
        // A power of two has a single bit set, which subtracting one clears: 1024 & 1023 is 0,
        // while 768 & 767 leaves 512.
        EXPECT_EQ(png.width & (png.width - 1), 0u);
    }
    for (const char* name : {"pibo-texture.png", "house.png"}) { // panoramas: twice as wide as high
        SCOPED_TRACE(name);
        const PngInfo png = ReadPng(kBin + "/resources/textures/" + name);
        ASSERT_TRUE(png.ok);
        EXPECT_EQ(png.width, 2 * png.height);
    }
}

TEST(Assets, ReflectMapIsAnUncompressedSixFaceCubeMap) {
    const auto b = ReadFile(kBin + "/resources/textures/ReflectMap.dds");
    // 128 bytes are the 4-byte magic and the 124-byte header; the fixed offsets read below all lie
    // inside them.
    ASSERT_GE(b.size(), 128u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "DDS ");
    EXPECT_EQ(Le32(b, 4), 124u);
    // A DDS header stores the height before the width.
    const uint32_t height = Le32(b, 12), width = Le32(b, 16);
    EXPECT_EQ(width, height);
    EXPECT_EQ(Le32(b, 76), 32u);           // pixel format size
    EXPECT_EQ(Le32(b, 80) & 0x41u, 0x41u); // RGB with alpha
    EXPECT_EQ(Le32(b, 88), 32u);           // bits per pixel
    EXPECT_EQ(Le32(b, 92), 0x00FF0000u);   // A8R8G8B8 masks
    EXPECT_EQ(Le32(b, 104), 0xFF000000u);
    EXPECT_EQ(Le32(b, 108) & 0x1008u, 0x1008u); // texture, complex
    EXPECT_EQ(Le32(b, 112) & 0xFE00u, 0xFE00u); // cube map with all six faces
    // The exact size leaves room for six faces of 4-byte pixels and no smaller mipmap levels.
    // Faces 256 wide would need 128 + 6 * 256 * 256 * 4 = 1572992 bytes.
    EXPECT_EQ(b.size(), 128u + 6u * width * height * 4u);
}

TEST(Assets, CursorsHoldOneImageOfTheRequestedSizeAndAHotSpotInside) {
    const SizedFile cursors[] = {{"mouse-arrow.ico", 64, 64},
                                 {"mouse-hand.ico", 52, 52},
                                 {"hand-open.ico", 120, 120},
                                 {"hand-hold.ico", 96, 96},
                                 {"hand-hold-in-movie.ico", 96, 96}};
    for (const auto& c : cursors) {
        SCOPED_TRACE(c.path);
        const auto b = ReadFile(kBin + "/resources/icon/" + c.path);
        // The least a one-image file needs before its pixels: the directory header (6), one
        // directory entry (16) and the bitmap header (40).
        ASSERT_GE(b.size(), 6u + 16u + 40u);
        EXPECT_EQ(Le16(b, 0), 0);
        EXPECT_EQ(Le16(b, 2), 1); // icon
        EXPECT_EQ(Le16(b, 4), 1);
        // The directory entry has one byte per dimension, in which 256 is written as 0; smaller
        // sizes such as 64 stay as they are.
        EXPECT_EQ(b[6], c.width % 256);
        EXPECT_EQ(b[7], c.height % 256);
        EXPECT_LT(Le16(b, 10), c.width); // hot spot x, y where a .cur keeps them
        EXPECT_LT(Le16(b, 12), c.height);
        const uint32_t bytes = Le32(b, 14), offset = Le32(b, 18);
        // The image must end exactly where the file does. It is an ASSERT because the reads below
        // index from offset.
        ASSERT_EQ(offset + bytes, b.size());
        EXPECT_EQ(Le32(b, offset), 40u);
        EXPECT_EQ(Le32(b, offset + 4), c.width);
        EXPECT_EQ(Le32(b, offset + 8), 2 * c.height); // colour rows and mask rows
        EXPECT_EQ(Le16(b, offset + 14), 32);
        // Mask rows hold one bit per pixel, padded to a multiple of 4 bytes: 52 pixels give (52 +
        // 31) / 32 * 4 = 8 bytes, 120 give 16.
        const uint32_t maskStride = (c.width + 31) / 32 * 4;
        // Header, 32-bit pixels and mask must fill the image exactly: for 64 by 64 that is 40 +
        // 16384 + 512 = 16936 bytes. This also keeps the pixel loop below in bounds.
        ASSERT_EQ(bytes, 40 + c.width * c.height * 4 + maskStride * c.height);
        // SDL_image makes every pixel outside the AND mask opaque: the mask must cover
        // exactly the pixels that are less than half opaque, or soft shadows turn black.
        const size_t pixels = offset + 40, mask = pixels + c.width * c.height * 4;
        size_t wrong = 0, masked = 0;
        for (uint32_t y = 0; y < c.height; ++y)
            for (uint32_t x = 0; x < c.width; ++x) {
                // The leftmost pixel is the highest bit of its byte: x = 10 reads byte 1 with 0x80
                // >> 2 = 0x20. Colour rows and mask rows are stored in the same vertical order, so
                // one y serves both.
                const bool transparent = b[mask + y * maskStride + x / 8] & (0x80 >> (x % 8));
                // Pixels are stored blue, green, red, alpha, so alpha is the fourth byte.
                const uint8_t alpha = b[pixels + (y * c.width + x) * 4 + 3];
                wrong += transparent != (alpha < 128);
                masked += transparent;
            }
        EXPECT_EQ(wrong, 0u);
        // Mask and alpha also agree in a picture that is wholly opaque or wholly clear; these two
        // bounds demand some of both.
        EXPECT_GT(masked, 0u);
        EXPECT_LT(masked, size_t(c.width) * c.height);
    }
}

// data is an offset into bytes, not a copy, so samples are read from the whole file's contents.
// The remaining fields can be partly filled when ok is false.
struct Wav {
    bool ok = false;
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0, fmtSize = 0;
    std::vector<uint8_t> bytes;
    size_t data = 0, dataSize = 0;
    // The divisor is bytes per second: 44100 * 2 * 16 / 8 = 176400 for 16-bit stereo, so 1764000
    // data bytes last 10 seconds.
    double Seconds() const { return double(dataSize) / (rate * channels * bits / 8); }
};

// Walks the RIFF chunks and notes where the format and the samples are. Unknown chunks are stepped
// over, so their presence or order does not matter.
Wav ReadWav(const std::string& path) {
    Wav w;
    w.bytes = ReadFile(path);
    const auto& b = w.bytes;
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(&b[8], "WAVE", 4) != 0)
        return w;
    bool fmt = false;
    // The first chunk starts after "RIFF", the total size and "WAVE". A chunk is a 4-byte name and
    // a 4-byte size, then its contents; fewer than 8 bytes left over end the walk.
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t size = Le32(b, at + 4);
        // A chunk that claims more bytes than the file has left makes the whole file refused, with
        // ok still false.
        if (at + 8 + size > b.size())
            return w;
        // The bit depth occupies bytes 14 and 15 of the contents, so a format chunk shorter than
        // 16 bytes is not read.
        if (std::memcmp(&b[at], "fmt ", 4) == 0 && size >= 16) {
            fmt = true;
            w.fmtSize = size;
            w.format = Le16(b, at + 8);
            w.channels = Le16(b, at + 10);
            w.rate = Le32(b, at + 12);
            w.bits = Le16(b, at + 22);
        } else if (std::memcmp(&b[at], "data", 4) == 0) {
            w.data = at + 8;
            w.dataSize = size;
        }
        // Chunks are padded to an even length that their size field does not count: size 7 moves
        // on by 16 bytes, size 18 by 26.
        at += 8 + size + (size & 1);
    }
    w.ok = fmt && w.dataSize > 0;
    return w;
}

// A seamless loop wraps from its last frame to its first no harder than it steps
// between neighbouring frames almost everywhere (99 % of the steps) while playing.
void ExpectSeamlessLoop(const Wav& w) {
    // Bytes per frame, one 16-bit sample for each channel; the format test must hold for the
    // result to mean anything.
    const size_t frame = w.channels * 2;
    const size_t frames = w.dataSize / frame;
    ASSERT_GT(frames, 1u);
    // The size of a step is the largest jump in any one channel, so a click on one side is not
    // averaged away by a quiet other side.
    auto step = [&](size_t from, size_t to) {
        int jump = 0;
        for (size_t c = 0; c < w.channels; ++c)
            jump = std::max(jump, std::abs(Sample(w.bytes, w.data + to * frame + c * 2) -
                                           Sample(w.bytes, w.data + from * frame + c * 2)));
        return jump;
    };
    std::vector<int> steps;
    steps.reserve(frames);
    for (size_t i = 1; i < frames; ++i)
        steps.push_back(step(i - 1, i));
    // The position the 99th percentile takes in sorted order: with 1000 steps it is index 990.
    auto p99 = steps.begin() + steps.size() * 99 / 100;
    // Puts the value that belongs at p99 there without sorting everything. The iterator stays
    // valid because elements are only swapped.
    std::nth_element(steps.begin(), p99, steps.end());
    // Near silence would make the limit 0 and let a silent track pass as a loop.
    EXPECT_GT(*p99, 0);
    EXPECT_LE(step(frames - 1, 0), *p99);
}

TEST(Assets, SoundsAreUncompressedPcmUnderTheNamesOfTheSoundTables) {
    const char* music[] = {"Orvane 8bit20.wav", "Orvane 8bit29.wav", "Orvane アコースティック52.wav",
                           "Orvane ヒーリング13.wav"};
    const char* effects[] = {"Orvane ジングル01.wav",
                             "Orvane ジングル09.wav",
                             "Orvane 効果音 システム35.wav",
                             "Orvane 効果音 システム46.wav",
                             "Orvane 効果音 システム48.wav",
                             "Orvane 効果音 ジングル12.wav",
                             "Orvane 効果音 ワンポイント27.wav",
                             "Orvane 効果音 笛01.wav",
                             "new-record.wav"};
    // A lambda with its own ASSERT: a failure there leaves the lambda, not the test that calls it.
    auto expectPcm = [](const Wav& w) {
        ASSERT_TRUE(w.ok);
        // Format 1 is uncompressed PCM.
        EXPECT_EQ(w.format, 1);
        EXPECT_EQ(w.fmtSize, 18u); // the loader reads an 18-byte format record
        EXPECT_EQ(w.bits, 16);
        EXPECT_EQ(w.rate, 44100u);
        // The data must end on a whole frame, every 4 bytes in stereo; a cut frame would shift the
        // channels at the wrap.
        EXPECT_EQ(w.dataSize % (w.channels * 2u), 0u);
    };
    for (const char* name : music) {
        SCOPED_TRACE(name);
        const Wav w = ReadWav(kBin + "/resources/Sound/BGM/" + name);
        expectPcm(w);
        EXPECT_GE(w.Seconds(), 30.0);
        EXPECT_LE(w.Seconds(), 60.0);
        // The wrap is checked for music only; the effects below have just their format and length
        // checked.
        ExpectSeamlessLoop(w);
    }
    for (const char* name : effects) {
        SCOPED_TRACE(name);
        const Wav w = ReadWav(kBin + "/resources/Sound/SE/" + name);
        expectPcm(w);
        EXPECT_GT(w.Seconds(), 0.1);
        EXPECT_LT(w.Seconds(), 10.0);
    }
}

// Just enough of the .x text format to check a generated mesh: counts, indices,
// normals, texture coordinates, the material of every face, and the winding.
struct XMesh {
    // Flat list of x, y, z, so vertex i starts at i * 3.
    std::vector<float> positions;
    std::vector<uint32_t> faces; // three indices per triangle
    // Counts as the file declares them, kept for comparison with the positions and faces actually
    // read; materialBlocks is counted from the text itself.
    size_t normals = 0, normalFaces = 0, uvs = 0, materialCount = 0, materialBlocks = 0;
    std::vector<uint32_t> faceMaterials;
};

// A cursor that moves only forward through the text: Seek jumps to a block and Number consumes
// values from there. Calls must therefore follow the order of the file, and a value skipped or
// read twice shifts all that follow.
class XReader {
public:
    explicit XReader(std::string text) : text_(std::move(text)) {}
    // Finds the word at or after the cursor and stops just past the brace that opens its block.
    // When the word is absent the cursor stays where it was.
    bool Seek(const std::string& word) {
        const size_t at = text_.find(word, pos_);
        if (at == std::string::npos)
            return false;
        pos_ = text_.find('{', at) + 1;
        return true;
    }
    // Skips separators and anything else up to a digit or a minus sign. From "; 0.500000;" it
    // passes two characters, returns 0.5 and stops at the last semicolon.
    double Number() {
        while (pos_ < text_.size() && !(std::isdigit(uint8_t(text_[pos_])) || text_[pos_] == '-'))
            ++pos_;
        size_t used = 0;
        // Only 32 characters are copied, as copying the whole rest of the text for each number
        // would be slow on a large mesh. std::stod throws when no number is left, which fails the
        // test.
        const double v = std::stod(text_.substr(pos_, 32), &used);
        pos_ += used;
        return v;
    }
    // Searches the whole text from the start and leaves the cursor alone, so it can be called at
    // any point.
    size_t Count(const std::string& word) const {
        size_t n = 0;
        for (size_t at = text_.find(word); at != std::string::npos; at = text_.find(word, at + 1))
            ++n;
        return n;
    }

private:
    std::string text_;
    size_t pos_ = 0;
};

// Reads the blocks in the order mesh, normals, texture coordinates, materials. A false return can
// leave the mesh partly filled.
bool ParseX(const std::string& path, XMesh& mesh) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // rfind limited to position 0 is a prefix test: the header must open the file.
    if (text.str().rfind("xof 0303txt 0032", 0) != 0)
        return false;
    XReader x(text.str());
    // The trailing space keeps the search from stopping at longer names such as MeshNormals.
    if (!x.Seek("Mesh "))
        return false;
    const size_t vertices = size_t(x.Number());
    for (size_t i = 0; i < vertices * 3; ++i)
        mesh.positions.push_back(float(x.Number()));
    const size_t faces = size_t(x.Number());
    for (size_t f = 0; f < faces; ++f) {
        // Each face begins with its number of corners; anything but triangles is refused, since
        // the checks take indices in threes.
        if (x.Number() != 3)
            return false;
        for (int k = 0; k < 3; ++k)
            mesh.faces.push_back(uint32_t(x.Number()));
    }
    if (!x.Seek("MeshNormals"))
        return false;
    mesh.normals = size_t(x.Number());
    // The normals are read and dropped only to bring the cursor to the face count behind them.
    for (size_t i = 0; i < mesh.normals * 3; ++i)
        x.Number();
    mesh.normalFaces = size_t(x.Number());
    if (!x.Seek("MeshTextureCoords"))
        return false;
    mesh.uvs = size_t(x.Number());
    if (!x.Seek("MeshMaterialList"))
        return false;
    mesh.materialCount = size_t(x.Number());
    const size_t indices = size_t(x.Number());
    for (size_t i = 0; i < indices; ++i)
        mesh.faceMaterials.push_back(uint32_t(x.Number()));
    // The trailing space leaves MeshMaterialList out of the count.
    mesh.materialBlocks = x.Count("Material ");
    return true;
}

TEST(Assets, ModelsAreCompleteMeshesFacingOutwards) {
    const char* models[] = {"pibo_kari.x", "ramp.x", "pyramid.x", "roof.x", "pillar.x", "bumper.x", "dome.x"};
    for (const char* name : models) {
        SCOPED_TRACE(name);
        XMesh m;
        ASSERT_TRUE(ParseX(kBin + "/resources/x/" + name, m));
        const size_t vertices = m.positions.size() / 3, faces = m.faces.size() / 3;
        ASSERT_GT(faces, 0u);
        // Vertices carry one normal and one texture coordinate each, so the three counts must
        // agree.
        EXPECT_EQ(m.normals, vertices);
        EXPECT_EQ(m.normalFaces, faces);
        EXPECT_EQ(m.uvs, vertices);
        EXPECT_EQ(m.faceMaterials.size(), faces);
        EXPECT_EQ(m.materialBlocks, m.materialCount);
        for (uint32_t mat : m.faceMaterials)
            ASSERT_LT(mat, m.materialCount);
        double extent = 0;
        for (float p : m.positions)
            extent = std::max(extent, double(std::fabs(p)));
        EXPECT_LE(extent, 0.5 + 1e-6); // within the unit cube the catalogue scales
        // Convex: every front face (clockwise seen from outside) has its normal pointing away from
        // the mean of the vertices, a point inside (the origin can lie on a face's plane).
        auto at = [&](uint32_t i, int k) { return double(m.positions[i * 3 + k]); };
        // The mean of all vertices, built up one share at a time; for a convex body it lies
        // inside.
        double inside[3] = {0, 0, 0};
        for (size_t v = 0; v < vertices; ++v)
            for (int k = 0; k < 3; ++k)
                inside[k] += at(uint32_t(v), k) / double(vertices);
        for (size_t f = 0; f < faces; ++f) {
            const uint32_t a = m.faces[f * 3], b = m.faces[f * 3 + 1], c = m.faces[f * 3 + 2];
            // Must come before at() is used with these indices, because at() does not check its
            // range.
            ASSERT_LT(std::max({a, b, c}), vertices);
            double e1[3], e2[3], centre[3];
            for (int k = 0; k < 3; ++k) {
                // Two edges from corner a span the triangle; centre becomes the direction from the
                // inside point to the triangle's middle.
                e1[k] = at(b, k) - at(a, k);
                e2[k] = at(c, k) - at(a, k);
                centre[k] = (at(a, k) + at(b, k) + at(c, k)) / 3 - inside[k];
            }
            const double n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                                 e1[0] * e2[1] - e1[1] * e2[0]};
            // In left-handed axes, a face at z = -0.5 with corners (-0.5, -0.5), (-0.5, 0.5),
            // (0.5, 0.5) has the normal (0, 0, -1), and its product with the outward direction is
            // 0.5. Swapping two corners flips the sign. A triangle without area gives 0 and fails
            // too.
            EXPECT_GT(n[0] * centre[0] + n[1] * centre[1] + n[2] * centre[2], 0.0) << "face " << f;
        }
    }
}

TEST(Assets, BallIsASphereOfTheBallsRadius) {
    XMesh m;
    ASSERT_TRUE(ParseX(kBin + "/resources/x/pibo_kari.x", m));
    // Measures the distance of each vertex from the origin, so a ball of the right size but off
    // centre fails as well.
    for (size_t i = 0; i < m.positions.size(); i += 3) {
        const double r = std::sqrt(m.positions[i] * m.positions[i] + m.positions[i + 1] * m.positions[i + 1] +
                                   m.positions[i + 2] * m.positions[i + 2]);
        ASSERT_NEAR(r, 0.48, 1e-5);
    }
}

TEST(Assets, FontsAreBuiltForEmbedding) {
    const auto heavy = ReadFile(kBin + "/../generated/font/heavy.otf");
    ASSERT_GT(heavy.size(), 1000000u);
    // OTTO marks an OpenType font with CFF outlines, while the value checked for the second font
    // marks TrueType outlines.
    EXPECT_EQ(std::string(heavy.begin(), heavy.begin() + 4), "OTTO");
    const auto mono = ReadFile(kBin + "/../generated/font/mono.ttf");
    ASSERT_GT(mono.size(), 10000u);
    EXPECT_EQ(Be32(mono, 0), 0x00010000u);
}

} // namespace
