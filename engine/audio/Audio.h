#pragma once

#include <memory>
#include <string>
#include <string_view>

// Music and sound effects. The SDL_mixer backend plays through a device when one opens and
// falls back to SDL's dummy audio driver otherwise, so the same loading and playing code runs
// silently on machines without sound; a silent backend serves logic tests. A missing or
// damaged sound file is skipped with one log line, never an error the player sees.
namespace eng {

class Audio {
  public:
    virtual ~Audio() = default;

    // The process-wide audio; a silent backend until the host installs another.
    static Audio& getInstance();
    static void setInstance(std::unique_ptr<Audio> audio);

    virtual void preloadBackgroundMusic(const std::string& file) = 0;
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic(bool releaseData) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;

    virtual void preloadEffect(const std::string& file) = 0;
    // pitch 1 is normal, pan -1 left .. 1 right, gain 0..1. Returns a channel id or -1.
    // Takes the name as a view, so a name written in the code costs no allocation per play.
    virtual int playEffect(std::string_view file, bool loop = false, float pitch = 1.f,
                           float pan = 0.f, float gain = 1.f) = 0;
    virtual void stopAllEffects() = 0;
};

}  // namespace eng
