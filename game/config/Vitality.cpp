#include "config/Vitality.h"

#include <algorithm>
#include <cstring>

#include "base/Time.h"
#include "config/GameCfg.h"
#include "config/PkBlob.h"
#include "config/PkBlobFile.h"

namespace CONFIG {

void incVit(float /*dt*/) {
    int32_t now = BASE::now();
    if (!BASE::inTheSameDay(now, pkBlob->dayStamp)) {
        pkBlob->dayStamp = now;
        std::memset(pkBlob->dailyReserved, 0, sizeof pkBlob->dailyReserved);
        pkBlob->initTask();
    }
    // In 64 bits: a clock far in the past must not overflow the difference.
    int64_t periods = (int64_t(now) - int64_t(pkBlob->vitClock)) / kVitPeriod;
    if (periods < 1) return;
    int64_t vit = std::min<int64_t>(int64_t(pkBlob->vitality) + periods, cfg->max_vit);
    pkBlob->vitality = static_cast<uint16_t>(vit);
    pkBlob->vitClock = static_cast<int32_t>(pkBlob->vitClock + periods * kVitPeriod);
    savePkBlob();
}

}  // namespace CONFIG
