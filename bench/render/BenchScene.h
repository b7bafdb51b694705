#pragma once
// The frame the drawing benchmark draws: a busy moment of play over the sky and clouds, built from
// the game's sprites. 600 sprites (sky, clouds, the jet, missiles, enemy fighters, pick-ups, edge
// markers, HUD buttons), 6000 live particles (smoke behind the missiles, sparks of explosions) and 40
// labels (the HUD and score pop-ups). Missiles fly and turn so every frame differs.

#include "engine/scene/World.h"

namespace contrail::bench {

constexpr int kSprites = 600;
constexpr int kParticles = 6000;
constexpr int kLabels = 40;

struct BenchCounts {
    int sprites = 0;
    int particleCap = 0;  // live particles once the emitters are full
    int labels = 0;
};

// Builds the scene in the world (screen 720 x 1280); returns what it made.
BenchCounts BuildBenchScene(engine::World& world);
// Changes the HUD timer's text, as a play does every frame.
void TickBenchHud(engine::World& world, float seconds);

}  // namespace contrail::bench
