#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "anim/Armature.h"
#include "anim/ArmatureData.h"
#include "anim/ArmatureDataManager.h"
#include "anim/ArmatureDataParser.h"
#include "platform/Log.h"

// Shared by the armature tests: data from inline JSON, an event recorder and a log capture.
namespace animtest {

inline std::shared_ptr<eng::ArmatureData> parseOrFail(const std::string& json) {
    std::string error;
    auto data = eng::ArmatureDataParser::parse(json, &error);
    EXPECT_TRUE(data) << error;
    return data;
}

// Registers the data and makes an armature of it.
inline std::shared_ptr<eng::Armature> makeArmature(const std::string& json) {
    auto data = parseOrFail(json);
    if (!data) return eng::Armature::create("");
    eng::ArmatureDataManager::getInstance().addArmatureData(data);
    return eng::Armature::create(data->name);
}

// Records every movement and frame event of an armature as text, e.g. "START once",
// "frame e3 3/3", "COMPLETE once".
struct EventLog {
    std::vector<std::string> lines;

    void attach(eng::Armature& armature) {
        armature.getAnimation()->setMovementEventCallFunc(
            [this](eng::Armature*, eng::MovementEventType type, const std::string& id) {
                static const char* names[] = {"START", "COMPLETE", "LOOP_COMPLETE"};
                lines.push_back(std::string(names[type]) + " " + id);
            });
        armature.getAnimation()->setFrameEventCallFunc(
            [this](eng::Bone* bone, const std::string& name, int origin, int current) {
                lines.push_back("frame " + name + " " + std::to_string(origin) + "/" +
                                std::to_string(current) + " " + bone->getName());
            });
    }
    std::vector<std::string> take() { return std::exchange(lines, {}); }
};

// Captures log lines while alive.
struct LogCapture {
    std::vector<std::string> lines;
    eng::LogSink previous;
    LogCapture() {
        previous =
            eng::setLogSink([this](eng::LogLevel, const std::string& tag, const std::string& m) {
                lines.push_back(tag + ": " + m);
            });
    }
    ~LogCapture() { eng::setLogSink(previous); }
};

constexpr float DT = 1.f / 60.f;

}  // namespace animtest
