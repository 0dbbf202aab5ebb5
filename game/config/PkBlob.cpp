/*
 * Sets up the player record and changes its task and item stock in place. Item slots fill from the
 * front and none is freed here, so the first slot with id 0 ends the stock. Removing items writes
 * the record to disk, while the other changes stay in memory until a caller saves.
 */
#include "config/PkBlob.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "base/Random.h"
#include "base/Time.h"
#include "config/ContentTables.h"
#include "config/GameCfg.h"
#include "config/PkBlobFile.h"

namespace {
PK_BLOB globalBlob;
}  // namespace

PK_BLOB* pkBlob = &globalBlob;

void PK_BLOB::initBlob(bool adventure) {
    std::memset(this, 0, sizeof *this);
    version = static_cast<uint16_t>(cfg->version);
    coins = 0;
    vitality = 1;
    reserved64 = 1;
    adventureProgress = 0;
    role1Level = 1;
    role2Level = 1;
    flags = musicOn | effectsOn | tapRightJumps | mapRevealPending;
    giftBits = 0;
    int32_t now = BASE::now();
    vitClock = now;
    dayStamp = now;
    dailyStart = now;
    // Needs the task table loaded; with an empty one taskId keeps the 0 from the memset, which
    // means no task.
    randTask();
    taskProgress = 0;
    if (adventure) {
        adventureProgress = 1;
        setFlag(musicOn, false);
    }
}

void PK_BLOB::initTask() {
    randTask();
    taskPrizesToday = 0;
}

void PK_BLOB::randTask() {
    const auto& tasks = CONFIG::taskTable();
    if (!tasks.empty()) {
        auto k = static_cast<size_t>(BASE::rand48()) % tasks.size();
        // Ids may have gaps, so the draw picks a position in the map, not an id.
        taskId = std::next(tasks.begin(), static_cast<std::ptrdiff_t>(k))->first;
    }
    taskProgress = 0;
}

void PK_BLOB::addItem(uint16_t id, uint32_t n) {
    for (ITEM_SLOT& slot : items) {
        if (slot.id == id || slot.id == 0) {
            slot.id = id;
            // Adding in 64 bits keeps a huge n from wrapping before the cap: 990 + 20 gives 1000.
            uint64_t count = std::min<uint64_t>(uint64_t(slot.count) + n, kMaxItemCount);
            slot.count = static_cast<uint16_t>(count);
            return;
        }
    }
}

bool PK_BLOB::delItem(uint16_t id, uint32_t n) {
    for (ITEM_SLOT& slot : items) {
        if (slot.id == 0) break;
        if (slot.id == id && slot.count >= n) {
            // A slot emptied to 0 keeps its id; clearing it would hide the slots behind it from
            // the searches.
            slot.count -= static_cast<uint16_t>(n);
            CONFIG::savePkBlob();
            return true;
        }
    }
    return false;
}

uint32_t PK_BLOB::getItemNums(uint16_t id) const {
    if (id == 6 || id == 7 || id == 8 || (id >= 201 && id <= 205)) return coins;
    if (id == 5) return vitality;
    for (const ITEM_SLOT& slot : items) {
        if (slot.id == 0) break;
        if (slot.id == id) return slot.count;
    }
    return 0;
}
