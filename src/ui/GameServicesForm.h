#pragma once
// The game-services client's own screens, drawn in the game: the leaderboard (the best scores kept
// on this machine) and the achievements with their progress. One pop-up form shows either list.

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

    std::string ClassName() const override { return "GameServicesForm"; }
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
