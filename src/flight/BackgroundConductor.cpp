#include "flight/BackgroundConductor.h"

#include <utility>

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "flight/PlayField.h"
#include "flight/PlayerFighter.h"

namespace contrail {

BackgroundConductor::BackgroundConductor(engine::Vector2 interval) : interval(interval) {}

engine::Vector2 BackgroundConductor::PlayerPosition() const {
    PlayField* field = PlayField::Current();
    PlayerFighter* player = field ? field->Player() : nullptr;
    return player ? player->transform().localPosition().XY() : engine::Vector2{};
}

void BackgroundConductor::Start(const std::vector<std::string>& cloudTemplates) {
    prevPlayerPos = PlayerPosition();
    PlayField* field = PlayField::Current();
    engine::GameObject* root = field ? field->MainRootObject() : nullptr;
    cloudParent = engine::World::Current()->CreateObject("Clouds", root);
    cloudParent->transform().SetLocalScale(engine::Vector3::One());
    RangeInitialize();
    TemplateLoad(cloudTemplates);
}

void BackgroundConductor::RangeInitialize() {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            CloudRange& cell = cloudRanges[i][j];
            cell.center = {interval.x * static_cast<float>(j) - interval.x, interval.y - interval.y * static_cast<float>(i)};
            cell.SortHeightAndWidth(interval);
        }
}

void BackgroundConductor::TemplateLoad(const std::vector<std::string>& cloudTemplates) {
    if (cloudTemplates.empty()) return;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            int pick = engine::Random::Range(0, static_cast<int>(cloudTemplates.size()));
            clouds[i][j] = engine::Instantiate(cloudTemplates[static_cast<std::size_t>(pick)], cloudParent);
            PlaceTile(i, j);
        }
}

void BackgroundConductor::PlaceTile(int row, int column) {
    engine::GameObject* tile = clouds[row][column];
    if (!tile) return;
    engine::Vector2 c = cloudRanges[row][column].center;
    engine::Vector3 p = tile->transform().localPosition();
    tile->transform().SetLocalPosition({c.x, c.y, p.z});
}

void BackgroundConductor::Update(bool isSlowMove, bool isBackMove, float ratio) {
    if (!cloudParent) return;
    engine::Vector2 p = PlayerPosition();
    engine::Transform& holder = cloudParent->transform();
    if (isSlowMove) {
        engine::Vector2 d = isBackMove ? prevPlayerPos - p : p - prevPlayerPos;
        holder.SetLocalPosition(holder.localPosition() + engine::Vector3(d * ratio));
        prevPlayerPos = p;
    }
    // Each test reads the centre cell as the previous wrap left it.
    auto origin = [&holder] { return holder.localPosition().XY(); };
    if (p.x > cloudRanges[1][1].maxWidth + origin().x) MoveToHorizontal(true);
    if (p.x < cloudRanges[1][1].minWidth + origin().x) MoveToHorizontal(false);
    if (p.y > cloudRanges[1][1].maxHeight + origin().y) MoveToVertical(false);
    if (p.y < cloudRanges[1][1].minHeight + origin().y) MoveToVertical(true);
}

void BackgroundConductor::MoveToHorizontal(bool isRight) {
    const int trailing = isRight ? 0 : 2, leading = isRight ? 2 : 0;
    const float step = isRight ? interval.x : -interval.x;
    for (int r = 0; r < 3; ++r) {
        CloudRange& cell = cloudRanges[r][trailing];
        cell.center = {cloudRanges[r][leading].center.x + step, cell.center.y};
        cell.SortHeightAndWidth(interval);
        PlaceTile(r, trailing);
        auto swap = [&](int a, int b) {
            std::swap(cloudRanges[r][a], cloudRanges[r][b]);
            std::swap(clouds[r][a], clouds[r][b]);
        };
        if (isRight) {
            swap(0, 1);
            swap(1, 2);
        } else {
            swap(2, 1);
            swap(1, 0);
        }
    }
}

void BackgroundConductor::MoveToVertical(bool isDown) {
    const int trailing = isDown ? 0 : 2, leading = isDown ? 2 : 0;
    const float step = isDown ? -interval.y : interval.y;
    for (int c = 0; c < 3; ++c) {
        CloudRange& cell = cloudRanges[trailing][c];
        cell.center = {cell.center.x, cloudRanges[leading][c].center.y + step};
        cell.SortHeightAndWidth(interval);
        PlaceTile(trailing, c);
        auto swap = [&](int a, int b) {
            std::swap(cloudRanges[a][c], cloudRanges[b][c]);
            std::swap(clouds[a][c], clouds[b][c]);
        };
        if (isDown) {
            swap(0, 1);
            swap(1, 2);
        } else {
            swap(2, 1);
            swap(1, 0);
        }
    }
}

}  // namespace contrail
