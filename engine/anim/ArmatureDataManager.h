#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// Process-wide register of armature data, filled from armature files (".ExportJson") and the
// sprite sheets their bones show. Armatures are created by the armature name the file declares;
// sets are registered and removed by the file name they were added with.
//
// A set is the sheet picture, its sheet list and the armature file. The sheets loaded are the
// given one (when it exists) and those the file lists itself, so a set still works when the
// caller's sheet name differs from the one on disk. Everything runs on the main thread except
// the asynchronous file reading and parsing, which runs on one worker thread (in a build without
// threads, on the main thread, one file a frame).
namespace eng {

struct ArmatureData;

class ArmatureDataManager {
  public:
    // Never destroyed, so a worker still reading at exit finds it.
    static ArmatureDataManager& getInstance();
    ArmatureDataManager(const ArmatureDataManager&) = delete;
    ArmatureDataManager& operator=(const ArmatureDataManager&) = delete;

    // Reads, parses and registers the file now and loads its sheets. False (one log line) when
    // the file is missing or damaged; a set already registered is not read again.
    bool addArmatureFileInfo(const std::string& png, const std::string& plist,
                             const std::string& exportJson);
    // The file is read and parsed on the worker, its sheet pictures decoded by the texture
    // cache's worker; `done` runs once per call on the main thread in a later frame (through a
    // global scheduler callback), in the order of the calls, also when the file turned out to
    // be missing or damaged (logged), so a loading screen counting completions always ends.
    // Its argument is the percentage of the sets requested since the queue was last empty that
    // have finished.
    void addArmatureFileInfoAsync(const std::string& png, const std::string& plist,
                                  const std::string& exportJson,
                                  std::function<void(float percent)> done);
    // Forgets the data of a file and the sheets it loaded. Armatures already made keep working.
    void removeArmatureFileInfo(const std::string& exportJson);
    bool isArmatureFileInfoLoaded(const std::string& exportJson) const;

    // Registered data by armature name; null when unknown.
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& armatureName) const;
    // Registers data made in code (tools, tests) under its own name, without a file.
    void addArmatureData(std::shared_ptr<const ArmatureData> data);
    void removeArmatureData(const std::string& armatureName);

    // Blocks until the worker has parsed every queued file (tests). Completions still run in
    // later frames, or at once with deliverAsyncResults.
    void waitForAsync();
    // Moves finished async sets on (registers data, requests and then loads their sheets) and
    // runs the completions of the sets done; main thread only. Called every frame while async
    // sets are pending.
    void deliverAsyncResults();
    // Drops every registered set (tests, shutdown). Pending async sets still complete.
    void removeAll();

  private:
    ArmatureDataManager() = default;
    struct FileInfo {
        std::string armatureName;
        std::vector<std::string> sheets;  // plists this file loaded
    };
    struct Job {
        std::string png, plist, exportJson;
        std::function<void(float)> done;
        bool parsed = false;  // set by the worker
        std::shared_ptr<ArmatureData> data;
        std::string error;
        int stage = 0;  // 0 parsing, 1 textures requested, 2 ready
        std::shared_ptr<int> texturesPending;
    };

    // Loads the sheets of the set, then makes the data available to Armature::create.
    void registerFile(const std::string& exportJson, std::shared_ptr<ArmatureData> data,
                      const std::string& png, const std::string& plist);
    // The sheets of a set that exist: the given one and the file's own.
    static std::vector<std::pair<std::string, std::string>> sheetsOf(const ArmatureData& data,
                                                                     const std::string& png,
                                                                     const std::string& plist);
    void workerLoop();
    // Reads and parses the job's file, then marks it parsed (takes the lock).
    void parse(const std::shared_ptr<Job>& job);
    // Without a worker: parses up to `count` queued files on this thread.
    void parseWithoutWorker(size_t count);

    std::map<std::string, std::shared_ptr<const ArmatureData>> armatures_;  // by armature name
    std::map<std::string, FileInfo> files_;                                 // by file name

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable parsed_;
    std::deque<std::shared_ptr<Job>> jobs_;     // request order; completed from the front
    std::deque<std::shared_ptr<Job>> toParse_;  // the worker's queue
    size_t unparsed_ = 0;
    bool workerStarted_ = false;
    bool noWorker_ = false;  // a build without threads
    size_t requested_ = 0;   // since the queue was last empty
    size_t finished_ = 0;
};

}  // namespace eng
