/*
 * Exercises the shared armature registry: a file is loaded at once or in the background, its
 * armature and sprite frames become available, and removal takes them away again. The synchronous
 * tests check the return value, the log lines and the sprite frame cache. The asynchronous ones
 * first wait for background work and then run main loop frames, because completions are delivered
 * inside those frames. Registry, caches and director are singletons, so the fixture clears the
 * registered files and sprite frames and resets the director after each test.
 */
#include <thread>

#include <gtest/gtest.h>

#include "core/Director.h"
#include "engine/anim/AnimTestSupport.h"
#include "platform/FileUtils.h"
#include "render/SpriteFrameCache.h"
#include "render/TextureCache.h"

using namespace eng;

namespace {

class ArmatureDataManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FileUtils::getInstance().setSearchPaths({BRINDLEWAY_FIXTURES_DIR "/anim"});
    }
    void TearDown() override {
        manager.removeAll();
        SpriteFrameCache::getInstance().removeAllSpriteFrames();
        Director::getInstance().reset();
    }
    ArmatureDataManager& manager = ArmatureDataManager::getInstance();
};

TEST_F(ArmatureDataManagerTest, SyncRegistrationLoadsSheetsAndRemovalForgetsThem) {
    // The sheet named by the caller need not exist: the file's own sheets are loaded.
    EXPECT_TRUE(manager.addArmatureFileInfo("rig0.png", "rig0.plist", "rig.ExportJson"));
    EXPECT_TRUE(manager.isArmatureFileInfoLoaded("rig.ExportJson"));
    EXPECT_NE(SpriteFrameCache::getInstance().getSpriteFrameByName("rig/body.png"), nullptr);
    auto kept = Armature::create("rig");
    EXPECT_EQ(kept->getBones().size(), 2u);

    manager.removeArmatureFileInfo("rig.ExportJson");
    EXPECT_FALSE(manager.isArmatureFileInfoLoaded("rig.ExportJson"));
    EXPECT_EQ(SpriteFrameCache::getInstance().getSpriteFrameByName("rig/body.png"), nullptr);
    // Capturing starts after the removal, so the single line counted below comes from creating an
    // armature whose data is gone.
    animtest::LogCapture log;
    EXPECT_TRUE(Armature::create("rig")->getBones().empty());
    EXPECT_EQ(log.lines.size(), 1u);
    // An armature made before the removal still plays.
    kept->getAnimation()->play("punch");
    kept->update(animtest::DT);
    EXPECT_EQ(kept->getAnimation()->getCurrentFrameIndex(), 1);
}

TEST_F(ArmatureDataManagerTest, MissingOrDamagedFilesFailWithALogLine) {
    struct Case {
        const char* file;
        const char* says;
    };
    // The expected text ties each refusal to its cause; a file rejected for some other reason
    // would still fail the test.
    for (Case c : {Case{"nowhere.ExportJson", "missing"}, Case{"broken.ExportJson", "nobody"},
                   Case{"rig.plist", "not a JSON object"}}) {
        animtest::LogCapture log;
        EXPECT_FALSE(manager.addArmatureFileInfo("", "", c.file)) << c.file;
        // Must be an ASSERT, since the next check reads the first log line and would index an
        // empty list.
        ASSERT_EQ(log.lines.size(), 1u) << c.file;
        EXPECT_NE(log.lines[0].find(c.says), std::string::npos) << log.lines[0];
        EXPECT_FALSE(manager.isArmatureFileInfoLoaded(c.file));
    }
}

TEST_F(ArmatureDataManagerTest, AsyncSetsCompleteOncePerCallInOrderOnTheMainThread) {
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::string> done;
    std::vector<float> percents;
    size_t bonesSeen = 0;
    auto request = [&](const char* file) {
        // The file pointer is captured by value because the callback runs after this lambda has
        // returned; the captured locals outlive the frames run below.
        manager.addArmatureFileInfoAsync("rig.png", "rig.plist", file, [&, file](float percent) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            done.push_back(file);
            percents.push_back(percent);
            // Records 2 if the hand bone already has its picture and 1 if it does not; 0 would
            // mean the completion did not run.
            if (std::string(file) == "rig.ExportJson")
                bonesSeen = Armature::create("rig")->getBone("hand")->getDisplay() ? 2 : 1;
        });
    };
    animtest::LogCapture log;
    request("rig.ExportJson");
    request("nowhere.ExportJson");
    request("broken.ExportJson");
    request("rig.ExportJson");  // the same set twice still completes twice
    EXPECT_TRUE(done.empty());  // never inside the request

    manager.waitForAsync();
    Director& director = Director::getInstance();
    // Parsed files are handed over in a frame, which may start picture decoding that a later frame
    // delivers, hence the wait on every pass. The limit of 100 frames turns a lost completion into
    // a failure instead of an endless loop.
    for (int frame = 0; frame < 100 && done.size() < 4; ++frame) {
        TextureCache::getInstance().waitForAsync();
        director.mainLoop(false);
    }
    EXPECT_EQ(done, (std::vector<std::string>{"rig.ExportJson", "nowhere.ExportJson",
                                              "broken.ExportJson", "rig.ExportJson"}));
    // The percentage is completed sets over requested sets: with four requests, the first
    // completion reports 1/4 = 25 and the last 4/4 = 100. Failed files count as completed.
    EXPECT_EQ(percents, (std::vector<float>{25.f, 50.f, 75.f, 100.f}));
    EXPECT_EQ(bonesSeen, 2u);         // data and sprite frames ready when the completion runs
    EXPECT_EQ(log.lines.size(), 2u);  // the missing and the damaged file

    // A set already registered completes in a later frame too.
    done.clear();
    request("rig.ExportJson");
    EXPECT_TRUE(done.empty());
    // One frame is enough here, as the set has nothing left to parse or decode.
    director.mainLoop(false);
    EXPECT_EQ(done.size(), 1u);
}

TEST_F(ArmatureDataManagerTest, ADirectorResetWhileSheetsDecodeDoesNotStallLaterSets) {
    Director& director = Director::getInstance();
    std::vector<std::string> done;
    auto request = [&](const char* file) {
        manager.addArmatureFileInfoAsync("rig.png", "rig.plist", file,
                                         [&done, file](float) { done.push_back(file); });
    };
    request("rig.ExportJson");
    manager.waitForAsync();
    director.mainLoop(false);  // parsed; its sheet picture is now decoding
    TextureCache::getInstance().waitForAsync();
    director.reset();  // drops every scheduled delivery, as a test's tear-down does
    request("nowhere.ExportJson");
    manager.waitForAsync();
    // The first set lost its delivery in the reset, yet it must still complete, and before the
    // second one, within ten frames.
    for (int frame = 0; frame < 10 && done.size() < 2; ++frame) director.mainLoop(false);
    EXPECT_EQ(done, (std::vector<std::string>{"rig.ExportJson", "nowhere.ExportJson"}));
}

}  // namespace
