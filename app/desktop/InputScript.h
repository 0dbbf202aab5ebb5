#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/EventListener.h"
#include "core/Geometry.h"
#include "desktop/ScriptExpectation.h"

// Scripted input by frame: the --input file format, which --record also writes, so a played
// run can be replayed exactly. One event per line, '#' starts a comment:
//   FRAME tap X Y | FRAME down X Y | FRAME move X Y | FRAME up X Y
//   FRAME key NAME | FRAME keydown NAME | FRAME keyup NAME
//   FRAME pad BUTTON | FRAME paddown BUTTON | FRAME padup BUTTON   (a gamepad button, by SDL's
//                                   game-controller name: a, b, x, y, start, dpup, ...)
//   FRAME screenshot FILE.png
//   FRAME clock EPOCH              (the game clock reads EPOCH from this frame on; --record
//                                   writes these for live play)
//   FRAME expect KEY VALUE [TOLERANCE]   (see ScriptExpectation.h)
//   FRAME press NAME               (a tap at the centre of the pressable widget NAME)
//   seed N | time EPOCH            (header lines)
// Frames run from 0 to kMaxScriptFrame, times from 0 to kMaxScriptTime, coordinates within
// +-kMaxScriptCoordinate; anything else is a bad line.
namespace desktop {

struct InputEvent {
    enum class Type {
        Tap,
        Down,
        Move,
        Up,
        Key,
        KeyDown,
        KeyUp,
        Screenshot,
        Pad,
        PadDown,
        PadUp,
        Press
    };
    long frame = 0;
    Type type = Type::Tap;
    eng::Vec2 point;
    eng::KeyCode key = eng::KeyCode::None;
    std::string file;
    int button = -1;     // SDL_GameControllerButton of the pad events
    std::string widget;  // the widget a press taps
    int line = 0;        // the script line it came from, for messages
};

constexpr size_t kMaxScriptBytes = size_t(64) << 20;
constexpr long kMaxScriptFrame = 1000000000L;
// Leaves room for a run of kMaxScriptFrame frames within the game's 32-bit clock.
constexpr int64_t kMaxScriptTime = 2100000000;
constexpr double kMaxScriptCoordinate = 1e6;
// What one script may ask for in all: each screenshot costs a drawn frame and a picture file,
// each event and expectation its memory, so a huge script is refused rather than run for hours.
constexpr size_t kMaxScriptScreenshots = 1000;
constexpr size_t kMaxScriptEvents = 1000000;  // events, expectations and clock lines together

struct InputScript {
    std::optional<unsigned long> seed;
    std::optional<int64_t> startTime;
    std::vector<InputEvent> events;               // ordered by frame, file order within a frame
    std::vector<std::pair<long, int64_t>> clock;  // (frame, time), ordered by frame
    std::vector<ScriptExpectation> expectations;  // ordered by frame
};

// Parses a whole script; on a bad line returns nothing and sets `error` to
// "line N: what is wrong".
std::optional<InputScript> parseInputScript(const std::string& text, std::string& error);

// Key names of the format: escape, back, space, enter, tab, up, down, left, right, a-z, 0-9.
std::optional<eng::KeyCode> keyFromName(const std::string& name);
std::string keyName(eng::KeyCode key);

// Writes a script in the same format (header first).
std::string formatInputScript(const InputScript& script);

}  // namespace desktop
