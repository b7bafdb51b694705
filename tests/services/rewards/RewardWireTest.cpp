// The reward-points wire: Base64, the cipher and its "@" for "+", the records' key order and checks,
// the country of a locale, and the preference store the client keeps its account in.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/net/AesCipher.h"
#include "engine/net/Base64.h"
#include "engine/storage/PreferenceStore.h"
#include "rewards/RewardConfig.h"
#include "rewards/RewardWire.h"

namespace contrail::test {
namespace {

namespace fs = std::filesystem;
using engine::AesCipher;
using engine::Base64;
using namespace contrail::rewards;

// The key's characters are used as its bytes: these 32 make an AES-256 key, and the first 16 alone
// make an AES-128 key further down. The vector must be exactly one AES block, 16 characters.
const std::string kKey = "00112233445566778899AABBCCDDEEFF";
const std::string kIv = "iv-of-16-bytes!!";

TEST(Base64Test, EncodesAsTheStandardAndDecodesStrictly) {
    struct Case {
        const char* bytes;
        const char* text;
    };
    // The first five cases cover both padding lengths and none, on one group and on two. The last
    // reaches the two symbols past the letters and digits: FB FF splits into 62, 63 and 60, which
    // are "+", "/" and "8".
    for (const Case c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"}, Case{"foob", "Zm9vYg=="},
                         Case{"\xfb\xff", "+/8="}}) {
        EXPECT_EQ(Base64::Encode(c.bytes), c.text);
        std::string back;
        ASSERT_TRUE(Base64::Decode(c.text, back)) << c.text;
        EXPECT_EQ(back, c.bytes);
    }
    std::string out;
    // Strict decoding accepts one spelling per byte string. "Zh==" would give the same byte as
    // "Zg==" but leaves a spare low bit set, and "Zg==Zg==" has padding before the end. "Zm8@"
    // fails because "@" belongs to the cipher's wire form and not to Base64 itself.
    for (const char* bad : {"Zg=", "Zg", "Z===", "Zh==", "Zm9v!A==", "Zg==Zg==", "Z=g=", "Zm8@"}) EXPECT_FALSE(Base64::Decode(bad, out)) << bad;
}

TEST(AesCipherTest, SealsAndOpensWithPlusSentAsAt) {
    // Find a text whose ciphertext holds a "+" in standard Base64: it travels as "@".
    std::string wire;
    std::string plain;
    // Each text is 8 to 10 bytes and seals to a single block, so only some results hold the
    // character sought. Key and vector are fixed, so the search ends at the same text on every
    // run; the bound of 200 stops it from looping forever if the substitution breaks.
    for (int i = 0; i < 200 && wire.find('@') == std::string::npos; ++i) {
        plain = R"({"rb":)" + std::to_string(i) + "}";
        ASSERT_TRUE(AesCipher::Encrypt(plain, kKey, kIv, wire));
    }
    ASSERT_NE(wire.find('@'), std::string::npos);
    EXPECT_EQ(wire.find('+'), std::string::npos);
    // One character replaces another, so the text keeps the Base64 length rule of whole groups of
    // four.
    EXPECT_EQ(wire.size() % 4, 0u);
    std::string opened;
    ASSERT_TRUE(AesCipher::Decrypt(wire, kKey, kIv, opened));
    EXPECT_EQ(opened, plain);
    // The same bytes in plain standard Base64 open too.
    std::string standard = wire;
    // Undoing the substitution by hand gives the ordinary spelling, which Decrypt must read as the
    // same ciphertext.
    for (char& ch : standard)
        if (ch == '@') ch = '+';
    ASSERT_TRUE(AesCipher::Decrypt(standard, kKey, kIv, opened));
    EXPECT_EQ(opened, plain);
    // A known answer: one block of padding alone under this key and vector.
    ASSERT_TRUE(AesCipher::Encrypt("", kKey, kIv, wire));
    // Padding is added even to an empty text, giving 16 bytes: five groups of three make 20
    // characters, and the last byte with its "==" makes 4 more.
    EXPECT_EQ(wire.size(), 24u);
}

TEST(AesCipherTest, RefusesBadKeysVectorsAndTexts) {
    std::string out;
    EXPECT_FALSE(AesCipher::Encrypt("x", "short", kIv, out));
    // One character too many is refused rather than cut off, so a mistyped key cannot seal data
    // under a different one.
    EXPECT_FALSE(AesCipher::Encrypt("x", kKey + "0", kIv, out));
    EXPECT_FALSE(AesCipher::Encrypt("x", kKey, "short iv", out));
    EXPECT_TRUE(AesCipher::Encrypt("x", kKey.substr(0, 16), kIv, out));  // an AES-128 auth key is fine
    std::string sealed;
    ASSERT_TRUE(AesCipher::Encrypt(R"({"auk":"secret"})", kKey, kIv, sealed));
    EXPECT_FALSE(AesCipher::Decrypt(sealed, "FFEEDDCCBBAA99887766554433221100", kIv, out));  // wrong key
    // The successful AES-128 call above left ciphertext in this string, so finding it empty proves
    // that a failed Decrypt clears its output.
    EXPECT_TRUE(out.empty());
    // This is valid Base64 but holds only the three bytes "foo", so the refusal comes from the
    // block check and not from the decoder.
    EXPECT_FALSE(AesCipher::Decrypt("Zm9v", kKey, kIv, out));      // not whole blocks
    // Even an empty plaintext seals to one block, so an empty ciphertext can never be genuine.
    EXPECT_FALSE(AesCipher::Decrypt("", kKey, kIv, out));
    EXPECT_FALSE(AesCipher::Decrypt("not base64!", kKey, kIv, out));
}

TEST(RewardWireTest, RecordsKeepTheirKeysInDeclarationOrder) {
    // Brace initialisation follows declaration order, so swapping two fields in a record changes
    // both these values and the text sent. This record and the next carry the same four keys with
    // the last two exchanged, which is why the whole string is compared.
    FirstLoginReq notice{7, 42, "abc", 0};
    EXPECT_EQ(ToJson(notice), R"({"cSN":7,"gSN":42,"gameAccountTypeID":"abc","gameAccountType":0})");
    GameGetDAccountReq lookup{7, 42, 0, "abc"};
    EXPECT_EQ(ToJson(lookup), R"({"cSN":7,"gSN":42,"gameAccountType":0,"gameAccountTypeID":"abc"})");
    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold. A writer that
    // went through floating point would print a neighbouring number and address another account.
    GameRBUPDReq update{7, 42, 3, "abc", 0, 9007199254740993};
    EXPECT_EQ(ToJson(update), R"({"cSN":7,"gSN":42,"rb":3,"gameAccountTypeID":"abc","gameAccountType":0,"dAccountSN":9007199254740993})");
    PacketReq packet{42, "x@y="};
    EXPECT_EQ(ToJson(packet), R"({"id":42,"data":"x@y="})");
}

TEST(RewardWireTest, ReadsByKeyAndRefusesWrongKinds) {
    GameRBUPDResDecrypt update;
    // The keys come in a different order from the checks and include an unknown one holding an
    // array; neither may disturb the read.
    ASSERT_TRUE(FromJson(R"({"auk":"k","overGameRB":1,"rb":4,"extra":[1]})", update));
    EXPECT_EQ(update.rb, 4);
    EXPECT_EQ(update.overGameRB, 1);
    EXPECT_EQ(update.overUserRB, 0);  // missing: the default
    EXPECT_EQ(update.auk, "k");
    GameGetDAccountResDecrypt member;
    ASSERT_TRUE(FromJson(R"({"dAccountSN":9007199254740993})", member));
    EXPECT_EQ(member.dAccountSN, 9007199254740993);
    AESResponse envelope;
    // 4294967296 is 2^32, which would become 0 if cut to 32 bits and so pass for a real result.
    // Besides wrong kinds, the list has a document that is not an object, an empty one and one cut
    // short.
    for (const char* bad : {R"({"result":"1"})", R"({"result":1.5})", R"({"result":4294967296})", R"({"data":7})", "[1]",
                            "", "{\"result\":1", "null"})
        EXPECT_FALSE(FromJson(bad, envelope)) << bad;
    FirstLoginReq notice;
    // 256 is one past what eight bits hold and would wrap to 0 if narrowed without a check.
    EXPECT_FALSE(FromJson(R"({"gameAccountType":256})", notice));
}

TEST(RewardConfigTest, CountryComesFromTheLocale) {
    struct Case {
        const char* lcAll;
        const char* lang;
        const char* country;
    };
    // A non-empty first argument wins over the second, while null and empty both fall through to
    // it. The territory decides, not the language: "ja_JP" gives "jp". Everything else listed,
    // "en_US" and "de_DE@euro" included, ends at "en".
    for (const Case c : {Case{nullptr, "ko_KR.UTF-8", "kr"}, Case{"ja_JP.UTF-8", "ko_KR.UTF-8", "jp"},
                         Case{"", "ko_KR", "kr"}, Case{nullptr, "en_US.UTF-8", "en"}, Case{nullptr, "C.UTF-8", "en"},
                         Case{nullptr, nullptr, "en"}, Case{"de_DE@euro", nullptr, "en"}})
        EXPECT_EQ(CountryFromLocale(c.lcAll, c.lang), c.country) << (c.lcAll ? c.lcAll : "-") << " " << (c.lang ? c.lang : "-");
}

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random suffix keeps test programs running at the same time out of each other's
        // folders.
        dir_ = fs::temp_directory_path() / ("contrail-prefs-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_);
        file_ = dir_ / "Preferences.json";
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
    fs::path file_;
};

TEST_F(PreferenceStoreTest, KeepsTextsInAPrivateFile) {
    {
        // The inner scope ends this store before the file is examined, so the second one can only
        // know what reached the disk.
        engine::PreferenceStore store(file_);
        EXPECT_EQ(store.GetString("Account"), "");
        store.SetString("Account", "abc");
        store.SetString("FirstLogin", "07");
        ASSERT_TRUE(store.Flush());
    }
    struct stat info{};
    ASSERT_EQ(::stat(file_.c_str(), &info), 0);
    // The mask drops the file-type bits from the mode, leaving read and write for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    engine::PreferenceStore again(file_);
    EXPECT_EQ(again.GetString("Account"), "abc");
    // The leading zero shows that the value stays text and is not turned into a number.
    EXPECT_EQ(again.GetString("FirstLogin"), "07");
}

TEST_F(PreferenceStoreTest, ADamagedFileIsKeptAsideAndItsTextsRecovered) {
    struct Case {
        const char* text;
        const char* account;  // what is recovered
    };
    // The cases are JSON cut short, valid JSON that is not an object, and an object with one value
    // of the wrong kind. Only the last has anything to save: "abc" survives although its neighbour
    // is a number.
    for (const Case c : {Case{"{\"Account\":", ""}, Case{"[\"abc\"]", ""}, Case{R"({"Account":"abc","FirstLogin":7})", "abc"}}) {
        SCOPED_TRACE(c.text);
        // Emptying the folder for each case makes the count below refer to this case's file alone.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the store opens the file.
        std::ofstream(file_) << c.text;
        engine::PreferenceStore store(file_);
        EXPECT_EQ(store.GetString("Account"), c.account);
        int aside = 0;
        for (const auto& entry : fs::directory_iterator(dir_))
            aside += entry.path().filename().string().find("Preferences.json.broken-") == 0;
        EXPECT_EQ(aside, 1);
    }
}

}  // namespace
}  // namespace contrail::test
