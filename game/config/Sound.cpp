/*
 * Plays music and effects through the shared audio object, as far as the player's switches allow.
 * The last music path started is remembered, so a null path restarts that track.
 */
#include "config/Sound.h"

#include "audio/Audio.h"
#include "config/GameCfg.h"
#include "config/PkBlob.h"

namespace CONFIG {

namespace {
std::string& remembered() {
    static std::string path;
    return path;
}
}  // namespace

void playMusic(const char* path) {
    // Leaving before the path is stored means that a track requested while music is off does not
    // replace the remembered one.
    if (!pkBlob->hasFlag(PK_BLOB::musicOn) || !cfg->play_music) return;
    if (path) {
        remembered() = path;
    } else if (remembered().empty()) {
        return;
    }
    eng::Audio& audio = eng::Audio::getInstance();
    audio.stopBackgroundMusic(true);
    audio.playBackgroundMusic(remembered(), true);
}

// The remembered path survives the stop, so playMusic with null can start the track again.
void stopMusic() {
    eng::Audio::getInstance().stopBackgroundMusic(true);
}

void playEffect(const char* path) {
    // The play_music tuning switch is not consulted here; it silences music alone.
    if (!path || !pkBlob->hasFlag(PK_BLOB::effectsOn)) return;
    eng::Audio::getInstance().playEffect(path, false, 1.0f, 0.0f, 1.0f);
}

const std::string& currentMusic() {
    return remembered();
}

void preloadAudio() {
    eng::Audio& audio = eng::Audio::getInstance();
    for (const char* music : {"music/sail.mp3", "music/fight.mp3"})
        audio.preloadBackgroundMusic(music);
    for (const char* effect :
         {"music/Button.ogg", "music/jump.ogg", "music/getcoin.ogg", "music/Attack.ogg",
          "music/fall_2.ogg", "music/Jump2.ogg", "music/monster.ogg"})
        audio.preloadEffect(effect);
}

// Shares no file with the list in preloadAudio, so neither call replaces the other.
void preloadFightEffects() {
    eng::Audio& audio = eng::Audio::getInstance();
    for (const char* effect : {"music/readyGo.ogg", "music/get_item.ogg", "music/luffy-perfect.ogg",
                               "music/lufyskill.ogg"})
        audio.preloadEffect(effect);
}

}  // namespace CONFIG
