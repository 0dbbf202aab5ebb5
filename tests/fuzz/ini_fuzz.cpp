// libFuzzer entry for the INI readers and everything read through them. The input is up to
// nine files separated by NUL bytes, read as config/game.ini, item.ini, monster.ini, map.ini,
// task.ini, roleBattle.ini, msg.ini, fruit.ini and monsterLook.ini; the tuning record, the content
// tables and the message table are loaded from them and looked up, and the first file is also
// walked with the readers directly.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/Ini.h"
#include "base/Time.h"
#include "config/ContentTables.h"
#include "config/GameCfg.h"
#include "config/MsgTable.h"
#include "config/Tasks.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"

namespace {

constexpr const char* kFiles[] = {"game.ini", "item.ini",  "monster.ini",
                                  "map.ini",  "task.ini",  "roleBattle.ini",
                                  "msg.ini",  "fruit.ini", "monsterLook.ini"};

void walkReaders(const std::string& text) {
    for (const char* section : {"speed", "item", "", "[", "map"}) {
        BASE::eachIniSecLine5(text, section, [](char* line) { (void)std::strlen(line); });
        (void)BASE::readIni5(text, section, "speed", 1);
        (void)BASE::readIni5(text, section, "gravity", 0.5f);
        (void)BASE::readIni5(text, section, "main", std::string("x"));
    }
    std::vector<std::string> tokens;
    BASE::strtoken2Vec(text, " ,=\t", tokens, BASE::stringTrim, " ");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::string root = [] {
        eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
        std::string r = "/dev/shm/brindleway-ini-fuzz-" + std::to_string(::getpid());
        std::filesystem::create_directories(r + "/Resources/config");
        std::filesystem::create_directories(r + "/data");
        auto& files = eng::FileUtils::getInstance();
        files.setAssetRoot(r);
        files.setSearchPaths({"Resources"});
        files.setWritablePath(r + "/data");
        BASE::setTimeSource([] { return int32_t(1773144000); });
        return r;
    }();
    std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> parts;
    for (size_t at = 0; parts.size() < std::size(kFiles);) {
        size_t nul = input.find('\0', at);
        parts.push_back(input.substr(at, nul == std::string::npos ? nul : nul - at));
        if (nul == std::string::npos) break;
        at = nul + 1;
    }
    parts.resize(std::size(kFiles));
    for (size_t i = 0; i < parts.size(); ++i)
        std::ofstream(root + "/Resources/config/" + kFiles[i], std::ios::binary) << parts[i];
    walkReaders(parts[0]);

    *cfg = GAME_CFG();
    CONFIG::loadGameCfg();
    CONFIG::defaultInit();
    CONFIG::readCfgFruit();
    for (const auto& [id, item] : CONFIG::itemTable()) {
        (void)CONFIG::getItemDes_With_LineBreak(item);
        (void)CONFIG::getItemDes_Without_LineBreak(item);
    }
    for (const auto& [id, row] : CONFIG::dungeonTable()) (void)CONFIG::getGuankaName(0, id);
    (void)CONFIG::getMapDungeonIcon();
    (void)CONFIG::getCurTaskDesc();
    for (unsigned n = 0; n < 8; ++n) (void)CONFIG::getEnteringFightStr(n);
    return 0;
}
