/*
 * Checks the life of the settings file: saving and reading back, parsing a text full of mistakes,
 * marking an unreadable file as not savable, and finding the path. The parser reports trouble
 * through the log, so the fixture catches the log lines, and an empty list is as much a result as
 * a message. Files go into a temporary folder named after the process, which is removed before and
 * after each test.
 */
#include "host/Settings.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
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
using host::Action;
using host::Settings;

class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("brindleway-settings-" + std::to_string(::getpid()));
        // Clears leftovers but does not create the folder, because the saving test relies on it
        // being absent.
        fs::remove_all(dir_);
        previous_ = eng::setLogSink([this](eng::LogLevel, const std::string&,
                                           const std::string& m) { lines_.push_back(m); });
    }
    void TearDown() override {
        // The sink captures this fixture, so the earlier one must be back before the fixture is
        // destroyed.
        eng::setLogSink(previous_);
        fs::remove_all(dir_);
    }
    fs::path dir_;
    std::vector<std::string> lines_;
    eng::LogSink previous_;
};

TEST_F(SettingsTest, ARebindingAndTheWindowAreSavedAndReadBack) {
    Settings s;
    s.bindings.keys[size_t(Action::Jump)] = {SDLK_j, SDLK_HASH};
    s.bindings.buttons[size_t(Action::Pause)] = {SDL_CONTROLLER_BUTTON_BACK};
    s.fullscreen = true;
    s.windowWidth = 1708;
    s.windowHeight = 960;
    const std::string path = (dir_ / "brindleway/settings.ini").string();
    ASSERT_TRUE(host::saveSettings(path, s));         // the folder is made on the way
    EXPECT_EQ(host::loadSettings(path).settings, s);  // '#' as a key is no comment
    EXPECT_TRUE(lines_.empty());
    // Saving goes through a temporary file, which must be gone once the real one is in place.
    EXPECT_FALSE(fs::exists(eng::AtomicFile::tempPathFor(path)));
    // A missing file is the defaults, silently.
    const host::LoadedSettings none = host::loadSettings((dir_ / "none.ini").string());
    EXPECT_EQ(none.settings, Settings());
    // With no file there is nothing to lose, so saving is allowed, unlike with a file that exists
    // but cannot be read.
    EXPECT_TRUE(none.savable);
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
        "[broken\n"         // 12
        "[keys]\n"
        "pause = Return\n"         // 14: the menus' key
        "skill = #  # the hash\n"  // a comment after whitespace, '#' as the key
        "back = Z\n"               // 16: attack's key since line 8
        "[pad]\n"
        "back = a\n"       // 18: jump's button
        "pause = dpup\n"   // 19: the menus' button
        "attack = back\n"  // swapping by hand: x is free once skill takes it on the next line
        "skill = x\n";
    Settings s = host::parseSettings(text, "settings.ini");
    const Settings defaults;
    EXPECT_EQ(s.fullscreen, defaults.fullscreen);
    EXPECT_EQ(s.windowWidth, defaults.windowWidth);
    EXPECT_TRUE(s.smooth);
    EXPECT_EQ(s.bindings.keys[size_t(Action::Jump)], defaults.bindings.keys[size_t(Action::Jump)]);
    EXPECT_EQ(s.bindings.keys[size_t(Action::Attack)], std::vector<SDL_Keycode>{SDLK_z});
    EXPECT_EQ(s.bindings.keys[size_t(Action::Skill)], std::vector<SDL_Keycode>{SDLK_HASH});
    EXPECT_EQ(s.bindings.keys[size_t(Action::Pause)],
              defaults.bindings.keys[size_t(Action::Pause)]);
    EXPECT_EQ(s.bindings.keys[size_t(Action::Back)], defaults.bindings.keys[size_t(Action::Back)]);
    EXPECT_EQ(s.bindings.buttons[size_t(Action::Back)],
              defaults.bindings.buttons[size_t(Action::Back)]);
    EXPECT_EQ(s.bindings.buttons[size_t(Action::Skill)],
              std::vector<SDL_GameControllerButton>{SDL_CONTROLLER_BUTTON_X});
    // Shared bindings are found once the whole file is read, so they come last.
    const char* numbers[] = {"line 2:",  "line 3:",  "line 6:",  "line 7:",  "line 10:", "line 11:",
                             "line 12:", "line 14:", "line 19:", "line 16:", "line 18:"};
    // Must stop the test on a mismatch, because the loop below indexes `numbers` by the count of
    // log lines.
    ASSERT_EQ(lines_.size(), std::size(numbers));
    for (size_t i = 0; i < lines_.size(); ++i) {
        // Searching backwards from position 0 can only match at the start, so this tests for a
        // prefix.
        EXPECT_EQ(lines_[i].rfind(std::string("settings.ini: ") + numbers[i], 0), 0u) << lines_[i];
        EXPECT_NE(lines_[i].find("the default is kept"), std::string::npos);
    }
}

// Unreadable for whoever plays: root reads any file, so the check runs in a child that gives
// up root first.
TEST_F(SettingsTest, AnUnreadableFileIsNeitherUsedNorSavedOver) {
    fs::create_directories(dir_);
    const fs::path path = dir_ / "settings.ini";
    std::ofstream(path) << "[keys]\njump = J\n";
    fs::permissions(path, fs::perms::none);
    // The folder is opened to everyone, so after the change of user it is the file alone that
    // refuses to be read.
    fs::permissions(dir_, fs::perms::all);
    pid_t child = ::fork();
    // The child reports by exit status alone: 0 for the expected result, 1 for another, 3 when
    // root could not be given up. It leaves through _exit() so that it never reaches TearDown(),
    // which would delete the parent's folder.
    if (child == 0) {
        // The group has to change first: once the user is no longer root, setgid() would be
        // refused.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        const host::LoadedSettings read = host::loadSettings(path.string());
        ::_exit(!read.savable && read.settings == Settings() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal has no exit status to read.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "cannot give up root here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "an unreadable file was taken as savable";
}

TEST_F(SettingsTest, TheFileLivesUnderTheConfigHome) {
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    // Copied because setenv() may invalidate the pointer from getenv(). Afterwards `saved` only
    // tells whether the variable was set, so that an unset one is not restored as empty.
    const std::string keep = saved ? saved : "";
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(host::settingsPath(), "/cfg/brindleway/settings.ini");
    if (saved)
        setenv("XDG_CONFIG_HOME", keep.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
