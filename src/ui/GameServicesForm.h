#pragma once
// The game-services client's own screens, drawn in the game: the leaderboard (the best scores kept
// on this machine) and the achievements with their progress. One pop-up form shows either list.

#include <iterator>
#include <string>
#include <vector>

#include "ui/Form.h"

namespace engine {
class Label;
}

namespace contrail {

class GameServicesForm : public Form {
public:
    static constexpr const char* kKey = "UIForm.GameServicesForm";
    // The texts it shows by localisation key: the two titles and the line of an empty leaderboard.
    static constexpr const char* kTextKeys[3] = {"Leaderboard", "Achievements", "NoScores"};
    static constexpr const char* kTemplate = "Prefab/GameObject/UI/GameServicesForm";
    static constexpr int kRows = 12;
    // Every row of kRows is bound, "Window/Rows/Row0" on.
    static constexpr std::string_view kPaths[] = {
        "Mask",           "Window/Title",   "Window/Close",   "Window/Rows/Row0",  "Window/Rows/Row1",  "Window/Rows/Row2",
        "Window/Rows/Row3", "Window/Rows/Row4", "Window/Rows/Row5", "Window/Rows/Row6", "Window/Rows/Row7", "Window/Rows/Row8",
        "Window/Rows/Row9", "Window/Rows/Row10", "Window/Rows/Row11"};
    static_assert(std::size(kPaths) == 3 + kRows);

    std::string ClassName() const override { return "GameServicesForm"; }
    std::span<const std::string_view> BoundChildren() const override { return kPaths; }
    void Start() override;

    void ShowLeaderboard();
    void ShowAchievements();
    // Opens the form on the leaderboard or the achievements, loading its template on first use.
    static void OpenLeaderboard();
    static void OpenAchievements();

    // The text of a row as shown (for tests).
    std::string RowText(int row) const;

private:
    void SetRows(const std::vector<std::string>& lines);
    // The title label's key.
    void SetTitle(const char* key);

    engine::Label* title = nullptr;
    std::vector<engine::Label*> rows;
};

}  // namespace contrail
