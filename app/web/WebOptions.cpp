/*
 * Reads the page's words from left to right in one pass, checking each number against its option's
 * range. A refused word or value leaves that option at its default and joins one comma-separated
 * list, so parsing as a whole cannot fail.
 */
#include "web/WebOptions.h"

#include <charconv>

#include "config/ContentTables.h"

namespace web {

namespace {

template <typename T>
std::optional<T> number(const std::string& text, T lo, T hi) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so the end check refuses "12x".
    // Empty text and numbers too large for T come back as errors.
    if (ec != std::errc() || end != text.data() + text.size() || value < lo || value > hi)
        return std::nullopt;
    return value;
}

}  // namespace

WebOptions parseWebOptions(const std::vector<std::string>& words, std::string& ignored) {
    WebOptions options;
    ignored.clear();
    auto skip = [&](const std::string& what) { ignored += (ignored.empty() ? "" : ", ") + what; };
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "--autoplay") {
            options.autoplay = true;
            continue;
        }
        const bool valued =
            word == "--stage" || word == "--seed" || word == "--time" || word == "--frames";
        // A valued word in last place has nothing after it to read, so it is skipped alone.
        if (!valued || i + 1 >= words.size()) {
            skip(word);
            continue;
        }
        // The next word is consumed whatever it is: "--stage --autoplay" is skipped as one bad
        // pair and autoplay stays off.
        const std::string& value = words[++i];
        bool ok = false;
        if (word == "--stage") {
            auto n = number<int>(value, 0, int(kLastStage));
            if ((ok = n.has_value())) options.stage = *n;
        } else if (word == "--seed") {
            auto n = number<uint32_t>(value, 0, UINT32_MAX);
            if ((ok = n.has_value())) options.seed = *n;
        } else if (word == "--time") {
            auto n = number<int64_t>(value, 0, 2100000000);
            if ((ok = n.has_value())) options.startTime = *n;
        } else {
            auto n = number<long>(value, 1, 1000000000);
            if ((ok = n.has_value())) options.frames = *n;
        }
        if (!ok) skip(word + " " + value);
    }
    return options;
}

}  // namespace web
