/*
 * Turns picture files into textures and keeps them by key for the renderer that made them. A
 * synchronous request tries the stored entries, then a decode already queued or running, then the
 * file; an asynchronous one joins a queue that workers decode and a scheduler callback delivers in
 * request order. Jobs change hands under mutex_, and whoever takes a job off toDecode_ decodes it.
 * Workers do not touch the texture maps, which belong to the thread calling the public methods.
 * Where no worker can run, that thread decodes as well.
 */
#include "render/TextureCache.h"

#include <algorithm>
#include <cstdio>

#include <pthread.h>

#include "core/Director.h"
#include "core/Scheduler.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/WorkerThread.h"
#include "render/ImageLoader.h"
#include "render/NullRenderer.h"
#include "render/PictureHeader.h"

namespace eng {

namespace {
const char* const kTag = "texture";
const char* const kDeliveryKey = "eng.TextureCache.async";
// Pictures decode side by side on this many workers: a start decodes its first screens'
// pictures while the main thread reads the tables and maps.
constexpr int kWorkers = 4;

// Reads and decodes a picture file; false with `error` set when it cannot.
bool readPicture(const std::string& path, Image& image, std::string* error) {
    auto bytes = FileUtils::getInstance().getDataFromFile(path);
    if (!bytes) {
        if (error) *error = "unreadable";
        return false;
    }
    return loadImage(*bytes, image, error);
}

// Reads a picture file and checks its header, leaving the decoding to when it is drawn.
bool readUndecoded(const std::string& path, Image& size, std::vector<uint8_t>& undecoded,
                   std::string* error) {
    auto bytes = FileUtils::getInstance().getDataFromFile(path);
    // Stays as the reason when there are no bytes, because the header check is then not run.
    std::string why = "unreadable";
    if (!bytes || !checkPictureHeader(*bytes, why, size.width, size.height)) {
        if (error) *error = why;
        return false;
    }
    undecoded = std::move(*bytes);
    return true;
}

// The match is exact: with a key of 255, 0, 255 a pixel of 254, 0, 255 keeps its alpha. The colour
// bytes of a matching pixel stay, and a tail shorter than four bytes is skipped.
void applyColorKey(Image& image, Color3B key) {
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4)
        if (image.rgba[i] == key.r && image.rgba[i + 1] == key.g && image.rgba[i + 2] == key.b)
            image.rgba[i + 3] = 0;
}

// A lost texture gets its pixels back from the file it was read from, with `finish` (a colour
// key, greying) done over them as when it was made.
Texture::Restore rereadPicture(std::string path, std::function<void(Image&)> finish = {}) {
    // The closure owns its path and finishing step, so it can run long after the call that made
    // it. It returns false, without updating the texture, when the file cannot be read or decoded.
    return
        [path = std::move(path), finish = std::move(finish)](Renderer& renderer, Texture& texture) {
            Image image;
            if (!readPicture(path, image, nullptr)) return false;
            if (finish) finish(image);
            return renderer.updateTexture(texture, image);
        };
}
}  // namespace

TextureCache& TextureCache::getInstance() {
    // Never deleted, so the workers and fork handlers can use its members until the process ends.
    static TextureCache* cache = new TextureCache();
    return *cache;
}

TextureCache::TextureCache() {
    // A process forked from this one keeps the queue but not the worker thread: the lock is
    // held across the fork so the child's copy is in a known state, and the child decodes its
    // pictures on its own thread from then on.
    pthread_atfork([] { getInstance().mutex_.lock(); }, [] { getInstance().mutex_.unlock(); },
                   [] {
                       TextureCache& cache = getInstance();
                       // If the parent had not started its workers, the flag stays false and the
                       // child can start its own when first needed.
                       cache.orphaned_ = cache.workerStarted_;
                       cache.mutex_.unlock();
                   });
}

// Creates nothing, unlike getRenderer. With no renderer at all it gives null, which matches no
// entry because store records a real renderer's address.
const Renderer* TextureCache::activeRenderer() const {
    if (Renderer* r = Director::getInstance().getRenderer()) return r;
    return nullRenderer_.get();
}

Renderer& TextureCache::getRenderer() {
    if (Renderer* r = Director::getInstance().getRenderer()) return *r;
    if (!nullRenderer_) nullRenderer_ = std::make_unique<NullRenderer>();
    return *nullRenderer_;
}

// A name that is already a stored key is taken as it stands, so an entry whose key is a path plus
// a colour-key suffix can be found by that key. Callers take an empty result as not found.
std::string TextureCache::keyFor(const std::string& file) const {
    if (entries_.count(file)) return file;
    return FileUtils::getInstance().fullPathForFilename(file);
}

// An entry made by another renderer counts as absent; the caller then loads the picture again and
// store replaces the entry.
std::shared_ptr<Texture> TextureCache::cachedFor(const std::string& key) const {
    auto it = entries_.find(key);
    if (it == entries_.end() || it->second.renderer != activeRenderer()) return nullptr;
    return it->second.texture;
}

// With decodeWhenDrawn_ set the picture carries its file bytes and size, otherwise its pixels.
// store tells the two apart by whether undecoded is empty.
bool TextureCache::read(const std::string& path, Picture& picture, std::string* error) const {
    if (decodeWhenDrawn_) return readUndecoded(path, picture.image, picture.undecoded, error);
    return readPicture(path, picture.image, error);
}

std::shared_ptr<Texture> TextureCache::store(const std::string& key, Picture&& picture,
                                             Texture::Restore restore) {
    Renderer& renderer = getRenderer();
    std::shared_ptr<Texture> texture;
    if (picture.undecoded.empty()) {
        texture = renderer.adoptTexture(std::move(picture.image));
    } else {
        const int w = picture.image.width, h = picture.image.height;
        auto job = std::make_shared<Job>();
        job->file = job->key = key;
        // Keeps this decode out of pendingDecodes_, so waitForAsync does not wait for it.
        job->waitedFor = false;
        job->picture.undecoded = std::move(picture.undecoded);
        // A picture with enough pixels is also offered to the workers, to be ready by its first
        // use; a smaller one is left until the texture asks for it.
        if (size_t(w) * size_t(h) >= kDecodedBesideFrom) {
            std::unique_lock<std::mutex> lock(mutex_);
            if (haveWorkers()) {
                toDecode_.push_back(job);
                lock.unlock();
                wake_.notify_one();
            }
        }
        // The callback shares the job with toDecode_. Once the texture is gone, a worker that pops
        // the job finds itself the sole owner and skips it.
        texture = renderer.createTextureDecodedOnUse(
            w, h, [this, job](Image& out) { return decodedPixels(job, out); });
    }
    if (!texture) return nullptr;
    // The default restore reads the key as a file path, so a key with a suffix needs a restore
    // step of its own.
    texture->setRestore(restore ? std::move(restore) : rereadPicture(key));
    auto old = entries_.find(key);
    // Without this the replaced texture's address would still lead to the key.
    if (old != entries_.end()) keys_.erase(old->second.texture.get());
    entries_[key] = Entry{texture, {}, &renderer};
    keys_[texture.get()] = key;
    return texture;
}

std::shared_ptr<Texture> TextureCache::addImage(const std::string& file) {
    std::string key = keyFor(file);
    if (key.empty()) {
        logWarning(kTag, "picture not found: " + file);
        return nullptr;
    }
    if (auto cached = cachedFor(key)) return cached;
    // Tried before reading the file, so a picture already queued or being decoded is not decoded a
    // second time here.
    if (auto job = takeOverAsync(key)) {
        if (!job->ok) {
            logWarning(kTag, "cannot load picture " + file + ": " + job->error);
            return nullptr;
        }
        auto texture = store(key, std::move(job->picture));
        job->picture = Picture{};
        return texture;
    }
    Picture picture;
    std::string error;
    if (!read(key, picture, &error)) {
        logWarning(kTag, "cannot load picture " + file + ": " + error);
        return nullptr;
    }
    return store(key, std::move(picture));
}

// Gives null when neither a request nor a decode ahead has this key. Otherwise the job returned is
// finished, by a worker or on this thread, though it may have failed. Jobs already taken over are
// passed by, because their picture has been moved out.
std::shared_ptr<TextureCache::Job> TextureCache::takeOverAsync(const std::string& key) {
    std::shared_ptr<Job> job;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        for (const auto& queued : jobs_)
            if (queued->key == key && !queued->takenOver) {
                job = queued;
                break;
            }
        if (!job) job = claimAhead(key);
        if (!job) return nullptr;
        // Its delivery finds the texture in the cache; the image is the caller's now.
        job->takenOver = true;
        if (!claimToDecode(job, lock)) return job;
    }
    // Runs after the lock is released, since decode locks mutex_ itself.
    decode(job);
    decoded_.notify_all();
    return job;
}

std::shared_ptr<Texture> TextureCache::addImageWithColorKey(const std::string& file,
                                                            Color3B colorKey) {
    const std::string path = keyFor(file);
    if (path.empty()) {
        logWarning(kTag, "picture not found: " + file);
        return nullptr;
    }
    char suffix[24];
    // For 255, 0, 128 this gives "#colorkey=ff0080", 16 characters and a terminator. Each colour
    // key of one file thus has its own entry, apart from the plain picture's.
    std::snprintf(suffix, sizeof suffix, "#colorkey=%02x%02x%02x", colorKey.r, colorKey.g,
                  colorKey.b);
    const std::string key = path + suffix;
    if (auto cached = cachedFor(key)) return cached;
    Image image;
    std::string error;
    if (!readPicture(path, image, &error)) {
        logWarning(kTag, "cannot load picture " + file + ": " + error);
        return nullptr;
    }
    applyColorKey(image, colorKey);
    // The undecoded bytes are left empty, so store adopts the keyed pixels at once, even when
    // decodeWhenDrawn_ is set.
    return store(key, Picture{std::move(image), {}},
                 rereadPicture(path, [colorKey](Image& i) { applyColorKey(i, colorKey); }));
}

// done is not called from here, even when the picture is missing or already cached: such a request
// is queued as finished. If A is still decoding and a cached B is asked for next, B's callback
// waits until A's has run.
void TextureCache::addImageAsync(const std::string& file,
                                 std::function<void(std::shared_ptr<Texture>)> done) {
    const std::string key = keyFor(file);
    // Scheduled on every request: resetting the director drops global callbacks.
    Director::getInstance().getScheduler().scheduleGlobal(
        kDeliveryKey, [](float) { TextureCache::getInstance().deliverAsyncResults(); });
    {
        std::lock_guard<std::mutex> lock(mutex_);
        std::shared_ptr<Job> job = key.empty() ? nullptr : claimAhead(key);
        const bool decodedAhead = job != nullptr;
        if (!job) job = std::make_shared<Job>();
        job->file = file;
        job->key = key;
        job->done = std::move(done);
        jobs_.push_back(job);
        ++undelivered_;
        if (decodedAhead) {
            job->waitedFor = true;
            // The lock makes this exact: either the decode has finished and is not counted, or it
            // will see waitedFor and take the count down again.
            if (!job->decoded) ++pendingDecodes_;
            return;
        }
        if (key.empty() || cachedFor(key)) {
            job->decoded = true;  // nothing to read: missing, or already here
            job->ok = !key.empty();
            return;
        }
        toDecode_.push_back(job);
        ++pendingDecodes_;
        // Without a worker the picture is decoded when its turn to be delivered comes.
        if (!haveWorkers()) return;
    }
    wake_.notify_one();
}

// A hint without a callback or a count. It does nothing when the picture is cached, requested or
// already ahead, or when there are no workers, since decoding here would hold up the caller.
void TextureCache::decodeAhead(const std::string& file) {
    if (decodeWhenDrawn_) return;
    const std::string key = keyFor(file);
    if (key.empty() || cachedFor(key)) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto same = [&](const std::shared_ptr<Job>& job) { return job->key == key; };
        if (std::any_of(jobs_.begin(), jobs_.end(), same) ||
            std::any_of(ahead_.begin(), ahead_.end(), same) || !haveWorkers())
            return;
        auto job = std::make_shared<Job>();
        job->file = file;
        job->key = key;
        job->waitedFor = false;
        ahead_.push_back(job);
        toDecode_.push_back(job);
        // New jobs join at the back, so the front is the oldest one nobody has asked for.
        if (ahead_.size() > kDecodedAhead) dropAhead(ahead_.front()->key);
    }
    wake_.notify_one();
}

// Call with mutex_ held. The workers start on the first call; a failed start sets orphaned_, the
// same state as in a forked child, and decoding is then left to the calling thread.
bool TextureCache::haveWorkers() {
    if (!workerStarted_ && !orphaned_) {
        workerStarted_ = true;
        for (int i = 0; i < kWorkers && !orphaned_; ++i)
            orphaned_ = !startWorkerThread([this] { workerLoop(); });
    }
    return !orphaned_;
}

// Call with mutex_ held. Only the place in ahead_ is given up: the job may still be waiting in
// toDecode_ or be with a worker, so the new owner must check its state.
std::shared_ptr<TextureCache::Job> TextureCache::claimAhead(const std::string& key) {
    auto it = std::find_if(ahead_.begin(), ahead_.end(),
                           [&](const std::shared_ptr<Job>& job) { return job->key == key; });
    if (it == ahead_.end()) return nullptr;
    std::shared_ptr<Job> job = *it;
    ahead_.erase(it);
    return job;
}

// Call with mutex_ held. A job already with a worker is still decoded, and its picture goes when
// the worker lets go of it.
void TextureCache::dropAhead(const std::string& key) {
    // Not decoded at all when no worker has reached it yet.
    if (auto job = claimAhead(key))
        toDecode_.erase(std::remove(toDecode_.begin(), toDecode_.end(), job), toDecode_.end());
}

// True means the caller must now decode the job, after releasing the lock; false means it is
// decoded. A waiting job is taken off the queue so no worker gets it, one with a live worker is
// waited for, and one that was never queued is left to the caller.
bool TextureCache::claimToDecode(const std::shared_ptr<Job>& job,
                                 std::unique_lock<std::mutex>& lock) {
    auto waiting = std::find(toDecode_.begin(), toDecode_.end(), job);
    if (waiting != toDecode_.end()) {
        toDecode_.erase(waiting);
        return true;
    }
    // A worker of the parent process that had it at a fork will never finish it.
    if (!orphaned_ && std::find(inFlight_.begin(), inFlight_.end(), job) != inFlight_.end())
        decoded_.wait(lock, [&] { return job->decoded; });
    return !job->decoded;
}

// Called by the texture for its pixels. They are moved out and the job is emptied, so they are
// handed over once; a lost texture is refilled by its restore step instead.
bool TextureCache::decodedPixels(const std::shared_ptr<Job>& job, Image& out) {
    bool here = false;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        here = claimToDecode(job, lock);
    }
    if (here) decode(job);
    // Decoded now: no worker touches the job again.
    if (!job->ok) {
        logWarning(kTag, "cannot load picture " + job->file + ": " + job->error);
        return false;
    }
    out = std::move(job->picture.image);
    job->picture = Picture{};
    return true;
}

// Call without mutex_: reading and decoding run unlocked so that other threads can go on, and only
// the results are published under the lock. Being the job's one claimant is what makes reading its
// undecoded bytes here sound.
void TextureCache::decode(const std::shared_ptr<Job>& job) {
    Picture picture;
    std::string error;
    // A picture read to be decoded when drawn is decoded from the bytes read.
    const std::vector<uint8_t>& undecoded = job->picture.undecoded;
    // With decodeWhenDrawn_ set, read only fetches the bytes and checks the header. Such a job
    // still ends up marked decoded, and store later makes a second job for the pixels.
    const bool ok = undecoded.empty() ? read(job->key, picture, &error)
                                      : loadImage(undecoded, picture.image, &error);
    std::lock_guard<std::mutex> lock(mutex_);
    // Frees the bytes that undecoded refers to, so the reference must not be used past this point.
    job->picture = std::move(picture);
    job->error = std::move(error);
    job->ok = ok;
    job->decoded = true;
    if (job->waitedFor) --pendingDecodes_;
    inFlight_.erase(std::remove(inFlight_.begin(), inFlight_.end(), job), inFlight_.end());
}

void TextureCache::workerLoop() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return !toDecode_.empty(); });
            job = toDecode_.front();
            toDecode_.pop_front();
            // A picture to be decoded beside the game whose texture went before it was drawn.
            if (job.use_count() == 1) continue;
            // Done under the same lock as the removal from toDecode_, so claimToDecode finds an
            // unfinished job in one list or the other and knows to wait.
            inFlight_.push_back(job);
        }
        decode(job);
        decoded_.notify_all();
    }
}

// Decodes up to count jobs on the calling thread and stops early when both lists are empty.
void TextureCache::decodeWithoutWorker(size_t count) {
    // The ones the parent's workers were decoding at a fork first, then the queue.
    for (; count > 0; --count) {
        std::shared_ptr<Job> job;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!inFlight_.empty()) {
                // Left in the list here, because decode removes it when it finishes.
                job = inFlight_.back();
            } else if (!toDecode_.empty()) {
                job = toDecode_.front();
                toDecode_.pop_front();
            } else {
                return;
            }
        }
        decode(job);
    }
}

// Waits for the decoding of requested pictures only. Their textures are made and their callbacks
// run later, in deliverAsyncResults.
void TextureCache::waitForAsync() {
    if (orphaned_) decodeWithoutWorker(SIZE_MAX);
    std::unique_lock<std::mutex> lock(mutex_);
    decoded_.wait(lock, [this] { return pendingDecodes_ == 0; });
}

void TextureCache::deliverAsyncResults() {
    // Spares the lock on frames with nothing to deliver.
    if (undelivered_.load() == 0) return;
    // One picture a frame keeps the frame short while a screen streams in its pictures.
    if (orphaned_) decodeWithoutWorker(1);
    // Completions may queue new loads, so take the finished jobs out before running them.
    std::vector<std::shared_ptr<Job>> ready;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Stops at the first unfinished job, even if later ones are ready, which keeps the
        // callbacks in request order.
        while (!jobs_.empty() && jobs_.front()->decoded) {
            ready.push_back(jobs_.front());
            jobs_.pop_front();
        }
        undelivered_ -= ready.size();
    }
    // The lock is released by now, so a callback may call back into the cache. When one file was
    // requested twice, the second job finds the first one's texture and its own pixels are
    // dropped.
    for (auto& job : ready) {
        std::shared_ptr<Texture> texture;
        if (job->key.empty()) {
            logWarning(kTag, "picture not found: " + job->file);
        } else if (!(texture = cachedFor(job->key))) {
            if (job->ok) {
                texture = store(job->key, std::move(job->picture));
            } else {
                logWarning(kTag, "cannot load picture " + job->file + ": " + job->error);
            }
        }
        job->picture = Picture{};
        // Also called with null after a failure, so the requester learns that the wait is over.
        if (job->done) job->done(texture);
    }
}

std::shared_ptr<Texture> TextureCache::getTextureForKey(const std::string& file) const {
    std::string key = keyFor(file);
    return key.empty() ? nullptr : cachedFor(key);
}

// Grey copies are not entered in keys_, so they give an empty string.
std::string TextureCache::getKeyForTexture(const Texture* texture) const {
    auto it = keys_.find(texture);
    return it == keys_.end() ? std::string() : it->second;
}

// Falls back to the texture passed in when no grey copy can be made; null comes back only for
// null. Copies are kept per tint in the picture's entry.
std::shared_ptr<Texture> TextureCache::getGreyTexture(const std::shared_ptr<Texture>& texture,
                                                      Color3B tint) {
    if (!texture) return nullptr;
    auto k = keys_.find(texture.get());
    // Not a stored texture, such as a grey copy or one removed from the cache, so there is no file
    // to make a grey from.
    if (k == keys_.end()) return texture;
    Entry& entry = entries_[k->second];
    for (const auto& [made, grey] : entry.greys)
        if (made == tint) return grey;
    // A new copy would belong to the current renderer while the entry belongs to another.
    if (entry.renderer != activeRenderer()) return texture;
    // The decoded pixels are not kept, so the grey copy is made from the file once.
    Image image;
    if (!readPicture(k->second, image, nullptr)) return texture;
    auto grey = getRenderer().createTexture(makeGreyImage(image, tint));
    if (!grey) return texture;
    grey->setRestore(rereadPicture(k->second, [tint](Image& i) { i = makeGreyImage(i, tint); }));
    entry.greys.emplace_back(tint, grey);
    return grey;
}

// Drops the cache's own references, grey copies included; a texture still held elsewhere lives on.
// Requests already in jobs_ are not cancelled and may store the picture again.
void TextureCache::removeTextureForKey(const std::string& file) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        dropAhead(keyFor(file));
    }
    auto it = entries_.find(keyFor(file));
    if (it == entries_.end()) return;
    keys_.erase(it->second.texture.get());
    entries_.erase(it);
}

void TextureCache::removeAllTextures() {
    {
        // Each pass takes at least the front job out of ahead_, so the loop ends.
        std::lock_guard<std::mutex> lock(mutex_);
        while (!ahead_.empty()) dropAhead(ahead_.front()->key);
    }
    entries_.clear();
    keys_.clear();
}

// A use count of 1 means that only the cache holds the texture. One grey copy in use keeps the
// whole entry, so with the picture at 1 and a grey at 2 both stay.
void TextureCache::removeUnusedTextures() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        bool greyUnused = std::all_of(it->second.greys.begin(), it->second.greys.end(),
                                      [](const auto& g) { return g.second.use_count() == 1; });
        if (it->second.texture.use_count() == 1 && greyUnused) {
            keys_.erase(it->second.texture.get());
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

// Entries are matched to renderers by address, so they must go now, or a new renderer at the same
// address would be given the old one's textures.
void TextureCache::rendererDestroyed(const Renderer* renderer) {
    ++rendererGeneration_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.renderer == renderer) {
            keys_.erase(it->second.texture.get());
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
