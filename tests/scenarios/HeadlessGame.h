#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameProcess.h"

// A headless run of the shipped game on a profile folder, in a process of its own.
struct HeadlessGame {
    long frames = 20000;
    std::string dataDir;
    std::string report;
    std::string input;   // a script to play, or none
    std::string record;  // where to record the run, or nowhere
    int stage = -1;      // a fight of this stage, or the normal start-up
    bool autoplay = false;
    bool fair = false;  // with autoplay: the pilot within a person's limits

    // Plays it and returns the report written at its end (discarded when none was written); a
    // status other than 0 fails the test, naming `tag`.
    nlohmann::json play(const std::string& tag) const {
        std::vector<std::string> args{"--headless", "--frames", std::to_string(frames)};
        args.insert(args.end(), {"--assets", BRINDLEWAY_ASSETS_DIR, "--data-dir", dataDir});
        args.insert(args.end(), {"--report", report});
        if (!input.empty()) args.insert(args.end(), {"--input", input});
        if (!record.empty()) args.insert(args.end(), {"--record", record});
        if (stage >= 0) args.insert(args.end(), {"--stage", std::to_string(stage)});
        if (autoplay) args.push_back("--autoplay");
        if (autoplay && fair) args.push_back("fair");
        EXPECT_EQ(runGame(args), 0) << tag;
        std::ifstream in(report);
        return nlohmann::json::parse(in, nullptr, false);
    }
};
