/*
 * Gives config tests a private file tree and a controlled world through the engine's global
 * singletons. SetUp points the file lookup at fresh directories, then replaces the clock, the
 * seed, the tuning record and the audio. Tests write input with asset() and load it themselves,
 * since nothing is loaded here. A derived SetUp has to call this one first, as asset() needs the
 * directories to exist.
 */
#pragma once

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio/Audio.h"
#include "audio/SilentAudio.h"
#include "base/Random.h"
#include "base/Time.h"
#include "config/GameCfg.h"
#include "config/PkBlob.h"
#include "platform/FileUtils.h"

// A throw-away asset root and writable directory per test, a fixed clock and seed, the
// tuning record at its defaults and silent audio, so each test starts from a known world.
class ConfigTest : public ::testing::Test {
  protected:
    // 2026-03-10 12:00 UTC.
    static constexpr int32_t kNoon = 1773144000;

    void SetUp() override {
        // The process id keeps parallel runs apart, and the counter keeps the tests within one run
        // apart.
        root_ =
            std::filesystem::temp_directory_path() /
            ("brindleway-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "assets/Resources/config");
        std::filesystem::create_directories(root_ / "data");
        auto& files = eng::FileUtils::getInstance();
        files.setAssetRoot((root_ / "assets").string());
        files.setSearchPaths({"Resources"});
        files.setWritablePath((root_ / "data").string());
        now_ = kNoon;
        // The clock reads now_ at each call, so a test moves time by assigning to it. TearDown has
        // to remove the source, which holds this.
        BASE::setTimeSource([this] { return now_; });
        BASE::seedRandom(1);
        *cfg = GAME_CFG();
        auto silent = std::make_unique<eng::SilentAudio>();
        // The pointer is taken before the move leaves silent empty; tests use it to look at the
        // audio.
        audio_ = silent.get();
        eng::Audio::setInstance(std::move(silent));
    }

    void TearDown() override {
        BASE::setTimeSource(nullptr);
        eng::Audio::setInstance(nullptr);
        std::filesystem::remove_all(root_);
    }

    // Writes an asset under Resources/.
    void asset(const std::string& name, const std::string& text) {
        // Binary mode keeps \r\n as written. The stream creates no directories, so name must lie
        // directly in Resources or in config.
        std::ofstream(root_ / "assets/Resources" / name, std::ios::binary) << text;
    }

    std::string dataPath(const std::string& name) const { return (root_ / "data" / name).string(); }

    // A missing file gives an empty vector, the same as an empty file.
    std::vector<uint8_t> readData(const std::string& name) const {
        std::ifstream in(dataPath(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    void writeData(const std::string& name, const std::vector<uint8_t>& bytes) const {
        std::ofstream(dataPath(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path root_;
    int32_t now_ = kNoon;
    eng::SilentAudio* audio_ = nullptr;

  private:
    static int& counter() {
        static int n = 0;
        return n;
    }
};
