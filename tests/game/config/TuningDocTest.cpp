/*
 * Compares the key list in docs/tuning.md with the table returned by tuningKeys(). keyList()
 * builds the Markdown rows in memory with range() and number(), and the test matches that string
 * against the text between the two markers. With BRINDLEWAY_UPDATE_DOCS set, the same string goes
 * into the document instead, so checking and rewriting share one format.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "config/TuningKeys.h"

namespace {

// docs/tuning.md lists the keys of game.ini between these markers, row for row as the key
// table has them, so the documentation cannot drift from what the game reads. After changing
// the table, BRINDLEWAY_UPDATE_DOCS=1 rewrites the list.
constexpr const char* kBegin = "<!-- keys: written from game/config/TuningKeys.cpp -->\n";
constexpr const char* kEnd = "<!-- end of keys -->\n";

// Default stream precision gives six significant digits: 0.5 stays 0.5, while 1234567 would read
// 1.23457e+06.
std::string number(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

std::string range(const CONFIG::TuningKey& key) {
    std::string kind = CONFIG::tuningKindName(key.field);
    if (kind == "switch") return "0 is off, any other number on";
    if (kind == "version") return "low 16 bits kept";
    if (key.min <= INT32_MIN && key.max >= INT32_MAX) return "any whole number";
    return number(key.min) + " to " + number(key.max);
}

std::string keyList() {
    std::string list = "| Section | Key | Kind | Range | Meaning |\n|---|---|---|---|---|\n";
    for (const CONFIG::TuningKey& key : CONFIG::tuningKeys())
        list += std::string("| ") + key.section + " | `" + key.key + "` | " +
                CONFIG::tuningKindName(key.field) + " | " + range(key) + " | " + key.meaning +
                " |\n";
    return list;
}

TEST(TuningDoc, ListsEveryKeyOfTheTable) {
    const std::string path = BRINDLEWAY_SOURCE_DIR "/docs/tuning.md";
    // Binary mode keeps line ends as stored; the markers end in a bare newline, so a document with
    // CRLF line ends fails the marker checks below.
    std::ifstream in(path, std::ios::binary);
    std::string doc{std::istreambuf_iterator<char>(in), {}};
    size_t begin = doc.find(kBegin);
    size_t end = doc.find(kEnd);
    ASSERT_NE(begin, std::string::npos) << path << " lacks the start marker";
    ASSERT_NE(end, std::string::npos) << path << " lacks the end marker";
    begin += std::string(kBegin).size();
    std::string listed = doc.substr(begin, end - begin);
    // Being set is enough, whatever the value; the run then returns without comparing.
    if (std::getenv("BRINDLEWAY_UPDATE_DOCS")) {
        doc.replace(begin, end - begin, keyList());
        std::ofstream(path, std::ios::binary) << doc;
        return;
    }
    EXPECT_EQ(listed, keyList()) << "run with BRINDLEWAY_UPDATE_DOCS=1 to rewrite " << path;
}

}  // namespace
