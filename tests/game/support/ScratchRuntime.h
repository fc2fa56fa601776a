#pragma once
#include "game/support/GameFlowTest.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <memory>
#include <set>
#include <string>

// A runnable tree of its own to damage, entered as the working folder until it goes: data/ is a
// copy without a save file, resources/ links to the built files one by one, leaving out `missing`
// (UTF-8 paths relative to the tree). The built tree itself is never touched.
class ScratchRuntime {
public:
    explicit ScratchRuntime(const std::set<std::string>& missing = {}) {
        namespace fs = std::filesystem;
        const fs::path built = PIBO_RUNTIME_DIR;
        fs::copy(built / "data", folder.root / "data", fs::copy_options::recursive);
        fs::remove(folder.root / "data/save.PIBO");
        for (const auto& entry : fs::recursive_directory_iterator(built / "resources")) {
            const fs::path relative = fs::relative(entry.path(), built);
            if (entry.is_directory()) {
                fs::create_directories(folder.root / relative);
            } else if (const std::u8string name = relative.generic_u8string();
                       missing.count(std::string(name.begin(), name.end())) == 0) {
                // A hard link where the system has one for a file (symbolic ones need rights on
                // Windows), else a copy.
                std::error_code noLink;
                fs::create_hard_link(entry.path(), folder.root / relative, noLink);
                if (noLink) {
                    fs::copy_file(entry.path(), folder.root / relative);
                }
            }
        }
        previous = fs::current_path();
        fs::current_path(folder.root);
    }
    ~ScratchRuntime() { std::filesystem::current_path(previous); }
    ScratchRuntime(const ScratchRuntime&) = delete;
    ScratchRuntime& operator=(const ScratchRuntime&) = delete;

private:
    TempFolder folder;
    std::filesystem::path previous;
};

// The game mode of GameFlowTest, reading its files from a scratch tree.
class ScratchGameFlowTest : public GameFlowTest {
protected:
    // Enters the scratch tree; the test may damage it before GameFlowTest::SetUp starts the game.
    void EnterScratchRuntime(const std::set<std::string>& missing = {}) {
        runtime = std::make_unique<ScratchRuntime>(missing);
    }
    void TearDown() override {
        GameFlowTest::TearDown();
        ForgetCatalogue(); // read from the scratch tree, which goes now
        runtime.reset();
    }

private:
    std::unique_ptr<ScratchRuntime> runtime;
};
