// Analytics events: one JSON object per line with its UTC time, appended to Analytics.jsonl.
#include "data/DataFolderFixture.h"
#include "services/AnalyticsManager.h"

namespace {

using namespace contrail;

class AnalyticsTest : public test::DataFolderFixture {};

// "2026-12-23T07:11:19.123Z": digits where the pattern has 9, the other characters as they are.
bool IsUtcTime(const std::string& text) {
    const std::string pattern = "9999-99-99T99:99:99.999Z";
    if (text.size() != pattern.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (pattern[i] == '9' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != pattern[i]) return false;
    return true;
}

TEST_F(AnalyticsTest, EachEventIsOneLineWithItsTime) {
    AnalyticsManager& analytics = AnalyticsManager::Instance();
    analytics.SendMessage("logo");
    analytics.SendMessage("select_player003");
    analytics.SendMessage("buy", "remove \"ads\"\n");
    Singletons::ReleaseAll();
    AnalyticsManager::Instance().SendMessage("main");  // a later run appends

    std::istringstream lines(ReadFile(dir_ / "Analytics.jsonl"));
    std::vector<std::string> texts;
    for (std::string line; std::getline(lines, line);) texts.push_back(line);
    ASSERT_EQ(texts.size(), 4u);
    for (const std::string& t : texts) {
        nlohmann::ordered_json line = nlohmann::ordered_json::parse(t);
        ASSERT_TRUE(line.is_object()) << t;
        auto key = line.begin();
        EXPECT_EQ(key.key(), "time") << t;
        EXPECT_TRUE(IsUtcTime(key.value().get<std::string>())) << t;
        EXPECT_EQ((++key).key(), "event") << t;
        EXPECT_EQ(line.dump(), t) << "compact, one object per line";
    }
    EXPECT_EQ(nlohmann::json::parse(texts[1])["event"], "select_player003");
    EXPECT_EQ(nlohmann::json::parse(texts[2])["method"], "remove \"ads\"\n");
    EXPECT_EQ(nlohmann::json::parse(texts[3])["event"], "main");
}

TEST_F(AnalyticsTest, AnUnwritableLogNeverFailsTowardTheGame) {
    std::filesystem::create_directory(dir_ / "Analytics.jsonl");  // a folder where the log should be
    AnalyticsManager::Instance().SendMessage("main");
    AnalyticsManager::Instance().SendMessage("shop");
    int lines = 0;
    for (const auto& l : log_) lines += l.find("Analytics: cannot write") != std::string::npos;
    EXPECT_EQ(lines, 1) << "reported once";
    EXPECT_TRUE(errors_.empty());
}

}  // namespace
