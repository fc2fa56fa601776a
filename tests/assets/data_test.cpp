// The shipped catalogue and stages: whole records, every file they name loads, and every stage is
// playable as laid out: one start, one goal, known looks, all of it in the camera's opening view.
#include "base/Math.h"
#include "platform/Image.h"
#include "platform/ModelLoader.h"
#include "storage/ActorSaveData.h"
#include "storage/ActorType.h"
#include "storage/FixedText.h"
#include "storage/PiboActorPatternDataByte.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

const std::string kBin = PIBO_RUNTIME_DIR;

// Copies file bytes straight over a record, so Record must be trivially copyable and laid out as
// the file is. A missing file gives an empty vector, and a partial record at the end is dropped
// silently, which is why the sizes are tested separately.
template <typename Record> std::vector<Record> ReadRecords(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<Record> records;
    Record record;
    while (in.read(reinterpret_cast<char*>(&record), sizeof(record))) {
        records.push_back(record);
    }
    return records;
}

std::vector<PiboActorPatternDataByte> Catalogue() {
    return ReadRecords<PiboActorPatternDataByte>(kBin + "/data/contents.PIBO");
}

std::string LevelPath(int level) {
    return kBin + "/data/LevelDatas/LevelData" + std::to_string(level) + ".PIBO";
}

TEST(ShippedData, FilesHoldWholeRecordsOnly) {
    // Ties the record sizes written as plain numbers below to the types: a changed struct stops
    // the build here.
    static_assert(sizeof(PiboActorPatternDataByte) == 308 && sizeof(ActorSaveData) == 100);
    const auto contents = std::filesystem::file_size(kBin + "/data/contents.PIBO");
    EXPECT_GT(contents, 0u);
    EXPECT_EQ(contents % 308, 0u);
    for (int level = 0; level < 8; ++level) {
        SCOPED_TRACE(level);
        // Asserted first because file_size throws for a missing file.
        ASSERT_TRUE(std::filesystem::exists(LevelPath(level)));
        const auto size = std::filesystem::file_size(LevelPath(level));
        EXPECT_GT(size, 0u);
        EXPECT_EQ(size % 100, 0u);
    }
}

TEST(ShippedData, EveryFileTheCatalogueNamesLoads) {
    const std::vector<PiboActorPatternDataByte> patterns = Catalogue();
    std::map<std::string, int> ids;
    int models = 0;
    for (const PiboActorPatternDataByte& p : patterns) {
        const std::string id(FieldText(p.id));
        SCOPED_TRACE(id);
        EXPECT_FALSE(id.empty());
        // A new id starts at 0 and counts to 1; a repeated one reaches 2 and fails.
        EXPECT_EQ(++ids[id], 1) << "a second pattern of this id could never be found";
        EXPECT_TRUE(p.type == uint8_t(ActorType::CUBE) || p.type == uint8_t(ActorType::X_MODEL));
        EXPECT_EQ(p.color[3], 1.0f) << "opaque";
        for (const auto& texture : p.textures) {
            // A pattern may leave texture slots empty; only the names it gives are loaded.
            if (!FieldText(texture).empty()) {
                EXPECT_TRUE(LoadImageFile(kBin + "/resources/textures/" + std::string(FieldText(texture))))
                    << FieldText(texture);
            }
        }
        if (p.type == uint8_t(ActorType::X_MODEL)) {
            ++models;
            std::string error;
            const auto model = LoadModelFile(kBin + "/resources/x/" + std::string(FieldText(p.xPath)), error);
            // Ends the test before the model is dereferenced, and prints the loader's own reason.
            ASSERT_TRUE(model) << FieldText(p.xPath) << ": " << error;
            EXPECT_GE(model->indices.size(), 12u);
            EXPECT_FALSE(FieldText(p.xTexture).empty()) << "a model without a texture draws black";
        } else {
            EXPECT_FALSE(p.cubeType == 1 && FieldText(p.textures[0]).empty())
                << "a textured box naming no texture has none at all";
        }
    }
    EXPECT_EQ(models, 6) << "one pattern per shipped model besides the ball";
}

// The board's corners and the actors' boxes, placed on the board (level, or leaning fully one way),
// seen by the camera as a stage starts: 50 units from the board's centre, 45 degrees above it.
bool InOpeningView(const Vector3& onBoard, const Matrix& board) {
    const float distance = 50.0f;
    const float pitch = 0.7853982f;
    // The eye is at about (0, 35.36, -35.36), as the sine and cosine of 45 degrees times 50 are
    // equal, and it looks at the board's centre with y up.
    const Matrix view =
        MatrixLookAtLH({0, std::sin(pitch) * distance, -std::cos(pitch) * distance}, {0, 0, 0}, {0, 1, 0});
    const Matrix projection = MatrixPerspectiveFovLH(0.7853982f, 16.0f / 9.0f, 0.01f, 1000.0f);
    // Vectors are multiplied from the left: the board's lean comes first, then the camera, then
    // the projection.
    const Vector3 clip = Vec3TransformCoord(Vec3TransformCoord(onBoard, board), view * projection);
    // Direct3D's visible range: x and y from -1 to 1, depth from 0 to 1. Points exactly on the
    // edge count as visible.
    return std::fabs(clip.x) <= 1 && std::fabs(clip.y) <= 1 && clip.z >= 0 && clip.z <= 1;
}

TEST(ShippedData, StagesHaveOneStartOneGoalKnownLooksAndFitTheOpeningView) {
    // Kind of each catalogue pattern by its id, to look up the names that the stages use.
    std::map<std::string, uint8_t> kinds;
    for (const PiboActorPatternDataByte& p : Catalogue()) {
        kinds[std::string(FieldText(p.id))] = p.type;
    }
    // The board level, then leaning 45 degrees either way about x and about z; leans about both
    // axes at once are not tried.
    const std::vector<Matrix> boards = {Matrix(), MatrixRotationX(0.7853982f), MatrixRotationX(-0.7853982f),
                                        MatrixRotationZ(0.7853982f), MatrixRotationZ(-0.7853982f)};
    for (int level = 0; level < 8; ++level) {
        SCOPED_TRACE(level);
        const std::vector<ActorSaveData> records = ReadRecords<ActorSaveData>(LevelPath(level));
        int starts = 0, goals = 0, solids = 0;
        for (const ActorSaveData& r : records) {
            Matrix local;
            std::memcpy(local.m, r.localMatrix, sizeof(local.m));
            // A comparison adds 1 when true, so these lines count the matching records.
            starts += r.type == uint8_t(ActorType::START_POINT);
            goals += r.type == uint8_t(ActorType::GOAL_POINT);
            // Only boxes and models have a look in the catalogue and a body to keep in view;
            // start, goal and other records end here.
            if (r.type != uint8_t(ActorType::CUBE) && r.type != uint8_t(ActorType::X_MODEL)) {
                continue;
            }
            ++solids;
            const std::string name(FieldText(r.name));
            // Checked before kinds[name], which would otherwise add a missing name with kind 0.
            ASSERT_TRUE(kinds.contains(name)) << name << " is not in the catalogue";
            EXPECT_EQ(kinds[name], r.type) << name << " placed as another kind than its pattern";
            // The three bits of corner choose the sign on x, y and z: corner 5 is binary 101 and
            // gives (0.5, -0.5, 0.5). The actor's matrix then places this unit box on the board,
            // making 40 checks per solid with the five leans.
            for (int corner = 0; corner < 8; ++corner) {
                const Vector3 unit{corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f,
                                   corner & 4 ? 0.5f : -0.5f};
                for (const Matrix& board : boards) {
                    EXPECT_TRUE(InOpeningView(Vec3TransformCoord(unit, local), board))
                        << name << " corner " << corner << " leaves the view";
                }
            }
        }
        EXPECT_EQ(starts, 1);
        EXPECT_EQ(goals, 1);
        EXPECT_GE(solids, 3);
    }
}

} // namespace
