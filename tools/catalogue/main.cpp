// Compiles the catalogue's text items into its binary file through the game's own development mode.
//   pibo_catalogue <folder of text items> <contents.PIBO>
#include "storage/ContentCatalog.h"
#include "storage/VC_Obj.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: pibo_catalogue <folder of text items> <contents.PIBO>\n");
        return 2;
    }
    if (!std::filesystem::is_directory(argv[1])) {
        std::fprintf(stderr, "%s: not a folder\n", argv[1]);
        return 1;
    }
    const ContentCatalog catalog(argv[1], argv[2]);
    // The game writes the development-mode catalogue in its exit pass; so does this tool.
    const bool written = !catalog.fromBinary && WriteAllContainers();
    DestroyAllContainers();
    if (!written) {
        std::fprintf(stderr, "%s: could not be written\n", argv[2]);
        return 1;
    }
    std::printf("%s: %zu patterns\n", argv[2], catalog.patterns.size());
    return 0;
}
