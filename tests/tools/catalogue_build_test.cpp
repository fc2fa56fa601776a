/*
 * Compiles a copy of the catalogue sources in a temporary folder and compares the result byte for
 * byte with the runtime folder's contents.PIBO.
 */
#include "storage/ContentCatalog.h"
#include "storage/VC_Obj.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// The shipped catalogue must be exactly what the game's development mode writes from the sources.
TEST(CatalogueBuildTest, ShippedCatalogueIsWhatDevelopmentModeWrites) {
    TempFolder folder;
    const fs::path sources = fs::path(PIBO_SOURCE_DIR) / "assets/catalogue";
    fs::copy(sources, folder.root / "dataDev");
    fs::create_directories(folder.root / "data");
    const fs::path previous = fs::current_path();
    // Both catalogue paths below are relative, so the working directory stays here until
    // WriteAllContainers is done.
    fs::current_path(folder.root);
    const ContentCatalog catalog("dataDev", "data/contents.PIBO");
    EXPECT_FALSE(catalog.fromBinary);
    EXPECT_TRUE(WriteAllContainers());
    fs::current_path(previous);
    DestroyAllContainers();

    const std::vector<unsigned char> written = ReadBytes(folder / "data/contents.PIBO");
    // Two files that cannot be read would compare equal, since both read as empty.
    EXPECT_FALSE(written.empty());
    EXPECT_EQ(ReadBytes(std::string(PIBO_RUNTIME_DIR) + "/data/contents.PIBO"), written);
}

} // namespace
