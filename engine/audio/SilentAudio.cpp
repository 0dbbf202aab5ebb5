/*
 * Records requests in place of playing them. Music is a name with two flags, while effects go into
 * a ring of pointers to names held in a set; those names are never erased, so the pointers stay
 * valid.
 */
#include "audio/SilentAudio.h"

namespace eng {

SilentAudio::SilentAudio() {
    effects_.reserve(kRememberedPlays);
}

void SilentAudio::preloadBackgroundMusic(const std::string& file) {
    preloaded_.push_back(file);
}

void SilentAudio::playBackgroundMusic(const std::string& file, bool /*loop*/) {
    music_ = file;
    playing_ = true;
    paused_ = false;
}

void SilentAudio::stopBackgroundMusic(bool /*releaseData*/) {
    music_.clear();
    playing_ = false;
    paused_ = false;
}

void SilentAudio::pauseBackgroundMusic() {
    if (playing_) paused_ = true;
}

void SilentAudio::resumeBackgroundMusic() {
    paused_ = false;
}

bool SilentAudio::isBackgroundMusicPlaying() const {
    return playing_ && !paused_;
}

void SilentAudio::preloadEffect(const std::string& file) {
    // A name that playEffect() has already stored counts as loaded and is not listed here.
    if (effectNames_.emplace(file).second) preloaded_.push_back(file);  // loaded once
}

int SilentAudio::playEffect(std::string_view file, bool /*loop*/, float /*pitch*/, float /*pan*/,
                            float /*gain*/) {
    auto name = effectNames_.find(file);
    if (name == effectNames_.end()) name = effectNames_.emplace(file).first;
    if (effects_.size() < kRememberedPlays) {
        effects_.push_back(&*name);
    } else {
        // Once full, the newest play overwrites the oldest: play 4097 lands in slot 0 and the ring
        // then starts at slot 1.
        effects_[oldestEffect_] = &*name;
        oldestEffect_ = (oldestEffect_ + 1) % kRememberedPlays;
    }
    return -1;
}

std::vector<std::string> SilentAudio::playedEffects() const {
    std::vector<std::string> names;
    names.reserve(effects_.size());
    // The start stays 0 until the ring is full, so both cases read oldest first. With no plays the
    // loop body, and its modulo, is not reached.
    for (size_t i = 0; i < effects_.size(); ++i)
        names.push_back(*effects_[(oldestEffect_ + i) % effects_.size()]);
    return names;
}

void SilentAudio::stopAllEffects() {}

}  // namespace eng
