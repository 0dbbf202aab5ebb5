/*
 * Turns the words of an expect line into a typed JSON value, compares it with a report and stops
 * at the first mismatch. parseExpectation picks the type from the value's spelling, and
 * checkExpectation looks up the key and lets meets compare. ExpectationCheck walks the list once
 * with the cursor `next_`, so the list must be in ascending frame order and must outlive the
 * checker, which holds a reference. Call afterFrames as frames end and atEnd once the run is over.
 */
#include "desktop/ScriptExpectation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/FloatText.h"

namespace desktop {

namespace {

// Infinities and NaN are refused, since a difference with them could never be compared sensibly
// with a tolerance.
bool parseNumber(const std::string& word, double& out) {
    return eng::readWhole(word, out) && std::isfinite(out);
}

// Flags are reported as 0/1 or as true/false: either spelling matches the other.
double asNumber(const nlohmann::json& v) {
    return v.is_boolean() ? (v.get<bool>() ? 1.0 : 0.0) : v.get<double>();
}

// Two flags skip the tolerance and are compared exactly, or a tolerance of 1 would let true match
// false. A flag against a number does use it: true and 1 differ by 0.
bool meets(const nlohmann::json& expected, const nlohmann::json& actual, double tolerance) {
    const auto numeric = [](const nlohmann::json& v) { return v.is_number() || v.is_boolean(); };
    if (numeric(expected) && numeric(actual) && (expected.is_number() || actual.is_number()))
        return std::abs(asNumber(expected) - asNumber(actual)) <= tolerance;
    if (expected.is_array() && actual.is_array()) {
        if (expected.size() != actual.size()) return false;
        for (size_t i = 0; i < expected.size(); ++i)
            if (!meets(expected[i], actual[i], tolerance)) return false;
        return true;
    }
    // Text, objects and values of different kinds must be equal; the tolerance does not reach
    // numbers inside an object.
    return expected == actual;
}

// Lists in a value nest at most this deep: reading and printing them recurse.
constexpr int kMaxListDepth = 32;

// How deep the lists in `text` nest, counting past no more than the limit.
int listDepth(const std::string& text) {
    // A plain loop, so it can measure input too deep for recursion. Brackets inside quotes do not
    // count: ["[["] has depth 1.
    int depth = 0, deepest = 0;
    bool quoted = false, escaped = false;
    for (char c : text) {
        if (quoted) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            // One level over the limit settles the answer, so the rest need not be read.
            if (deepest > kMaxListDepth) break;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

std::optional<ScriptExpectation> parseExpectation(const std::vector<std::string>& words,
                                                  std::string& error) {
    if (words.size() != 4 && words.size() != 5) {
        error = "expect takes a report key, a value and an optional tolerance";
        return std::nullopt;
    }
    ScriptExpectation e;
    // Only the key, value and tolerance are filled here; `frame`, `line` and `text` keep their
    // defaults for the caller to set.
    e.key = words[2];
    const std::string& value = words[3];
    double number = 0;
    if (parseNumber(value, number)) {
        e.expected = number;
    } else if (value == "true" || value == "false") {
        e.expected = value == "true";
    } else if (value.front() == '[') {
        // Must come before the parse, which already recurses into the lists.
        if (listDepth(value) > kMaxListDepth) {
            error = "a list nested deeper than " + std::to_string(kMaxListDepth) + " levels";
            return std::nullopt;
        }
        // The last argument turns parse exceptions off; bad JSON comes back as a discarded value
        // instead.
        e.expected = nlohmann::json::parse(value, nullptr, false);
        if (e.expected.is_discarded()) {
            error = "bad list '" + value + "'";
            return std::nullopt;
        }
    } else {
        e.expected = value;
    }
    // A tolerance of 0 is allowed and asks for exact numbers.
    if (words.size() == 5 && (!parseNumber(words[4], e.tolerance) || e.tolerance < 0)) {
        error = "bad tolerance '" + words[4] + "'";
        return std::nullopt;
    }
    return e;
}

std::string formatExpectation(const ScriptExpectation& e) {
    // Text is written bare, because dump() would add quotes that parsing would then take as part
    // of the word.
    std::string value = e.expected.is_string() ? e.expected.get<std::string>() : e.expected.dump();
    // The tolerance is written even when the line left it out: "10 expect score 5" becomes "10
    // expect score 5.0 0.001".
    return std::to_string(e.frame) + " expect " + e.key + ' ' + value + ' ' +
           nlohmann::json(e.tolerance).dump();
}

std::string checkExpectation(const ScriptExpectation& e, const nlohmann::json& report) {
    auto it = report.find(e.key);
    if (it == report.end())
        return "expected " + e.expected.dump() + ", but the report has no " + e.key;
    if (meets(e.expected, *it, e.tolerance)) return {};
    return "expected " + e.expected.dump() + ", got " + it->dump();
}

bool ExpectationCheck::afterFrames(long framesRun, const std::function<nlohmann::json()>& report) {
    // Frames count from 0, so an expectation for frame 9 is due once framesRun is 10. When nothing
    // is due the report is not built, and after a failure the answer stays false without a second
    // message.
    if (failed_ || next_ >= expectations_.size() || expectations_[next_].frame >= framesRun)
        return !failed_;
    // One report serves all expectations due in this call, including those of earlier frames if
    // several have ended since the last one.
    const nlohmann::json r = report();
    for (; next_ < expectations_.size() && expectations_[next_].frame < framesRun; ++next_) {
        const std::string why = checkExpectation(expectations_[next_], r);
        if (!why.empty()) {
            fail(expectations_[next_], why);
            return false;
        }
    }
    return true;
}

bool ExpectationCheck::atEnd() {
    if (failed_) return false;
    // The cursor past the end means every expectation was checked and met.
    if (next_ >= expectations_.size()) return true;
    fail(expectations_[next_],
         "the run ended before frame " + std::to_string(expectations_[next_].frame) + " did");
    return false;
}

void ExpectationCheck::fail(const ScriptExpectation& e, const std::string& why) {
    failed_ = true;
    std::fprintf(stderr, "%s: line %d: %s: %s\n", script_.c_str(), e.line, e.text.c_str(),
                 why.c_str());
}

}  // namespace desktop
