// libFuzzer entry for the saved record: any file bytes load (as the record or as a fresh one)
// and the rules that read the record run on it without faults. A first byte with its low bit
// set seals the rest with a valid digest, so the repairs of a readable record are reached too.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/Time.h"
#include "config/PkBlob.h"
#include "config/PkBlobFile.h"
#include "config/Tasks.h"
#include "config/Vitality.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::string dir = [] {
        eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
        std::string d = "/dev/shm/brindleway-pkblob-fuzz-" + std::to_string(::getpid());
        std::filesystem::create_directories(d);
        eng::FileUtils::getInstance().setWritablePath(d);
        BASE::setTimeSource([] { return int32_t(1773144000); });
        return d;
    }();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (size > 0 && (data[0] & 1) && size - 1 >= sizeof(PK_BLOB)) {
        PK_BLOB blob;
        std::memcpy(&blob, data + 1, sizeof blob);
        CONFIG::sealPkBlob(blob);
        bytes.assign(reinterpret_cast<const char*>(&blob), sizeof blob);
    }
    std::ofstream(CONFIG::pkBlobPath(), std::ios::binary) << bytes;
    CONFIG::loadPkBlob();
    CONFIG::incVit(0.f);
    for (uint16_t id : {uint16_t(1), uint16_t(5), uint16_t(9), uint16_t(201)}) {
        pkBlob->addItem(id, 3);
        pkBlob->delItem(id, 1);
        (void)pkBlob->getItemNums(id);
    }
    CONFIG::incTaskCompleteCount(1, 1);
    (void)CONFIG::getCurTaskDesc();
    CONFIG::savePkBlob();
    return 0;
}
