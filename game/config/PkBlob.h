#pragma once

#include <cstddef>
#include <cstdint>

#include "config/LittleEndian.h"

// The saved player record: all progress (coins, vitality, role levels, items, stage progress,
// settings, daily task and award state) in one 2048-byte little-endian layout, stored whole in
// "aroleblob.ini". Fields sit at fixed byte offsets with no alignment; times are seconds since
// 1970. The record is changed in place through `pkBlob` and written at the save points.
struct PK_BLOB {
    // Bits of `flags`.
    enum Flag : uint8_t {
        musicOn = 1 << 0,
        effectsOn = 1 << 1,
        tapRightJumps = 1 << 2,     // a tap on the right half jumps (else it attacks)
        mapRevealPending = 1 << 3,  // the stage map still has to clear its clouds
        teachDone = 1 << 4,
        levelUpTeachDone = 1 << 5,
        firstWinDone = 1 << 7,
    };
    // Bits of `giftBits`: the tutorial's two vitality gifts have been received.
    enum Gift : uint8_t { vitGift1Taken = 1 << 0, vitGift2Taken = 1 << 1 };

    static constexpr int kItemSlots = 100;
    static constexpr uint16_t kMaxItemCount = 1000;

    struct ITEM_SLOT {
        LE<uint16_t> id;  // 0: free slot
        LE<uint16_t> count;
    };

    LE<uint16_t> version;
    uint8_t reserved2[24];  // outside the digest
    LE<uint32_t> coins;
    uint8_t reserved30[20];
    LE<uint16_t> role1Level;
    LE<uint16_t> vitality;
    LE<int32_t> vitClock;  // time from which the next vitality point counts
    LE<int32_t> dayStamp;  // time of the last daily reset
    uint8_t reserved62[2];
    LE<uint16_t> reserved64;  // 1 in a fresh record
    LE<uint16_t> adventureProgress;
    uint8_t flags;
    uint8_t giftBits;
    uint8_t reserved70[2];
    uint8_t dailyReserved[34];  // zeroed at every day change
    ITEM_SLOT items[kItemSlots];
    LE<int32_t> dailyStart;     // start of the seven-day award cycle
    LE<uint32_t> dailyClaimed;  // bit d-1: the award of day d was claimed
    LE<uint16_t> taskId;        // 0: none
    LE<uint32_t> taskProgress;
    uint8_t taskPrizesToday;
    LE<uint16_t> role2Level;
    uint8_t reserved523[18];
    uint8_t curRole;  // 0 role 1, anything else role 2
    uint8_t reserved542[1486];
    uint8_t guard[4];    // zero in the file; the guard constant while hashing
    uint8_t digest[16];  // MD5 of bytes 26..2031 with the guard in place

    bool hasFlag(Flag f) const { return (flags & f) != 0; }
    void setFlag(Flag f, bool on) { flags = on ? (flags | f) : (flags & ~f); }
    bool hasGift(Gift g) const { return (giftBits & g) != 0; }
    void setGift(Gift g, bool on) { giftBits = on ? (giftBits | g) : (giftBits & ~g); }

    // A fresh record; `adventure` is the tuning switch of that name.
    void initBlob(bool adventure);
    // Draws a new daily task and clears today's prize count.
    void initTask();
    // Draws a new current task uniformly from the task table (unchanged when it is empty).
    void randTask();

    // Adds n pieces (a count stops at 1000; a full stock refuses a new kind). Does not save.
    void addItem(uint16_t id, uint32_t n);
    // Removes n pieces and saves; false (nothing changed) when the stock has fewer.
    bool delItem(uint16_t id, uint32_t n);
    // Stock of an item; vitality for id 5, the coin balance for the coin items.
    uint32_t getItemNums(uint16_t id) const;
};

static_assert(sizeof(PK_BLOB) == 2048);
static_assert(offsetof(PK_BLOB, coins) == 26);
static_assert(offsetof(PK_BLOB, role1Level) == 50);
static_assert(offsetof(PK_BLOB, vitality) == 52);
static_assert(offsetof(PK_BLOB, vitClock) == 54);
static_assert(offsetof(PK_BLOB, dayStamp) == 58);
static_assert(offsetof(PK_BLOB, reserved64) == 64);
static_assert(offsetof(PK_BLOB, adventureProgress) == 66);
static_assert(offsetof(PK_BLOB, flags) == 68);
static_assert(offsetof(PK_BLOB, giftBits) == 69);
static_assert(offsetof(PK_BLOB, dailyReserved) == 72);
static_assert(offsetof(PK_BLOB, items) == 106);
static_assert(offsetof(PK_BLOB, dailyStart) == 506);
static_assert(offsetof(PK_BLOB, dailyClaimed) == 510);
static_assert(offsetof(PK_BLOB, taskId) == 514);
static_assert(offsetof(PK_BLOB, taskProgress) == 516);
static_assert(offsetof(PK_BLOB, taskPrizesToday) == 520);
static_assert(offsetof(PK_BLOB, role2Level) == 521);
static_assert(offsetof(PK_BLOB, curRole) == 541);
static_assert(offsetof(PK_BLOB, guard) == 2028);
static_assert(offsetof(PK_BLOB, digest) == 2032);

// The process-wide saved record.
extern PK_BLOB* pkBlob;
