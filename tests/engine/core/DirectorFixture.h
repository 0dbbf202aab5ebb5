#pragma once

#include <gtest/gtest.h>

#include "core/Director.h"

// Gives every test a fresh director: no scenes, no schedules, 1/60 s frames.
class DirectorTest : public ::testing::Test {
  protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        auto& d = eng::Director::getInstance();
        d.reset();
        d.setRenderer(nullptr);
        d.setDesignResolutionSize(854.f, 480.f);
    }
    static eng::Director& director() { return eng::Director::getInstance(); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) director().mainLoop();
    }
};
