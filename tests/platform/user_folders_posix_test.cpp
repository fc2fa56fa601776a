// The player's folders found from the environment as the desktop's own tools find them, and whether
// a folder may be written by its modes.
#include "platform/UserFolders.h"
#include "support/FakeEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <map>

namespace {

namespace fs = std::filesystem;

// The test creates none of these folders, so the answer has to come from the variables alone.
TEST(UserDataFolder, FollowsXdgDataHomeThenHome) {
    struct Case {
        // A variable left out of the map counts as unset, which is a different case from one set
        // to an empty value.
        std::map<std::string, std::string> environment;
        // nullopt when neither variable gives an absolute path.
        std::optional<fs::path> folder;
    };
    const std::vector<Case> cases = {
        {{{"XDG_DATA_HOME", "/xdg/data"}, {"HOME", "/home/p"}}, "/xdg/data/pibo"},
        {{{"XDG_DATA_HOME", "/xdg/data"}}, "/xdg/data/pibo"},
        {{{"HOME", "/home/p"}}, "/home/p/.local/share/pibo"},
        // Empty and relative values are ignored, as the desktop's rules say.
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.local/share/pibo"},
        {{{"XDG_DATA_HOME", "rel/data"}, {"HOME", "/home/p"}}, "/home/p/.local/share/pibo"},
        {{{"HOME", "relative"}}, std::nullopt},
        {{{"HOME", ""}}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UserDataFolder(FakeEnvironment(c.environment)), c.folder)
            << (c.environment.contains("XDG_DATA_HOME") ? c.environment.at("XDG_DATA_HOME") : "(unset)");
    }
}

// Each case puts its own user-dirs.dirs under one temporary home. Only HOME is set, so the file is
// looked for in the default place, .config below it.
TEST(PicturesFolder, ReadsUserDirsLikeXdgUserDir) {
    TempFolder home;
    const fs::path config = home.root / ".config";
    fs::create_directories(config);
    const std::string h = home.root.string();
    struct Case {
        std::string file; // user-dirs.dirs; empty: none
        fs::path folder;
    };
    // The cases fix the parsing rules: leading spaces are allowed, the name must match whole, the
    // last assignment wins, and a backslash before a quote is removed, so My \"Pics\" in the file
    // names the folder My "Pics". A value of $HOME, with or without a slash after it, gives the
    // home folder itself.
    const std::vector<Case> cases = {
        {"", home.root / "Pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", home.root / "Bilder"},
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "XDG_PICTURES_DIR=\"$HOME/Images\"\nXDG_VIDEOS_DIR=\"$HOME/Videos\"\n",
         home.root / "Images"},
        {"XDG_PICTURES_DIR=\"/srv/pictures\"\n", "/srv/pictures"},
        {"  XDG_PICTURES_DIR=\"$HOME/My \\\"Pics\\\"\"\n", home.root / "My \"Pics\""},
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", home.root},
        {"XDG_PICTURES_DIR=\"$HOME\"\n", home.root},
        {"XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"\n", home.root / "b"},
        // Forms xdg-user-dir does not take fall back to ~/Pictures.
        {"XDG_PICTURES_DIR=\"relative/pics\"\n", home.root / "Pictures"},
        {"XDG_PICTURES_DIR=$HOME/unquoted\n", home.root / "Pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/unterminated\n", home.root / "Pictures"},
        {"XDG_PICTURES_DIRX=\"$HOME/other\"\n", home.root / "Pictures"},
        {"#XDG_PICTURES_DIR=\"$HOME/commented\"\n", home.root / "Pictures"},
    };
    for (const Case& c : cases) {
        // Clears the previous case's file, so that an empty case really runs without one; removing
        // a file that is not there is no error.
        fs::remove(config / "user-dirs.dirs");
        if (!c.file.empty()) {
            WriteText((config / "user-dirs.dirs").string(), c.file);
        }
        EXPECT_EQ(PicturesFolder(FakeEnvironment({{"HOME", h}})), c.folder) << c.file;
    }
}

TEST(PicturesFolder, ConfigHomeMovesTheFileAndAHomeIsNeeded) {
    // Two separate folders with different values in their files, so the result shows which file
    // was read.
    TempFolder home, config;
    fs::create_directories(home.root / ".config");
    WriteText(home / ".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/FromHome\"\n");
    WriteText(config / "user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/FromConfigHome\"\n");
    const std::string h = home.root.string(), c = config.root.string();
    EXPECT_EQ(PicturesFolder(FakeEnvironment({{"HOME", h}})), home.root / "FromHome");
    // Only the file's place changes: $HOME inside it still stands for HOME, not for the config
    // folder.
    EXPECT_EQ(PicturesFolder(FakeEnvironment({{"HOME", h}, {"XDG_CONFIG_HOME", c}})),
              home.root / "FromConfigHome");
    // A relative XDG_CONFIG_HOME is ignored, and the file below HOME is read again.
    EXPECT_EQ(PicturesFolder(FakeEnvironment({{"HOME", h}, {"XDG_CONFIG_HOME", "relative"}})),
              home.root / "FromHome");
    // The file exists here, but without HOME there is no answer.
    EXPECT_EQ(PicturesFolder(FakeEnvironment({{"XDG_CONFIG_HOME", c}})), std::nullopt);
}

// Root passes every access check, so a chmod'ed folder must still count as read-only when the tests
// run as root (as CI does): a folder without any write bit is never written.
TEST(WritableFolder, ModesDecideEvenForRoot) {
    TempFolder folder;
    EXPECT_TRUE(IsWritableFolder(folder.root));
    // All three write bits go, since a single one left would still count as writable.
    fs::permissions(folder.root, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_FALSE(IsWritableFolder(folder.root));
    // The owner's bit alone is enough. It also has to be back before the file below is written, or
    // a run without root rights could not create it.
    fs::permissions(folder.root, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_TRUE(IsWritableFolder(folder.root));
    EXPECT_FALSE(IsWritableFolder(folder.root / "missing"));
    WriteText(folder / "file", "not a folder");
    // A file normally has write bits too, so the modes alone do not decide; the path must also be
    // a folder.
    EXPECT_FALSE(IsWritableFolder(folder.root / "file"));
}

} // namespace
