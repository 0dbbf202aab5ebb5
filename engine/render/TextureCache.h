#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/Renderer.h"

// Process-wide cache of textures loaded from picture files, keyed by full path.
//
// Textures are made with the director's renderer, or with an internal NullRenderer when none is
// set (so logic tests still get sizes). A texture made for another renderer than the current
// one is reloaded on the next request. Asynchronous loads read and decode the file on worker
// threads, several side by side; the completion runs on the main thread during a later frame,
// delivered by a global scheduler callback. A synchronous request for a picture already queued
// takes that load over instead of decoding the file again. Everything but the workers runs on
// the main thread. Without workers (a build without threads, or a process forked after they
// started) the pictures are decoded on the main thread, one a frame as they come to be
// delivered.
namespace eng {

class NullRenderer;

class TextureCache {
  public:
    // Never destroyed, so renderers that outlive static destruction can still report in.
    static TextureCache& getInstance();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of a picture found through the search paths; null with one log line when
    // the file is missing or damaged.
    std::shared_ptr<Texture> addImage(const std::string& file);
    // The picture with every pixel of colour `key` made fully transparent (the colour key of
    // an old tile set), cached apart from the plain picture.
    std::shared_ptr<Texture> addImageWithColorKey(const std::string& file, Color3B key);
    // Reads and decodes on the worker; `done` runs on the main thread in a later frame with the
    // texture, or null when the file is missing or damaged.
    void addImageAsync(const std::string& file, std::function<void(std::shared_ptr<Texture>)> done);
    // Starts decoding, on the workers, a picture that will be asked for soon (the next slice of a
    // streamed backdrop), so that the request finds it ready. Nothing is delivered and
    // waitForAsync does not wait for it; a later addImage or addImageAsync of the picture takes
    // its pixels. At most kDecodedAhead pictures are held this way, the oldest let go first;
    // removeTextureForKey lets go of one. Does nothing without workers.
    void decodeAhead(const std::string& file);
    static constexpr size_t kDecodedAhead = 2;
    // With `on`, pictures loaded from then on are only read and their headers checked, and
    // each is decoded when first drawn (Renderer::createTextureDecodedOnUse): for runs that
    // draw few of the frames they play. A picture damaged past its header is then named when
    // drawn, and draws nothing. Nothing is decoded ahead meanwhile.
    void setDecodeWhenDrawn(bool on) { decodeWhenDrawn_ = on; }
    // Pictures of at least this many pixels (backdrops) are decoded beside the game on the
    // workers meanwhile, so that the first draw of one finds its pixels ready; the small ones
    // cost less to decode when drawn than to decode all.
    static constexpr size_t kDecodedBesideFrom = 128 * 1024;
    // The cached texture for a name (as given to addImage, or its full path); null if none.
    std::shared_ptr<Texture> getTextureForKey(const std::string& file) const;
    // The name a cached texture was loaded from, or the empty text.
    std::string getKeyForTexture(const Texture* texture) const;
    // A grey copy of a cached texture as drawn with `tint` (makeGreyImage), itself cached per
    // tint; draw it untinted. Textures not loaded through this cache (labels, render targets)
    // come back unchanged.
    std::shared_ptr<Texture> getGreyTexture(const std::shared_ptr<Texture>& texture,
                                            Color3B tint = Color3B::white());

    void removeTextureForKey(const std::string& file);
    void removeAllTextures();
    // Drops the textures no one else holds.
    void removeUnusedTextures();

    // Blocks until the worker has decoded every queued file. Completions still run in the
    // next frame (or at once with deliverAsyncResults).
    void waitForAsync();
    // Runs the completions of finished async loads now; main thread only. Called every frame.
    void deliverAsyncResults();

    // Called by a renderer's destructor: its textures leave the cache.
    void rendererDestroyed(const Renderer* renderer);
    // Counts destroyed renderers. Nodes that make their own textures (labels) compare it to
    // tell a new renderer at an old one's address from the old one.
    uint64_t getRendererGeneration() const { return rendererGeneration_; }

    // The renderer textures are made with now: the director's, else the internal null one.
    Renderer& getRenderer();

  private:
    TextureCache();
    struct Entry {
        std::shared_ptr<Texture> texture;
        // Grey copies by tint, made on first request.
        std::vector<std::pair<Color3B, std::shared_ptr<Texture>>> greys;
        const Renderer* renderer = nullptr;
    };
    // A picture read for a texture: decoded, or (to be decoded when drawn) the bytes of its
    // file, with only its size in `image`.
    struct Picture {
        Image image;
        std::vector<uint8_t> undecoded;
    };
    struct Job {
        std::string file;  // as requested, for the log line
        std::string key;   // full path; empty when the file is missing
        std::function<void(std::shared_ptr<Texture>)> done;
        bool decoded = false;    // set by the worker (or at once when nothing is to be read)
        bool takenOver = false;  // a synchronous request for the same picture took its image
        bool waitedFor = true;   // counted in pendingDecodes_ (not while only decoded ahead)
        bool ok = false;
        std::string error;
        Picture picture;
    };

    const Renderer* activeRenderer() const;
    std::string keyFor(const std::string& file) const;
    std::shared_ptr<Texture> cachedFor(const std::string& key) const;
    // Reads the picture file at `path`, decoded or not as decodeWhenDrawn_ says.
    bool read(const std::string& path, Picture& picture, std::string* error) const;
    // Caches a texture of `picture` under `key`, restored after a lost device by `restore`, or
    // by reading the file `key` names again.
    std::shared_ptr<Texture> store(const std::string& key, Picture&& picture,
                                   Texture::Restore restore = {});
    void workerLoop();
    // Reads and decodes the job's file (or the bytes it holds), then marks it decoded (takes
    // the lock).
    void decode(const std::shared_ptr<Job>& job);
    // The pixels of a picture read to be decoded when drawn, for its first draw: taken from a
    // worker that decoded it, waited for while one does, or decoded here. False (named in the
    // log) when it cannot be decoded.
    bool decodedPixels(const std::shared_ptr<Job>& job, Image& out);
    // The queued load of `key` a synchronous request can use instead of decoding the file again:
    // waited for when a worker has it, decoded here when none has started it; null when none.
    std::shared_ptr<Job> takeOverAsync(const std::string& key);
    // Whether the caller is to decode `job` itself: it was still queued (it is taken off the
    // queue), or it is not decoded and no worker will finish it (one of the parent process had
    // it at a fork). Waits while a worker decodes it (lock held).
    bool claimToDecode(const std::shared_ptr<Job>& job, std::unique_lock<std::mutex>& lock);
    // Without a worker: decodes up to `count` queued pictures on this thread.
    void decodeWithoutWorker(size_t count);
    // Starts the workers on the first request; false when there are none (lock held).
    bool haveWorkers();
    // The picture decoded ahead for `key`, taken out of that list; null when none (lock held).
    std::shared_ptr<Job> claimAhead(const std::string& key);
    // Lets go of the picture decoded ahead for `key`, if any (lock held).
    void dropAhead(const std::string& key);

    std::map<std::string, Entry> entries_;  // by full path
    std::map<const Texture*, std::string> keys_;
    std::unique_ptr<NullRenderer> nullRenderer_;
    uint64_t rendererGeneration_ = 0;

    std::mutex mutex_;
    std::condition_variable wake_;               // worker: a job arrived
    std::condition_variable decoded_;            // waitForAsync: the worker finished a job
    std::deque<std::shared_ptr<Job>> jobs_;      // request order; delivered once decoded
    std::deque<std::shared_ptr<Job>> toDecode_;  // the worker's queue
    std::deque<std::shared_ptr<Job>> ahead_;     // decodeAhead's pictures, oldest first
    size_t pendingDecodes_ = 0;
    std::atomic<size_t> undelivered_{0};
    bool workerStarted_ = false;  // the detached workers, started on the first async request
    std::vector<std::shared_ptr<Job>> inFlight_;  // the jobs the workers are decoding
    bool orphaned_ = false;  // no worker here: a build without threads, or forked after it started
    std::atomic<bool> decodeWhenDrawn_{false};
};

}  // namespace eng
