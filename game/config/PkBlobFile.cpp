#include "config/PkBlobFile.h"

#include <cstring>
#include <fstream>
#include <vector>

#include "base/Md5.h"
#include "base/Time.h"
#include "config/GameCfg.h"
#include "config/PkBlob.h"
#include "platform/AtomicFile.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"

namespace CONFIG {

namespace {

constexpr const char* kTag = "save";
constexpr size_t kDigestFrom = 26;
constexpr size_t kDigestTo = offsetof(PK_BLOB, digest);  // exclusive

void digestOf(PK_BLOB copy, uint8_t out[16]) {
    std::memcpy(copy.guard, kPkBlobGuard, sizeof copy.guard);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&copy);
    BASE::md5sum(bytes + kDigestFrom, kDigestTo - kDigestFrom, out);
}

// Keeps the bytes of a damaged record so progress can still be recovered by hand.
void keepDamaged(const std::vector<char>& bytes) {
    std::string path = pkBlobPath() + ".bad";
    if (eng::AtomicFile::write(path, bytes.data(), bytes.size()))
        eng::logWarning(kTag, "saved record damaged; kept as " + path);
}

}  // namespace

std::string pkBlobPath() {
    return eng::FileUtils::getInstance().getWritablePath() + "aroleblob.ini";
}

void sealPkBlob(PK_BLOB& blob) {
    std::memset(blob.guard, 0, sizeof blob.guard);
    digestOf(blob, blob.digest);
}

bool pkBlobDigestValid(const PK_BLOB& blob) {
    uint8_t digest[16];
    digestOf(blob, digest);
    return std::memcmp(digest, blob.digest, sizeof digest) == 0;
}

int loadPkBlob() {
    std::vector<char> bytes;
    bool existed = false;
    {
        std::ifstream in(pkBlobPath(), std::ios::binary);
        if (in) {
            existed = true;
            bytes.resize(sizeof(PK_BLOB));
            in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            bytes.resize(static_cast<size_t>(in.gcount()));
        }
    }
    PK_BLOB loaded;
    bool valid = bytes.size() == sizeof(PK_BLOB);
    if (valid) {
        std::memcpy(&loaded, bytes.data(), sizeof loaded);
        valid = pkBlobDigestValid(loaded);
    }
    if (!valid) {
        if (existed) keepDamaged(bytes);
        pkBlob->initBlob(cfg->adventure);
        savePkBlob();
        return -1;
    }

    std::memcpy(pkBlob, &loaded, sizeof loaded);
    std::memset(pkBlob->guard, 0, sizeof pkBlob->guard);
    if (!pkBlob->hasFlag(PK_BLOB::firstWinDone) && !cfg->adventure) {
        pkBlob->adventureProgress = 0;
        pkBlob->setFlag(PK_BLOB::teachDone, false);
    }
    if (pkBlob->role1Level == 0) pkBlob->role1Level = 1;
    if (pkBlob->role2Level == 0) pkBlob->role2Level = 1;
    if (pkBlob->dailyStart == 0) pkBlob->dailyStart = BASE::now();
    if (pkBlob->taskId == 0) pkBlob->initTask();
    return 0;
}

bool savePkBlob() {
    // The version is stamped into the record only once it is on disk: a failed save leaves
    // the record in memory as it was.
    PK_BLOB sealed = *pkBlob;
    sealed.version = static_cast<uint16_t>(cfg->version);
    sealPkBlob(sealed);
    std::string error;
    if (!eng::AtomicFile::write(pkBlobPath(), &sealed, sizeof sealed, &error)) {
        eng::logError(kTag, "saving the record failed, previous file kept: " + error);
        return false;
    }
    pkBlob->version = sealed.version;
    return true;
}

}  // namespace CONFIG
