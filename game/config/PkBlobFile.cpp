#include "config/PkBlobFile.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "base/Md5.h"
#include "base/Time.h"
#include "config/ContentTables.h"
#include "config/GameCfg.h"
#include "config/PkBlob.h"
#include "platform/AtomicFile.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/RegularFile.h"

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

// Set when the file on disk could not be read or its damaged bytes could not be kept: the
// session plays on a fresh record in memory and never writes over the player's file.
bool savingBlocked = false;
PK_BLOB_FOUND found = PK_BLOB_FOUND::Missing;
unsigned failedSaves = 0;

void blockSaving(const std::string& why) {
    savingBlocked = true;
    found = PK_BLOB_FOUND::Unusable;
    eng::logError(kTag, why +
                            "; the file is left untouched and this session plays on a fresh "
                            "record that will not be saved");
}

std::string badCopyPath(int n) {
    return pkBlobPath() + ".bad" + std::to_string(n);
}

// Keeps the bytes of a damaged record so progress can still be recovered by hand: the newest
// copy is ".bad1", older ones move up, and the oldest beyond kPkBlobBadCopies is dropped.
bool keepDamaged(const std::string& bytes) {
    std::error_code ec;
    for (int n = kPkBlobBadCopies - 1; n >= 1; --n)
        if (std::filesystem::exists(badCopyPath(n), ec))
            std::filesystem::rename(badCopyPath(n), badCopyPath(n + 1), ec);
    std::string error;
    if (!eng::AtomicFile::write(badCopyPath(1), bytes.data(), bytes.size(), &error)) {
        eng::logError(kTag, "cannot keep a copy of the damaged record: " + error);
        return false;
    }
    eng::logWarning(kTag, "saved record damaged; kept as " + badCopyPath(1));
    return true;
}

// The highest level the role table has for `role`; `otherwise` when it has none.
uint16_t topRoleLevel(uint16_t role, uint16_t otherwise) {
    uint32_t top = 0;
    for (const auto& [key, row] : roleBattleTable())
        if (row.role == role) top = std::max(top, row.level);
    return top ? static_cast<uint16_t>(std::min<uint32_t>(top, UINT16_MAX)) : otherwise;
}

void repair(PK_BLOB& blob) {
    std::memset(blob.guard, 0, sizeof blob.guard);
    if (!blob.hasFlag(PK_BLOB::firstWinDone) && !cfg->adventure) {
        blob.adventureProgress = 0;
        blob.setFlag(PK_BLOB::teachDone, false);
    }
    if (blob.role1Level == 0) blob.role1Level = 1;
    if (blob.role2Level == 0) blob.role2Level = 1;
    // A sealed record is not proof of sane numbers (an edited file can be sealed again): each
    // is kept to what the game can reach.
    blob.role1Level = std::min<uint16_t>(blob.role1Level, topRoleLevel(1, blob.role1Level));
    blob.role2Level = std::min<uint16_t>(blob.role2Level, topRoleLevel(2, blob.role2Level));
    if (cfg->max_vit >= 0 && blob.vitality > uint32_t(cfg->max_vit))
        blob.vitality = static_cast<uint16_t>(cfg->max_vit);
    for (PK_BLOB::ITEM_SLOT& slot : blob.items)
        if (slot.count > PK_BLOB::kMaxItemCount) slot.count = PK_BLOB::kMaxItemCount;
    if (blob.dailyStart == 0) blob.dailyStart = BASE::now();
    if (blob.taskId == 0) blob.initTask();
}

int freshRecord() {
    pkBlob->initBlob(cfg->adventure);
    savePkBlob();
    return -1;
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
    savingBlocked = false;
    const std::string path = pkBlobPath();
    eng::RegularFileRead file = eng::readRegularFile(path, sizeof(PK_BLOB));
    switch (file.status) {
        case eng::RegularFileStatus::Missing:
            found = PK_BLOB_FOUND::Missing;
            return freshRecord();
        case eng::RegularFileStatus::NotRegular:
        case eng::RegularFileStatus::Unreadable:
            blockSaving("cannot read the saved record " + path + " (" + file.error + ")");
            pkBlob->initBlob(cfg->adventure);
            return -1;
        case eng::RegularFileStatus::Read:
        case eng::RegularFileStatus::TooLarge:  // the record is the first 2048 bytes
            break;
    }
    PK_BLOB loaded;
    bool valid = file.bytes.size() == sizeof(PK_BLOB);
    if (valid) {
        std::memcpy(&loaded, file.bytes.data(), sizeof loaded);
        valid = pkBlobDigestValid(loaded);
    }
    if (valid) {
        repair(loaded);
        *pkBlob = loaded;
        found = PK_BLOB_FOUND::Valid;
        return 0;
    }
    found = PK_BLOB_FOUND::Damaged;
    if (!keepDamaged(file.bytes)) {
        blockSaving("the damaged record " + path + " could not be copied aside");
        pkBlob->initBlob(cfg->adventure);
        return -1;
    }
    return freshRecord();
}

unsigned pkBlobFailedSaves() {
    return failedSaves;
}

bool pkBlobSavingBlocked() {
    return savingBlocked;
}

PK_BLOB_FOUND lastPkBlobFound() {
    return found;
}

bool savePkBlob() {
    if (savingBlocked) return false;
    // The version is stamped into the record only once it is on disk: a failed save leaves
    // the record in memory as it was.
    PK_BLOB sealed = *pkBlob;
    sealed.version = static_cast<uint16_t>(cfg->version);
    sealPkBlob(sealed);
    std::string error;
    if (!eng::AtomicFile::write(eng::AtomicFile::linkTarget(pkBlobPath()), &sealed, sizeof sealed,
                                &error)) {
        eng::logError(kTag, "saving the record failed, previous file kept: " + error);
        ++failedSaves;
        return false;
    }
    pkBlob->version = sealed.version;
    failedSaves = 0;
    return true;
}

}  // namespace CONFIG
