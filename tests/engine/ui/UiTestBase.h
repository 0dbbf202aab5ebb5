/*
 * Gives the UI tests a fixed search path and a list of captured log lines to look through. A
 * fixture with its own SetUp has to call this one first, or nothing is captured.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Director.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "render/SpriteFrameCache.h"
#include "render/TextureCache.h"

// Pictures and layouts come from tests/fixtures/ui; log lines are captured so tests can check
// that a problem was reported.
class UiTestBase : public testing::Test {
  protected:
    void SetUp() override {
        eng::FileUtils::getInstance().setSearchPaths({BRINDLEWAY_FIXTURES_DIR "/ui"});
        previousSink_ = eng::setLogSink(
            [this](eng::LogLevel, const std::string&, const std::string& m) { logs.push_back(m); });
    }
    void TearDown() override {
        eng::Director::getInstance().reset();
        eng::SpriteFrameCache::getInstance().removeAllSpriteFrames();
        // The capturing sink holds this fixture's address, so the previous one must be back before
        // the object is destroyed.
        eng::setLogSink(previousSink_);
    }
    bool logged(const std::string& part) const {
        for (const auto& line : logs)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> logs;

  private:
    eng::LogSink previousSink_;
};
