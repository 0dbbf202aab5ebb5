#pragma once

#include <functional>
#include <string>
#include <vector>

// Readers for the game's INI-style tables and tuning files, working on the whole text of a
// file held in memory. Lines break at every CR and LF (runs count as one, so there are no
// empty lines); "[name]" opens a section unless the line holds a '#'; lines starting with '#'
// are comments; "key = value" lines carry keys, whose blanks are ignored. Only the first
// section of a name is read. Nothing here fails loudly: absent sections or keys give the
// caller's default.

// Section name of a header line, or the empty text when the line is not a header.
std::string getIniSec(const char* line);

namespace BASE {

// Each line of a section walk is copied into a work buffer of this size (NUL included);
// longer lines are cut to fit.
constexpr size_t kIniLineBuffer = 4096;

// A callback that returns this ends a section walk early.
constexpr int kIniStop = 2;

bool isComment(const char* text);

// Removes characters of `set` from both ends of `text`; returns `text`.
std::string& stringTrim(std::string& text, const std::string& set);
// Removes every character of `set` wherever it occurs; returns `text`.
std::string& stringTrimAll(std::string& text, const std::string& set);
// Replaces every occurrence of `pattern` (never empty), left to right, without searching
// inserted text again; returns `text`.
std::string& stringReplaceAll(std::string& text, const std::string& pattern,
                              const std::string& replacement);

// Called on each token just appended by strtoken2Vec, with the caller's argument.
using TokenFn = std::string& (*)(std::string& token, const std::string& arg);

// Splits `text` at any character of `delims` and appends the non-empty tokens to `out`;
// when both `fn` and `arg` are given, `fn(token, arg)` is applied to each appended token.
// Returns the number of tokens appended.
int strtoken2Vec(const std::string& text, const char* delims, std::vector<std::string>& out,
                 TokenFn fn = nullptr, const char* arg = nullptr);

// Value conversions: integers and floats read like the C library (leading blanks and a sign
// accepted, reading stops at the first bad character, no digits give 0); integers beyond an
// int and floats beyond a float are clamped to the nearest value that fits, "nan" gives 0.
// Text is trimmed of spaces, CRs and tabs at both ends.
void convertSTR(const char* text, int& out);
void convertSTR(const char* text, float& out);
void convertSTR(const char* text, std::string& out);

// Section walks: call `callback` with each line of `section` (as a writable, NUL-terminated
// buffer) that is neither a header nor a comment. The `_555` form stops when the callback
// returns kIniStop. Both return 1.
int eachIniSecLine5(const std::string& text, const std::string& section,
                    const std::function<void(char* line)>& callback);
int eachIniSecLine5_555(const std::string& text, const std::string& section,
                        const std::function<int(char* line)>& callback);

// As eachIniSecLine5, also handing each line's number in the text (1-based, counted as an
// editor counts them), for messages that point at the line.
int eachIniSecLineNumbered(const std::string& text, const std::string& section,
                           const std::function<void(char* line, int number)>& callback);

// A key line anywhere in a text: its section ("" before the first header), whether that
// section's name was used before (the readers only ever read the first), its key and line.
struct IniKeyLine {
    std::string section;
    bool repeatedSection = false;
    std::string key;
    int line = 0;
};
// Visits every key line of the text, in order, with the same rules as the readers.
void eachIniKeyLine(const std::string& text, const std::function<void(const IniKeyLine&)>& visit);

// The converted value of the first `key` line in `section`, or `def` when either is absent.
int readIni5(const std::string& text, const std::string& section, const std::string& key, int def);
float readIni5(const std::string& text, const std::string& section, const std::string& key,
               float def);
std::string readIni5(const std::string& text, const std::string& section, const std::string& key,
                     const std::string& def);

}  // namespace BASE
