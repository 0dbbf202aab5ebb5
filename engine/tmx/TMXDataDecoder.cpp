#include "tmx/TMXDataDecoder.h"

#include <zlib.h>

#include <algorithm>
#include <charconv>

namespace eng::tmxdata {

namespace {

int base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

bool decodeBase64(std::string_view text, std::vector<uint8_t>& out, std::string& error) {
    out.clear();
    out.reserve(text.size() / 4 * 3);
    uint32_t acc = 0;
    int bits = 0;
    bool padding = false;
    for (char c : text) {
        if (isSpace(c)) continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        int d = base64Digit(c);
        if (d < 0 || padding) {
            error = padding ? "base64 data continues after '=' padding"
                            : "base64 data holds the character '" + std::string(1, c) + "'";
            return false;
        }
        acc = (acc << 6) | uint32_t(d);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(uint8_t(acc >> bits));
        }
    }
    // 6 leftover bits cannot come from whole bytes.
    if (bits >= 6) {
        error = "base64 data ends in the middle of a byte";
        return false;
    }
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
    out.clear();
    out.reserve(std::min(expected, text.size() / 2 + 1));
    const char* p = text.data();
    const char* end = p + text.size();
    auto skipSpace = [&] {
        while (p < end && isSpace(*p)) ++p;
    };
    skipSpace();
    if (p == end) {
        error = "csv tile data is empty, the layer needs " + std::to_string(expected) + " tiles";
        return false;
    }
    while (true) {
        skipSpace();
        uint32_t gid = 0;
        auto [next, ec] = std::from_chars(p, end, gid);
        if (ec != std::errc()) {
            error = "csv tile " + std::to_string(out.size() + 1) +
                    (ec == std::errc::result_out_of_range ? " is too large for a gid"
                                                          : " is not a number");
            return false;
        }
        if (out.size() == expected) {
            error =
                "csv tile data holds more than the layer's " + std::to_string(expected) + " tiles";
            return false;
        }
        out.push_back(gid);
        p = next;
        skipSpace();
        if (p == end) break;
        if (*p != ',') {
            error = "csv tile data has '" + std::string(1, *p) + "' after tile " +
                    std::to_string(out.size());
            return false;
        }
        ++p;
        // Tiled ends each row with a comma and the last row without; accept a trailing one.
        skipSpace();
        if (p == end) break;
    }
    if (out.size() != expected) {
        error = "csv tile data holds " + std::to_string(out.size()) + " tiles, the layer needs " +
                std::to_string(expected);
        return false;
    }
    return true;
}

}  // namespace eng::tmxdata
