/*
 * Feeds JSON text straight to the armature parser, with no files or rendering involved. The first
 * test parses one valid document and checks both the values given and the defaults filled in for
 * absent keys. The second runs a table of damaged documents and expects a null result plus an
 * error text that points at the fault. Names in the text, such as a bone's parent or the bone of a
 * track or event, come out as indices into the bone list, which is why many checks compare small
 * integers.
 */
#include <gtest/gtest.h>

#include "anim/ArmatureData.h"
#include "anim/ArmatureDataParser.h"

using namespace eng;

namespace {

TEST(ArmatureDataParserTest, ReadsValuesAndDefaults) {
    std::string error;
    auto data = ArmatureDataParser::parse(R"({
      "name": "crab", "frameRate": 30, "note": "unknown keys are ignored",
      "sheets": [{"png": "crab.png", "plist": "crab.plist"}],
      "bones": [
        {"name": "body", "z": 2, "displays": [{"frame": "crab/body.png", "pivot": [0.5, 0], "size": [80, 40]},
                                             {"frame": "crab/hurt.png"}], "display": 1},
        {"name": "claw", "parent": "body", "x": 30, "y": 10, "rotation": -20, "scaleX": 2}
      ],
      "movements": [
        {"name": "Act", "duration": 24, "loop": true, "durationTo": 4,
         "bones": {"claw": [{"frame": 0, "tween": "easeOut"},
                            {"frame": 12, "rotation": 40, "color": [255, 0, 0], "opacity": 128, "display": -1}]},
         "events": [{"frame": 12, "name": "fire", "bone": "claw"}]}
      ]
    })",
                                          &error);
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(data->name, "crab");
    EXPECT_EQ(data->frameRate, 30.f);
    ASSERT_EQ(data->sheets.size(), 1u);
    EXPECT_EQ(data->sheets[0].plist, "crab.plist");
    ASSERT_EQ(data->bones.size(), 2u);
    const BoneData& body = data->bones[0];
    // Parents are stored as positions in the bone list, with -1 for a root; the claw names "body"
    // and so gets 0 below.
    EXPECT_EQ(body.parent, -1);
    EXPECT_EQ(body.z, 2);
    // Display 1 selects the second of the body's two displays, "crab/hurt.png".
    EXPECT_EQ(body.displayIndex, 1);
    EXPECT_EQ(body.displays[0].pivot, Vec2(0.5f, 0.f));
    EXPECT_EQ(body.displays[0].size, Size(80.f, 40.f));
    // The second display gives no pivot, so it falls back to the centre.
    EXPECT_EQ(body.displays[1].pivot, Vec2(0.5f, 0.5f));
    const BoneData& claw = data->bones[1];
    EXPECT_EQ(claw.parent, 0);
    EXPECT_EQ(claw.displayIndex, -1);  // no displays
    EXPECT_EQ(claw.scaleX, 2.f);
    EXPECT_EQ(claw.scaleY, 1.f);

    const MovementData& act = data->movements[0];
    EXPECT_TRUE(act.loop);
    EXPECT_EQ(act.durationTo, 4);
    ASSERT_EQ(act.tracks.size(), 1u);
    // The track is keyed by the name "claw" in the text and resolved to index 1, the claw's place
    // in the bone list.
    EXPECT_EQ(act.tracks[0].bone, 1);
    const KeyFrame& k0 = act.tracks[0].frames[0];
    EXPECT_EQ(k0.tween, TweenType::EaseOut);
    // An absent display key differs from an explicit -1: the first leaves the current picture
    // alone, while the second, in the next key frame, shows none.
    EXPECT_EQ(k0.displayIndex, KeyFrame::KEEP_DISPLAY);
    EXPECT_EQ(k0.opacity, 255);
    const KeyFrame& k1 = act.tracks[0].frames[1];
    EXPECT_EQ(k1.color, (Color3B{255, 0, 0}));
    EXPECT_EQ(k1.displayIndex, -1);
    ASSERT_EQ(act.events.size(), 1u);
    EXPECT_EQ(act.events[0].bone, 1);
    EXPECT_EQ(data->findMovement("Act"), 0);
    // Movement names are matched with case, and an unknown name gives -1 instead of an error.
    EXPECT_EQ(data->findMovement("act"), -1);
}

TEST(ArmatureDataParserTest, RejectsDamagedFilesSayingWhere) {
    // A valid bone with exactly one display, so inside a movement display 0 exists and display 1
    // is already out of range.
    const std::string bone = R"("bones": [{"name": "b", "displays": [{"frame": "f"}]}])";
    // Wraps a movement body in an otherwise valid document, so the only fault is the one in the
    // body. The bone is called "b" and the movement "m".
    auto movement = [&](const std::string& body) {
        return "{\"name\": \"a\", " + bone + ", \"movements\": [{\"name\": \"m\", " + body + "}]}";
    };
    struct Case {
        std::string text;
        const char* says;
    };
    // Ordered from the whole text down to bones, movements and events. Some cases sit right at a
    // limit: with a duration of 5, an event at frame 5 is refused because events must fall before
    // the end, and a key frame at 6 is refused too. A parent must be declared before its child, so
    // naming the later bone "c" fails. The number 1e300 is valid JSON but does not fit a float.
    const Case cases[] = {
        {"", "not a JSON object"},
        {"[1, 2]", "not a JSON object"},
        {R"({"name": "a", "bones": [)", "not a JSON object"},
        {R"({"bones": []})", "missing \"name\""},
        {R"({"name": 7})", "\"name\" must be a string"},
        {R"({"name": "a", "frameRate": 0})", "frameRate"},
        {R"({"name": "a", "bones": {}})", "\"bones\" must be a list"},
        {R"({"name": "a", "bones": [{"name": "b"}, {"name": "b"}]})", "unique"},
        {R"({"name": "a", "bones": [{"name": "b", "parent": "c"}, {"name": "c"}]})",
         "not an earlier bone"},
        {R"({"name": "a", "bones": [{"name": "b", "x": "left"}]})", "\"x\" must be a number"},
        {R"({"name": "a", "bones": [{"name": "b", "x": 1e300}]})", "out of range"},
        {R"({"name": "a", "bones": [{"name": "b", "display": 0}]})", "\"display\" must be in"},
        {R"({"name": "a", "bones": [{"name": "b", "displays": [{"pivot": [0, 0]}]}]})",
         "missing \"frame\""},
        {R"({"name": "a", "bones": [{"name": "b", "displays": [{"frame": "f", "size": [-1, 2]}]}]})",
         "negative"},
        {movement(R"("duration": 0)"), "\"duration\" must be in"},
        {movement(R"("duration": 5, "loop": 1)"), "true or false"},
        {movement(R"("duration": 5, "bones": {"x": [{"frame": 0}]})"), "no such bone"},
        {movement(R"("duration": 5, "bones": {"b": []})"), "non-empty"},
        {movement(R"("duration": 5, "bones": {"b": [{"frame": 3}, {"frame": 3}]})"), "ascending"},
        {movement(R"("duration": 5, "bones": {"b": [{"frame": 6}]})"), "\"frame\" must be in"},
        {movement(R"("duration": 5, "bones": {"b": [{"frame": 0, "tween": "bounce"}]})"),
         "unknown tween"},
        {movement(R"("duration": 5, "bones": {"b": [{"frame": 0, "color": [255, 0]}]})"),
         "[r, g, b]"},
        {movement(R"("duration": 5, "bones": {"b": [{"frame": 0, "display": 1}]})"),
         "\"display\" must be in"},
        {movement(R"("duration": 5, "events": [{"frame": 5, "name": "e"}])"),
         "\"frame\" must be in"},
        {movement(R"("duration": 5, "events": [{"frame": 1}])"), "missing \"name\""},
        {movement(R"("duration": 5, "events": [{"frame": 1, "name": "e", "bone": "z"}])"),
         "no bone"},
        {"{\"name\": \"a\", " + bone +
             R"(, "movements": [{"name": "m", "duration": 2}, {"name": "m", "duration": 2}]})",
         "unique"},
    };
    for (const Case& c : cases) {
        std::string error;
        // Both halves matter: a damaged file must yield no data at all, and the message must
        // contain the expected fragment. The full text is printed because the rows have no names.
        EXPECT_EQ(ArmatureDataParser::parse(c.text, &error), nullptr) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << "\n -> " << error;
    }
}

}  // namespace
