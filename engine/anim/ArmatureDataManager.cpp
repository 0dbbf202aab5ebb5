/*
 * Registers armature sets either in one blocking call or through a queue that spreads the work
 * over frames. A queued job that needs parsing sits in two deques: one feeds the parsing, the
 * other keeps the request order, and deliverAsyncResults takes jobs from the front of the latter
 * through picture decoding and registration to their completion. Both routes register through
 * registerFile. The mutex covers the deques, the counters and the hand-over of parse results; the
 * two maps are used on the main thread only and have no lock.
 */
#include "anim/ArmatureDataManager.h"

#include "anim/ArmatureData.h"
#include "anim/ArmatureDataParser.h"
#include "core/Director.h"
#include "core/Scheduler.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/WorkerThread.h"
#include "render/SpriteFrameCache.h"
#include "render/TextureCache.h"

namespace eng {
namespace {

const char* const TAG = "Armature";
const char* const DELIVERY_KEY = "eng.ArmatureDataManager";

// Any thread: FileUtils reads are safe alongside the main thread.
std::shared_ptr<ArmatureData> readFile(const std::string& exportJson, std::string& error) {
    auto text = FileUtils::getInstance().getStringFromFile(exportJson);
    if (!text) {
        error = "armature file \"" + exportJson + "\" is missing";
        return nullptr;
    }
    auto data = ArmatureDataParser::parse(*text, &error);
    if (!data) error = "armature file \"" + exportJson + "\" is damaged: " + error;
    return data;
}

}  // namespace

ArmatureDataManager& ArmatureDataManager::getInstance() {
    static ArmatureDataManager* instance = new ArmatureDataManager();
    return *instance;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& png, const std::string& plist,
                                              const std::string& exportJson) {
    if (files_.count(exportJson)) return true;
    std::string error;
    auto data = readFile(exportJson, error);
    if (!data) {
        logError(TAG, error);
        return false;
    }
    registerFile(exportJson, std::move(data), png, plist);
    return true;
}

void ArmatureDataManager::addArmatureFileInfoAsync(const std::string& png, const std::string& plist,
                                                   const std::string& exportJson,
                                                   std::function<void(float)> done) {
    auto job = std::make_shared<Job>();
    job->png = png;
    job->plist = plist;
    job->exportJson = exportJson;
    job->done = std::move(done);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++requested_;
        jobs_.push_back(job);
        // A registered set still joins jobs_, so its completion keeps its place behind earlier
        // requests and comes from a delivery rather than from inside this call.
        if (files_.count(exportJson)) {
            job->parsed = true;  // registered already: only the completion is due
            job->stage = 2;
        } else {
            toParse_.push_back(job);
            ++unparsed_;
            if (!workerStarted_) {
                workerStarted_ = true;
                // The new thread may run at once, but workerLoop then blocks on the mutex until
                // this scope ends. A failed start is not retried: noWorker_ stays set and the main
                // thread does the parsing from then on.
                noWorker_ = !startWorkerThread([this] { workerLoop(); });
            }
        }
    }
    wake_.notify_one();
    // Scheduled again on every request: a director reset drops global callbacks.
    Director::getInstance().getScheduler().scheduleGlobal(DELIVERY_KEY,
                                                          [this](float) { deliverAsyncResults(); });
}

void ArmatureDataManager::parse(const std::shared_ptr<Job>& job) {
    std::string error;
    auto data = readFile(job->exportJson, error);
    {
        // The results and the parsed flag change under one lock. deliverAsyncResults reads the
        // flag under the same lock, so once it sees true it can use data and error without holding
        // it.
        std::lock_guard<std::mutex> lock(mutex_);
        job->data = std::move(data);
        job->error = std::move(error);
        job->parsed = true;
        --unparsed_;
    }
    parsed_.notify_all();
}

void ArmatureDataManager::workerLoop() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // The predicate catches jobs queued before the wait began, and sends the thread back
            // to sleep when the wake-up was for a set that needed no parsing.
            wake_.wait(lock, [this] { return !toParse_.empty(); });
            job = toParse_.front();
            toParse_.pop_front();
        }
        // Runs with the lock released, so requests and deliveries on the main thread do not wait
        // for file reading.
        parse(job);
    }
}

void ArmatureDataManager::parseWithoutWorker(size_t count) {
    for (; count > 0; --count) {
        std::shared_ptr<Job> job;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (toParse_.empty()) return;
            job = toParse_.front();
            toParse_.pop_front();
        }
        parse(job);
    }
}

void ArmatureDataManager::waitForAsync() {
    if (noWorker_) parseWithoutWorker(SIZE_MAX);
    std::unique_lock<std::mutex> lock(mutex_);
    // Tests unparsed_ and not toParse_: a job being read has already left toParse_ but still
    // counts as unparsed.
    parsed_.wait(lock, [this] { return unparsed_ == 0; });
}

void ArmatureDataManager::deliverAsyncResults() {
    // Without a worker one file a frame is parsed here, so a loading screen keeps moving.
    if (noWorker_) parseWithoutWorker(1);
    // One call completes as many jobs as are ready. The first that is not ready ends it, even if
    // later ones are parsed, which keeps completions in request order. The stage is kept in the
    // job, so the next call goes on from there.
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (jobs_.empty() || !jobs_.front()->parsed) return;
            job = jobs_.front();
        }
        if (job->stage == 0) {
            if (!job->data) {
                logError(TAG, job->error);
                // A failed file skips registration but still counts as finished and gets its
                // completion.
                job->stage = 2;
            } else {
                // Decode the sheet pictures off the main thread before the sheets are read.
                job->texturesPending = std::make_shared<int>(0);
                for (const auto& [png, plist] : sheetsOf(*job->data, job->png, job->plist)) {
                    if (png.empty() || !FileUtils::getInstance().isFileExist(png)) continue;
                    // Counted before the request, so the count stays right even if the callback
                    // runs inside addImageAsync.
                    ++*job->texturesPending;
                    TextureCache::getInstance().addImageAsync(
                        png,
                        [pending = job->texturesPending](std::shared_ptr<Texture>) { --*pending; });
                }
                job->stage = 1;
            }
        }
        if (job->stage == 1) {
            // The pictures arrive through the texture cache's own delivery, which a director
            // reset may have dropped while they were decoding: run it from here as well.
            if (*job->texturesPending > 0) TextureCache::getInstance().deliverAsyncResults();
            if (*job->texturesPending > 0) return;  // a later frame
            // The same file may have been registered since this job was queued, by an earlier job
            // or a direct call; this job's copy is then not used.
            if (!files_.count(job->exportJson))
                registerFile(job->exportJson, std::move(job->data), job->png, job->plist);
            job->stage = 2;
        }
        float percent = 100.f;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            jobs_.pop_front();
            ++finished_;
            // With two sets requested the completions get 50 and 100. If the first completion
            // requests a third, the next gets 2 of 3, about 66.7. The counters restart at zero
            // once the queue is empty.
            percent = 100.f * float(finished_) / float(requested_);
            if (jobs_.empty()) requested_ = finished_ = 0;
        }
        // Called after the job is popped and the lock released, because the callback may request
        // more sets, which takes the same non-recursive mutex.
        if (job->done) job->done(percent);
    }
}

// Sheets are told apart by plist alone and the caller's pair goes first: given a.png with a.plist,
// a file entry of b.png with a.plist is dropped.
std::vector<std::pair<std::string, std::string>> ArmatureDataManager::sheetsOf(
    const ArmatureData& data, const std::string& png, const std::string& plist) {
    std::vector<std::pair<std::string, std::string>> out;
    auto add = [&out](const std::string& p, const std::string& l) {
        if (l.empty() || !FileUtils::getInstance().isFileExist(l)) return;
        for (const auto& s : out)
            if (s.second == l) return;
        out.emplace_back(p, l);
    };
    add(png, plist);
    for (const auto& s : data.sheets) add(s.png, s.plist);
    return out;
}

void ArmatureDataManager::registerFile(const std::string& exportJson,
                                       std::shared_ptr<ArmatureData> data, const std::string& png,
                                       const std::string& plist) {
    FileInfo info;
    // Kept because removal starts from the file name, while armatures_ is keyed by the name
    // declared in the data.
    info.armatureName = data->name;
    auto& frames = SpriteFrameCache::getInstance();
    bool anySheet = false;
    for (const auto& sheet : sheetsOf(*data, png, plist)) {
        if (frames.isSpriteFramesWithFileLoaded(sheet.second)) {
            anySheet = true;  // someone else's; not ours to remove
        } else if (frames.addSpriteFramesWithFile(sheet.second)) {
            anySheet = true;
            info.sheets.push_back(sheet.second);
        }
    }
    if (!anySheet && !data->bones.empty())
        logWarning(TAG, "no sprite sheet of \"" + exportJson + "\" could be loaded");
    // The move empties data only in the assignment itself, after the key has been read from it. An
    // entry already under that name is replaced; holders of the old data keep it alive.
    armatures_[data->name] = std::move(data);
    files_[exportJson] = std::move(info);
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& exportJson) {
    auto it = files_.find(exportJson);
    if (it == files_.end()) return;
    armatures_.erase(it->second.armatureName);
    for (const auto& plist : it->second.sheets)
        SpriteFrameCache::getInstance().removeSpriteFramesFromFile(plist);
    // Erased last: the iterator is used above, and removeAll passes a reference to this entry's
    // own key.
    files_.erase(it);
}

bool ArmatureDataManager::isArmatureFileInfoLoaded(const std::string& exportJson) const {
    return files_.count(exportJson) > 0;
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(
    const std::string& armatureName) const {
    auto it = armatures_.find(armatureName);
    return it == armatures_.end() ? nullptr : it->second;
}

void ArmatureDataManager::addArmatureData(std::shared_ptr<const ArmatureData> data) {
    if (data) armatures_[data->name] = std::move(data);
}

void ArmatureDataManager::removeArmatureData(const std::string& armatureName) {
    armatures_.erase(armatureName);
}

void ArmatureDataManager::removeAll() {
    while (!files_.empty()) removeArmatureFileInfo(files_.begin()->first);
    // What is left here was added through addArmatureData and belongs to no file.
    armatures_.clear();
}

}  // namespace eng
