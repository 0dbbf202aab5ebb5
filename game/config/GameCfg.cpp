#include "config/GameCfg.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "base/Ini.h"
#include "config/TuningKeys.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"

namespace {
GAME_CFG globalCfg;
}  // namespace

GAME_CFG* cfg = &globalCfg;

namespace {

constexpr const char* kFile = "config/game.ini";

std::string shown(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// One key of the table read from the text into `cfg` (defaults from `d`), clamped.
struct ReadKey {
    const std::string& text;
    const CONFIG::TuningKey& key;
    GAME_CFG& cfg;
    const GAME_CFG& d;

    // A number outside its range is damage or a slip: said with its key, then cut to the range.
    double clamped(double v) const {
        const double kept = std::isnan(v) ? key.min : std::clamp(v, key.min, key.max);
        if (static_cast<float>(kept) != static_cast<float>(v))
            eng::logWarning("config", std::string(kFile) + ": [" + key.section + "] " + key.key +
                                          " = " + shown(v) + " is outside " + shown(key.min) +
                                          " to " + shown(key.max) + "; " + shown(kept) +
                                          " is used");
        return kept;
    }
    int readInt(int def) const { return BASE::readIni5(text, key.section, key.key, def); }
    float readFloat(float def) const { return BASE::readIni5(text, key.section, key.key, def); }

    void operator()(float GAME_CFG::*f) const {
        cfg.*f = static_cast<float>(clamped(readFloat(d.*f)));
    }
    void operator()(int32_t GAME_CFG::*f) const {
        cfg.*f = static_cast<int32_t>(clamped(readInt(d.*f)));
    }
    void operator()(bool GAME_CFG::*f) const { cfg.*f = readInt(d.*f ? 1 : 0) != 0; }
    void operator()(int16_t GAME_CFG::*f) const {
        cfg.*f = static_cast<int16_t>(static_cast<uint16_t>(readInt(d.*f)));
    }
    void operator()(CONFIG::TruncatedField t) const {
        cfg.*t.field = static_cast<int32_t>(clamped(readFloat(float(d.*t.field))));
    }
};

// Keys the table does not know, or that sit in another section than their own, are never
// read: say so, with the line, so a misspelt or misplaced key does not go unnoticed.
void reportStrayKeys(const std::string& text) {
    const auto& keys = CONFIG::tuningKeys();
    BASE::eachIniKeyLine(text, [&](const BASE::IniKeyLine& line) {
        std::string where = std::string(kFile) + ":" + std::to_string(line.line) + ": ";
        auto known = std::find_if(keys.begin(), keys.end(),
                                  [&](const CONFIG::TuningKey& k) { return line.key == k.key; });
        if (known == keys.end()) {
            eng::logWarning("config", where + "unknown key '" + line.key + "', ignored");
        } else if (line.section != known->section) {
            eng::logWarning("config", where + "key '" + line.key + "' belongs in [" +
                                          known->section + "], not [" + line.section +
                                          "]; ignored");
        } else if (line.repeatedSection) {
            eng::logWarning("config", where + "key '" + line.key + "' is in a second [" +
                                          line.section + "] section, which is not read");
        }
    });
}

}  // namespace

void GAME_CFG::readCfgGame() {
    const auto& files = eng::FileUtils::getInstance();
    std::string text = files.getStringFromFile(kFile).value_or("");
    channel_id = files.getStringFromFile("KWT_ChannelID").value_or("");

    // Every keyed field starts from its default, so a key missing from the file keeps it.
    const GAME_CFG d;
    for (const CONFIG::TuningKey& key : CONFIG::tuningKeys())
        std::visit(ReadKey{text, key, *this, d}, key.field);
    max_vit = app_type == 1 ? 10 : 5;
    reportStrayKeys(text);

    hit_fly_time = 0.3f;
    hit_fly_dist = 250.f;
    hit_fly_height = 50.f;
    speed_max = 20.f;
    fall_speed_limit = 70.f;
}

namespace CONFIG {

void loadGameCfg() {
    cfg->readCfgGame();
}

}  // namespace CONFIG
