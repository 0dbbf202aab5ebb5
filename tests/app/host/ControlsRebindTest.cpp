/*
 * Walks the real menus to the Controls page, rebinds a key there and follows the change to the
 * button's label, the live input and the settings file. The page reaches the editor through
 * setControlBindings, so that call must come before the page is opened.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/menus/MenuTestEnv.h"
#include "host/BindingsEditor.h"
#include "host/SdlInput.h"
#include "menus/ControlsWidgets.h"
#include "menus/MainUI.h"
#include "menus/MenuWidgets.h"
#include "ui/Button.h"

namespace {

// The desktop's bindings behind the main screen's Controls page, as the host installs them.
class ControlsRebindTest : public MenuTest {
  protected:
    void TearDown() override {
        // The editor is local to the test body, so the pointer installed there must not outlast
        // the test.
        setControlBindings(nullptr);
        MenuTest::TearDown();
    }
    std::string path_;
    host::Settings settings_;
    host::SdlInput input_;
};

TEST_F(ControlsRebindTest, AKeyPressedOnThePageIsShownUsedAndSavedForTheNextStart) {
    path_ = (data_ / "config" / "settings.ini").string();
    veteran();
    host::BindingsEditor editor(settings_, input_, path_);
    setControlBindings(&editor);
    eng::Director::getInstance().reset();
    show(MainUI::createScene(CREATE_NORMAL));
    ASSERT_TRUE(press("ImageView_73"));
    ASSERT_TRUE(press("ControlsButton"));
    ASSERT_TRUE(press(ControlsWidgets::kSkillKey));

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_v;
    // The key goes straight to the editor, which is already waiting because the press on the skill
    // cell started it. The frame after it lets the page show the new name.
    EXPECT_TRUE(editor.capture(key));
    frame();
    // The cell is looked up again after the frame, so no pointer from before the redraw is used.
    auto* cell = dynamic_cast<eng::ui::Button*>(
        eng::ui::findPressableWidget(running(), ControlsWidgets::kSkillKey));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getTitleText(), "V");

    EXPECT_EQ(input_.bindings().actionForKey(SDLK_v), host::Action::Skill);
    const host::Settings read = host::loadSettings(path_).settings;
    EXPECT_EQ(read.bindings.actionForKey(SDLK_v), host::Action::Skill);
    EXPECT_FALSE(read.bindings.actionForKey(SDLK_c));
}

}  // namespace
