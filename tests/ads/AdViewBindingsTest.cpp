// Every child an ad view binds must be in its template: a copy of the shipped assets with one ad
// template damaged makes `--check-data` name the template and the missing child, one line each.
#include <fstream>
#include <sstream>
#include <string>

#include "ads/LocalAdClient.h"
#include "boot/CodeAssets.h"
#include "boot/Game.h"
#include "data/AssetsCopyFixture.h"

namespace contrail::test {
namespace {

namespace fs = std::filesystem;

class AdViewBindings : public AssetsCopyFixture {
protected:
    void SetUp() override {
        AssetsCopyFixture::SetUp();
        InstallManagersAndServices();
        RegisterCodeAssets();
    }
    fs::path Template(const std::string& name) const { return assets_ / "Prefab/GameObject/Ads" / (name + ".json"); }
    // Renames the first object named `from` in an ad template.
    void Rename(const std::string& view, const std::string& from, const std::string& to) {
        std::ifstream in(Template(view));
        std::stringstream text;
        text << in.rdbuf();
        std::string json = text.str();
        const std::string key = "\"name\": \"" + from + "\"";
        std::size_t at = json.find(key);
        ASSERT_NE(at, std::string::npos) << key << " in " << view;
        std::ofstream(Template(view), std::ios::trunc) << json.replace(at, key.size(), "\"name\": \"" + to + "\"");
    }
    static std::string Line(const std::string& view, const std::string& child) {
        return "Prefab/GameObject/Ads/" + view + ".json: the ad view: the template has no child \"" + child + "\"";
    }
};

TEST_F(AdViewBindings, TheShippedViewsHaveEveryChildTheyBind) {
    EXPECT_EQ(Check(), 0) << output_;
}

TEST_F(AdViewBindings, AMistypedChildIsReportedWithItsTemplate) {
    Rename("AdRewarded", "Close", "Closer");
    Rename("AdBanner", "Strip", "Stripe");
    EXPECT_EQ(Check(), 2) << output_;
    EXPECT_TRUE(Reported(Line("AdRewarded", "Close"))) << output_;
    EXPECT_TRUE(Reported(Line("AdBanner", "Strip"))) << output_;
    EXPECT_FALSE(Reported("AdInterstitial")) << output_;
}

}  // namespace
}  // namespace contrail::test
