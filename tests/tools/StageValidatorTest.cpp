// The stage validator must reject a stage the hero cannot finish and say where it gets stuck.
// Each case writes a one-fragment stage: ground up to x 1600, then water or a step up, then
// ground again; the hero jumps as the tuning in the case's game.ini says.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Fixture {
    int gap = 0;             // width of the water after x 1600, in pixels
    int step = 0;            // how much higher the far shore is
    bool floor = false;      // a rush floor over the water
    bool rushFruit = false;  // a rush fruit on the first shore
    float jump = 0.f;        // jump_to_max and jump2_to_max in game.ini; 0 leaves them out
};

struct Result {
    int status = -1;
    std::string output;
};

// Writes the fixture under dir as an assets folder (config/map.ini, fruit.ini, map/t_1.tmx).
void writeStage(const fs::path& dir, const Fixture& f) {
    fs::create_directories(dir / "Resources" / "config");
    fs::create_directories(dir / "Resources" / "map");
    std::ofstream(dir / "Resources" / "config" / "map.ini")
        << "[map]\n0\t1\tTest\tbg_sea1\t0\t0\t0\t1\t10\t1\t150\tt_1.tmx\n";
    std::ofstream ini(dir / "Resources" / "config" / "game.ini");
    ini << "[speed]\n";
    if (f.jump > 0.f) ini << "jump_to_max = " << f.jump << "\njump2_to_max = " << f.jump << "\n";
    std::ofstream(dir / "Resources" / "config" / "fruit.ini")
        << "[dungeon-1]\nrush = " << (f.rushFruit ? "(1100,176)" : "") << "\n";
    const int width = 260;  // tiles
    const int farX = 1600 + f.gap;
    std::ofstream tmx(dir / "Resources" / "map" / "t_1.tmx");
    tmx << "<?xml version=\"1.0\"?>\n<map version=\"1.8\" orientation=\"orthogonal\" width=\""
        << width << "\" height=\"15\" tilewidth=\"32\" tileheight=\"32\">\n"
        << "<layer id=\"1\" name=\"coin\" width=\"" << width
        << "\" height=\"15\"><data encoding=\"csv\">";
    for (int i = 0; i < width * 15; ++i) tmx << (i ? ",0" : "0");
    tmx << "</data></layer>\n<objectgroup id=\"2\" name=\"block\">"
        << "<object id=\"1\" x=\"0\" y=\"384\" width=\"1600\" height=\"96\"/>"
        << "<object id=\"2\" x=\"" << farX << "\" y=\"" << 384 - f.step << "\" width=\""
        << width * 32 - farX << "\" height=\"" << 96 + f.step << "\"/></objectgroup>\n"
        << "<objectgroup id=\"3\" name=\"floor\">";
    if (f.floor)
        tmx << "<object id=\"3\" x=\"1600\" y=\"384\" width=\"" << f.gap << "\" height=\"32\"/>";
    tmx << "</objectgroup>\n<objectgroup id=\"4\" name=\"enemy\"/>\n</map>\n";
}

Result runValidator(const fs::path& assets) {
    std::string cmd = "'" + std::string(BRINDLEWAY_VALIDATOR) + "' '" + assets.string() + "' 2>&1";
    Result r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) r.output += buf;
    r.status = pclose(p);
    return r;
}

class StageValidator : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("brindleway_validator_" + std::to_string(::getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

}  // namespace

TEST_F(StageValidator, PassesWhatTheHeroCanCrossAndNamesWhereItCannot) {
    struct Case {
        const char* what;
        Fixture fixture;
        bool passes;
    };
    const Case cases[] = {
        {"a gap for one jump", {160, 0, false, false}, true},
        {"a gap for the second jump", {420, 0, false, false}, true},
        {"a gap no jump can cross", {700, 0, false, false}, false},
        {"a step of three tiles", {0, 96, false, false}, true},
        {"a wall no jump can climb", {0, 288, false, false}, false},
        {"water the rush ends over, with planks", {4800, 0, true, true}, true},
        {"the same water without a rush fruit", {4800, 0, true, false}, false},
        {"a one-jump gap with jumps cut to 0.5", {160, 0, false, false, 0.5f}, false},
        {"a one-jump gap with the tuning's own jumps", {160, 0, false, false, 9.5f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir_);
        writeStage(dir_, c.fixture);
        Result r = runValidator(dir_);
        ASSERT_NE(r.status, -1);
        if (c.passes) {
            EXPECT_EQ(r.status, 0) << r.output;
            EXPECT_NE(r.output.find("stage 1: ok\n"), std::string::npos) << r.output;
        } else {
            EXPECT_NE(r.status, 0) << r.output;
            // the obstacle starts where the first shore ends, at x 1600
            const char* kind = c.fixture.step > 0 ? "stage 1: cannot pass the step at x 1600"
                                                  : "stage 1: cannot pass the gap at x 1600";
            EXPECT_NE(r.output.find(kind), std::string::npos) << r.output;
        }
    }
}

TEST_F(StageValidator, ABrokenFragmentIsReportedByName) {
    writeStage(dir_, {160, 0, false, false});
    std::ofstream(dir_ / "Resources" / "map" / "t_1.tmx") << "<map width=\"10\"";
    Result r = runValidator(dir_);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("stage 1: t_1.tmx: cannot read"), std::string::npos) << r.output;
}
