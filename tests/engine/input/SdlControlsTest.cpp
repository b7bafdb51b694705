// Keys and game controllers turned into the frame's input by the window's source: keys by their place
// on the keyboard, a press let go within the frame still held for it, and a controller (a virtual one
// of SDL's, plugged in and out while the source runs) with its buttons, its stick with y up and its
// triggers; read through Input, the eight-way direction of the keys and the stick's dead zone.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/input/Rumble.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/SdlInput.h"

namespace contrail::test {
namespace {

int rumbles = 0;  // rumbles the virtual controller was asked for
int SDLCALL CountRumble(void*, Uint16, Uint16) {
    ++rumbles;
    return 0;
}

using engine::Key;
using engine::KeyBit;
using engine::PadAxis;
using engine::PadBit;
using engine::PadButton;

class SdlControls : public ::testing::Test {
protected:
    // A key by its place, with the key code of a QWERTY board (or another layout's, when given).
    void KeyEvent(Uint32 type, SDL_Scancode code, SDL_Keycode sym = SDLK_UNKNOWN) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = sym != SDLK_UNKNOWN ? sym : SDL_SCANCODE_TO_KEYCODE(code);
        input_.HandleEvent(e);
    }
    engine::InputState Poll() {
        engine::InputState s;
        input_.Poll(s);
        return s;
    }
    // Hands every waiting SDL event to the source, as the window's loop does.
    void Pump() {
        SDL_PumpEvents();
        for (SDL_Event e; SDL_PollEvent(&e) == 1;) input_.HandleEvent(e);
    }
    engine::SdlInput input_;
};

TEST_F(SdlControls, KeysCountByTheirPlaceAndAQuickTapIsHeldForItsFrame) {
    struct Case {
        SDL_Scancode code;
        Key key;
    };
    const Case cases[] = {{SDL_SCANCODE_UP, Key::UP},       {SDL_SCANCODE_W, Key::W},         {SDL_SCANCODE_A, Key::A},
                          {SDL_SCANCODE_S, Key::S},         {SDL_SCANCODE_D, Key::D},         {SDL_SCANCODE_SPACE, Key::SPACE},
                          {SDL_SCANCODE_E, Key::E},         {SDL_SCANCODE_RSHIFT, Key::SHIFT}, {SDL_SCANCODE_KP_ENTER, Key::ENTER},
                          {SDL_SCANCODE_RIGHT, Key::RIGHT}};
    KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W, SDLK_z);  // an AZERTY board's Z sits where QWERTY has W
    EXPECT_EQ(Poll().keys, KeyBit(Key::W));
    KeyEvent(SDL_KEYUP, SDL_SCANCODE_W, SDLK_z);
    EXPECT_EQ(Poll().keys, 0u);
    for (const Case& c : cases) {
        KeyEvent(SDL_KEYDOWN, c.code);
        EXPECT_EQ(Poll().keys, KeyBit(c.key)) << SDL_GetScancodeName(c.code);
        EXPECT_EQ(Poll().keys, KeyBit(c.key)) << "still held";
        KeyEvent(SDL_KEYUP, c.code);
        EXPECT_EQ(Poll().keys, 0u);
    }
    KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE);  // down and up between two frames
    KeyEvent(SDL_KEYUP, SDL_SCANCODE_SPACE);
    EXPECT_EQ(Poll().keys, KeyBit(Key::SPACE));
    EXPECT_EQ(Poll().keys, 0u);
    KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_Q);  // not a key of the game
    KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    engine::InputState s = Poll();
    EXPECT_EQ(s.keys, 0u);
    EXPECT_TRUE(s.back);
}

TEST_F(SdlControls, AControllerPluggedInIsReadUntilItIsUnpluggedAgain) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    EXPECT_FALSE(engine::Rumble::Open()) << "no controller yet";
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test pad";
    desc.Rumble = CountRumble;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(index));
    SDL_Joystick* stick = SDL_JoystickOpen(index);  // the test's hand on the virtual controller
    ASSERT_NE(stick, nullptr);
    Pump();
    engine::InputState s = Poll();
    EXPECT_TRUE(s.padConnected);
    EXPECT_EQ(s.padButtons, 0u);
    EXPECT_TRUE(engine::Rumble::available()) << "the vibration goes to the controller plugged in";
    engine::Rumble::Play(100);
    EXPECT_EQ(rumbles, 1);

    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_PRESSED);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed away: up
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    Pump();
    s = Poll();
    EXPECT_EQ(s.padButtons, PadBit(PadButton::A) | PadBit(PadButton::DPAD_LEFT));
    EXPECT_FLOAT_EQ(s.padAxes[static_cast<std::size_t>(PadAxis::LEFT_X)], 1.0f);
    EXPECT_FLOAT_EQ(s.padAxes[static_cast<std::size_t>(PadAxis::LEFT_Y)], 1.0f);
    EXPECT_FLOAT_EQ(s.padAxes[static_cast<std::size_t>(PadAxis::RIGHT_TRIGGER)], 1.0f);
    EXPECT_FLOAT_EQ(s.padAxes[static_cast<std::size_t>(PadAxis::LEFT_TRIGGER)], 0.0f);

    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_START, SDL_PRESSED);
    Pump();
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_START, SDL_RELEASED);  // within the frame
    Pump();
    EXPECT_EQ(Poll().padButtons, PadBit(PadButton::START) | PadBit(PadButton::DPAD_LEFT));

    SDL_JoystickClose(stick);
    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
    Pump();
    s = Poll();
    EXPECT_FALSE(s.padConnected);
    EXPECT_EQ(s.padButtons, 0u);
    EXPECT_FLOAT_EQ(s.padAxes[static_cast<std::size_t>(PadAxis::LEFT_X)], 0.0f) << "nothing left held by a controller gone";
    EXPECT_FALSE(engine::Rumble::available());
    engine::Rumble::Close();
    input_.CloseController();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// The keys' eight ways and the stick's dead zone as the game reads them, frame by frame.
TEST(InputDirections, KeysGiveEightUnitDirectionsAndTheStickNothingInsideItsDeadZone) {
    engine::ScriptedInput script;
    engine::Input::SetSource(&script);
    engine::Input::Reset();
    struct Case {
        std::uint32_t keys;
        float stickX, stickY;
        engine::Vector2 want;
    };
    const float d = 0.70710678f;
    const Case cases[] = {
        {KeyBit(Key::W) | KeyBit(Key::D), 0.0f, 0.0f, {d, d}},
        {KeyBit(Key::DOWN) | KeyBit(Key::LEFT), 0.0f, 0.0f, {-d, -d}},
        {KeyBit(Key::UP) | KeyBit(Key::S), 0.0f, 0.0f, {0.0f, 0.0f}},           // opposites cancel
        {0u, 0.2f, 0.15f, {0.0f, 0.0f}},                                        // 0.25 of travel: resting
        {0u, -0.3f, 0.4f, {-0.6f, 0.8f}},                                       // past it: its direction
        {KeyBit(Key::RIGHT), 0.0f, -1.0f, {1.0f, 0.0f}},                        // keys before the stick
    };
    for (const Case& c : cases) {
        script.ReleaseKeys();
        for (int k = 0; k < static_cast<int>(Key::COUNT); ++k)
            if (c.keys & (1u << k)) script.SetKey(static_cast<Key>(k), true);
        script.SetPadConnected(true);
        script.SetPadAxis(PadAxis::LEFT_X, c.stickX);
        script.SetPadAxis(PadAxis::LEFT_Y, c.stickY);
        engine::Input::Poll();
        engine::Vector2 got = engine::Input::SteeringDirection();
        EXPECT_NEAR(got.x, c.want.x, 1e-5f) << c.keys << " " << c.stickX << "," << c.stickY;
        EXPECT_NEAR(got.y, c.want.y, 1e-5f) << c.keys << " " << c.stickX << "," << c.stickY;
    }
    script.SetPadButton(PadButton::B, true);  // B is the back key
    engine::Input::Poll();
    EXPECT_TRUE(engine::Input::GetBackKeyDown());
    script.SetPadConnected(false);
    engine::Input::Poll();
    EXPECT_TRUE(engine::Input::padDisconnected());
    EXPECT_FALSE(engine::Input::GetBackKey()) << "an unplugged controller holds nothing";
    engine::Input::Poll();
    EXPECT_FALSE(engine::Input::padDisconnected()) << "only in the frame it went";
    engine::Input::SetSource(nullptr);
    engine::Input::Reset();
}

}  // namespace
}  // namespace contrail::test
