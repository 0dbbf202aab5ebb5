/*
 * Feeds made-up SDL events to the bindings editor and checks what it does with them. A test calls
 * listen for an action and a device, then passes a press and a release to capture, which tells
 * whether the editor took the event. An accepted press changes the shared settings, the live input
 * and the file on disk together, so the tests look at all three. Refusing and cancelling must
 * leave the bindings as they were.
 */
#include "host/BindingsEditor.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "host/SdlInput.h"

namespace {

namespace fs = std::filesystem;
using host::Action;
using host::Bindings;
using host::BindingsEditor;

// The event starts zeroed and only the type and key code are set, so no modifier or repeat flag is
// present.
SDL_Event keyEvent(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    return e;
}

SDL_Event buttonEvent(SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

// The editor's rows are in the order of the Action values, so an action converts straight to its
// row index.
size_t row(Action action) {
    return static_cast<size_t>(action);
}

class BindingsEditorTest : public ::testing::Test {
  protected:
    static fs::path folder() {
        return fs::temp_directory_path() / ("brindleway-controls-" + std::to_string(::getpid()));
    }
    void SetUp() override { fs::remove_all(dir_); }
    void TearDown() override { fs::remove_all(dir_); }
    // A key or button pressed and let go; whether the editor took both halves.
    bool tap(const SDL_Event& down, const SDL_Event& up) {
        // The release must get the same answer as the press. If only one half is taken the result
        // is false, just as when neither is, so a false result alone does not tell the two apart.
        const bool took = editor_.capture(down);
        return editor_.capture(up) == took && took;
    }
    bool tapKey(SDL_Keycode key) { return tap(keyEvent(key, true), keyEvent(key, false)); }

    // Members are built in the order they are declared, and editor_ is made from settings_, input_
    // and path_, so it has to stay last.
    fs::path dir_ = folder();
    std::string path_ = (folder() / "brindleway" / "settings.ini").string();
    host::Settings settings_;
    host::SdlInput input_;
    BindingsEditor editor_{settings_, input_, path_};
};

TEST_F(BindingsEditorTest, ThePressedKeyBecomesTheBindingAtOnceAndIsSaved) {
    EXPECT_FALSE(tapKey(SDLK_j)) << "keys reach the game while the page is not waiting";
    editor_.listen(row(Action::Jump), ControlDevice::Keyboard);
    EXPECT_TRUE(tapKey(SDLK_j));
    EXPECT_FALSE(editor_.listening());
    EXPECT_EQ(editor_.outcome(), "Jump: J");
    EXPECT_EQ(editor_.rows()[row(Action::Jump)].key, "J");
    EXPECT_EQ(input_.bindings().actionForKey(SDLK_j), Action::Jump);
    // The new key replaces the old one: Space made the character jump before and now does nothing.
    EXPECT_FALSE(input_.bindings().actionForKey(SDLK_SPACE));
    // Loading from path_ shows that the change reached the disk without a separate save call.
    EXPECT_EQ(host::loadSettings(path_).settings.bindings, settings_.bindings);

    editor_.listen(row(Action::Skill), ControlDevice::Gamepad);
    EXPECT_TRUE(tap(buttonEvent(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true),
                    buttonEvent(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false)));
    EXPECT_EQ(editor_.rows()[row(Action::Skill)].button, "Leftshoulder");
    EXPECT_EQ(host::loadSettings(path_).settings.bindings.actionForButton(
                  SDL_CONTROLLER_BUTTON_LEFTSHOULDER),
              Action::Skill);
}

// Jump starts on Space and Attack on X. Giving X to Jump hands Space to Attack, so both actions
// keep a key. The gamepad half runs the other way: Attack takes A from Jump, and Jump gets X.
TEST_F(BindingsEditorTest, AKeyBoundElsewhereIsSwappedSoNoActionLosesItsKey) {
    editor_.listen(row(Action::Jump), ControlDevice::Keyboard);
    ASSERT_TRUE(tapKey(SDLK_x));  // attack's key
    EXPECT_EQ(editor_.outcome(), "Jump: X (swapped with Attack)");
    EXPECT_EQ(settings_.bindings.actionForKey(SDLK_x), Action::Jump);
    EXPECT_EQ(settings_.bindings.actionForKey(SDLK_SPACE), Action::Attack);

    editor_.listen(row(Action::Attack), ControlDevice::Gamepad);
    ASSERT_TRUE(tap(buttonEvent(SDL_CONTROLLER_BUTTON_A, true),
                    buttonEvent(SDL_CONTROLLER_BUTTON_A, false)));
    EXPECT_EQ(settings_.bindings.actionForButton(SDL_CONTROLLER_BUTTON_A), Action::Attack);
    EXPECT_EQ(settings_.bindings.actionForButton(SDL_CONTROLLER_BUTTON_X), Action::Jump);
}

TEST_F(BindingsEditorTest, MenuKeysAreRefusedAndBackCancelsWithoutAChange) {
    // A copy, because the editor changes settings_ itself and the last check needs the state from
    // before.
    const Bindings before = settings_.bindings;
    editor_.listen(row(Action::Pause), ControlDevice::Keyboard);
    // Each refused key is still taken by the editor, so it can't also move the menu. Listening
    // goes on, which lets the loop try the next key without calling listen again.
    for (SDL_Keycode menuKey : {SDLK_RETURN, SDLK_TAB, SDLK_DOWN, SDLK_F11}) {
        SCOPED_TRACE(menuKey);
        EXPECT_TRUE(tapKey(menuKey));
        EXPECT_TRUE(editor_.listening()) << "a refused key keeps the page waiting";
        EXPECT_NE(editor_.outcome().find("moves through the menus"), std::string::npos);
    }
    // Escape is taken too but ends the wait. On the gamepad, B does the same, while the d-pad is
    // refused like the menu keys.
    EXPECT_TRUE(tapKey(SDLK_ESCAPE));
    EXPECT_FALSE(editor_.listening());

    editor_.listen(row(Action::Pause), ControlDevice::Gamepad);
    EXPECT_TRUE(tap(buttonEvent(SDL_CONTROLLER_BUTTON_DPAD_UP, true),
                    buttonEvent(SDL_CONTROLLER_BUTTON_DPAD_UP, false)));
    EXPECT_TRUE(editor_.listening());
    EXPECT_TRUE(tap(buttonEvent(SDL_CONTROLLER_BUTTON_B, true),
                    buttonEvent(SDL_CONTROLLER_BUTTON_B, false)));
    EXPECT_FALSE(editor_.listening());
    EXPECT_EQ(settings_.bindings, before);
    // SetUp removed the folder, so a file here could only come from this test.
    EXPECT_FALSE(fs::exists(path_)) << "nothing changed, nothing written";
}

}  // namespace
