#include <gtest/gtest.h>

#include <cstdlib>

// Every test process runs without a display or a sound device unless the caller says
// otherwise, whether ctest or a developer starts it.
int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
