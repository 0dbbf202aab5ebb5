#pragma once

#include <set>
#include <string>
#include <vector>

#include "audio/Audio.h"

namespace eng {

// Audio that makes no sound but keeps the state a caller can observe (what music is playing,
// whether it is paused, which effects were asked for), for logic tests and machines where the
// mixer cannot start.
class SilentAudio : public Audio {
  public:
    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;

    void preloadEffect(const std::string& file) override;
    int playEffect(std::string_view file, bool loop, float pitch, float pan, float gain) override;
    void stopAllEffects() override;

    SilentAudio();

    // What was asked for, in order, for tests: the latest kRememberedPlays effects.
    static constexpr size_t kRememberedPlays = 4096;
    const std::string& currentMusic() const { return music_; }
    bool musicPaused() const { return paused_; }
    std::vector<std::string> playedEffects() const;
    const std::vector<std::string>& preloaded() const { return preloaded_; }

  private:
    std::string music_;
    bool playing_ = false;
    bool paused_ = false;
    // Each name is kept once; the record of plays points at them, so playing a sound again
    // costs no allocation of its own. The record is a ring: a long session keeps the latest
    // plays in a fixed amount of memory.
    std::set<std::string, std::less<>> effectNames_;
    std::vector<const std::string*> effects_;
    size_t oldestEffect_ = 0;  // where the ring starts once it is full
    std::vector<std::string> preloaded_;
};

}  // namespace eng
