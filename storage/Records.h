#pragma once
#include "base/Math.h"
#include "storage/SaveData.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// What the board did in one tick of play: the two tilt inputs and the yaw it was turned by, as the
// board applied them. With the ball's start they are all the ball's roll depends on.
struct BoardTilt {
    float tiltX = 0.0f;
    float tiltY = 0.0f;
    float yaw = 0.0f;

    friend bool operator==(const BoardTilt&, const BoardTilt&) = default;
};

// The longest run kept: the countdown's 60 seconds and one to spare.
inline constexpr uint32_t kMaxRunTicks = 61 * 60;

// A run from its first tick of play to the tick its ball reached the goal: the ball as that first
// tick began (carried by the board's first tilt) and the board's tilt in every tick.
struct RecordedRun {
    Matrix ballStart; // the ball's world matrix
    Vector3 velocityStart;
    std::vector<BoardTilt> ticks; // none: no run

    friend bool operator==(const RecordedRun&, const RecordedRun&) = default;
};

// Personal bests: per stage the fastest clear, with its run, and whether its ghost rolls along.
struct Records {
    std::array<RecordedRun, kLevelCount> best; // the clear time is the run's tick count
    bool ghost = true;

    friend bool operator==(const Records&, const Records&) = default;
};

inline const std::string recordsFileName = "records.PIBO";

// The file's bytes: a magic, the version, the ghost setting, then per stage the tick count, the
// ball's start and the ticks, each tick only with the inputs that changed (run-length coded).
std::vector<std::byte> EncodeRecords(const Records& records);
// Nothing, and why, for bytes that are not a whole records file of this version.
std::optional<Records> DecodeRecords(std::span<const std::byte> bytes, std::string& why);

// The records in the file; fresh ones when there is none, and (with a debug line) when it is damaged,
// foreign or of another version: it is replaced at the next write.
Records LoadRecords(const std::string& path);
// Replaces the file crash-safely, as the save is written; on failure the old file stays. Returns
// whether the file was written.
bool WriteRecords(const Records& records, const std::string& path);

// The records the game plays with; the game mode binds its own, the screens read them here (null
// while none are bound).
void BindRecordsInPlay(Records* records);
Records* RecordsInPlay();
