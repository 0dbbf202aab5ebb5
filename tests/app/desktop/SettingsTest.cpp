/*
 * Saves desktop settings to a real file and reads them back, parses a damaged settings text, and
 * checks where the file is placed. The fixture gives each test an empty folder path and redirects
 * the log into a list. That list is how the tests tell a silent fallback to defaults from one that
 * was reported.
 */
#include "desktop/Settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/Log.h"

namespace {

namespace fs = std::filesystem;
using desktop::DesktopSettings;
using host::Action;

class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folder.
        dir_ = fs::temp_directory_path() / ("brindleway-settings-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        // The sink captures this fixture, so TearDown must put the previous one back before the
        // fixture is destroyed.
        previous_ = eng::setLogSink([this](eng::LogLevel, const std::string&,
                                           const std::string& m) { lines_.push_back(m); });
    }
    void TearDown() override {
        eng::setLogSink(previous_);
        fs::remove_all(dir_);
    }
    fs::path dir_;
    std::vector<std::string> lines_;
    eng::LogSink previous_;
};

TEST_F(SettingsTest, ARebindingAndTheWindowAreSavedAndReadBack) {
    DesktopSettings s;
    // Two keys for one action show that the whole list survives the file, not just its first
    // entry.
    s.bindings.keys[size_t(Action::Jump)] = {SDLK_j, SDLK_UP};
    s.bindings.buttons[size_t(Action::Pause)] = {SDL_CONTROLLER_BUTTON_BACK};
    s.fullscreen = true;
    s.windowWidth = 1708;
    s.windowHeight = 960;
    const std::string path = (dir_ / "brindleway/settings.ini").string();
    ASSERT_TRUE(desktop::saveSettings(path, s));  // the folder is made on the way
    EXPECT_EQ(desktop::loadSettings(path), s);
    EXPECT_TRUE(lines_.empty());
    // The save goes through a temporary file, which must be gone once the settings are in place.
    EXPECT_FALSE(fs::exists(eng::AtomicFile::tempPathFor(path)));
    // A missing file is the defaults, silently.
    EXPECT_EQ(desktop::loadSettings((dir_ / "none.ini").string()), DesktopSettings());
    EXPECT_TRUE(lines_.empty());
}

TEST_F(SettingsTest, BadLinesAreNamedByNumberAndKeepTheirDefaults) {
    const std::string text =
        "[window]\n"
        "fullscreen = yes\n"  // 2
        "size = 100x100\n"    // 3: too small
        "smooth = 1\n"
        "[keys]\n"
        "jump = Space, NoSuchKey\n"  // 6: one bad name spoils the line
        "dance = D\n"                // 7
        "attack = Z\n"
        "[pad]\n"
        "skill = turbo\n"   // 10
        "no equals sign\n"  // 11
        "[broken\n";        // 12
    DesktopSettings s = desktop::parseSettings(text, "settings.ini");
    const DesktopSettings defaults;
    EXPECT_EQ(s.fullscreen, defaults.fullscreen);
    EXPECT_EQ(s.windowWidth, defaults.windowWidth);
    EXPECT_TRUE(s.smooth);
    // Space is a valid name, yet the line is dropped as a whole because of the name after it.
    EXPECT_EQ(s.bindings.keys[size_t(Action::Jump)], defaults.bindings.keys[size_t(Action::Jump)]);
    EXPECT_EQ(s.bindings.keys[size_t(Action::Attack)], std::vector<SDL_Keycode>{SDLK_z});
    EXPECT_EQ(s.bindings.buttons[size_t(Action::Skill)],
              defaults.bindings.buttons[size_t(Action::Skill)]);
    // Seven of the twelve lines are bad. The three good headers, smooth and attack log nothing, so
    // a bad line does not stop the ones after it from being read.
    ASSERT_EQ(lines_.size(), 7u);
    const char* numbers[] = {
        "line 2:", "line 3:", "line 6:", "line 7:", "line 10:", "line 11:", "line 12:"};
    for (size_t i = 0; i < lines_.size(); ++i) {
        // rfind with position 0 looks only at the start of the string, so this tests for a prefix.
        EXPECT_EQ(lines_[i].rfind(std::string("settings.ini: ") + numbers[i], 0), 0u) << lines_[i];
        EXPECT_NE(lines_[i].find("the default is kept"), std::string::npos);
    }
}

TEST_F(SettingsTest, TheFileLivesUnderTheConfigHome) {
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    // The value is copied because setenv may invalidate the pointer getenv returned.
    const std::string keep = saved ? saved : "";
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(desktop::settingsPath(), "/cfg/brindleway/settings.ini");
    // A variable that was not set is removed again, since leaving it empty would be a different
    // state for later tests.
    if (saved)
        setenv("XDG_CONFIG_HOME", keep.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
