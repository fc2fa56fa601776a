/*
 * Produces the files that render tests load or leave behind. XModelText assembles a text model in
 * which each quad owns four vertices, so the vertex, face, material and uv lists all follow from
 * the quad's index. ScratchFolder gives such files a place that lasts as long as the object, and
 * WritePng saves a picture through SDL.
 */
#include "render/support/Fixtures.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fmt/format.h>
#include <fstream>
#include <random>

std::string XModelText(const std::vector<XQuad>& quads, const std::vector<Vector4>& materials,
                       const std::optional<Matrix>& frame) {
    std::string text = "xof 0303txt 0032\n";
    for (size_t m = 0; m < materials.size(); ++m) {
        const Vector4& c = materials[m];
        text += fmt::format(
            "Material M{} {{\n {:.6f};{:.6f};{:.6f};{:.6f};;\n 8.0;\n 0.5;0.5;0.5;;\n 0.0;0.0;0.0;;\n}}\n", m,
            c.x, c.y, c.z, c.w);
    }
    if (frame) {
        text += "Frame Placed {\n FrameTransformMatrix {\n";
        // Written row by row: i = 7 is row 1, column 3. The last number closes both the list and
        // the matrix.
        for (int i = 0; i < 16; ++i) {
            text += fmt::format("{:.6f}{}", frame->m[i / 4][i % 4], i == 15 ? ";;\n" : ",");
        }
        text += " }\n";
    }
    text += fmt::format("Mesh Quads {{\n {};\n", quads.size() * 4);
    for (size_t q = 0; q < quads.size(); ++q) {
        for (int k = 0; k < 4; ++k) {
            const Vector3& p = quads[q].corners[k];
            // Only the last corner of the last quad ends the list with a semicolon; the lists
            // below end the same way.
            text += fmt::format(" {:.6f};{:.6f};{:.6f};{}\n", p.x, p.y, p.z,
                                q + 1 == quads.size() && k == 3 ? ";" : ",");
        }
    }
    text += fmt::format(" {};\n", quads.size());
    for (size_t q = 0; q < quads.size(); ++q) {
        // No vertices are shared, so quad 2 uses vertices 8 to 11.
        const size_t b = q * 4;
        text += fmt::format(" 4;{},{},{},{};{}\n", b, b + 1, b + 2, b + 3, q + 1 == quads.size() ? ";" : ",");
    }
    // The material count comes first, then the face count, then one material index per quad. The
    // references after that must keep the order of the blocks written at the top, as the indices
    // count through them.
    text += fmt::format(" MeshMaterialList {{\n  {};\n  {};\n", materials.size(), quads.size());
    for (size_t q = 0; q < quads.size(); ++q) {
        text += fmt::format("  {}{}\n", quads[q].material, q + 1 == quads.size() ? ";;" : ",");
    }
    for (size_t m = 0; m < materials.size(); ++m) {
        text += fmt::format("  {{M{}}}\n", m);
    }
    // One normal is enough: each face names index 0 for all four of its corners.
    text += " }\n MeshNormals {\n  1;\n  0.0;0.0;-1.0;;\n";
    text += fmt::format("  {};\n", quads.size());
    for (size_t q = 0; q < quads.size(); ++q) {
        text += fmt::format("  4;0,0,0,0;{}\n", q + 1 == quads.size() ? ";" : ",");
    }
    text += " }\n MeshTextureCoords {\n";
    text += fmt::format("  {};\n", quads.size() * 4);
    for (size_t q = 0; q < quads.size(); ++q) {
        const bool last = q + 1 == quads.size();
        text += fmt::format("  0.0;0.0;,\n  1.0;0.0;,\n  1.0;1.0;,\n  0.0;1.0;{}\n", last ? ";" : ",");
    }
    text += " }\n}\n";
    // Closes the frame opened before the mesh, so the mesh lies inside it.
    if (frame) {
        text += "}\n";
    }
    return text;
}

ScratchFolder::ScratchFolder() {
    std::random_device random;
    // The random suffix keeps test processes running side by side out of each other's folders.
    root = std::filesystem::temp_directory_path() / fmt::format("pibo-render-{:x}", random());
    std::filesystem::create_directories(root);
}

ScratchFolder::~ScratchFolder() {
    // With an error code, a folder that cannot be removed does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

void ScratchFolder::Write(const std::string& name, const std::string& text) const {
    // The temporary stream closes at the end of this statement, so the text can be read back once
    // Write returns. Binary mode keeps the line ends as given.
    std::ofstream(Path(name), std::ios::binary | std::ios::trunc) << text;
}

bool WritePng(const std::string& path, const Image& image) {
    // SDL wants writable memory and the surface only borrows it, so this copy must outlive the
    // surface.
    std::vector<uint32_t> texels = image.texels;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(texels.data(), int(image.width), int(image.height), 32,
                                           int(image.width * 4), SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        return false;
    }
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}
