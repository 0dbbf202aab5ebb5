#pragma once

#include <cstdint>
#include <string>

struct PK_BLOB;

// Reading and writing the saved record "aroleblob.ini" in the writable directory. The file is
// the 2048 record bytes with an MD5 digest of bytes 26..2031 at the end, computed while the
// guard constant sits in bytes 2028..2031 (which are zero in the file). Saves replace the file
// atomically, so a crash or a full disk during a save leaves the previous record loadable.
namespace CONFIG {

// The guard constant hashed into every record; files written with another are not read.
constexpr uint8_t kPkBlobGuard[4] = {0x42, 0x57, 0x59, 0x21};

// Full path of the saved record.
std::string pkBlobPath();

// Reads, checks and repairs the record into pkBlob: 0 when a valid file was read, -1 when a
// fresh record was made (and saved). A damaged file is kept beside it as
// "aroleblob.ini.bad" before the fresh record replaces it.
int loadPkBlob();
// Writes pkBlob; on failure the file stays as it was and one line is logged.
bool savePkBlob();

// Stamps the digest into `blob` (guard bytes end up zero) / checks it.
void sealPkBlob(PK_BLOB& blob);
bool pkBlobDigestValid(const PK_BLOB& blob);

}  // namespace CONFIG
