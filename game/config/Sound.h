#pragma once

#include <string>

// Music and effects gated by the player's sound settings (saved flags musicOn, effectsOn) and
// the master switch play_music of the tuning record. All sound goes through eng::Audio.
namespace CONFIG {

// Starts `path` looping as the background music and remembers it; with no path, restarts the
// remembered music. Does nothing (and remembers nothing) while music is switched off.
void playMusic(const char* path = nullptr);
// Stops the background music and releases it; the music stays remembered.
void stopMusic();
// Plays an effect once when effects are on.
void playEffect(const char* path);
// Music started last through playMusic; empty before the first.
const std::string& currentMusic();
// Preloads the music and effects every screen uses.
void preloadAudio();
// The fight's other effects, loaded while its loading cover is up, so that none is read from
// disk in the middle of a run.
void preloadFightEffects();

}  // namespace CONFIG
