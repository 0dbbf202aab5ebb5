/*
 * Fills two separate stores from the same file: readCfgMsg parses its lines into the
 * number-to-text map, and loadFightLoadingLines copies one section's lines into a list. Each store
 * starts empty and is emptied again before its loader refills it, so the two loaders can run in
 * either order.
 */
#include "config/MsgTable.h"

#include <cstdlib>
#include <cstring>

#include "base/CocoText.h"
#include "base/Ini.h"
#include "platform/FileUtils.h"

std::map<unsigned, std::string> mapStrFmt;

namespace {

std::vector<std::string>& loadingLines() {
    static std::vector<std::string> lines;
    return lines;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Parses "<number> <word> <text>": the number starts at the first digit of the line, the text
// is everything from the third run of non-blanks on, unchanged.
void parseMessageLine(const char* line) {
    const char* p = std::strpbrk(line, "0123456789");
    if (!p) return;
    auto n = static_cast<unsigned>(std::strtoul(p, nullptr, 10));
    const char* a = p;
    while (*a && !isBlank(*a)) ++a;
    const char* b = a;
    while (*b && isBlank(*b)) ++b;
    const char* c = b;
    while (*c && !isBlank(*c)) ++c;
    const char* d = c;
    while (*d && isBlank(*d)) ++d;
    // A line with fewer than three fields leaves one of these pointers on the terminating zero and
    // is dropped. For "12 hit You win", a stops after "12", b is at "hit", c just after it, and d
    // at "You win".
    if (!*a || !*b || !*c || !*d) return;
    mapStrFmt[n] = d;
}

}  // namespace

namespace CocoUtil {

void readCfgMsg() {
    mapStrFmt.clear();
    ccEachLine("config/msg.ini", [](char* line) { parseMessageLine(line); });
}

}  // namespace CocoUtil

namespace CONFIG {

size_t msgCount() {
    return mapStrFmt.size();
}

const std::string& msgText(unsigned n) {
    static const std::string kNone;
    // find, unlike operator[], adds no entry for an unknown number.
    auto it = mapStrFmt.find(n);
    return it == mapStrFmt.end() ? kNone : it->second;
}

void loadFightLoadingLines() {
    loadingLines().clear();
    std::string text =
        eng::FileUtils::getInstance().getStringFromFile("config/msg.ini").value_or("");
    BASE::eachIniSecLine5(text, "fight_loading",
                          [](char* line) { loadingLines().emplace_back(line); });
}

const std::vector<std::string>& fightLoadingLines() {
    return loadingLines();
}

const std::string& getEnteringFightStr(unsigned n) {
    static const std::string kNone;
    if (loadingLines().empty()) return kNone;
    return loadingLines()[n % loadingLines().size()];
}

}  // namespace CONFIG
