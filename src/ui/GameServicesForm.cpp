/*
 * Fills one pop-up of twelve text rows with either the scores or the achievements from the
 * game-services client. The static open functions go through OpenWith, which loads the template if
 * needed, opens the form and then calls the chosen Show method. Each Show method sets the title
 * and builds a list of lines, and SetRows writes them into the labels that Start has bound. The
 * lists are read anew at each opening.
 */
#include "ui/GameServicesForm.h"

#include "engine/scene/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Localization.h"
#include "services/GameServiceIds.h"
#include "services/GooglePlayManager.h"
#include "ui/ChildPath.h"
#include "ui/FormManager.h"

namespace contrail {

namespace {
// "achievement_veteran_pilot" → "Veteran Pilot".
std::string Pretty(const std::string& recordName) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // 12 is the length of "achievement_".
    std::string name = recordName.rfind("achievement_", 0) == 0 ? recordName.substr(12) : recordName;
    bool upper = true;
    for (char& c : name) {
        if (c == '_') {
            c = ' ';
            upper = true;
        } else if (upper) {
            // The cast matters: toupper is undefined for negative values, which a plain char can
            // hold.
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            upper = false;
        }
    }
    return name;
}

// The order is fixed: Form::Start throws if the pack is not loaded, and `show` writes to labels
// that exist only after Start. On later openings the pack is still registered, so nothing is
// loaded twice.
void OpenWith(void (GameServicesForm::*show)()) {
    FormManager& forms = FormManager::Instance();
    if (!forms.GetTemplateFromPacks("GameServicesForm")) forms.AddTemplateResource(GameServicesForm::kTemplate, "Main");
    forms.OpenWindow(GameServicesForm::kKey);
    if (auto* form = forms.GetWindow<GameServicesForm>(GameServicesForm::kKey)) (form->*show)();
}
}  // namespace

void GameServicesForm::Start() {
    Form::Start();
    // Lets the back key close this form.
    isPopUpWindow = true;
    if (!uiObject) return;
    title = ComponentAt<engine::Label>(uiObject, "Window/Title");
    // Adds an entry even for a row without a label, so an index in rows is the row's number.
    for (int i = 0; i < kRows; ++i)
        rows.push_back(ComponentAt<engine::Label>(uiObject, "Window/Rows/Row" + std::to_string(i)));
    for (const char* path : {"Window/Close", "Mask"})
        if (auto* button = ComponentAt<engine::Button>(uiObject, path))
            button->onClick.Add([] { FormManager::Instance().CloseWindow(kKey); });
}

void GameServicesForm::SetTitle(const char* key) {
    if (title) title->SetKey(key);
}

// Writes every row, blanking those past the end of the list, so a short list leaves no text of a
// longer one behind. Three lines fill rows 0 to 2 and clear rows 3 to 11; lines past the twelfth
// are not shown.
void GameServicesForm::SetRows(const std::vector<std::string>& lines) {
    for (int i = 0; i < kRows; ++i) {
        if (!rows[static_cast<std::size_t>(i)]) continue;
        bool used = i < static_cast<int>(lines.size());
        rows[static_cast<std::size_t>(i)]->SetText(used ? lines[static_cast<std::size_t>(i)] : "");
    }
}

void GameServicesForm::ShowLeaderboard() {
    SetTitle(kTextKeys[0]);
    std::vector<std::string> lines;
    auto scores = GooglePlayManager::Instance().client().Scores(GameServiceIds::leaderboard_ranking());
    // Ranks follow the order the client returns, counted from 1: a first score of 500 reads "1.
    // 500".
    for (std::size_t i = 0; i < scores.size() && lines.size() < kRows; ++i)
        lines.push_back(std::to_string(i + 1) + ".   " + std::to_string(scores[i].score));
    if (lines.empty()) lines.push_back(engine::Localization::Get(kTextKeys[2]));
    SetRows(lines);
}

void GameServicesForm::ShowAchievements() {
    SetTitle(kTextKeys[1]);
    std::vector<std::string> lines;
    for (const auto& a : GooglePlayManager::Instance().client().Achievements()) {
        // Progress above 100 shows as 100%, so 130 does not read "130%".
        int percent = a.progress > 100 ? 100 : a.progress;
        lines.push_back(Pretty(a.name) + "   " + std::to_string(percent) + "%");
    }
    SetRows(lines);
}

void GameServicesForm::OpenLeaderboard() { OpenWith(&GameServicesForm::ShowLeaderboard); }
void GameServicesForm::OpenAchievements() { OpenWith(&GameServicesForm::ShowAchievements); }

// Returns an empty text for a row out of range or without a label, and for every row before Start
// has run.
std::string GameServicesForm::RowText(int row) const {
    if (row < 0 || row >= static_cast<int>(rows.size()) || !rows[static_cast<std::size_t>(row)]) return "";
    return rows[static_cast<std::size_t>(row)]->text();
}

}  // namespace contrail
