// Bakes a picture into the texture the game makes of it: resampled to the size the game asks for,
// with its full mip chain, as an uncompressed DDS file the game loads without decoding or filtering.
//   pibo_texture <picture> <width> <height> <out.dds>
#include "platform/Image.h"
#include "render/DdsFile.h"
#include "render/ImageFilter.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: pibo_texture <picture> <width> <height> <out.dds>\n");
        return 2;
    }
    const long width = std::strtol(argv[2], nullptr, 10), height = std::strtol(argv[3], nullptr, 10);
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "%s x %s: not a size\n", argv[2], argv[3]);
        return 2;
    }
    const std::optional<Image> picture = LoadImageFile(argv[1]);
    if (!picture) {
        std::fprintf(stderr, "%s: cannot be read\n", argv[1]);
        return 1;
    }
    // The same filters as the texture loader, so the baked file shows exactly what the picture did.
    const std::vector<Image> levels = BuildMipChain(ResizeImage(*picture, uint32_t(width), uint32_t(height)));
    const std::vector<uint8_t> bytes = EncodeDds(levels);
    std::ofstream out(argv[4], std::ios::binary | std::ios::trunc);
    if (!out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()))) {
        std::fprintf(stderr, "%s: cannot be written\n", argv[4]);
        return 1;
    }
    return 0;
}
