// The web-page opener takes web addresses only: whatever the settings or a replay name as a page, a
// local file, a mail program or a script never reaches the desktop's opener.
#include "engine/platform/UrlOpener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        UrlOpener::Reset();
        previous_ = Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        Log::SetSink(std::move(previous_));
        UrlOpener::Reset();
    }
    std::vector<std::string> errors;

private:
    Log::Sink previous_;
};

TEST_F(UrlOpenerTest, OnlyHttpAndHttpsAddressesWithAHostAreTaken) {
    const std::vector<std::string> taken = {"https://contrail.example/terms/en/", "http://127.0.0.1:8080/DFLGame/?CSN=7",
                                            "HTTPS://Contrail.Example", "https://user@contrail.example/page#top"};
    for (const std::string& url : taken) EXPECT_TRUE(UrlOpener::Open(url)) << url;
    EXPECT_EQ(UrlOpener::requests(), taken);
    EXPECT_TRUE(errors.empty());
}

// Refused before the browser is asked or the request noted (the browser stays off here: a test never
// starts one).
TEST_F(UrlOpenerTest, EveryOtherAddressIsRefusedWithAnErrorLine) {
    const std::vector<std::string> refused = {
        "file:///etc/passwd", "FILE:///etc/passwd", "javascript:alert(1)", "mailto:pilot@contrail.example",
        "ftp://contrail.example/", "/etc/passwd", "contrail.example/terms", "https://", "https:///etc/passwd",
        "https://user@/path", "https://contrail.example/a page", " https://contrail.example", "https://contrail.example/\n",
        "https://contrail.example/\x1b[2J", "httpsx://contrail.example", "smb://host/share"};
    for (const std::string& url : refused) EXPECT_FALSE(UrlOpener::Open(url)) << url;
    EXPECT_TRUE(UrlOpener::requests().empty());
    ASSERT_EQ(errors.size(), refused.size());
    EXPECT_NE(errors[0].find("refused file:///etc/passwd"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("only http and https"), std::string::npos) << errors[0];
    for (const std::string& line : errors) EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
    EXPECT_FALSE(UrlOpener::Open(""));
}

}  // namespace
}  // namespace engine
