#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "desktop/DesktopHost.h"

// A whole `brindleway --headless --stage N` run through the desktop host, for the benchmarks
// that time start-up, the run and the report together.

// The options of such a run of `stage` with its record and report in `dir`.
inline desktop::Options headlessStage(const std::filesystem::path& dir, int stage) {
    desktop::Options o;
    o.headless = true;
    o.stage = stage;
    o.assets = BRINDLEWAY_ASSETS_DIR;
    o.dataDir = (dir / "data").string();
    o.report = (dir / "report.json").string();
    return o;
}

// The same run every time: `o` plays from a script of only a seed and a start time, written in
// `dir` (with the clock's seed the gifts and shots change from run to run).
inline void fixSeed(desktop::Options& o, const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    o.input = (dir / "seed.txt").string();
    std::ofstream(o.input) << "seed 1\ntime 1766476800\n";
}

// Runs the host with `o`; the seconds it took and its exit status.
struct TimedRun {
    double seconds;
    int status;
};
inline TimedRun timedRun(const desktop::Options& o) {
    const auto start = std::chrono::steady_clock::now();
    const int status = desktop::DesktopHost(o).run();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            status};
}

// The report the run wrote (a discarded value when there is none).
inline nlohmann::json readReport(const desktop::Options& o) {
    std::ifstream in(o.report);
    return nlohmann::json::parse(in, nullptr, false);
}
