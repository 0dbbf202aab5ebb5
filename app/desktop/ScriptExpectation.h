#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// `FRAME expect KEY VALUE [TOLERANCE]` lines of an input script: when frame FRAME has run,
// the --report key KEY must hold VALUE. VALUE is a number, true/false, a JSON array such as
// [0,1,0,0] (no blanks) or any other word taken as text; numbers, also inside arrays, may
// differ by TOLERANCE (default 0.001). A replay with such lines is a test of the game.
namespace desktop {

struct ScriptExpectation {
    long frame = 0;
    int line = 0;      // line number in the script
    std::string text;  // the line as written, for the failure message
    std::string key;
    nlohmann::json expected;
    double tolerance = 0.001;
};

// Parses the words of an expect line (words[0] the frame, words[1] "expect"); on a bad line
// returns nothing and sets `error`.
std::optional<ScriptExpectation> parseExpectation(const std::vector<std::string>& words,
                                                  std::string& error);

// The line as the script format writes it.
std::string formatExpectation(const ScriptExpectation& e);

// Empty when `report` meets the expectation, else "expected V, got A".
std::string checkExpectation(const ScriptExpectation& e, const nlohmann::json& report);

// Checks a script's expectations as its frames end; a failure is printed to stderr as
// "SCRIPT: line N: TEXT: expected V, got A".
class ExpectationCheck {
  public:
    ExpectationCheck(const std::vector<ScriptExpectation>& expectations, std::string script)
        : expectations_(expectations), script_(std::move(script)) {}

    // After `framesRun` frames: checks those of the frames that have ended against the
    // report `report` gives; false at the first that fails.
    bool afterFrames(long framesRun, const std::function<nlohmann::json()>& report);
    // At the end of the run: false when expectations of frames that never ran remain.
    bool atEnd();
    bool failed() const { return failed_; }

  private:
    void fail(const ScriptExpectation& e, const std::string& why);

    const std::vector<ScriptExpectation>& expectations_;
    std::string script_;
    size_t next_ = 0;
    bool failed_ = false;
};

}  // namespace desktop
