// Where the game finds its data and where it writes: a portable tree, an installed game, --data, and
// the per-user folder when the data folder cannot be written.
#include "game/GameFolders.h"
#include "support/FakeEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <map>

namespace {

namespace fs = std::filesystem;

// The least that counts as game data here: a resources folder together with data/contents.PIBO.
// The last folder test leaves out the catalogue and expects the folder to be refused.
void MakeGameData(const fs::path& folder) {
    fs::create_directories(folder / "resources");
    fs::create_directories(folder / "data");
    WriteText((folder / "data/contents.PIBO").string(), "catalogue");
}

// Only the folder's own mode changes, not that of the files in it; on POSIX the folder's write bit
// governs creating entries there.
void MakeReadOnly(const fs::path& folder) {
    fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

class GameFoldersTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Writable again so that the temporary folder can go.
        for (const auto& entry : fs::recursive_directory_iterator(root.root)) {
            // The iterator yields a folder before it descends into it, so each folder is opened up
            // before its contents are visited.
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
        }
    }
    // Runs the lookup with only the variables given, so the real environment of the test run plays
    // no part. The error is cleared first, so a message checked afterwards comes from this call.
    std::optional<GameFolders> Locate(const fs::path& executableFolder,
                                      const std::map<std::string, std::string>& environment,
                                      std::optional<fs::path> dataOption = std::nullopt) {
        error.clear();
        return LocateGameFolders(executableFolder, dataOption, FakeEnvironment(environment), error);
    }

    // Must stay the first member: the paths below are initialised from it in declaration order.
    TempFolder root;
    const fs::path portable = root.root / "portable";
    const fs::path installedBin = root.root / "usr/games";
    const fs::path installedData = root.root / "usr/share/pibo";
    // No test creates this folder, so the per-user answer is expected even when the home folder
    // does not exist yet.
    const std::string home = (root.root / "home").string();
    std::string error;
};

TEST_F(GameFoldersTest, APortableTreeWritesBesideItsData) {
    MakeGameData(portable);
    const auto folders = Locate(portable, {{"HOME", home}});
    ASSERT_TRUE(folders.has_value()) << error;
    EXPECT_EQ(folders->data, portable);
    EXPECT_EQ(folders->saves, portable / "data");
    EXPECT_FALSE(folders->savesPerUser);
}

// The per-user folder, for a portable tree whose data/ is read-only.
TEST_F(GameFoldersTest, AReadOnlyDataFolderWritesIntoThePlayersFolder) {
    MakeGameData(portable);
    MakeReadOnly(portable / "data");
    struct Case {
        std::map<std::string, std::string> environment;
        fs::path saves; // empty: nowhere
    };
    // XDG_DATA_HOME wins over HOME, and an empty value counts as unset, so the third row falls
    // back to HOME. With neither variable the data is still found, but saves is empty and
    // savesPerUser is false.
    const std::vector<Case> cases = {
        {{{"XDG_DATA_HOME", "/xdg"}, {"HOME", home}}, "/xdg/pibo"},
        {{{"HOME", home}}, fs::path(home) / ".local/share/pibo"},
        {{{"XDG_DATA_HOME", ""}, {"HOME", home}}, fs::path(home) / ".local/share/pibo"},
        {{{"XDG_DATA_HOME", "/xdg"}}, "/xdg/pibo"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saves);
        const auto folders = Locate(portable, c.environment);
        ASSERT_TRUE(folders.has_value()) << error;
        EXPECT_EQ(folders->data, portable);
        EXPECT_EQ(folders->saves, c.saves);
        EXPECT_EQ(folders->savesPerUser, !c.saves.empty());
    }
}

// An installed game never writes into its prefix, even where it could (as root, or a prefix in the
// home folder), and its first start finds no save there.
TEST_F(GameFoldersTest, AnInstalledGameReadsShareAndWritesPerUser) {
    MakeGameData(installedData);
    fs::create_directories(installedBin);
    // Both usr/games and usr/bin lead to usr/share/pibo. That data stays writable here, so the
    // per-user saves come from the game being installed, not from a failed write check.
    for (const fs::path& executableFolder : {installedBin, root.root / "usr/bin"}) {
        fs::create_directories(executableFolder);
        const auto folders = Locate(executableFolder, {{"HOME", home}});
        ASSERT_TRUE(folders.has_value()) << error;
        EXPECT_EQ(folders->data, installedData);
        EXPECT_EQ(folders->saves, fs::path(home) / ".local/share/pibo");
        EXPECT_TRUE(folders->savesPerUser);
    }
}

// With data in both places, usr/games is treated as a portable tree despite its location, so the
// saves are not per user.
TEST_F(GameFoldersTest, DataBesideTheExecutableComesBeforeShare) {
    MakeGameData(installedData);
    MakeGameData(installedBin);
    const auto folders = Locate(installedBin, {{"HOME", home}});
    ASSERT_TRUE(folders.has_value()) << error;
    EXPECT_EQ(folders->data, installedBin);
    EXPECT_FALSE(folders->savesPerUser);
}

TEST_F(GameFoldersTest, DataOptionWinsAndIsCheckedForData) {
    MakeGameData(portable);
    const fs::path elsewhere = root.root / "elsewhere";
    MakeGameData(elsewhere);
    // The portable tree holds valid data too, so getting the other folder back shows that the
    // option takes precedence.
    auto folders = Locate(portable, {{"HOME", home}}, elsewhere);
    ASSERT_TRUE(folders.has_value()) << error;
    EXPECT_EQ(folders->data, elsewhere);
    EXPECT_EQ(folders->saves, elsewhere / "data");

    MakeReadOnly(elsewhere / "data");
    folders = Locate(portable, {{"HOME", home}}, elsewhere);
    ASSERT_TRUE(folders.has_value()) << error;
    EXPECT_EQ(folders->saves, fs::path(home) / ".local/share/pibo");

    // A relative folder is taken from where the game was started.
    const fs::path started = fs::current_path();
    // The working folder belongs to the whole process, so it is put back before the ASSERT, which
    // would leave the test early on failure.
    fs::current_path(root.root);
    // Path comparison is by text, so the result must be absolute, with the "./" and the trailing
    // slash gone, to equal the expected folder.
    folders = Locate(portable, {{"HOME", home}}, "elsewhere/./");
    fs::current_path(started);
    ASSERT_TRUE(folders.has_value()) << error;
    EXPECT_EQ(folders->data, elsewhere);

    // This folder was never created. The lookup must fail rather than fall back to the valid
    // portable tree.
    EXPECT_FALSE(Locate(portable, {{"HOME", home}}, root.root / "empty").has_value());
    EXPECT_NE(error.find("no game data in"), std::string::npos) << error;
}

TEST_F(GameFoldersTest, NoDataAnywhereIsAnErrorNamingWhereItLooked) {
    fs::create_directories(installedBin);
    fs::create_directories(installedData / "resources"); // no catalogue: not game data
    EXPECT_FALSE(Locate(installedBin, {{"HOME", home}}).has_value());
    EXPECT_NE(error.find(installedBin.string()), std::string::npos) << error;
    EXPECT_NE(error.find(installedData.string()), std::string::npos) << error;
}

} // namespace
