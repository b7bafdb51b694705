// Analytics events: one JSON object per line with its UTC time, appended to Analytics.jsonl.
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <future>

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
    AnalyticsManager::Instance().Flush();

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

// Texts that need escaping come out as a JSON library writes them: quotes, backslashes and control
// characters escaped, other UTF-8 as it is, and bytes that are not UTF-8 replaced by U+FFFD.
TEST_F(AnalyticsTest, TextsAreEscapedAsJsonWritesThem) {
    const std::vector<std::string> texts = {
        "tab\tcr\rff\fbs\bnul" + std::string(1, '\0') + "\x01\x1f\x7f", "back\\slash \"q\" /",
        "\xED\x95\x9C\xEA\xB8\x80 \xF0\x9F\x9A\x80 \xC3\xA9",              // Korean, an emoji, an accent
        "\xC3 cut \xE2\x82 \xFF \xC0\xAF \xED\xA0\x80 \xF4\x90\x80\x80 end \xF0\x9F\x9A",  // broken, overlong, surrogate, too high
    };
    for (const std::string& text : texts) AnalyticsManager::Instance().SendMessage(text, text);
    AnalyticsManager::Instance().Flush();

    std::istringstream lines(ReadFile(dir_ / "Analytics.jsonl"));
    for (const std::string& text : texts) {
        std::string line;
        ASSERT_TRUE(std::getline(lines, line));
        const std::string expected =
            nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        EXPECT_NE(line.find("\"event\":" + expected + ",\"method\":" + expected + "}"), std::string::npos) << line;
    }
}

// Events sent while the writer is still busy with earlier ones all reach the file, in order, and
// releasing the manager writes whatever is still queued.
TEST_F(AnalyticsTest, QueuedEventsAreAllWrittenInOrder) {
    constexpr int kEvents = 2000;
    for (int i = 0; i < kEvents; ++i) AnalyticsManager::Instance().SendMessage("event", std::to_string(i));
    Singletons::ReleaseAll();

    std::istringstream lines(ReadFile(dir_ / "Analytics.jsonl"));
    int next = 0;
    for (std::string line; std::getline(lines, line); ++next)
        ASSERT_EQ(nlohmann::json::parse(line)["method"], std::to_string(next)) << line;
    EXPECT_EQ(next, kEvents);
}

// A folder or a named pipe where the log should be: the events are dropped with one line that says
// what is there, the writer never waits on the pipe, and the pipe stays a pipe.
TEST_F(AnalyticsTest, AnUnwritableLogNeverFailsTowardTheGame) {
    const std::filesystem::path file = dir_ / "Analytics.jsonl";
    for (bool pipe : {false, true}) {
        SCOPED_TRACE(pipe ? "a named pipe" : "a folder");
        std::filesystem::remove_all(file);
        if (pipe) ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        else std::filesystem::create_directory(file);
        log_.clear();
        AnalyticsManager::Instance().SendMessage("main");
        AnalyticsManager::Instance().SendMessage("shop");
        auto flushed = std::async(std::launch::async, [] { AnalyticsManager::Instance().Flush(); });
        if (flushed.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
            ADD_FAILURE() << "the writer waits on the log";
            int reader = ::open(file.c_str(), O_RDONLY | O_NONBLOCK);  // lets the writer's open end
            flushed.wait();
            if (reader >= 0) ::close(reader);
        }
        Singletons::ReleaseAll();
        int lines = 0;
        for (const auto& l : log_) lines += l.find("Analytics: cannot write") != std::string::npos;
        EXPECT_EQ(lines, 1) << "reported once";
        const std::string what = pipe ? "a named pipe, not a file" : "a folder, not a file";
        EXPECT_TRUE(std::any_of(log_.begin(), log_.end(), [&](const std::string& l) { return l.find(what) != std::string::npos; }))
            << "no line says " << what;
        EXPECT_TRUE(pipe ? std::filesystem::is_fifo(file) : std::filesystem::is_directory(file));
    }
    EXPECT_TRUE(errors_.empty());
}

}  // namespace
