#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the page asks of the game, from its address: ?autoplay=1, ?stage=N, and for tests that
// compare frames with the desktop's, ?seed=, ?time= and ?frames=. page.js passes them as the
// words "--autoplay", "--stage N", "--seed N", "--time N", "--frames N".
namespace web {

struct WebOptions {
    bool autoplay = false;
    int stage = -1;                    // a fight of this stage instead of the loading scene
    std::optional<uint32_t> seed;      // else the time at start
    std::optional<int64_t> startTime;  // a clock of this time plus frames / 60, else the real one
    long frames = -1;                  // stop after this many frames

    // Frames are reproducible (the desktop's headless run shows the same ones).
    bool reproducible() const { return startTime.has_value(); }
};

// The options in `words`; an unknown word or a bad number is left out and named in `ignored`.
WebOptions parseWebOptions(const std::vector<std::string>& words, std::string& ignored);

}  // namespace web
