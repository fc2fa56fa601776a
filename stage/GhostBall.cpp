#include "stage/GhostBall.h"

#include "engine/PlayState.h"
#include "platform/GpuDevice.h"
#include "render/HLSL.h"
#include "stage/Stage.h"
#include "world/Pibo.h"

GhostBall* GhostBall::Instance = nullptr;

namespace {

// Faint and a little cold, so it never passes for the player's ball.
constexpr Vector4 kGhostTint{0.75f, 0.9f, 1.25f, 0.42f};
// It glows: the evening and the night darken the course and the player's ball, not the ghost, which
// would otherwise fade into the darkened lane.
constexpr Vector4 kGhostLight{1, 1, 1, 1};

} // namespace

GhostBall::GhostBall(const Stage& stage, RecordedRun recorded)
    : stage(stage), ghostBoard(stage), run(std::move(recorded)) {
    Instance = this;
    board = &ghostBoard;
    if (!run.ticks.empty()) {
        ghostBoard.Tilt(run.ticks.front());
    }
    velocity = run.velocityStart;
    world = run.ballStart;
    SetParent(&ghostBoard);
    // Joining the board rounds world through local: the first tick starts from the recorded bits.
    world = run.ballStart;
}

GhostBall::~GhostBall() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void GhostBall::Advance() {
    if (finished || next >= run.ticks.size()) {
        return;
    }
    // The first tick's tilt already carried the recorded start.
    if (next > 0) {
        ghostBoard.Tilt(run.ticks[next]);
    }
    Step(GamePhase::PLAYING);
    ++next;
}

Matrix GhostBall::DrawnWorld() const {
    return stage.world.IsIdentity() ? local : local * stage.world;
}

bool GhostBall::Shown() const {
    const bool wanted = RecordsInPlay() == nullptr || RecordsInPlay()->ghost;
    return wanted && !finished && !run.ticks.empty() && local._42 >= kFallOutHeight;
}

void GhostBall::DrawTranslucent() {
    HLSL* ballEffect = HLSL::Find("PIBO");
    if (!Shown() || ballEffect == nullptr || Pibo::Instance == nullptr || !HasDevice()) {
        return;
    }
    // Drawn with the ball's effect without joining its list, which the opaque pass draws.
    effect = ballEffect->effect.get();
    RenderStates& states = GetDevice().states;
    const RenderStates before = states;
    states.alphaBlendEnable = true;
    states.sourceBlend = BlendFactor::SourceAlpha;
    states.destBlend = BlendFactor::InverseSourceAlpha;
    states.depthEnable = true;
    states.depthWrite = false; // what lies behind it stays visible through it
    states.stencilEnable = false;
    ballEffect->DrawOne(this);
    states = before;
}

void GhostBall::SetEffectParameters(Effect* drawing) {
    Pibo::Instance->SetParametersAt(drawing, DrawnWorld(), kGhostTint);
    drawing->SetVector("lightColor", kGhostLight);
}

bool GhostBall::Draw(Effect*) {
    Pibo::Instance->DrawAt(DrawnWorld());
    return true;
}
