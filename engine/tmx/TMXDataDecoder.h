#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Decoders for the tile data of a map layer. Every decoder checks its input against the size
// the layer expects and reports a readable reason instead of reading past either end.
namespace eng::tmxdata {

// Standard base64; whitespace anywhere is skipped, '=' padding is optional at the end.
bool decodeBase64(std::string_view text, std::vector<uint8_t>& out, std::string& error);

// Uncompressed base64 tile data straight to little-endian 32-bit gids, exactly `expected` of
// them (one pass, no byte buffer in between).
bool gidsFromBase64(std::string_view text, size_t expected, std::vector<uint32_t>& out,
                    std::string& error);

// Inflates a zlib (or, with `gzip`, a gzip) stream that must come to exactly `expected`
// bytes.
bool inflateExact(const std::vector<uint8_t>& in, bool gzip, size_t expected,
                  std::vector<uint8_t>& out, std::string& error);

// Little-endian 32-bit gids; `bytes` must hold exactly `expected` of them.
bool gidsFromBytes(const std::vector<uint8_t>& bytes, size_t expected, std::vector<uint32_t>& out,
                   std::string& error);

// Comma-separated decimal gids (whitespace allowed); exactly `expected` of them.
bool gidsFromCsv(std::string_view text, size_t expected, std::vector<uint32_t>& out,
                 std::string& error);

}  // namespace eng::tmxdata
