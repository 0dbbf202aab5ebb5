#include "audio/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>

#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/WorkerThread.h"

namespace eng {

namespace {

constexpr const char* kTag = "audio";

// Samples per mixing pass. SDL's dummy driver sleeps one pass between mixes, and closing the
// device waits for that sleep to end (about 70 ms at exit with the device's pass of 1024), so on
// the dummy driver, where nobody hears the latency, the pass is short.
constexpr int kDeviceChunk = 1024;
constexpr int kDummyChunk = 64;

// Read at each opening attempt, so the retry in open(), made after the hint is set to "dummy",
// gets the pass of 64 instead of 1024.
bool isDummyDriver() {
    const char* hint = SDL_GetHint(SDL_HINT_AUDIODRIVER);
    return hint && SDL_strcasecmp(hint, "dummy") == 0;
}

bool openMixer() {
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, isDummyDriver() ? kDummyChunk : kDeviceChunk) !=
        0) {
        // Audio must be shut down before a retry: SDL picks its driver at initialisation, and the
        // check above would otherwise skip that step and keep the driver that failed.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// The file's sound as the mixer plays it, or null with SDL's reason (kept per thread).
Mix_Chunk* decodeEffect(const std::string& path, std::string& error) {
    // The stream is closed here rather than by the mixer, which leaks it when it does not
    // recognise the file's format.
    SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
    Mix_Chunk* chunk = stream ? Mix_LoadWAV_RW(stream, 0) : nullptr;
    if (stream) SDL_RWclose(stream);
    if (!chunk) error = Mix_GetError();
    return chunk;
}

}  // namespace

// One effect decoding on its thread. Whoever moves `state` from kQueued to kTaken decodes it:
// the thread, or the main thread when it needs the sound first. No lock is shared, so a process
// forked meanwhile is not left holding one; there the parent's thread is gone, and the child
// decodes the sound again itself.
struct SdlAudio::EffectLoad {
    static constexpr int kQueued = 0, kTaken = 1, kDone = 2;
    std::string path;
    pid_t process = ::getpid();
    std::atomic<int> state{kQueued};
    Mix_Chunk* chunk = nullptr;  // written before kDone
    std::string error;

    bool take() {
        int queued = kQueued;
        return state.compare_exchange_strong(queued, kTaken);
    }
    void decode(bool onItsThread = false) {
        chunk = decodeEffect(path, error);
        // A thread SDL did not start frees SDL's per-thread error text itself.
        if (onItsThread) SDL_TLSCleanup();
        state.store(kDone);
        state.notify_all();
    }
    // Finished, by the thread or here.
    void finish() {
        if (take() || (state.load() == kTaken && process != ::getpid())) return decode();
        state.wait(kTaken);
    }
};

std::unique_ptr<SdlAudio> SdlAudio::open() {
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (!openMixer()) {
        logInfo(kTag,
                std::string("no audio device (") + Mix_GetError() + "), using the dummy driver");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (!openMixer()) {
            logWarning(kTag, std::string("audio unavailable: ") + Mix_GetError());
            Mix_Quit();
            return nullptr;
        }
    }
    Mix_AllocateChannels(16);
    // Asks which driver is really running instead of trusting the hint, as SDL can end up on the
    // dummy driver without open() having asked for it.
    const char* driver = SDL_GetCurrentAudioDriver();
    return std::unique_ptr<SdlAudio>(new SdlAudio(driver && SDL_strcasecmp(driver, "dummy") == 0));
}

SdlAudio::~SdlAudio() {
    // No decoding may outlive the mixer: the ones not started are not decoded at all.
    for (auto& [name, load] : loading_) {
        if (load->take()) continue;
        load->finish();
        if (load->chunk)
            chunks_.emplace(name, load->chunk);
        else
            reportUnusable(name, load->error.c_str());
    }
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
    for (auto& [name, music] : music_) Mix_FreeMusic(music);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::reportUnusable(std::string_view file, const char* why) {
    // The insertion succeeds just once per name, which limits the log to one line.
    if (reported_.emplace(file).second)
        logWarning(kTag, "skipping sound " + std::string(file) + ": " + why);
}

Mix_Chunk* SdlAudio::chunkFor(std::string_view file) {
    if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
    if (reported_.find(file) != reported_.end()) return nullptr;
    std::string error;
    Mix_Chunk* chunk = nullptr;
    if (auto load = finishedLoad(file)) {
        chunk = load->chunk;
        error = load->error;
    } else {
        std::string path = FileUtils::getInstance().fullPathForFilename(std::string(file));
        if (path.empty()) {
            reportUnusable(file, "file not found");
            return nullptr;
        }
        chunk = decodeEffect(path, error);
    }
    if (!chunk) {
        reportUnusable(file, error.c_str());
        return nullptr;
    }
    chunks_.emplace(file, chunk);
    return chunk;
}

bool SdlAudio::decodeInBackground(const std::string& file) {
    if (chunks_.count(file) || loading_.count(file) || reported_.count(file)) return true;
    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty()) return false;
    auto load = std::make_shared<EffectLoad>();
    load->path = std::move(path);
    if (!startWorkerThread([load] {
            if (load->take()) load->decode(true);
        }))
        return false;
    loading_.emplace(file, std::move(load));
    return true;
}

std::shared_ptr<SdlAudio::EffectLoad> SdlAudio::finishedLoad(std::string_view file) {
    auto it = loading_.find(file);
    if (it == loading_.end()) return nullptr;
    std::shared_ptr<EffectLoad> load = std::move(it->second);
    loading_.erase(it);
    load->finish();
    return load;
}

Mix_Music* SdlAudio::musicFor(const std::string& file) {
    if (auto it = music_.find(file); it != music_.end()) return it->second;
    if (reported_.count(file)) return nullptr;
    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty()) {
        reportUnusable(file, "file not found");
        return nullptr;
    }
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) {
        reportUnusable(file, Mix_GetError());
        return nullptr;
    }
    music_[file] = music;
    return music;
}

void SdlAudio::preloadBackgroundMusic(const std::string& file) {
    musicFor(file);
}

void SdlAudio::playBackgroundMusic(const std::string& file, bool loop) {
    // The old music stops even if the new file turns out to be unusable; the result is then
    // silence, with no current name.
    Mix_HaltMusic();
    currentMusic_.clear();
    Mix_Music* music = musicFor(file);
    if (!music) return;
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
        reportUnusable(file, Mix_GetError());
        return;
    }
    currentMusic_ = file;
}

void SdlAudio::stopBackgroundMusic(bool releaseData) {
    Mix_HaltMusic();
    // The name stays set after a track ends by itself, so its data can still be released here.
    // Playing it again afterwards loads it from disk.
    if (releaseData && !currentMusic_.empty()) {
        if (auto it = music_.find(currentMusic_); it != music_.end()) {
            Mix_FreeMusic(it->second);
            music_.erase(it);
        }
    }
    currentMusic_.clear();
}

void SdlAudio::pauseBackgroundMusic() {
    Mix_PauseMusic();
}

void SdlAudio::resumeBackgroundMusic() {
    Mix_ResumeMusic();
}

bool SdlAudio::isBackgroundMusicPlaying() const {
    // The mixer counts paused music as playing, so both states have to be asked.
    return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void SdlAudio::preloadEffect(const std::string& file) {
    if (!decodeInBackground(file)) chunkFor(file);
}

int SdlAudio::playEffect(std::string_view file, bool loop, float /*pitch*/, float pan, float gain) {
    Mix_Chunk* chunk = chunkFor(file);
    if (!chunk) return -1;
    // Channel -1 takes the first free one. When all 16 are busy the call fails and the effect is
    // dropped. A loop count of 0 plays once, -1 repeats until halted.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return -1;
    // A channel keeps its volume from the sound before, so it is set on every play. Gain 0.5
    // becomes 64 of 128.
    Mix_Volume(channel, static_cast<int>(std::clamp(gain, 0.f, 1.f) * MIX_MAX_VOLUME));
    pan = std::clamp(pan, -1.f, 1.f);
    // Panning only lowers the far side: pan 0.5 gives left 127 and right 255, pan -1 gives left
    // 255 and right 0, and the centre leaves both at 255.
    auto left = static_cast<Uint8>(pan <= 0.f ? 255 : 255 * (1.f - pan));
    auto right = static_cast<Uint8>(pan >= 0.f ? 255 : 255 * (1.f + pan));
    Mix_SetPanning(channel, left, right);
    return channel;
}

void SdlAudio::stopAllEffects() {
    Mix_HaltChannel(-1);
}

}  // namespace eng
