/*
 * Exercises the life of the saved record aroleblob.ini: creation, loading, repair, saving and
 * rejection. Tests build a PK_BLOB, seal it, write its raw bytes and let CONFIG::loadPkBlob fill
 * the shared pkBlob, where 0 means the file was loaded and -1 that a fresh record took its place.
 * Sealing must come after the last change to a hashed field, since the digest covers it. The load
 * also repairs values in a valid record, and the repairs depend on cfg and on the content tables,
 * which therefore have to be loaded first.
 */
#include "config/PkBlobFile.h"

#include <gtest/gtest.h>

#include <cstring>

#include "ConfigTestEnv.h"
#include "base/Md5.h"
#include "base/MsgFormat.h"
#include "config/ContentTables.h"
#include "config/PkBlob.h"

namespace {

class PkBlobFileTest : public ConfigTest {
  protected:
    void SetUp() override {
        ConfigTest::SetUp();
        // Only tasks 7 and 8 exist, so a task drawn for a record can be checked against these two
        // ids. The table must be written before defaultInit reads it.
        asset("config/task.ini", "[task_daily]\n7 1 5 0 201 1\n8 7 9 0 1 1\n");
        CONFIG::defaultInit();
        // The first call in a process also loads the record; each test starts without one.
        std::filesystem::remove(dataPath("aroleblob.ini"));
    }

    // A valid record with progress in it, as the game would have saved it.
    static PK_BLOB progressRecord() {
        // The values differ from those of a fresh record, so a test can tell a loaded record from
        // a replaced one; coins, for example, are 12345 here and 0 there.
        PK_BLOB b;
        b.initBlob(false);
        b.coins = 12345;
        b.role1Level = 7;
        b.adventureProgress = 4;
        b.setFlag(PK_BLOB::firstWinDone, true);
        b.setFlag(PK_BLOB::teachDone, true);
        b.taskId = 8;
        b.taskPrizesToday = 2;
        b.dailyStart = 1000;
        return b;
    }

    // Takes the record by value, so sealing changes only this copy and the caller's record stays
    // as it was.
    void writeRecord(PK_BLOB b) {
        CONFIG::sealPkBlob(b);
        const auto* p = reinterpret_cast<const uint8_t*>(&b);
        writeData("aroleblob.ini", std::vector<uint8_t>(p, p + sizeof b));
    }
};

TEST_F(PkBlobFileTest, FreshStartWritesAValidZeroGuardedRecord) {
    EXPECT_EQ(CONFIG::loadPkBlob(), -1);
    EXPECT_EQ(CONFIG::lastPkBlobFound(), CONFIG::PK_BLOB_FOUND::Missing);
    std::vector<uint8_t> file = readData("aroleblob.ini");
    ASSERT_EQ(file.size(), 2048u);
    // Bytes 2028 to 2031 are the guard field. It is zero on disk although it is part of the hashed
    // range.
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + 2028, file.begin() + 2032),
              std::vector<uint8_t>(4, 0));
    EXPECT_EQ(pkBlob->vitality, 1);
    EXPECT_EQ(pkBlob->role1Level, 1);
    EXPECT_EQ(pkBlob->role2Level, 1);
    EXPECT_EQ(pkBlob->flags, 0x0F);
    EXPECT_EQ(pkBlob->curRole, 0);
    EXPECT_EQ(pkBlob->reserved64, 1);
    EXPECT_EQ(BASE::formatMsg("Lv%u", pkBlob->role1Level), "Lv1");
    // All three time stamps come from the test clock, which stands at kNoon.
    EXPECT_EQ(pkBlob->vitClock, kNoon);
    EXPECT_EQ(pkBlob->dayStamp, kNoon);
    EXPECT_EQ(pkBlob->dailyStart, kNoon);
    EXPECT_TRUE(pkBlob->taskId == 7 || pkBlob->taskId == 8);
    // A second load accepts what the first one wrote, so the fresh record was sealed properly.
    EXPECT_EQ(CONFIG::loadPkBlob(), 0) << "the fresh record loads back";
}

TEST_F(PkBlobFileTest, AdventureSwitchStartsAtStageOneWithMusicOff) {
    cfg->adventure = true;
    EXPECT_EQ(CONFIG::loadPkBlob(), -1);
    EXPECT_EQ(pkBlob->adventureProgress, 1);
    EXPECT_FALSE(pkBlob->hasFlag(PK_BLOB::musicOn));
    EXPECT_TRUE(pkBlob->hasFlag(PK_BLOB::effectsOn));
}

TEST_F(PkBlobFileTest, SaveStampsTheVersion) {
    cfg->version = 9;
    CONFIG::loadPkBlob();
    CONFIG::savePkBlob();
    std::vector<uint8_t> file = readData("aroleblob.ini");
    // The version takes the first two bytes, low byte first: 9 is stored as 9, 0.
    EXPECT_EQ(file[0], 9);
    EXPECT_EQ(file[1], 0);
}

TEST_F(PkBlobFileTest, FailedSaveLeavesTheRecordInMemoryAsItWas) {
    CONFIG::loadPkBlob();
    // Makes the configured version differ from the record's 5, so a save that stamped the record
    // before failing would be noticed below.
    cfg->version = 9;
    // A writable "directory" that is a plain file: nothing can be created under it.
    writeData("not-a-dir", {1});
    eng::FileUtils::getInstance().setWritablePath(dataPath("not-a-dir"));
    EXPECT_FALSE(CONFIG::savePkBlob());
    EXPECT_EQ(pkBlob->version, 5);
}

struct Damage {
    const char* name;
    size_t offset;  // byte changed; ~0 for a file cut to 2047 bytes
    bool loads;
};

class PkBlobDamage : public PkBlobFileTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(PkBlobDamage, OnlyBytesUnderTheDigestInvalidateTheRecord) {
    // The record is valid before the one change, so the outcome depends on that change alone. XOR
    // with a non-zero value is sure to alter the byte.
    writeRecord(progressRecord());
    std::vector<uint8_t> file = readData("aroleblob.ini");
    const Damage& d = GetParam();
    if (d.offset == ~size_t{0})
        file.pop_back();
    else
        file[d.offset] ^= 0x5A;
    writeData("aroleblob.ini", file);

    int result = CONFIG::loadPkBlob();
    EXPECT_EQ(result, d.loads ? 0 : -1);
    EXPECT_EQ(CONFIG::lastPkBlobFound(),
              d.loads ? CONFIG::PK_BLOB_FOUND::Valid : CONFIG::PK_BLOB_FOUND::Damaged);
    // 12345 proves that the file was used, and 0 that a fresh record replaced it.
    EXPECT_EQ(pkBlob->coins, d.loads ? 12345u : 0u);
    if (!d.loads) {
        EXPECT_EQ(readData("aroleblob.ini.bad1"), file) << "the damaged bytes are kept";
        EXPECT_EQ(readData("aroleblob.ini").size(), 2048u);
    }
}

// The offsets sit on both sides of each border. Bytes 0 to 25 are not hashed, 26 to 2027 are, the
// stored guard at 2028 to 2031 is ignored, and the digest fills 2032 to 2047. So a change at 25
// still loads while one at 26 does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, PkBlobDamage,
    ::testing::Values(Damage{"version", 0, true}, Damage{"reserved2", 2, true},
                      Damage{"reserved25", 25, true}, Damage{"coins", 26, false},
                      Damage{"lastHashed", 2027, false}, Damage{"guardFirst", 2028, true},
                      Damage{"guardLast", 2031, true}, Damage{"digestFirst", 2032, false},
                      Damage{"digestLast", 2047, false}, Damage{"short2047", ~size_t{0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PkBlobFileTest, EmptyFileIsReplaced) {
    writeData("aroleblob.ini", {});
    EXPECT_EQ(CONFIG::loadPkBlob(), -1);
    EXPECT_EQ(readData("aroleblob.ini").size(), 2048u);
}

TEST_F(PkBlobFileTest, LoadRepairsAValidRecord) {
    PK_BLOB b = progressRecord();
    // With the first win not done and adventure not switched on, the load takes adventureProgress
    // back to 0 and clears teachDone, as checked below.
    b.setFlag(PK_BLOB::firstWinDone, false);
    b.adventureProgress = 3;
    b.role1Level = 0;
    b.role2Level = 0;
    b.dailyStart = 0;
    b.taskId = 0;
    writeRecord(b);
    EXPECT_EQ(CONFIG::loadPkBlob(), 0);
    EXPECT_EQ(pkBlob->adventureProgress, 0);
    EXPECT_FALSE(pkBlob->hasFlag(PK_BLOB::teachDone));
    EXPECT_EQ(pkBlob->role1Level, 1);
    EXPECT_EQ(pkBlob->role2Level, 1);
    EXPECT_EQ(pkBlob->dailyStart, kNoon);
    EXPECT_NE(pkBlob->taskId, 0);
    EXPECT_EQ(pkBlob->taskPrizesToday, 0);
    // Repairs touch single fields; the rest of the progress survives.
    EXPECT_EQ(pkBlob->coins, 12345u);
}

// A sealed record is repaired like a damaged one's numbers would be: nothing beyond what the
// game can reach is played with.
TEST_F(PkBlobFileTest, ASealedRecordsNumbersAreKeptToTheirLimits) {
    asset("config/roleBattle.ini",
          "[roleBattle]\n"
          "1 a 1 1 100 20 5 160 120 90 100 150 120 450 200\n"
          "2 a 1 9 110 30 6 170 120 90 100 150 120 440 300\n"
          "3 b 2 1 1 1 1 1 1 1 1 1 1 1 1\n");
    // Called again because the call in SetUp ran before this role table existed, and the level
    // limits come from it.
    CONFIG::defaultInit();
    PK_BLOB b = progressRecord();
    // Each role is held to the highest level in its own rows: role 1 has levels 1 and 9, so 65535
    // becomes 9, while role 2 has only level 1.
    b.role1Level = 65535;
    b.role2Level = 65535;
    b.vitality = 65535;
    b.items[0].id = 1;
    b.items[0].count = 65535;
    b.items[1].id = 2;
    b.items[1].count = 7;
    writeRecord(b);
    EXPECT_EQ(CONFIG::loadPkBlob(), 0);
    EXPECT_EQ(pkBlob->role1Level, 9);
    EXPECT_EQ(pkBlob->role2Level, 1);
    EXPECT_EQ(pkBlob->vitality, uint16_t(cfg->max_vit));
    EXPECT_EQ(pkBlob->items[0].count, PK_BLOB::kMaxItemCount);
    // A count within the limit passes through unchanged, next to one that was cut.
    EXPECT_EQ(pkBlob->items[1].count, 7);
    EXPECT_EQ(pkBlob->coins, 12345u);
}

TEST_F(PkBlobFileTest, RepairsLeaveGoodFieldsAndAdventureAlone) {
    PK_BLOB b = progressRecord();
    b.setFlag(PK_BLOB::firstWinDone, false);
    writeRecord(b);
    // The same cleared flag as in the repair test, but with adventure on the progress of 4 and
    // teachDone are kept.
    cfg->adventure = true;
    EXPECT_EQ(CONFIG::loadPkBlob(), 0);
    EXPECT_EQ(pkBlob->adventureProgress, 4);
    EXPECT_TRUE(pkBlob->hasFlag(PK_BLOB::teachDone));
    EXPECT_EQ(pkBlob->role1Level, 7);
    EXPECT_EQ(pkBlob->taskId, 8);
    EXPECT_EQ(pkBlob->taskPrizesToday, 2);
    EXPECT_EQ(pkBlob->dailyStart, 1000);
}

TEST_F(PkBlobFileTest, RecordsOfAnotherGuardAreNotRead) {
    PK_BLOB b = progressRecord();
    std::memcpy(b.guard, "XXXX", 4);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&b);
    // The hashed range is 2006 bytes from offset 26, so it ends at 2032 and includes the guard.
    // The digest is therefore correct for "XXXX" only.
    BASE::md5sum(bytes + 26, 2006, b.digest);
    // Zeroed after hashing, as in a real file, so the digest is the only thing that can tell this
    // record apart.
    std::memset(b.guard, 0, 4);
    writeData("aroleblob.ini", std::vector<uint8_t>(bytes, bytes + sizeof b));
    EXPECT_EQ(CONFIG::loadPkBlob(), -1);
}

}  // namespace
