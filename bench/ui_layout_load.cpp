// Loading a main-screen-sized layout: 200 widgets of every common kind (panels, pictures,
// buttons, texts, digit atlases, a bar and a scroll view with rows), pictures already in the
// texture cache as they are after the first visit of a screen. Target: under 5 ms.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "ui/LayoutReader.h"
#include "ui/Widget.h"

namespace {

using json = nlohmann::json;

// Counts `w` and its descendants, depth first. `w` must not be null. A child that is not a Widget
// is skipped together with everything below it, because the recursion only goes through successful
// casts.
int countWidgets(eng::ui::Widget* w) {
    int n = 1;
    for (const auto& child : w->getChildren())
        if (auto* cw = dynamic_cast<eng::ui::Widget*>(child.get())) n += countWidgets(cw);
    return n;
}

// The JSON library turns a braced list of pairs that each start with a string into an object. `{x,
// y}` starts with a number, so it becomes a two-element array.
json image(const std::string& name, float x, float y) {
    return {{"type", "ImageView"}, {"name", name}, {"image", "icon.png"}, {"position", {x, y}}};
}

// Builds the layout description in memory. It holds 199 entries: the root, 8 panels of 17 (136),
// the scroll view, 10 rows of 5 (50) and 11 loose pictures.
json mainScreen() {
    json root = {{"type", "Panel"},   {"name", "Panel_root"},         {"size", {854, 480}},
                 {"touchable", true}, {"backgroundImage", "bar.png"}, {"children", json::array()}};
    int id = 100;
    // One counter serves every kind, so generated names never repeat: the first panel is
    // Panel_100, its pictures are ImageView_101 to ImageView_106 and its first button is
    // Button_107.
    auto next = [&](const char* kind) { return std::string(kind) + "_" + std::to_string(id++); };
    for (int p = 0; p < 8; ++p) {
        json panel = {{"type", "Panel"},
                      {"name", next("Panel")},
                      {"size", {200, 100}},
                      {"position", {(p % 4) * 210, (p / 4) * 110}},
                      {"children", json::array()}};
        for (int i = 0; i < 6; ++i)
            panel["children"].push_back(image(next("ImageView"), i * 30, 10));
        for (int i = 0; i < 4; ++i) {
            json b = {{"type", "Button"},
                      {"name", next("Button")},
                      {"normal", "btn_normal.png"},
                      {"pressed", "btn_pressed.png"},
                      {"position", {i * 45, 60}}};
            // Only the first of the four buttons carries a title, so both forms are loaded.
            if (i == 0) b["title"] = "Go";
            panel["children"].push_back(b);
        }
        for (int i = 0; i < 3; ++i)
            panel["children"].push_back({{"type", "Text"},
                                         {"name", next("Label")},
                                         {"text", "Caption " + std::to_string(i)},
                                         {"fontSize", 18},
                                         {"outline", {{"width", 1}}},
                                         {"position", {100, 20 + i * 20}}});
        for (int i = 0; i < 2; ++i)
            panel["children"].push_back({{"type", "LabelAtlas"},
                                         {"name", next("LabelAtlas")},
                                         {"text", "12345"},
                                         {"charMap",
                                          {{"file", "digits.png"},
                                           {"itemWidth", 12},
                                           {"itemHeight", 16},
                                           {"startChar", "0"}}}});
        panel["children"].push_back({{"type", "LoadingBar"},
                                     {"name", next("LoadingBar")},
                                     {"image", "bar.png"},
                                     {"percent", 60}});
        // The panel is copied into the root here, so its children have to be added before this
        // point.
        root["children"].push_back(panel);
    }
    json scroll = {{"type", "ScrollView"},   {"name", "ScrollView_3377"},
                   {"size", {300, 200}},     {"innerSize", {300, 600}},
                   {"position", {540, 250}}, {"children", json::array()}};
    for (int r = 0; r < 10; ++r) {
        // Rows are 60 high and ten of them fill the inner height of 600, three times the visible
        // 200.
        json row = {{"type", "Panel"},
                    {"name", next("Panel")},
                    {"size", {300, 60}},
                    {"position", {0, r * 60}},
                    {"children", json::array()}};
        row["children"].push_back(image(next("ImageView"), 20, 30));
        row["children"].push_back({{"type", "Text"},
                                   {"name", next("Label")},
                                   {"text", "Item " + std::to_string(r)},
                                   {"fontSize", 16}});
        // startChar is given as the number 48 here and as the string "0" in the panels; 48 is the
        // character code of "0".
        row["children"].push_back(
            {{"type", "LabelAtlas"},
             {"name", next("LabelAtlas")},
             {"text", "900"},
             {"charMap",
              {{"file", "digits.png"}, {"itemWidth", 12}, {"itemHeight", 16}, {"startChar", 48}}}});
        // This name is the same in all ten rows and takes no number from the counter.
        row["children"].push_back({{"type", "Button"},
                                   {"name", "Panel_buy"},
                                   {"normal", "btn_normal.png"},
                                   {"position", {260, 30}}});
        scroll["children"].push_back(row);
    }
    root["children"].push_back(scroll);
    for (int i = 0; i < 11; ++i) root["children"].push_back(image(next("ImageView"), i * 70, 460));
    return {{"version", 1}, {"root", root}};
}

// Google Benchmark may call this function several times while it settles on an iteration count, so
// the setup runs again on each call. Only the loop over `state` is timed.
void BM_LoadMainScreenLayout(benchmark::State& state) {
    // An empty sink keeps log output out of the measured time.
    eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
    eng::FileUtils::getInstance().setSearchPaths({BRINDLEWAY_FIXTURES_DIR "/ui"});
    const std::string file = "/tmp/bench_ui_main_screen.json";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded below.
    std::ofstream(file) << mainScreen().dump(1);
    auto warm = eng::ui::loadLayout(file);  // fills the texture cache and the font cache
    if (!warm) {
        state.SkipWithError("layout did not load");
        return;
    }
    // Reported beside the timing, so a change in the size of the loaded tree shows up.
    state.counters["widgets"] = countWidgets(warm.get());
    // `root` dies at the end of each pass, so the time covers tearing the tree down as well as
    // loading it. `warm` stays alive throughout.
    for (auto _ : state) {
        auto root = eng::ui::loadLayout(file);
        benchmark::DoNotOptimize(root.get());
    }
    std::remove(file.c_str());
}
BENCHMARK(BM_LoadMainScreenLayout)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
