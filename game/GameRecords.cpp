/*
 * Keeps best runs and settings in files beside the save and runs the ghost. BeginRun starts a
 * recording, PlayTick feeds it and KeepRecord compares it at the clear, all for the stage in
 * `saveData.stage`. Copies of what the files hold tell when a write is needed.
 */
#include "game/Game.h"

#include "game/GameFolders.h"

#include "stage/GhostBall.h"
#include "stage/Stage.h"
#include "storage/Settings.h"
#include "world/Pibo.h"

std::string Game::RecordsPath() const {
    return FileBesideSave(savePath, recordsFileName);
}

std::string Game::SettingsPath() const {
    return FileBesideSave(savePath, settingsFileName);
}

void Game::LoadSettingsFile() {
    settings = LoadSettings(SettingsPath());
    settingsWritten = settings;
}

void Game::KeepSettings() {
    // The copy is updated after a successful write, so a failed one is tried again at the next
    // call.
    if (settings != settingsWritten && WriteSettings(settings, SettingsPath())) {
        settingsWritten = settings;
    }
}

void Game::LoadRecordsFile() {
    records = LoadRecords(RecordsPath());
    ghostSettingWritten = records.ghost;
}

void Game::WriteRecordsFile() {
    if (WriteRecords(records, RecordsPath())) {
        // A new record's write carries the ghost setting too, so it counts as written here.
        ghostSettingWritten = records.ghost;
    }
}

void Game::WriteChangedGhostSetting() {
    if (records.ghost != ghostSettingWritten) {
        WriteRecordsFile();
    }
}

void Game::BeginRun() {
    run.Restart();
    ghost.reset();
    const RecordedRun& best = records.best[saveData.stage];
    // A stage with no best run yet has no ghost.
    if (Stage::Instance != nullptr && !best.ticks.empty()) {
        ghost = std::make_unique<GhostBall>(*Stage::Instance, best);
    }
}

void Game::EndRun() {
    run.Restart();
    ghost.reset();
}

void Game::PlayTick() {
    if (Stage::Instance != nullptr && Pibo::Instance != nullptr) {
        run.Capture(*Stage::Instance, *Pibo::Instance);
    }
    if (ghost != nullptr) {
        ghost->Advance();
    }
}

void Game::KeepRecord() {
    newRecord = false;
    // With a best of 1200 ticks, a run of 1199 replaces it and one of 1200 does not.
    RecordedRun& best = records.best[saveData.stage];
    // Only faster replaces: an equal time keeps the run that set it first.
    if (!run.Complete() || (!best.ticks.empty() && best.ticks.size() <= run.Run().ticks.size())) {
        return;
    }
    best = run.Run();
    newRecord = true;
    WriteRecordsFile();
}
