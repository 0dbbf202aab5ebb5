#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "audio/Audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng {

// Music and effects through SDL_mixer. Sound names are asset names, resolved along the file
// search paths. When no audio device opens, the mixer is started on SDL's dummy driver so that
// loading and playing behave the same, silently. A preloaded effect decodes on a thread of its
// own, so a start does not wait for it; playing one that is still decoding waits for it.
class SdlAudio : public Audio {
  public:
    // Opens the mixer (device first, then the dummy driver); nothing when even that fails.
    static std::unique_ptr<SdlAudio> open();
    ~SdlAudio() override;

    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;

    void preloadEffect(const std::string& file) override;
    // SDL_mixer has no pitch control, so `pitch` is accepted and ignored.
    int playEffect(std::string_view file, bool loop, float pitch, float pan, float gain) override;
    void stopAllEffects() override;

    // True when the mixer runs on the dummy driver (no device).
    bool isDummy() const { return dummy_; }

  private:
    struct EffectLoad;
    explicit SdlAudio(bool dummy) : dummy_(dummy) {}

    Mix_Chunk* chunkFor(std::string_view file);
    // Starts decoding `file` in the background; false when that is not possible (the file is
    // not found, or there are no threads) and it is to be loaded at once.
    bool decodeInBackground(const std::string& file);
    // The background load of `file` once finished, taken out of loading_; null when none.
    std::shared_ptr<EffectLoad> finishedLoad(std::string_view file);
    Mix_Music* musicFor(const std::string& file);
    // Logs one line the first time `file` cannot be used; it is not tried again.
    void reportUnusable(std::string_view file, const char* why);

    bool dummy_;
    std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
    std::map<std::string, std::shared_ptr<EffectLoad>, std::less<>> loading_;
    std::map<std::string, Mix_Music*> music_;
    std::string currentMusic_;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace eng
