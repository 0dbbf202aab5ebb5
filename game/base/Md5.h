#pragma once

#include <cstddef>
#include <cstdint>

// The MD5 message digest of RFC 1321, which guards the saved player record against damage.

struct MD5_CTX {
    uint32_t state[4];   // chaining values A, B, C, D
    uint32_t count[2];   // message length in bits, low word first
    uint8_t buffer[64];  // input not yet folded into a block
};

void MD5Init(MD5_CTX* context);
void MD5Update(MD5_CTX* context, const void* input, size_t length);
// Writes the 16-byte digest and clears the context.
void MD5Final(uint8_t digest[16], MD5_CTX* context);

namespace BASE {

// Fills `out` with the MD5 digest of the `n` bytes at `data`.
void md5sum(const void* data, size_t n, uint8_t out[16]);

}  // namespace BASE
