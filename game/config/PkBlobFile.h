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

// How many copies of damaged records are kept ("aroleblob.ini.bad1" is the newest).
constexpr int kPkBlobBadCopies = 5;

// Reads, checks and repairs the record into pkBlob: 0 when a valid file was read, -1 when a
// fresh record was made. A missing file gets a fresh record, saved at once. A damaged file is
// first copied aside as "aroleblob.ini.bad1" (older copies move to .bad2 and on). A file that
// exists but cannot be read (no permission, not a regular file) or whose damaged bytes could
// not be copied aside is never written over: the session plays on a fresh record in memory,
// saving is blocked, and one line says so.
int loadPkBlob();
// Writes pkBlob; on failure the file stays as it was and one line is logged. False without
// writing while saving is blocked.
bool savePkBlob();
// True when this session's progress is not being saved (see loadPkBlob).
bool pkBlobSavingBlocked();
// Saves that failed to reach the disk (full, read-only, ...) since the last one that did: a
// run whose progress is not on disk must not end as a success.
unsigned pkBlobFailedSaves();

// What the last loadPkBlob found, for a host to tell the player: a valid record, none, a
// damaged one (or one of another game; copied aside and replaced), or one it could neither
// read nor copy aside (saving blocked).
enum class PK_BLOB_FOUND { Valid, Missing, Damaged, Unusable };
PK_BLOB_FOUND lastPkBlobFound();

// Stamps the digest into `blob` (guard bytes end up zero) / checks it.
void sealPkBlob(PK_BLOB& blob);
bool pkBlobDigestValid(const PK_BLOB& blob);

}  // namespace CONFIG
