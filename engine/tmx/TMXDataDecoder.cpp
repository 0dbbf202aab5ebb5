#include "tmx/TMXDataDecoder.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>

namespace eng::tmxdata {

namespace {

// What each byte means in base64 text: a digit's value, or one of these.
constexpr uint8_t kSpace = 64, kPad = 65, kBad = 255;

constexpr std::array<uint8_t, 256> makeBase64Table() {
    std::array<uint8_t, 256> t{};
    for (auto& v : t) v = kBad;
    const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (uint8_t i = 0; i < 64; ++i) t[uint8_t(digits[i])] = i;
    for (char c : {' ', '\t', '\r', '\n'}) t[uint8_t(c)] = kSpace;
    t[uint8_t('=')] = kPad;
    return t;
}
constexpr std::array<uint8_t, 256> kBase64 = makeBase64Table();

bool isSpace(char c) {
    return kBase64[uint8_t(c)] == kSpace;
}

}  // namespace

// The most bytes base64 text can hold.
size_t base64Capacity(std::string_view text) {
    return text.size() / 4 * 3 + 3;
}

// Decodes into `out`, which has room for base64Capacity(text) bytes; `written` says how many
// it took.
bool decodeBase64To(std::string_view text, uint8_t* out, size_t& written, std::string& error) {
    uint8_t* o = out;
    const auto* p = reinterpret_cast<const uint8_t*>(text.data());
    const auto* end = p + text.size();
    uint32_t acc = 0;
    int bits = 0;
    bool padding = false;
    while (p < end) {
        // Whole blocks of four digits between byte boundaries: three bytes each, no branches
        // per digit. Anything else (blanks, padding, a fault) goes one character at a time.
        if (bits == 0 && !padding) {
            while (end - p >= 4) {
                const uint32_t a = kBase64[p[0]], b = kBase64[p[1]], c = kBase64[p[2]],
                               d = kBase64[p[3]];
                if ((a | b | c | d) >= 64) break;
                const uint32_t v = a << 18 | b << 12 | c << 6 | d;
                o[0] = uint8_t(v >> 16);
                o[1] = uint8_t(v >> 8);
                o[2] = uint8_t(v);
                o += 3;
                p += 4;
            }
            if (p == end) break;
        }
        const uint8_t d = kBase64[*p];
        const char c = char(*p++);
        if (d == kSpace) continue;
        if (d == kPad) {
            padding = true;
            continue;
        }
        if (d == kBad || padding) {
            error = padding ? "base64 data continues after '=' padding"
                            : "base64 data holds the character '" + std::string(1, c) + "'";
            return false;
        }
        acc = (acc << 6) | d;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            *o++ = uint8_t(acc >> bits);
        }
        // Back on a byte boundary after four digits: the block loop can take over again.
        if (bits == 0) acc = 0;
    }
    written = size_t(o - out);
    // 6 leftover bits cannot come from whole bytes.
    if (bits >= 6) {
        error = "base64 data ends in the middle of a byte";
        return false;
    }
    return true;
}

bool decodeBase64(std::string_view text, std::vector<uint8_t>& out, std::string& error) {
    // Sized once for the most the text can hold, cut to what it held at the end.
    out.resize(base64Capacity(text));
    size_t written = 0;
    const bool ok = decodeBase64To(text, out.data(), written, error);
    out.resize(ok ? written : 0);
    return ok;
}

bool gidsFromBase64(std::string_view text, size_t expected, std::vector<uint32_t>& out,
                    std::string& error) {
    // The digits decode straight into the gids' memory; the file stores them little-endian.
    // Text too short for the layer goes the long way, so it cannot make the layer allocate.
    const size_t capacity = base64Capacity(text);
    if (capacity < expected * 4) {
        std::vector<uint8_t> bytes;
        return decodeBase64(text, bytes, error) && gidsFromBytes(bytes, expected, out, error);
    }
    out.resize((capacity + 3) / 4);
    size_t written = 0;
    if (!decodeBase64To(text, reinterpret_cast<uint8_t*>(out.data()), written, error)) {
        out.clear();
        return false;
    }
    if (written != expected * 4) {
        out.clear();
        error = "tile data holds " + std::to_string(written) + " bytes, the layer needs " +
                std::to_string(expected * 4);
        return false;
    }
    out.resize(expected);
    if constexpr (std::endian::native == std::endian::big)
        for (uint32_t& gid : out)
            gid = (gid >> 24) | (gid >> 8 & 0xff00u) | (gid << 8 & 0xff0000u) | (gid << 24);
    return true;
}

bool inflateExact(const std::vector<uint8_t>& in, bool gzip, size_t expected,
                  std::vector<uint8_t>& out, std::string& error) {
    const char* kind = gzip ? "gzip" : "zlib";
    out.assign(expected, 0);
    z_stream zs{};
    if (inflateInit2(&zs, gzip ? 15 + 16 : 15) != Z_OK) {
        error = "cannot start the zlib decoder";
        return false;
    }
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(expected);
    int rc = inflate(&zs, Z_FINISH);
    size_t produced = expected - zs.avail_out;
    // When the output is full, find out whether the stream had more to give.
    if (rc != Z_STREAM_END && zs.avail_out == 0 && rc != Z_DATA_ERROR) {
        uint8_t probe = 0;
        zs.next_out = &probe;
        zs.avail_out = 1;
        rc = inflate(&zs, Z_FINISH);
        if (zs.avail_out == 0) {
            inflateEnd(&zs);
            error = std::string(kind) + " data holds more than the layer's " +
                    std::to_string(expected / 4) + " tiles";
            return false;
        }
    }
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) {
        error = std::string(kind) + " data is damaged or cut short" +
                (zs.msg ? std::string(" (") + zs.msg + ")" : std::string());
        return false;
    }
    if (produced != expected) {
        error = std::string(kind) + " data holds " + std::to_string(produced) +
                " bytes, the layer needs " + std::to_string(expected);
        return false;
    }
    return true;
}

bool gidsFromBytes(const std::vector<uint8_t>& bytes, size_t expected, std::vector<uint32_t>& out,
                   std::string& error) {
    if (bytes.size() != expected * 4) {
        error = "tile data holds " + std::to_string(bytes.size()) + " bytes, the layer needs " +
                std::to_string(expected * 4);
        return false;
    }
    out.resize(expected);
    for (size_t i = 0; i < expected; ++i) {
        const uint8_t* p = &bytes[i * 4];
        out[i] = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }
    return true;
}

bool gidsFromCsv(std::string_view text, size_t expected, std::vector<uint32_t>& out,
                 std::string& error) {
    // Each gid takes at least two characters ("0,"), so a short text cannot make a large layer
    // allocate much.
    out.resize(std::min(expected, text.size() / 2 + 1));
    size_t count = 0;
    const char* p = text.data();
    const char* end = p + text.size();
    auto skipSpace = [&] {
        while (p < end && isSpace(*p)) ++p;
    };
    auto fail = [&](std::string message) {
        out.clear();
        error = std::move(message);
        return false;
    };
    skipSpace();
    if (p == end)
        return fail("csv tile data is empty, the layer needs " + std::to_string(expected) +
                    " tiles");
    // Here at the start and after each comma; Tiled ends each row with a comma and the last row
    // without, so the text may end here too.
    while (skipSpace(), p != end) {
        // Most cells of a map are empty: "0," in one step.
        if (end - p >= 2 && p[0] == '0' && p[1] == ',' && count < out.size()) {
            out[count++] = 0;
            p += 2;
            continue;
        }
        const char* digits = p;
        uint64_t gid = 0;
        while (p < end && unsigned(*p - '0') < 10u) gid = gid * 10 + unsigned(*p++ - '0');
        const size_t length = size_t(p - digits);
        if (length == 0) return fail("csv tile " + std::to_string(count + 1) + " is not a number");
        if (length > 10) {  // leading zeros, or truly too large
            uint32_t exact = 0;
            auto [q, ec] = std::from_chars(digits, p, exact);
            gid = ec == std::errc() ? exact : uint64_t(1) << 32;
        }
        if (gid > 0xffffffffu)
            return fail("csv tile " + std::to_string(count + 1) + " is too large for a gid");
        if (count == expected)
            return fail("csv tile data holds more than the layer's " + std::to_string(expected) +
                        " tiles");
        if (count == out.size()) out.resize(std::min(expected, count * 2 + 1));
        out[count++] = uint32_t(gid);
        if (p < end && *p == ',') {
            ++p;
            continue;
        }
        skipSpace();
        if (p == end) break;
        if (*p != ',')
            return fail("csv tile data has '" + std::string(1, *p) + "' after tile " +
                        std::to_string(count));
        ++p;
    }
    if (count != expected)
        return fail("csv tile data holds " + std::to_string(count) + " tiles, the layer needs " +
                    std::to_string(expected));
    return true;
}

}  // namespace eng::tmxdata
