// Templates by resource path: building copies, and the messages a broken template gives.
#include <string>

#include "engine/scene/AssetError.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

class EngineComponent : public Component {
public:
    float thrust = 1.0f;
    std::string label;
    int count = 0;
    std::string sprite;
    int awakeCalls = 0;
    void Read(FieldReader& f) override {
        f.Read("thrust", thrust);
        f.Read("label", label);
        f.Read("count", count);
        // Passing the asset kind marks this string as the name of a sprite, which is how an
        // AssetUseRecorder comes to note it; label is read as plain text and is not noted.
        f.Read("sprite", ASSET_KIND::SPRITE, sprite);
    }
    void Awake() override { ++awakeCalls; }
};

// Takes a raw value as a number without asking what it holds.
class CarelessComponent : public Component {
public:
    int size = 0;
    void Read(FieldReader& f) override {
        // Raw checks only that the field is there. On a value that is not a number get<int> throws
        // the JSON library's own error, which the loader has to turn into an AssetError. That is
        // why the Careless case below expects the component's place but no field name.
        if (const nlohmann::json* v = f.Raw("size")) size = v->get<int>();
    }
};

class Templates : public contrail::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The string is what a template writes as a component's type, and it need not match the
        // class name. Registration has to come before any template using it is loaded.
        ComponentRegistry::Register<EngineComponent>("Engine");
        ComponentRegistry::Register<CarelessComponent>("Careless");
    }
    // Gives an empty string when the load succeeds, which then fails the searches for non-empty
    // text in the caller. An exception of another type is not caught here, so it fails the test as
    // well.
    std::string ErrorOf(const std::string& path) {
        try {
            Resources::LoadTemplate(path);
        } catch (const AssetError& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(Templates, InstantiateBuildsTheTreeWithFieldsAndNestedTemplates) {
    GameObject* parent = world().CreateObject("Holder");
    GameObject* ship = Instantiate("Prefab/Test/Ship", parent);
    EXPECT_EQ(ship->name(), "Ship");
    EXPECT_EQ(ship->tag(), "Player");
    EXPECT_EQ(ship->parent(), parent);
    EXPECT_EQ(ship->transform().localPosition(), Vector3(1, 2, 0));
    EXPECT_FLOAT_EQ(ship->transform().localEulerAngles().z, 90.0f);
    auto* engineComponent = ship->GetComponent<EngineComponent>();
    ASSERT_NE(engineComponent, nullptr);
    EXPECT_FLOAT_EQ(engineComponent->thrust, 2.5f);
    EXPECT_EQ(engineComponent->label, "jet");
    // Awake must run once for each copy, however many steps it takes to build the tree.
    EXPECT_EQ(engineComponent->awakeCalls, 1);

    Transform* background = ship->transform().Find("Anchor/Background");
    ASSERT_NE(background, nullptr);
    EXPECT_FALSE(background->gameObject().activeSelf());
    Transform* wing = ship->transform().Find("LeftWing");
    ASSERT_NE(wing, nullptr);
    // The wing comes from a nested template, yet it is found by name under the ship and has a
    // local position of its own.
    EXPECT_EQ(wing->localPosition(), Vector3(-5, 0, 0));
    EXPECT_NE(wing->gameObject().GetComponent<EngineComponent>(), nullptr);

    GameObject* second = Instantiate("Prefab/Test/Ship");
    EXPECT_NE(second, ship);
    // Without a parent argument the copy becomes a root object, separate from the first.
    EXPECT_EQ(second->parent(), nullptr);
}

TEST_F(Templates, BrokenTemplatesNameTheFileAndThePlaceInside) {
    struct Case {
        const char* path;
        const char* where;
        const char* what;
    };
    // Places inside a file are JSON pointers with indexes from zero: /children/0/components/1/type
    // is the type of the first child's second component. Malformed text has no tree to point into,
    // so it gives a line and column instead. The key "thurst" is not one that EngineComponent
    // reads, and the load must fail there instead of quietly leaving thrust at 1. For a missing
    // nested template the place is in the outer file, while the problem names the path that was
    // not found.
    const Case cases[] = {
        {"Prefab/Test/UnknownType", "UnknownType.json: /children/0/components/1/type", "unknown component type \"Warp\""},
        {"Prefab/Test/UnknownField", "UnknownField.json: /components/0/thurst", "unknown field"},
        {"Prefab/Test/WrongType", "WrongType.json: /components/0/thrust", "expected a number"},
        {"Prefab/Test/MissingNested", "MissingNested.json: /children/0/template", "Prefab/Test/Nowhere: no such resource"},
        {"Prefab/Test/SelfNested", "SelfNested.json: /children/0/template", "template includes itself"},
        {"Prefab/Test/Malformed", "Malformed.json: line 2, column", "not valid JSON"},
        {"Prefab/Test/HugeNumber", "HugeNumber.json", "a number out of range"},
        {"Prefab/Test/FloatOverflow", "FloatOverflow.json: /components/0/thrust", "beyond the range of a float"},
        {"Prefab/Test/IntOverflow", "IntOverflow.json: /components/0/count", "beyond the range of an int"},
        {"Prefab/Test/PositionOverflow", "PositionOverflow.json: /position", "expected [x, y] or [x, y, z]"},
        {"Prefab/Test/Careless", "Careless.json: /components/0", "a field cannot be read"},
        {"Prefab/Test/Absent", "Prefab/Test/Absent", "no such resource"},
        {"../outside", "../outside", "no such resource"},
    };
    for (const Case& c : cases) {
        std::string message = ErrorOf(c.path);
        EXPECT_NE(message.find(c.where), std::string::npos) << c.path << " -> " << message;
        EXPECT_NE(message.find(c.what), std::string::npos) << c.path << " -> " << message;
    }
}

TEST_F(Templates, ARecorderNotesTheAssetsTemplatesNameWithTheirPlace) {
    Resources::LoadTemplate("Prefab/Test/Ship");  // cached before recording: not read again, not noted
    // Declared outside the block so that the list outlives the recorder, whose scope ends before
    // the Instantiate call below.
    std::vector<AssetUse> uses;
    {
        AssetUseRecorder recorder(uses);
        Resources::LoadTemplate("Prefab/Test/Named");
    }
    Instantiate("Prefab/Test/Named");  // a run reads the fields again and notes nothing
    // An ASSERT, because the lines below index the first entry and must not run on an empty list.
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].kind, ASSET_KIND::SPRITE);
    EXPECT_EQ(uses[0].name, "Jet");
    EXPECT_NE(uses[0].where.find("Named.json: /components/0/sprite"), std::string::npos) << uses[0].where;
}

}  // namespace
