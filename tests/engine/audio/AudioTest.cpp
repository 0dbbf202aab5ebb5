/*
 * Exercises the SDL mixer and the silent implementation of the audio interface. The fixture writes
 * a short generated WAV and an undecodable file into a temporary asset root, then opens the mixer
 * on SDL's dummy driver, so playback needs no sound device. A log sink collects the "skipping"
 * lines, from which the tests tell how often an unusable file is reported. The silent
 * implementation is checked without the fixture, on the state it remembers.
 */
#include <SDL.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "audio/Audio.h"
#include "audio/SdlAudio.h"
#include "audio/SilentAudio.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"

namespace {

namespace fs = std::filesystem;

// A tenth of a second of 16-bit mono silence as a RIFF/WAVE file.
std::vector<uint8_t> tinyWav() {
    // 22050 / 10 = 2205 samples of 2 bytes make 4410 data bytes.
    const uint32_t rate = 22050, samples = rate / 10, dataBytes = samples * 2;
    std::vector<uint8_t> f;
    // Copies exactly four characters, so a chunk id must be padded to that length, as "fmt " is.
    auto put = [&](const char* s) {
        for (int i = 0; i < 4; ++i) f.push_back(uint8_t(s[i]));
    };
    // RIFF numbers are little-endian; shifting writes the low byte first whatever the host's byte
    // order.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) f.push_back(uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        f.push_back(uint8_t(v));
        f.push_back(uint8_t(v >> 8));
    };
    put("RIFF");
    // The size leaves out the first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for the
    // data header make 36, plus 4410 gives 4446.
    u32(36 + dataBytes);
    put("WAVE");
    put("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    put("data");
    u32(dataBytes);
    f.resize(f.size() + dataBytes, 0);
    return f;
}

class SdlAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's files.
        dir_ = fs::temp_directory_path() / ("brindleway-audio-" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "Resources/music");
        std::vector<uint8_t> wav = tinyWav();
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the mixer reads it.
        std::ofstream(dir_ / "Resources/music/click.wav", std::ios::binary)
            .write(reinterpret_cast<const char*>(wav.data()), std::streamsize(wav.size()));
        std::ofstream(dir_ / "Resources/music/broken.ogg", std::ios::binary) << "not a sound";
        eng::FileUtils::getInstance().setAssetRoot(dir_.string());
        eng::FileUtils::getInstance().setSearchPaths({"Resources"});
        // The sink captures this fixture, so TearDown has to put the previous one back.
        previous_ =
            eng::setLogSink([this](eng::LogLevel, const std::string& tag, const std::string& m) {
                if (tag == "audio" && m.rfind("skipping", 0) == 0) skipped_.push_back(m);
            });
        ASSERT_EQ(SDL_Init(0), 0);
        audio_ = eng::SdlAudio::open();
        ASSERT_TRUE(audio_) << "the dummy driver always opens";
    }
    void TearDown() override {
        // The mixer closes before SDL shuts down, and the files go last, once nothing can be
        // reading them.
        audio_.reset();
        SDL_Quit();
        eng::setLogSink(previous_);
        fs::remove_all(dir_);
    }

    fs::path dir_;
    std::unique_ptr<eng::SdlAudio> audio_;
    std::vector<std::string> skipped_;
    eng::LogSink previous_;
};

TEST_F(SdlAudioTest, PlaysRealFilesOnTheDummyDriver) {
    EXPECT_TRUE(audio_->isDummy());
    EXPECT_GE(audio_->playEffect("music/click.wav", false, 1.f, -0.5f, 0.5f), 0);
    audio_->playBackgroundMusic("music/click.wav", true);
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    audio_->pauseBackgroundMusic();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    audio_->resumeBackgroundMusic();
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    audio_->stopBackgroundMusic(true);
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    // stopBackgroundMusic(true) released the music, so this play has to load the file afresh.
    audio_->playBackgroundMusic("music/click.wav", false);
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying()) << "released music loads again";
    EXPECT_TRUE(skipped_.empty());
}

TEST_F(SdlAudioTest, PreloadedEffectsDecodeAsideAndPlayOrCloseCleanly) {
    // Played at once, later, or never before the mixer closes (some still decoding then).
    audio_.reset();
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        auto audio = eng::SdlAudio::open();
        ASSERT_TRUE(audio);
        for (const char* file : {"music/click.wav", "music/broken.ogg", "music/none.ogg"})
            audio->preloadEffect(file);
        if (round % 3 == 1) SDL_Delay(2);
        // Rounds 0, 3, 6 and 9 play at once, rounds 1, 4, 7 and 10 after a short delay, and the
        // others close the mixer without playing.
        if (round % 3 != 2) {
            EXPECT_GE(audio->playEffect("music/click.wav", false, 1.f, 0.f, 1.f), 0);
            EXPECT_EQ(audio->playEffect("music/broken.ogg", false, 1.f, 0.f, 1.f), -1);
        }
    }
    // A lower bound: none.ogg accounts for one line in each of the 12 rounds, and broken.ogg may
    // add more.
    EXPECT_GE(skipped_.size(), 12u) << "the missing file is named at every preload";
    for (const std::string& line : skipped_)
        EXPECT_TRUE(line.find("none.ogg") != std::string::npos ||
                    line.find("broken.ogg") != std::string::npos)
            << line;
}

TEST_F(SdlAudioTest, MissingAndDamagedFilesAreSkippedWithOneLineEach) {
    audio_->preloadEffect("music/broken.ogg");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(audio_->playEffect("music/none.ogg", false, 1.f, 0.f, 1.f), -1);
        EXPECT_EQ(audio_->playEffect("music/broken.ogg", false, 1.f, 0.f, 1.f), -1);
        audio_->preloadBackgroundMusic("music/none.mp3");
        audio_->playBackgroundMusic("music/broken.ogg", true);
    }
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    // The files are none.ogg, broken.ogg and none.mp3. broken.ogg is tried both as effect and as
    // music, over three passes, and still gets a single line.
    EXPECT_EQ(skipped_.size(), 3u) << "one line per unusable file";
}

TEST(AudioInstance, IsSilentUntilReplaced) {
    eng::Audio::setInstance(nullptr);
    auto* silent = dynamic_cast<eng::SilentAudio*>(&eng::Audio::getInstance());
    ASSERT_NE(silent, nullptr);
    silent->playBackgroundMusic("music/sail.mp3", true);
    silent->pauseBackgroundMusic();
    EXPECT_FALSE(silent->isBackgroundMusicPlaying());
    // Pausing keeps the name of the music; only the stop below clears it.
    EXPECT_EQ(silent->currentMusic(), "music/sail.mp3");
    silent->resumeBackgroundMusic();
    EXPECT_TRUE(silent->isBackgroundMusicPlaying());
    silent->stopBackgroundMusic(true);
    EXPECT_EQ(silent->currentMusic(), "");
}

TEST(SilentAudioTest, AHoursLongSessionRemembersOnlyTheLatestPlaysInOrder) {
    eng::SilentAudio silent;
    eng::Audio& audio = silent;
    // Three plays too many, so indices 0 to 2 drop out and the oldest one kept is index 3, an odd
    // one. The last index is kRememberedPlays + 2, which is even only while that constant is even.
    const size_t plays = eng::SilentAudio::kRememberedPlays + 3;
    for (size_t i = 0; i < plays; ++i) audio.playEffect(i % 2 ? "odd.ogg" : "even.ogg");
    const std::vector<std::string> played = silent.playedEffects();
    ASSERT_EQ(played.size(), eng::SilentAudio::kRememberedPlays);
    EXPECT_EQ(played.front(), "odd.ogg") << "the three oldest plays (even, odd, even) are gone";
    EXPECT_EQ(played.back(), "even.ogg") << "the last play, number " << plays - 1;
    // The names alternate, so a play lost or moved inside the list would put two equal names side
    // by side.
    for (size_t i = 1; i < played.size(); ++i) ASSERT_NE(played[i], played[i - 1]) << i;
}

}  // namespace
