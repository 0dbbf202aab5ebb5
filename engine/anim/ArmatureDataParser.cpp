/*
 * Turns JSON text into an ArmatureData, or into null and one message saying where the text is
 * wrong. Small typed readers fetch one key each: they give a fallback or report absence when it is
 * missing, and throw BadFile through fail when its value is unacceptable. parse catches that, so a
 * half-filled result is dropped. Bones must be read before movements, because tracks and events
 * store bone indices and keys are checked against the displays of their bone.
 */
#include "anim/ArmatureDataParser.h"

#include <cmath>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "anim/ArmatureData.h"

namespace eng {
namespace {

using nlohmann::json;

// Longest movement and largest skeleton a file may describe; larger ones are damaged files.
constexpr int MAX_DURATION = 100000;
constexpr size_t MAX_BONES = 1024;

struct BadFile : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Never returns, which lets tween end in a call to it without a return value. A message reads
// like: bone "leg": "x" must be a number.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw BadFile(where + ": " + what);
}

// The result points into the parsed document and is good only while that lives. Null means the key
// is absent; a key holding JSON null gives a pointer and then fails the readers' type checks.
const json* member(const json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

float number(const json& obj, const char* key, float fallback, const std::string& where) {
    const json* v = member(obj, key);
    if (!v) return fallback;
    if (!v->is_number()) fail(where, std::string("\"") + key + "\" must be a number");
    double d = v->get<double>();
    // Checked as a double, before the value is narrowed to float.
    if (!std::isfinite(d) || std::fabs(d) > 1e7)
        fail(where, std::string("\"") + key + "\" is out of range");
    return float(d);
}

int integer(const json& obj, const char* key, int fallback, int lo, int hi,
            const std::string& where) {
    const json* v = member(obj, key);
    // The fallback is not range checked, and readKey relies on that: KEEP_DISPLAY is -2, while the
    // lowest display a file may write is -1.
    if (!v) return fallback;
    // A number written as 5.0 is stored as floating point and refused, although its value is
    // whole.
    if (!v->is_number_integer()) fail(where, std::string("\"") + key + "\" must be an integer");
    long long n = v->get<long long>();
    // Compared as long long, so 3000000000 is refused instead of being narrowed to an int.
    if (n < lo || n > hi)
        fail(where, std::string("\"") + key + "\" must be in " + std::to_string(lo) + ".." +
                        std::to_string(hi));
    return int(n);
}

std::string text(const json& obj, const char* key, const std::string& where, bool required) {
    const json* v = member(obj, key);
    if (!v) {
        // This asks for the key, not for content: an empty string passes, so callers that need a
        // name test for that themselves.
        if (required) fail(where, std::string("missing \"") + key + "\"");
        return {};
    }
    if (!v->is_string()) fail(where, std::string("\"") + key + "\" must be a string");
    return v->get<std::string>();
}

bool flag(const json& obj, const char* key, bool fallback, const std::string& where) {
    const json* v = member(obj, key);
    if (!v) return fallback;
    if (!v->is_boolean()) fail(where, std::string("\"") + key + "\" must be true or false");
    return v->get<bool>();
}

const json& array(const json& obj, const char* key, const std::string& where) {
    // Static because a reference is returned, which must stay valid after the call when the list
    // is absent.
    static const json empty = json::array();
    const json* v = member(obj, key);
    if (!v) return empty;
    if (!v->is_array()) fail(where, std::string("\"") + key + "\" must be a list");
    return *v;
}

// [a, b] of two numbers.
bool pair(const json& obj, const char* key, float& a, float& b, const std::string& where) {
    const json* v = member(obj, key);
    // a and b are left alone when the key is absent, so a display keeps its default pivot of 0.5,
    // 0.5.
    if (!v) return false;
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number())
        fail(where, std::string("\"") + key + "\" must be a list of two numbers");
    a = (*v)[0].get<float>();
    b = (*v)[1].get<float>();
    if (!std::isfinite(a) || !std::isfinite(b))
        fail(where, std::string("\"") + key + "\" is out of range");
    return true;
}

TweenType tween(const json& obj, const std::string& where) {
    std::string t = text(obj, "tween", where, false);
    if (t.empty() || t == "linear") return TweenType::Linear;
    if (t == "easeIn") return TweenType::EaseIn;
    if (t == "easeOut") return TweenType::EaseOut;
    if (t == "easeInOut") return TweenType::EaseInOut;
    if (t == "step") return TweenType::Step;
    fail(where, "unknown tween \"" + t + "\" (linear, easeIn, easeOut, easeInOut, step)");
}

void readBones(const json& root, ArmatureData& data) {
    const json& bones = array(root, "bones", "armature");
    if (bones.size() > MAX_BONES) fail("bones", "too many bones");
    std::set<std::string> seen;
    for (size_t i = 0; i < bones.size(); ++i) {
        const json& b = bones[i];
        std::string where = "bones[" + std::to_string(i) + "]";
        if (!b.is_object()) fail(where, "must be an object");
        BoneData bone;
        bone.name = text(b, "name", where, true);
        // insert reports false for a name seen before; unique names give later lookups a single
        // answer.
        if (bone.name.empty() || !seen.insert(bone.name).second)
            fail(where, "bone names must be unique and not empty");
        where = "bone \"" + bone.name + "\"";
        std::string parent = text(b, "parent", where, false);
        if (!parent.empty()) {
            // The list holds just the bones read so far, and this one joins it at the end of the
            // loop. A bone therefore cannot be its own parent or close a cycle: "leg" may name
            // "hip" if "hip" came earlier, and fails otherwise.
            bone.parent = data.findBone(parent);
            if (bone.parent < 0) fail(where, "parent \"" + parent + "\" is not an earlier bone");
        }
        bone.position = {number(b, "x", 0.f, where), number(b, "y", 0.f, where)};
        bone.rotation = number(b, "rotation", 0.f, where);
        bone.scaleX = number(b, "scaleX", 1.f, where);
        bone.scaleY = number(b, "scaleY", 1.f, where);
        bone.z = integer(b, "z", 0, -100000, 100000, where);
        const json& displays = array(b, "displays", where);
        for (size_t k = 0; k < displays.size(); ++k) {
            const json& d = displays[k];
            std::string dw = where + " display " + std::to_string(k);
            if (!d.is_object()) fail(dw, "must be an object");
            DisplayData display;
            display.frameName = text(d, "frame", dw, true);
            pair(d, "pivot", display.pivot.x, display.pivot.y, dw);
            float w = 0.f, h = 0.f;
            if (pair(d, "size", w, h, dw)) {
                if (w < 0.f || h < 0.f) fail(dw, "\"size\" must not be negative");
                display.size = {w, h};
            }
            bone.displays.push_back(std::move(display));
        }
        // With three displays the default is 0 and -1..2 is accepted; with none, -1 is both the
        // default and the sole accepted value.
        bone.displayIndex = integer(b, "display", bone.displays.empty() ? -1 : 0, -1,
                                    int(bone.displays.size()) - 1, where);
        data.bones.push_back(std::move(bone));
    }
}

KeyFrame readKey(const json& k, const BoneData& bone, int duration, const std::string& where) {
    if (!k.is_object()) fail(where, "must be an object");
    KeyFrame key;
    // The duration itself is allowed, so a movement of 30 frames may have a key on frame 30.
    key.frame = integer(k, "frame", 0, 0, duration, where);
    key.offset = {number(k, "x", 0.f, where), number(k, "y", 0.f, where)};
    key.rotation = number(k, "rotation", 0.f, where);
    key.scaleX = number(k, "scaleX", 1.f, where);
    key.scaleY = number(k, "scaleY", 1.f, where);
    if (const json* c = member(k, "color")) {
        if (!c->is_array() || c->size() != 3) fail(where, "\"color\" must be [r, g, b]");
        uint8_t rgb[3];
        for (int i = 0; i < 3; ++i) {
            // Tested before the narrowing to uint8_t, where 300 would become 44.
            if (!(*c)[i].is_number_integer() || (*c)[i].get<int>() < 0 || (*c)[i].get<int>() > 255)
                fail(where, "\"color\" values must be integers 0..255");
            rgb[i] = uint8_t((*c)[i].get<int>());
        }
        key.color = {rgb[0], rgb[1], rgb[2]};
    }
    key.opacity = uint8_t(integer(k, "opacity", 255, 0, 255, where));
    key.displayIndex =
        integer(k, "display", KeyFrame::KEEP_DISPLAY, -1, int(bone.displays.size()) - 1, where);
    key.tween = tween(k, where);
    return key;
}

void readMovements(const json& root, ArmatureData& data) {
    const json& movements = array(root, "movements", "armature");
    std::set<std::string> seen;
    for (size_t i = 0; i < movements.size(); ++i) {
        const json& m = movements[i];
        std::string where = "movements[" + std::to_string(i) + "]";
        if (!m.is_object()) fail(where, "must be an object");
        MovementData mov;
        mov.name = text(m, "name", where, true);
        if (mov.name.empty() || !seen.insert(mov.name).second)
            fail(where, "movement names must be unique and not empty");
        where = "movement \"" + mov.name + "\"";
        mov.duration = integer(m, "duration", 1, 1, MAX_DURATION, where);
        mov.loop = flag(m, "loop", false, where);
        mov.durationTo = integer(m, "durationTo", 0, 0, MAX_DURATION, where);
        if (const json* tracks = member(m, "bones")) {
            if (!tracks->is_object()) fail(where, "\"bones\" must map bone names to key lists");
            // The json library keeps object members sorted by key, so tracks come in order of bone
            // name, not in file or skeleton order; track.bone ties each one to its bone.
            for (auto it = tracks->begin(); it != tracks->end(); ++it) {
                std::string tw = where + " bone \"" + it.key() + "\"";
                int b = data.findBone(it.key());
                if (b < 0) fail(tw, "no such bone");
                if (!it->is_array() || it->empty()) fail(tw, "must be a non-empty list of keys");
                BoneTrack track;
                track.bone = b;
                for (size_t k = 0; k < it->size(); ++k) {
                    KeyFrame key = readKey((*it)[k], data.bones[size_t(b)], mov.duration,
                                           tw + " key " + std::to_string(k));
                    // Equal frames are refused too: 0, 10, 10 fails at the third key. The first
                    // key need not be on frame 0.
                    if (!track.frames.empty() && key.frame <= track.frames.back().frame)
                        fail(tw, "key frames must be in ascending frame order");
                    track.frames.push_back(key);
                }
                mov.tracks.push_back(std::move(track));
            }
        }
        const json& events = array(m, "events", where);
        for (size_t k = 0; k < events.size(); ++k) {
            const json& e = events[k];
            std::string ew = where + " event " + std::to_string(k);
            if (!e.is_object()) fail(ew, "must be an object");
            FrameEventData ev;
            // The duration is at least 1, so this range is never empty: 30 allows frames 0..29,
            // and 1 allows just frame 0.
            ev.frame = integer(e, "frame", 0, 0, mov.duration - 1, ew);
            ev.name = text(e, "name", ew, true);
            std::string bone = text(e, "bone", ew, false);
            // An event that names no bone gets bone 0. That index exists only when the armature
            // has bones, hence the separate test for an empty skeleton.
            ev.bone = bone.empty() ? 0 : data.findBone(bone);
            if (ev.bone < 0) fail(ew, "no bone \"" + bone + "\"");
            if (data.bones.empty()) fail(ew, "an armature without bones has no frame events");
            // Unlike keys, events may share a frame: 5, 5 passes and 5, 4 fails.
            if (!mov.events.empty() && ev.frame < mov.events.back().frame)
                fail(ew, "events must be in ascending frame order");
            mov.events.push_back(std::move(ev));
        }
        data.movements.push_back(std::move(mov));
    }
}

}  // namespace

std::shared_ptr<ArmatureData> ArmatureDataParser::parse(const std::string& source,
                                                        std::string* error) {
    // The false turns off exceptions, so a syntax error gives a discarded value, tested next.
    // Valid JSON that is a list or a plain number is refused with the same message.
    json root = json::parse(source, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        if (error) *error = "not a JSON object";
        return nullptr;
    }
    auto data = std::make_shared<ArmatureData>();
    // Only BadFile is caught below. Calling get on a value of the wrong type throws the json
    // library's own exception, so a new reader must test the type first, as the present ones do.
    try {
        data->name = text(root, "name", "armature", true);
        if (data->name.empty()) fail("armature", "\"name\" is empty");
        data->frameRate = number(root, "frameRate", 60.f, "armature");
        // Tighter than the limit in number. Zero is excluded because playback advances by dt times
        // this rate and would stand still.
        if (data->frameRate <= 0.f || data->frameRate > 1000.f)
            fail("armature", "\"frameRate\" must be in (0, 1000]");
        const json& sheets = array(root, "sheets", "armature");
        for (size_t i = 0; i < sheets.size(); ++i) {
            std::string where = "sheets[" + std::to_string(i) + "]";
            if (!sheets[i].is_object()) fail(where, "must be an object");
            // A sheet may omit its png; deliverAsyncResults then skips the early decoding for it
            // and the plist is still loaded.
            data->sheets.push_back(
                {text(sheets[i], "png", where, false), text(sheets[i], "plist", where, true)});
        }
        readBones(root, *data);
        readMovements(root, *data);
    } catch (const BadFile& e) {
        if (error) *error = e.what();
        return nullptr;
    }
    return data;
}

}  // namespace eng
