// A copy of the shipped assets with one thing damaged per case: `--check-data` reports it on a line
// naming the file and says there are problems; a run that meets a broken template stops with exit 1.
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include "boot/CodeAssets.h"
#include "data/AssetsCopyFixture.h"
#include "support/ProgramRun.h"

namespace {

using namespace contrail;
namespace fs = std::filesystem;
using contrail::test::Outcome;
using contrail::test::RunProgram;

// A sound file that has a WAVE header the length reader accepts but a sample format no decoder knows.
std::string UndecodableWave() {
    // The header is built field by field with sizes and rates that agree with each other, so the
    // sample format tag is the one thing a decoder can object to.
    std::string b = "RIFF";
    // Shifting puts the low byte first whatever the byte order of the host: 44100 is 0xAC44 and
    // goes out as 44 AC 00 00.
    auto u32 = [&b](std::uint32_t v) { for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 255u); };
    auto u16 = [&b](std::uint16_t v) { b += static_cast<char>(v & 255u), b += static_cast<char>(v >> 8); };
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk (8
    // of header, 16 of body) and 8 of the data chunk's header make 36, and the samples add 8.
    u32(36 + 8);
    b += "WAVEfmt ";
    u32(16);
    u16(0x3131);  // no such sample format
    // Two channels of 16 bits give blocks of 4 bytes, hence 44100 * 4 bytes a second. The comma
    // operator runs the calls from left to right, so the fields land in this order.
    u16(2), u32(44100), u32(44100 * 4), u16(4), u16(16);
    b += "data";
    // The length has to match the 8 bytes appended next, or the file would also be a truncated
    // one.
    u32(8);
    b += std::string(8, '\x7f');
    return b;
}

// An Ogg page whose identification header names Vorbis, followed by bytes that are not Vorbis.
// Overwrites `bytes` bytes of a file from `at` (a share of its size) with a constant.
void Spoil(const fs::path& file, double at, std::size_t bytes) {
    // Opening for input as well as output keeps the content; output alone would empty the file
    // before its size is taken in the next statement.
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    // A share of 0.5 in a file of 1000000 bytes starts at byte 500000. The length stays the same
    // as long as `at` leaves room for `bytes` before the end.
    f.seekp(static_cast<std::streamoff>(static_cast<double>(fs::file_size(file)) * at));
    f << std::string(bytes, '\x55');
}

std::string UndecodableOgg() {
    std::string b = "OggS";
    // These 22 bytes are the rest of the fixed page header before the segment count: version (1),
    // flags (1), granule position (8), serial number (4), page number (4) and checksum (4).
    b += std::string(22, '\0');
    b += '\x01';  // one segment
    // The segment table's one entry: 0x1e is 30 bytes, the length of a Vorbis identification
    // packet.
    b += '\x1e';
    // Packet type 1 marks the identification header; the name "vorbis", a zero version and two
    // channels follow it.
    b += '\x01';
    b += "vorbis";
    b += std::string(4, '\0');
    b += '\x02';
    // 44100 Hz, low byte first. The length is given because the literal holds NUL bytes, at which
    // a plain conversion from a C string would stop.
    b += std::string("\x44\xac\x00\x00", 4);
    // The filler takes the place of the bit rates, the block sizes and whatever else the stream
    // should hold.
    b += std::string(200, '\x55');
    return b;
}

// One row of the table: how to spoil a sound copy, and the text that proves the spoiling was
// noticed. The tests look rows up by name as well as running them all, so a renamed row must be
// renamed there too.
struct Damage {
    const char* name;
    // It edits the files in place. Most rows touch the assets folder; the user's own Settings.json
    // lies in the data folder, which is why both are passed.
    std::function<void(const fs::path& assets, const fs::path& data)> apply;
    const char* reported;  // a text the report must hold: the file and what is wrong with it
};

// Missing parent folders are created and an existing file is replaced whole. Binary mode keeps the
// bytes as given, which the picture and sound rows depend on.
void Write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before any check opens it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A file that cannot be opened gives an empty string and no error; Replace() then fails because
// its text is not found.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Changes the first occurrence only, which is why the reports for the catalogs and the wave table
// speak of element 0 or entry 0.
void Replace(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = Read(file);
    std::size_t at = text.find(from);
    // This catches a row whose text no longer occurs in the shipped file. The assertion leaves
    // just this function: the test is marked as failed but its caller carries on with the
    // undamaged file.
    ASSERT_NE(at, std::string::npos) << from << " not in " << file;
    Write(file, text.replace(at, from.size(), to));
}

// Rows that plant a value put a new pair in front of the old one and rename the old key: "Speed":
// 7 becomes "Speed": 1e400, "Old": 7, so the file stays well-formed. Rows about repeated keys keep
// the old name instead, giving the key twice.
const Damage kDamages[] = {
    {"MissingSprite", [](const fs::path& a, const fs::path&) { fs::remove(a / "Sprites/Warning.svg"); },
     "no sprite \"Warning\""},
    {"MissingCatalogSprite", [](const fs::path& a, const fs::path&) { fs::remove(a / "Sprites/Fighter3.svg"); },
     "PlayerData.json: element 3, key \"Plane\": no sprite \"Fighter3\""},
    {"CorruptSvg", [](const fs::path& a, const fs::path&) { Write(a / "Sprites/Panel.svg", "\x89PNG not a picture at all"); },
     "Sprites/Panel.svg: the sprite cannot be decoded"},
    // A sprite declaring more pixels than any sprite has is refused before it is decoded (decoding it
    // at its own size would take 6.4 GB).
    {"SvgFortyThousandPixelsASide", [](const fs::path& a, const fs::path&) {
         // The two raw strings join into one well-formed SVG, so the declared size is all there is
         // to refuse.
         Write(a / "Sprites/Panel.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40000" height="40000">)"
                                        R"(<rect width="40000" height="40000" fill="#fff"/></svg>)");
     },
     "Sprites/Panel.svg: the sprite cannot be decoded (it declares 40000 x 40000 pixels, more than a sprite may have"},
    {"PngHeaderOfAHundredThousandPixelsASide", [](const fs::path& a, const fs::path&) {
         // The SVG goes away so that the PNG is what stands for the sprite "Coin".
         fs::remove(a / "Sprites/Coin.svg");
         // 29 bytes: the signature (8), the chunk length 13 (4), "IHDR" (4), width and height (8)
         // and five format bytes. 0x000186a0 is 100000. The explicit length keeps the NUL bytes,
         // and no pixel data follows, so the size can come from the header alone.
         Write(a / "Sprites/Coin.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\x01\x86\xa0\0\x01\x86\xa0\x08\x06\0\0\0", 29));
     },
     "Sprites/Coin.png: the sprite cannot be decoded (it declares 100000 x 100000 pixels"},
    {"SvgThatDrawsNothing", [](const fs::path& a, const fs::path&) {
         // This one parses and has a reasonable size, but holds no shape; success in decoding is
         // therefore not enough to pass.
         Write(a / "Sprites/Coin.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"></svg>)");
     },
     "Sprites/Coin.svg: the sprite draws nothing"},
    {"CorruptWav", [](const fs::path& a, const fs::path&) { Write(a / "Sound/Flare.wav", UndecodableWave()); },
     "Sound/Flare.wav: the sound cannot be decoded"},
    {"TruncatedWav", [](const fs::path& a, const fs::path&) { Write(a / "Sound/emp2.wav", std::string("RIFF\x04\0\0\0WAVE", 12)); },
     "Sound/emp2.wav: no format chunk"},
    {"CorruptOgg", [](const fs::path& a, const fs::path&) { Write(a / "Sound/Button1.ogg", UndecodableOgg()); },
     "Sound/Button1.ogg: the sound cannot be decoded"},
    // Music is streamed, so the check decodes it through to its end: a stretch of its pages spoilt
    // half-way is found there; a track cut short would decode, shorter, and is found by its last page.
    {"MusicSpoiltHalfWay", [](const fs::path& a, const fs::path&) { Spoil(a / "Sound/Ingame.ogg", 0.5, 20000); },
     "Sound/Ingame.ogg: the sound cannot be decoded (does not decode past frame"},
    {"MusicCutShort", [](const fs::path& a, const fs::path&) { fs::resize_file(a / "Sound/BGM.ogg", fs::file_size(a / "Sound/BGM.ogg") / 3); },
     "Sound/BGM.ogg: the stream is cut short (its last page is not its end)"},
    {"MissingSound", [](const fs::path& a, const fs::path&) { fs::remove(a / "Sound/GameOverUI.ogg"); },
     "no sound \"Sound/GameOverUI\""},
    {"BrokenLanguageTable", [](const fs::path& a, const fs::path&) { Write(a / "Localization/Korean.json", "{\"Yes\": "); },
     "Localization/Korean.json: line 1"},
    {"LanguageTableWithANumber", [](const fs::path& a, const fs::path&) { Write(a / "Localization/Korean.json", R"({"Yes": 3})"); },
     "Localization/Korean.json: Yes: the text must be a string"},
    {"MissingEnglishTable", [](const fs::path& a, const fs::path&) { fs::remove(a / "Localization/English.json"); },
     "Localization/English.json: missing"},
    {"MissingKeyTheCodeUses", [](const fs::path& a, const fs::path&) { Replace(a / "Localization/English.json", "\"ExitGame\"", "\"ExitGam\""); },
     "English.json: no text for the key \"ExitGame\", used by the exit confirmation"},
    {"DeletedFormTemplate", [](const fs::path& a, const fs::path&) { fs::remove(a / "Prefab/GameObject/UI/PauseForm.json"); },
     "Prefab/GameObject/UI/PauseForm: no such resource"},
    {"DeletedPoolTemplate", [](const fs::path& a, const fs::path&) { fs::remove(a / "Prefab/GameObject/Missile/SpawnStraight.json"); },
     "Prefab/GameObject/Missile/SpawnStraight: no such resource"},
    {"DeletedCloudTemplate", [](const fs::path& a, const fs::path&) { fs::remove(a / "Prefab/GameObject/Background/Cloud4.json"); },
     "Prefab/GameObject/Background/Cloud4: no such resource"},
    {"MissingMissileSprite", [](const fs::path& a, const fs::path&) { fs::remove(a / "Sprites/missile_D.svg"); },
     "no sprite \"missile_D\""},
    {"MissingBuildList", [](const fs::path& a, const fs::path&) { fs::remove(a / "Scenes/BuildList.json"); },
     "Scenes/BuildList: no such resource"},
    {"BuildListNamingNoScene", [](const fs::path& a, const fs::path&) {
         // The second name differs from the scene file InGame.json just in the case of one letter,
         // and its index in the list gives the /scenes/1 of the report.
         Write(a / "Scenes/BuildList.json", R"({"scenes": ["Scenes/Loading", "Scenes/Ingame"]})");
     },
     "BuildList.json: /scenes/1: no such scene \"Scenes/Ingame\""},
    {"BuildListShort", [](const fs::path& a, const fs::path&) { Write(a / "Scenes/BuildList.json", R"({"scenes": ["Scenes/Loading"]})"); },
     "BuildList.json: /scenes: the game loads 2 scenes by build index; the list has 1"},
    {"TemplateWith1e400", [](const fs::path& a, const fs::path&) {
         // 1e400 is beyond a double (about 1.8e308), so the parse itself fails and the report
         // names no key.
         Replace(a / "Prefab/GameObject/Missile/Missile.json", "\"name\"", "\"scale\": [1e400, 1], \"name\"");
     },
     "Missile/Missile.json: a number out of range"},
    {"TemplateNumberBeyondAFloat", [](const fs::path& a, const fs::path&) {
         // 1e300 fits a double but not a float (about 3.4e38): the text parses, and the refusal
         // comes from the reader of the field, which can name /scale.
         Replace(a / "Prefab/GameObject/Missile/Missile.json", "\"name\"", "\"scale\": [1e300, 1], \"name\"");
     },
     "Missile/Missile.json: /scale: expected [x, y] or [x, y, z]"},
    {"SceneWith1e400", [](const fs::path& a, const fs::path&) { Replace(a / "Scenes/Loading.json", "\"objects\"", "\"x\": -1e400, \"objects\""); },
     "Scenes/Loading.json: a number out of range"},
    {"CatalogWith1e400", [](const fs::path& a, const fs::path&) { Replace(a / "Data/PlayerData.json", "\"Speed\"", "\"Speed\": 1e400, \"Old\""); },
     "Data/PlayerData.json: a number out of range"},
    {"LanguageTableWith1e400", [](const fs::path& a, const fs::path&) { Write(a / "Localization/Korean.json", R"({"Yes": 1e400})"); },
     "Localization/Korean.json: a number out of range"},
    {"ShippedSettingsWith1e400", [](const fs::path& a, const fs::path&) {
         Replace(a / "Settings.json", "\"loadSeconds\"", "\"x\": 1e400, \"loadSeconds\"");
     },
     "Settings.json: a number out of range"},
    {"UserSettingsWith1e400", [](const fs::path&, const fs::path& d) { Write(d / "Settings.json", R"({"ads": {"loadSeconds": 1e400}})"); },
     "Settings.json: a number out of range"},
    // Values no play can use, and keys said twice, in every kind of file a run reads.
    {"WaveTableMissilesAt3e38", [](const fs::path& a, const fs::path&) {
         // 3e38 still fits a float, so it is the range of 0 to 100 that refuses it, not the number
         // parser.
         Replace(a / "Data/EnemyData_v0.5_2020-02-12.json", "\"Move Speed\"", "\"Move Speed\": 3e38, \"Old\"");
     },
     "EnemyData_v0.5_2020-02-12.json: entry 0, key \"Move Speed\": 3e+38 is not a speed figure (0 to 100)"},
    {"FighterTurningBackwards", [](const fs::path& a, const fs::path&) { Replace(a / "Data/PlayerData.json", "\"Turn\"", "\"Turn\": -2, \"Old\""); },
     "PlayerData.json: element 0, key \"Turn\": -2 is not a turn figure (above 0, at most 20)"},
    {"ShopGoodWithoutSprite", [](const fs::path& a, const fs::path&) { Replace(a / "Data/ShopData.json", "\"Coin4800\"", "\"Coin4801\""); },
     "ShopData.json: COIN good \"Coin4801\", key \"Name\": no sprite \"Coin4801\""},
    {"RepeatedKeyInTheWaveTable", [](const fs::path& a, const fs::path&) {
         Replace(a / "Data/EnemyData_v0.5_2020-02-12.json", "\"Wave_Time\"", "\"Wave_Time\": 5, \"Wave_Time\"");
     },
     "EnemyData_v0.5_2020-02-12.json: entry 0, key \"Wave_Time\": the key is repeated"},
    {"RepeatedKeyInTheShopCatalog", [](const fs::path& a, const fs::path&) { Replace(a / "Data/ShopData.json", "\"Count\"", "\"Count\": 9, \"Count\""); },
     "ShopData.json: element 0, key \"Count\": the key is repeated"},
    {"RepeatedKeyInATemplate", [](const fs::path& a, const fs::path&) {
         Replace(a / "Prefab/GameObject/Missile/Missile.json", "\"name\"", "\"name\": \"Old\", \"name\"");
     },
     "Missile/Missile.json: /name: the key is repeated"},
    {"RepeatedKeyInAScene", [](const fs::path& a, const fs::path&) { Replace(a / "Scenes/Loading.json", "\"objects\"", "\"objects\": [], \"objects\""); },
     "Scenes/Loading.json: /objects: the key is repeated"},
    {"RepeatedKeyInALanguageTable", [](const fs::path& a, const fs::path&) { Write(a / "Localization/Korean.json", R"({"Yes": "A", "Yes": "B"})"); },
     "Localization/Korean.json: /Yes: the key is repeated"},
    {"ShippedDesktopSettingNaN", [](const fs::path& a, const fs::path&) {
         // The replaced text includes the value, so the setting turns from a flag into a text and
         // the type check has to answer.
         Replace(a / "Settings.json", "\"fullscreen\": false", "\"fullscreen\": \"NaN\"");
     },
     "Settings.json: desktop.fullscreen: expected true or false"},
    {"UserSettingsRepeatedKey", [](const fs::path&, const fs::path& d) {
         Write(d / "Settings.json", R"({"desktop": {"shake": "off", "shake": "full"}})");
     },
     "Settings.json: desktop.shake: the key is repeated"},
};

// The suite mixes plain and parameterised tests over the same fixture. GetParam() may be called in
// the TEST_P case only; the TEST_F cases pick their rows from kDamages by hand.
class DamagedAssetsTest : public test::AssetsCopyFixture, public ::testing::WithParamInterface<Damage> {
protected:
    // This override hides the fixture's own SetUp(), so it has to call it.
    void SetUp() override {
        AssetsCopyFixture::SetUp();
        RegisterCodeAssets();  // what the code itself asks for is checked too
    }
};

// The baseline for the damaged cases: they accept one problem or more, which would prove little if
// the untouched copy had problems already.
TEST_F(DamagedAssetsTest, TheShippedCopyIsGood) {
    EXPECT_EQ(Check(), 0) << output_;
}

// At least one problem is asked for, not exactly one, since a single damage may be reported by
// more than one check. The row's text then shows that the right problem was among them.
TEST_P(DamagedAssetsTest, IsReportedOnALineNamingTheFile) {
    GetParam().apply(assets_, dir_);
    EXPECT_GE(Check(), 1) << output_;
    EXPECT_NE(output_.find(GetParam().reported), std::string::npos) << output_;
    // The end of the closing count, as in "3 problems found", matched without fixing the number.
    EXPECT_NE(output_.find(" found\n"), std::string::npos) << output_;
}

// The row's name becomes part of the test's name, so names must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(OneDamagePerCopy, DamagedAssetsTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// The same command runs before and after the damage, so the exit status of 1 can come from nothing
// but the damage.
TEST_F(DamagedAssetsTest, TheProgramPrintsEveryProblemAndExitsOne) {
    std::string flags = "--check-data --assets '" + assets_.string() + "' --data-dir '" + dir_.string() + "'";
    Outcome good = RunProgram(flags);
    EXPECT_EQ(good.status, 0) << good.out;
    // These rows pile up on one copy. They touch a sound, a sprite and the user settings, so none
    // undoes another, and each adds one problem to the expected 3. The exit status is 1 whatever
    // the count.
    for (const char* name : {"CorruptOgg", "MissingSprite", "UserSettingsWith1e400"})
        for (const Damage& d : kDamages)
            if (std::string(d.name) == name) d.apply(assets_, dir_);
    Outcome bad = RunProgram(flags);
    EXPECT_EQ(bad.status, 1) << bad.out;
    for (const char* text : {"Sound/Button1.ogg: the sound cannot be decoded", "no sprite \"Warning\"", "Settings.json: a number out of range",
                             "3 problems found"})
        EXPECT_NE(bad.out.find(text), std::string::npos) << text << " in\n" << bad.out;
}

TEST_F(DamagedAssetsTest, StartUpStopsAtAValueNoPlayCanUseOrARepeatedKeyNamingTheEntryAndTheKey) {
    // The settings are read first; the in-game scene reads the catalogs and the wave table as it starts.
    const fs::path intact = dir_ / "intact";
    // The four rows below change files in Data and the shipped Settings.json only, so these are
    // all that needs a spare copy.
    fs::create_directories(intact);
    fs::copy(assets_ / "Data", intact / "Data", fs::copy_options::recursive);
    fs::copy_file(assets_ / "Settings.json", intact / "Settings.json");
    for (const char* name : {"ShippedDesktopSettingNaN", "FighterTurningBackwards", "WaveTableMissilesAt3e38", "RepeatedKeyInTheShopCatalog"}) {
        // The assertion after the search stops the test if no row has this name, before the
        // pointer is used.
        const Damage* damage = nullptr;
        for (const Damage& d : kDamages)
            if (std::string(d.name) == name) damage = &d;
        ASSERT_NE(damage, nullptr) << name;
        damage->apply(assets_, dir_);
        Outcome run = RunProgram("--headless --frames 60 --assets '" + assets_.string() + "' --data-dir '" + dir_.string() + "'");
        EXPECT_EQ(run.status, 1) << name << "\n" << run.out;
        // The search for the reported text starts at the program's own error line, so a mention
        // earlier in the output does not count.
        const std::size_t at = run.out.find("contrail: " + assets_.string());
        EXPECT_NE(at, std::string::npos) << name << "\n" << run.out;
        if (at != std::string::npos) {
            EXPECT_NE(run.out.find(damage->reported, at), std::string::npos) << name << "\n" << run.out;
        }
        // Each row must meet a sound copy, or the run would stop at the damage of the row before.
        // Without overwrite_existing the copy would throw, as the files are there.
        fs::copy(intact / "Data", assets_ / "Data", fs::copy_options::overwrite_existing | fs::copy_options::recursive);
        fs::copy_file(intact / "Settings.json", assets_ / "Settings.json", fs::copy_options::overwrite_existing);
    }
}

TEST_F(DamagedAssetsTest, ARunThatMeetsABrokenTemplateOrSceneStopsWithItsError) {
    // The missile pool is filled when the in-game scene starts; that scene loads a few frames into the run.
    struct Case {
        const char* file;
        const char* before;  // the damage goes in front of this text
        const char* where;   // the place the message names
    };
    // The new field lands in the object that holds the matched text: the template's root in the
    // first case, the scene's first object in the second, hence the two places.
    for (const Case& c : {Case{"Prefab/GameObject/Missile/Missile.json", "\"name\"", "/colour"},
                          Case{"Scenes/InGame.json", "\"name\": \"Main Root\"", "/objects/0/colour"}}) {
        const fs::path file = assets_ / c.file;
        const std::string intact = Read(file);
        Replace(file, c.before, std::string("\"colour\": 1, ") + c.before);
        // The log of the previous round goes, so a message found there was written by this run.
        // Removing a file that does not exist is no error.
        fs::remove(dir_ / "Contrail.log");
        Outcome run = RunProgram("--headless --frames 600 --assets '" + assets_.string() + "' --data-dir '" + dir_.string() + "'");
        EXPECT_EQ(run.status, 1) << c.file << "\n" << run.out;
        // One message is looked for twice: on the program's output behind "contrail: ", and in the
        // log file without that prefix.
        const std::string message = file.string() + ": " + c.where + ": unknown field";
        EXPECT_NE(run.out.find("contrail: " + message), std::string::npos) << run.out;
        EXPECT_NE(ReadFile(dir_ / "Contrail.log").find(message), std::string::npos) << c.file;
        // The template is put back before the scene's turn, so that the second run can stop at
        // nothing but its own damage.
        Write(file, intact);
    }
}

}  // namespace
