/*
 * Keeps the current backend in a function-local static that starts silent and turns silent again
 * when null is installed.
 */
#include "audio/Audio.h"

#include "audio/SilentAudio.h"

namespace eng {

namespace {
std::unique_ptr<Audio>& instance() {
    static std::unique_ptr<Audio> audio = std::make_unique<SilentAudio>();
    return audio;
}
}  // namespace

Audio& Audio::getInstance() {
    return *instance();
}

// The previous backend is destroyed here, so references from getInstance() must not be kept across
// this call.
void Audio::setInstance(std::unique_ptr<Audio> audio) {
    instance() = audio ? std::move(audio) : std::make_unique<SilentAudio>();
}

}  // namespace eng
