#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

// The numbered message texts every screen shows, and the lines shown while a fight loads,
// both from "config/msg.ini". Message texts are printf-style formats: format them with
// BASE::formatMsg, never with printf directly.

// Message number to text.
extern std::map<unsigned, std::string> mapStrFmt;

namespace CocoUtil {

// Fills mapStrFmt from every line of "config/msg.ini" that reads "<number> <word> <text>";
// sections are ignored, and a later line for a number replaces the earlier one.
void readCfgMsg();

}  // namespace CocoUtil

namespace CONFIG {

// Text of message n, or the empty text when there is none (the table is not changed).
const std::string& msgText(unsigned n);
// How many messages the table holds.
size_t msgCount();

// Reads the lines of the "fight_loading" section of "config/msg.ini".
void loadFightLoadingLines();
const std::vector<std::string>& fightLoadingLines();
// Loading line n modulo their number; the empty text when there are none.
const std::string& getEnteringFightStr(unsigned n);

}  // namespace CONFIG
