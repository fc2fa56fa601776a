/*
 * Decodes a DDS file held in memory into 32-bit ARGB images, one list of mip levels per face.
 * ParseDds checks the header, lets ReadLayout work out how pixels are stored, and then walks the
 * data with a running offset. For every level LevelBytes gives the stored size, which is compared
 * with the bytes left before DecodeLevel reads them. Block formats go through DecodeBlock and
 * plain formats through channel masks. A rejected file yields no result and a short reason in
 * error.
 */
#include "render/DdsFile.h"

#include "base/Utf8Path.h"
#include "base/WholeFile.h"

#include <algorithm>
#include <bit>

namespace {

constexpr uint32_t kHeaderSize = 124;
constexpr uint32_t kPixelFormatSize = 32;
constexpr uint32_t kFlagMipMapCount = 0x20000;
constexpr uint32_t kPixelAlphaPixels = 0x1;
constexpr uint32_t kPixelAlpha = 0x2;
constexpr uint32_t kPixelFourCC = 0x4;
constexpr uint32_t kPixelRgb = 0x40;
constexpr uint32_t kPixelLuminance = 0x20000;
constexpr uint32_t kCaps2Cubemap = 0x200;
constexpr uint32_t kCaps2AllFaces = 0xFC00;
constexpr uint32_t kCaps2Volume = 0x200000;
// Keeps the size arithmetic small: the largest uncompressed level is 16384 × 16384 × 4 bytes, or 1
// GiB.
constexpr uint32_t kMaxSide = 16384;

// Packs the first character into the lowest byte, the same order ReadU32 uses, so the two results
// compare directly. The array length of 5 is four characters and the terminator.
constexpr uint32_t FourCC(const char (&code)[5]) {
    return uint32_t(uint8_t(code[0])) | uint32_t(uint8_t(code[1])) << 8 | uint32_t(uint8_t(code[2])) << 16 |
           uint32_t(uint8_t(code[3])) << 24;
}

// Little-endian and without a bounds check; ParseDds makes sure the whole 128-byte header is there
// before the fields are read.
uint32_t ReadU32(std::span<const uint8_t> bytes, size_t offset) {
    return uint32_t(bytes[offset]) | uint32_t(bytes[offset + 1]) << 8 | uint32_t(bytes[offset + 2]) << 16 |
           uint32_t(bytes[offset + 3]) << 24;
}

uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return a << 24 | r << 16 | g << 8 | b;
}

enum class Encoding { Dxt1, Dxt3, Dxt5, Masks };

// The bit count and masks matter only for Encoding::Masks; luminance formats keep their single
// mask in red.
struct PixelLayout {
    Encoding encoding = Encoding::Masks;
    uint32_t bitsPerPixel = 0;
    uint32_t red = 0, green = 0, blue = 0, alpha = 0;
    bool luminance = false;
};

// Scales the bits under a channel mask to 0..255; a missing channel reads as `absent`.
uint32_t Channel(uint32_t value, uint32_t mask, uint32_t absent) {
    if (mask == 0) {
        return absent;
    }
    // For mask 0xF800 the shift is 11 and max is 31, so a field of 16 becomes 16 * 255 / 31 = 131.
    const uint32_t shift = uint32_t(std::countr_zero(mask));
    const uint32_t max = mask >> shift;
    return ((value & mask) >> shift) * 255 / max;
}

// Also hands back the separate channels, so ColourPalette can mix them without unpacking the
// result.
uint32_t Expand565(uint16_t c, uint32_t& r, uint32_t& g, uint32_t& b) {
    r = (c >> 11 & 31) * 255 / 31;
    g = (c >> 5 & 63) * 255 / 63;
    b = (c & 31) * 255 / 31;
    return Argb(255, r, g, b);
}

// The four colours of a DXT colour block; DXT1 blocks with c0 <= c1 have three and transparent black.
void ColourPalette(const uint8_t* block, bool allowTransparent, uint32_t palette[4]) {
    const uint16_t c0 = uint16_t(block[0] | block[1] << 8);
    const uint16_t c1 = uint16_t(block[2] | block[3] << 8);
    uint32_t r0, g0, b0, r1, g1, b1;
    palette[0] = Expand565(c0, r0, g0, b0);
    palette[1] = Expand565(c1, r1, g1, b1);
    // Only DXT1 lets the order of the endpoints select the three-colour form. With red 255 and 0,
    // the four-colour form adds 170 and 85, the other adds 127 and the transparent entry.
    if (c0 > c1 || !allowTransparent) {
        palette[2] = Argb(255, (2 * r0 + r1) / 3, (2 * g0 + g1) / 3, (2 * b0 + b1) / 3);
        palette[3] = Argb(255, (r0 + 2 * r1) / 3, (g0 + 2 * g1) / 3, (b0 + 2 * b1) / 3);
    } else {
        palette[2] = Argb(255, (r0 + r1) / 2, (g0 + g1) / 2, (b0 + b1) / 2);
        palette[3] = 0;
    }
}

void DecodeBlock(Encoding encoding, const uint8_t* block, uint32_t out[16]) {
    // DXT3 and DXT5 blocks are 16 bytes, alpha in the first 8 and colour in the last 8; a DXT1
    // block is the colour part alone.
    const uint8_t* colour = encoding == Encoding::Dxt1 ? block : block + 8;
    uint32_t palette[4];
    ColourPalette(colour, encoding == Encoding::Dxt1, palette);
    const uint32_t indices = uint32_t(colour[4]) | uint32_t(colour[5]) << 8 | uint32_t(colour[6]) << 16 |
                             uint32_t(colour[7]) << 24;
    for (int i = 0; i < 16; ++i) {
        // Two bits per texel, lowest bits first and row by row: texel 5 uses bits 10 and 11.
        out[i] = palette[indices >> (2 * i) & 3];
    }
    if (encoding == Encoding::Dxt3) {
        for (int i = 0; i < 16; ++i) {
            // Two texels share a byte, the low half first, so texel 5 is the high half of byte 2.
            // Multiplying by 17 spreads 0..15 over 0..255 exactly.
            const uint32_t a4 = uint32_t(block[i / 2] >> (4 * (i % 2)) & 15);
            out[i] = (out[i] & 0xFFFFFF) | (a4 * 17) << 24;
        }
    } else if (encoding == Encoding::Dxt5) {
        uint32_t alphas[8];
        alphas[0] = block[0];
        alphas[1] = block[1];
        // The order of the endpoints picks the table. 210 and 0 give six steps between them: 180,
        // 150, 120, 90, 60 and 30. 0 and 100 give only 20, 40, 60 and 80, followed by fixed 0 and
        // 255.
        if (alphas[0] > alphas[1]) {
            for (uint32_t k = 1; k < 7; ++k) {
                alphas[k + 1] = ((7 - k) * alphas[0] + k * alphas[1]) / 7;
            }
        } else {
            for (uint32_t k = 1; k < 5; ++k) {
                alphas[k + 1] = ((5 - k) * alphas[0] + k * alphas[1]) / 5;
            }
            alphas[6] = 0;
            alphas[7] = 255;
        }
        // Sixteen 3-bit indices fill 48 bits, more than a 32-bit value could hold.
        uint64_t bits = 0;
        for (int k = 0; k < 6; ++k) {
            bits |= uint64_t(block[2 + k]) << (8 * k);
        }
        for (int i = 0; i < 16; ++i) {
            out[i] = (out[i] & 0xFFFFFF) | alphas[bits >> (3 * i) & 7] << 24;
        }
    }
}

size_t LevelBytes(const PixelLayout& layout, uint32_t width, uint32_t height) {
    if (layout.encoding == Encoding::Masks) {
        return size_t(width) * layout.bitsPerPixel / 8 * height;
    }
    // Partial blocks are stored whole: a 5 × 5 level takes 2 × 2 blocks, 32 bytes in DXT1 and 64
    // otherwise, and a 1 × 1 level still takes one block.
    const size_t blocks = size_t((width + 3) / 4) * ((height + 3) / 4);
    return blocks * (layout.encoding == Encoding::Dxt1 ? 8 : 16);
}

// Reads LevelBytes bytes from data without checking, so the caller must have made sure they exist.
Image DecodeLevel(const PixelLayout& layout, const uint8_t* data, uint32_t width, uint32_t height) {
    Image image(width, height);
    if (layout.encoding == Encoding::Masks) {
        const uint32_t bytesPerPixel = layout.bitsPerPixel / 8;
        for (uint32_t y = 0; y < height; ++y) {
            for (uint32_t x = 0; x < width; ++x) {
                const uint8_t* p = data + (size_t(y) * width + x) * bytesPerPixel;
                uint32_t value = 0;
                for (uint32_t k = 0; k < bytesPerPixel; ++k) {
                    // The pixel's first byte becomes the lowest, which is the order the masks
                    // refer to.
                    value |= uint32_t(p[k]) << (8 * k);
                }
                // Without an alpha mask the pixel is opaque, whereas a missing colour channel
                // reads as 0.
                const uint32_t a = Channel(value, layout.alpha, 255);
                if (layout.luminance) {
                    const uint32_t l = Channel(value, layout.red, 0);
                    image.At(x, y) = Argb(a, l, l, l);
                } else {
                    image.At(x, y) = Argb(a, Channel(value, layout.red, 0), Channel(value, layout.green, 0),
                                          Channel(value, layout.blue, 0));
                }
            }
        }
        return image;
    }
    const size_t blockBytes = layout.encoding == Encoding::Dxt1 ? 8 : 16;
    const uint32_t blocksWide = (width + 3) / 4;
    for (uint32_t by = 0; by < (height + 3) / 4; ++by) {
        for (uint32_t bx = 0; bx < blocksWide; ++bx) {
            uint32_t texels[16];
            DecodeBlock(layout.encoding, data + (size_t(by) * blocksWide + bx) * blockBytes, texels);
            for (uint32_t i = 0; i < 16; ++i) {
                const uint32_t x = bx * 4 + i % 4;
                const uint32_t y = by * 4 + i / 4;
                // Blocks at the right and bottom edges can reach past the image; their surplus
                // texels are dropped.
                if (x < width && y < height) {
                    image.At(x, y) = texels[i];
                }
            }
        }
    }
    return image;
}

bool ReadLayout(std::span<const uint8_t> bytes, PixelLayout& layout, std::string& error) {
    // The pixel format follows the 4-byte signature and 72 bytes of header, at offset 76.
    const size_t pf = 4 + 72;
    if (ReadU32(bytes, pf) != kPixelFormatSize) {
        error = "bad pixel format size";
        return false;
    }
    const uint32_t flags = ReadU32(bytes, pf + 4);
    // Checked first because a four-character code replaces the bit count and masks, which are then
    // left at zero.
    if (flags & kPixelFourCC) {
        const uint32_t code = ReadU32(bytes, pf + 8);
        if (code == FourCC("DXT1")) {
            layout.encoding = Encoding::Dxt1;
        } else if (code == FourCC("DXT3")) {
            layout.encoding = Encoding::Dxt3;
        } else if (code == FourCC("DXT5")) {
            layout.encoding = Encoding::Dxt5;
        } else {
            error = "unsupported compressed format";
            return false;
        }
        return true;
    }
    if (!(flags & (kPixelRgb | kPixelLuminance | kPixelAlpha))) {
        error = "unsupported pixel format";
        return false;
    }
    layout.bitsPerPixel = ReadU32(bytes, pf + 12);
    // Only whole bytes up to four are accepted, because DecodeLevel gathers each pixel bytewise
    // into 32 bits.
    if (layout.bitsPerPixel == 0 || layout.bitsPerPixel > 32 || layout.bitsPerPixel % 8 != 0) {
        error = "unsupported bit count";
        return false;
    }
    layout.luminance = (flags & kPixelLuminance) != 0;
    // An alpha-only format skips this and keeps zero colour masks, so it decodes to black with
    // varying opacity.
    if (flags & (kPixelRgb | kPixelLuminance)) {
        layout.red = ReadU32(bytes, pf + 16);
        layout.green = layout.luminance ? 0 : ReadU32(bytes, pf + 20);
        layout.blue = layout.luminance ? 0 : ReadU32(bytes, pf + 24);
    }
    if (flags & (kPixelAlphaPixels | kPixelAlpha)) {
        layout.alpha = ReadU32(bytes, pf + 28);
    }
    return true;
}

} // namespace

std::optional<DdsFile> ParseDds(std::span<const uint8_t> bytes, std::string& error) {
    // The size test has to come first, as ReadU32 would otherwise read past a short buffer.
    if (bytes.size() < 4 + kHeaderSize || ReadU32(bytes, 0) != FourCC("DDS ")) {
        error = "not a DDS file";
        return std::nullopt;
    }
    if (ReadU32(bytes, 4) != kHeaderSize) {
        error = "bad header size";
        return std::nullopt;
    }
    const uint32_t flags = ReadU32(bytes, 8);
    const uint32_t height = ReadU32(bytes, 12);
    const uint32_t width = ReadU32(bytes, 16);
    const uint32_t caps2 = ReadU32(bytes, 4 + 108);
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
        error = "bad size";
        return std::nullopt;
    }
    if (caps2 & kCaps2Volume) {
        error = "volume textures are not supported";
        return std::nullopt;
    }
    PixelLayout layout;
    if (!ReadLayout(bytes, layout, error)) {
        return std::nullopt;
    }
    uint32_t levels = (flags & kFlagMipMapCount) ? ReadU32(bytes, 28) : 1;
    // The number of halvings down to 1 × 1, counting the full size: a longer side of 300 gives 9
    // levels. The clamp also turns a stored count of 0 into 1.
    const uint32_t fullChain = uint32_t(std::bit_width(std::max(width, height)));
    levels = std::clamp(levels, 1u, fullChain);

    DdsFile file;
    file.cube = (caps2 & kCaps2Cubemap) != 0;
    if (file.cube && ((caps2 & kCaps2AllFaces) != kCaps2AllFaces || width != height)) {
        error = "cube map without all six square faces";
        return std::nullopt;
    }
    file.faces.resize(file.cube ? 6 : 1);
    size_t offset = 4 + kHeaderSize;
    for (auto& face : file.faces) {
        // The data holds one face's complete mip chain before the next face begins, so the loops
        // must nest this way.
        for (uint32_t level = 0; level < levels; ++level) {
            // The shorter side stops at 1 while the longer one still shrinks: 8 × 2 is followed by
            // 4 × 1, 2 × 1 and 1 × 1.
            const uint32_t w = std::max(width >> level, 1u);
            const uint32_t h = std::max(height >> level, 1u);
            const size_t size = LevelBytes(layout, w, h);
            // offset never exceeds the size, because it only grows after this test passes, so the
            // subtraction cannot wrap around.
            if (bytes.size() - offset < size) {
                error = "file is truncated";
                return std::nullopt;
            }
            face.push_back(DecodeLevel(layout, bytes.data() + offset, w, h));
            offset += size;
        }
    }
    return file;
}

std::optional<DdsFile> LoadDdsFile(const std::string& path, std::string& error) {
    std::vector<uint8_t> bytes;
    // Any outcome but Done gets the same message; errors in the content come from ParseDds.
    if (ReadWholeFile(Utf8Path(path), bytes) != WholeFileRead::Done) {
        error = "cannot open file";
        return std::nullopt;
    }
    return ParseDds(bytes, error);
}
