// The pictures a resource group is about to open, read and decoded on worker threads before the group's loading
// takes them over one by one (EngineImage::OpenFile asks the predecoder installed on its thread, which hands on
// to the one installed before it what it was not asked for). Whatever is not taken is dropped with the predecoder.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "kit/KitImage.h"

namespace Vesk {

class ImagePredecoder {
public:
    static constexpr unsigned kMaxThreads = 4;  // decoding at once, the calling thread included
    // Pictures decoded ahead and not yet taken; the workers wait beyond it.
    static constexpr size_t kMaxHeldBytes = size_t(64) << 20;

    // kHere: with two pictures or more and a second core, starts the workers and decodes on this thread too,
    // returning once every picture is decoded or being decoded, or the bound is reached; installed on this thread.
    // kAhead: workers alone (one at least, whatever the cores), so this thread goes on at once; not installed
    // until Install. `paths` are as OpenFile is given them; those an installed predecoder holds are left to it.
    enum Mode { kHere, kAhead };
    explicit ImagePredecoder(const std::vector<std::wstring> &paths, Mode mode = kHere);
    // Waits for the pictures being decoded, then drops every one not taken.
    ~ImagePredecoder();
    ImagePredecoder(const ImagePredecoder &) = delete;
    ImagePredecoder &operator=(const ImagePredecoder &) = delete;

    // The one installed on the calling thread, or null.
    static ImagePredecoder *Current();
    // On the calling thread until this one goes.
    void Install();

    // The workers have nothing left to do: every picture is decoded, failed or taken, or the bound holds the rest.
    bool Settled();
    // Until Settled.
    void Wait();
    // Settled. Without a window, where frames run on a clock of their own, it waits for that first, so that such
    // runs stay exact; a window's frames go on meanwhile.
    bool Ready();

    // The picture of `path` as OpenFile would read and decode it, with the path of the file it was read from
    // (whose bytes are let go once decoded). Waits for a worker still at it. False when it was not asked for,
    // was taken already, has a mask beside it, or failed: OpenFile then does it again and reports what goes wrong.
    bool Take(const std::wstring &path, std::wstring &found, KitImage &picture);

    // What decodes a picture's file bytes (the kit's decoders unless a test puts another in); null restores them.
    using Decoder = bool (*)(KitImage &picture, const std::string &path, const unsigned char *bytes, size_t size);
    static void SetDecoder(Decoder decoder);
    // Ready answers as with a window, whatever the video driver (for tests of what a window shows).
    static void SetNeverWait(bool never);
    // At most this many workers decode ahead (the cores' count, and kMaxThreads, bound them anyway); 0 lifts it.
    static void SetWorkerLimit(unsigned workers);

private:
    enum class State { kPending, kRunning, kDone, kFailed, kTaken };

    struct Job {
        std::wstring mPath;
        State mState = State::kPending;
        std::wstring mFound;
        KitImage mPicture;
    };

    void StartWorkers(size_t count);
    void Work();
    // The first pending job, marked running; null when there is none or the bound is reached. Under the lock.
    Job *Claim();
    // Reads and decodes outside the lock (taken on entry and on return), logging nothing.
    void Run(Job &job, std::unique_lock<std::mutex> &lock);
    // Nothing running and nothing a worker may claim. Under the lock.
    bool Idle() const;
    static size_t HeldBytes(const Job &job);

    std::vector<Job> mJobs;  // in the group's order; never resized once the workers run
    std::map<std::wstring, size_t> mIndex;  // path to job
    size_t mNext = 0;  // no pending job before it
    size_t mRunning = 0;
    size_t mHeldBytes = 0;
    bool mStopping = false;
    std::mutex mMutex;
    std::condition_variable mChanged;  // a job finished or was taken, or the workers are to stop
    std::vector<std::thread> mWorkers;
    bool mInstalled = false;
    ImagePredecoder *mPrevious = nullptr;  // installed before this one
};

}  // namespace Vesk
