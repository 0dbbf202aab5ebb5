/*
 * Checks the MD5 code against published digests and against itself. The one-shot md5sum is first
 * held to the RFC vectors, and then serves as the reference for the same data fed through Init,
 * Update and Final in pieces. Digests are compared as hex text, so a failure prints readably.
 */
#include "base/Md5.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Each call writes two digits and a zero, and the next call overwrites that zero. The last zero
// lands in out[32], hence 33 characters.
std::string hex(const uint8_t d[16]) {
    char out[33];
    for (int i = 0; i < 16; ++i) std::snprintf(out + 2 * i, 3, "%02x", d[i]);
    return out;
}

struct Vector {
    const char* input;
    const char* digest;
};

// The test suite of RFC 1321, appendix A.5.
const Vector kRfc1321[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
     "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(Md5, ReproducesTheRfc1321Suite) {
    for (const Vector& v : kRfc1321) {
        uint8_t d[16];
        BASE::md5sum(v.input, std::strlen(v.input), d);
        EXPECT_EQ(hex(d), v.digest) << '"' << v.input << '"';
    }
}

TEST(Md5, PiecewiseUpdatesMatchOneShotAcrossBlockBoundaries) {
    std::string data;
    for (int i = 0; i < 2006; ++i) data += static_cast<char>(i * 7);
    uint8_t whole[16];
    BASE::md5sum(data.data(), data.size(), whole);
    // The steps sit around the 64-byte block and the 56-byte mark where MD5 padding puts the
    // length. The 2006 bytes are 31 blocks and 22 bytes, so a partial block is left for MD5Final.
    for (size_t step : {1u, 55u, 56u, 63u, 64u, 65u, 1000u}) {
        MD5_CTX ctx;
        MD5Init(&ctx);
        for (size_t at = 0; at < data.size(); at += step)
            MD5Update(&ctx, data.data() + at, std::min(step, data.size() - at));
        uint8_t d[16];
        MD5Final(d, &ctx);
        EXPECT_EQ(hex(d), hex(whole)) << "step " << step;
        EXPECT_EQ(ctx.state[0], 0u) << "the context is cleared";
    }
}

}  // namespace
