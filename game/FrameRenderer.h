#pragma once

// The picture of a drawn frame after the draw pass: the stage's scene (sky, actors, goal flag, ball,
// the highlight of what covers it), then the widgets in their five layers. The game mode hands it
// to the engine, which draws once per pass after the ticks.
void RenderScene();
