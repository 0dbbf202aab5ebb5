#include "audio/SilentAudio.h"

namespace eng {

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
    preloaded_.push_back(file);
}

int SilentAudio::playEffect(std::string_view file, bool /*loop*/, float /*pitch*/, float /*pan*/,
                            float /*gain*/) {
    auto name = effectNames_.find(file);
    if (name == effectNames_.end()) name = effectNames_.emplace(file).first;
    effects_.push_back(&*name);
    return -1;
}

std::vector<std::string> SilentAudio::playedEffects() const {
    std::vector<std::string> names;
    for (const std::string* name : effects_) names.push_back(*name);
    return names;
}

void SilentAudio::stopAllEffects() {}

}  // namespace eng
