// Every child a form binds must be in its template. A copy of the shipped assets with one form's
// template damaged: `--check-data` names the template file, the form and each missing path on a line
// of its own, follows templates placed inside a form's template, and a run that opens the damaged form
// stops with exit 1 and the same words.
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "boot/CodeAssets.h"
#include "boot/FormBindings.h"
#include "boot/Game.h"
#include "data/AssetsCopyFixture.h"
#include "screens/MainMenu.h"
#include "support/ProgramRun.h"

namespace contrail::test {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

class FormBindings : public AssetsCopyFixture {
protected:
    void SetUp() override {
        AssetsCopyFixture::SetUp();
        InstallManagersAndServices();  // the form classes by key
        RegisterCodeAssets();
    }
    fs::path Template(const std::string& name) const { return assets_ / "Prefab/GameObject/UI" / (name + ".json"); }
    // Renames the first object named `from` in a form's template.
    void Rename(const std::string& form, const std::string& from, const std::string& to) {
        std::string text = Read(Template(form));
        const std::string key = "\"name\": \"" + from + "\"";
        std::size_t at = text.find(key);
        ASSERT_NE(at, std::string::npos) << key << " in " << form;
        Write(Template(form), text.replace(at, key.size(), "\"name\": \"" + to + "\""));
    }
    static std::string Line(const std::string& form, const std::string& path) {
        return form + ".json: the form UIForm." + form + ": the template has no child \"" + path + "\"";
    }
};

TEST_F(FormBindings, TheShippedFormsHaveEveryChildTheyBind) {
    EXPECT_EQ(Check(), 0) << output_;
    for (std::string_view path : MainMenu::kPaths) EXPECT_TRUE(TemplateHasChild(MainMenu::kTemplate, path)) << path;
    EXPECT_FALSE(TemplateHasChild(MainMenu::kTemplate, "BottomForm/Bottom/NoSuchButton"));
}

TEST_F(FormBindings, AMistypedNameIsReportedOncePerPathItBreaks) {
    const struct {
        const char* form;
        const char* from;
        const char* to;
        std::vector<std::string> paths;  // every bound path the rename takes away
    } cases[] = {
        {"MainMenu", "StartButton", "StartButon", {"BottomForm/Bottom/StartButton"}},
        {"MainMenu", "Center", "Centre",
         {"BottomForm/Center/FighterButton", "BottomForm/Center/FighterButton/Sprite", "BottomForm/Center/StoreButton"}},
        {"SelectPopupForm", "YES", "Yes", {"Window/YES", "Window/YES/Label", "Window/YES/PriceType"}},
        {"AgreementWindow", "Check_Icon", "CheckIcon", {"Terms of Service/Button/Check_Icon"}},
        {"GameServicesForm", "Row11", "Row 11", {"Window/Rows/Row11"}},
        {"IntroLogo", "Banner", "Ribbon", {"Banner"}},
        {"ShopUIForm", "Scroll View", "ScrollView", {"Anchor/Scroll View", "Anchor/Scroll View/Grid"}},
    };
    for (const auto& c : cases) {
        const std::string intact = Read(Template(c.form));
        Rename(c.form, c.from, c.to);
        EXPECT_EQ(Check(), static_cast<int>(c.paths.size())) << c.form << "\n" << output_;
        for (const std::string& path : c.paths) EXPECT_TRUE(Reported(Line(c.form, path))) << path << " in\n" << output_;
        Write(Template(c.form), intact);
    }
}

TEST_F(FormBindings, TheShopsSectionAndGoodsButtonTemplatesHaveWhatTheShopBinds) {
    const struct {
        const char* name;
        const char* from;
        const char* to;
        std::string line;
    } cases[] = {
        {"GoodsButton", "Price", "Cost", "GoodsButton.json: the goods button: the template has no child \"Price\""},
        {"ShopWidget", "Grid", "Rows", "ShopWidget.json: the shop's section: the template has no child \"Grid\""},
    };
    for (const auto& c : cases) {
        const std::string intact = Read(Template(c.name));
        Rename(c.name, c.from, c.to);
        EXPECT_EQ(Check(), 1) << c.name << "\n" << output_;
        EXPECT_TRUE(Reported(c.line)) << c.line << " in\n" << output_;
        Write(Template(c.name), intact);
    }
}

TEST_F(FormBindings, ChildrenOfATemplatePlacedInAFormsTemplateCount) {
    // The menu's top part moves into a template of its own, placed where it stood.
    nlohmann::json menu = nlohmann::json::parse(Read(Template("MainMenu")));
    nlohmann::json& top = menu["children"][0];
    ASSERT_EQ(top["name"], "TopForm");
    Write(assets_ / "Prefab/Test/MenuTop.json", top.dump());
    top = {{"template", "Prefab/Test/MenuTop"}};
    Write(Template("MainMenu"), menu.dump());
    EXPECT_EQ(Check(), 0) << output_;

    // The best score's label is renamed inside the placed template.
    nlohmann::json placed = nlohmann::json::parse(Read(assets_ / "Prefab/Test/MenuTop.json"));
    nlohmann::json* node = &placed;
    for (const char* name : {"Top", "BestScore", "Label"}) {
        auto& children = (*node)["children"];
        auto it = std::find_if(children.begin(), children.end(), [&](const nlohmann::json& child) { return child["name"] == name; });
        ASSERT_NE(it, children.end()) << name;
        node = &*it;
    }
    (*node)["name"] = "Score";
    Write(assets_ / "Prefab/Test/MenuTop.json", placed.dump());
    EXPECT_EQ(Check(), 1) << output_;
    EXPECT_TRUE(Reported(Line("MainMenu", "TopForm/Top/BestScore/Label"))) << output_;
}

TEST_F(FormBindings, TheProgramReportsItAndARunThatOpensTheFormStops) {
    Rename("MainMenu", "StartButton", "StartButon");
    const std::string folders = "--assets '" + assets_.string() + "' --data-dir '" + dir_.string() + "'";
    Outcome check = RunProgram("--check-data " + folders);
    EXPECT_EQ(check.status, 1) << check.out;
    EXPECT_NE(check.out.find(Line("MainMenu", "BottomForm/Bottom/StartButton")), std::string::npos) << check.out;
    EXPECT_NE(check.out.find("1 problem found"), std::string::npos) << check.out;

    // The menu opens as the in-game scene starts, a few frames into the run.
    Outcome run = RunProgram("--headless --frames 120 " + folders);
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("contrail: MainMenu: the form UIForm.MainMenu: the template has no child \"BottomForm/Bottom/StartButton\""),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("\"frames\":120"), std::string::npos) << "the run does not go on";
}

}  // namespace
}  // namespace contrail::test
