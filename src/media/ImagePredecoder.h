// The pictures a resource group is about to open, read and decoded on worker threads before the group's loading
// takes them over one by one (EngineImage::OpenFile asks the predecoder installed on its thread). Whatever is
// not taken is dropped with the predecoder.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "kit/KitImage.h"
#include "media/EngineImage.h"

namespace Vesk {

class ImagePredecoder {
public:
    static constexpr unsigned kMaxThreads = 4;  // this one included
    // Pictures decoded ahead and not yet taken, with their file bytes; the workers wait beyond it.
    static constexpr size_t kMaxHeldBytes = size_t(64) << 20;

    // With two pictures or more and a second core, starts the workers, installs itself for this thread and
    // decodes here too; returns once every picture is decoded or being decoded, or the bound is reached.
    // `paths` are as OpenFile is given them.
    explicit ImagePredecoder(const std::vector<std::wstring> &paths);
    // Waits for the pictures being decoded, then drops every one not taken.
    ~ImagePredecoder();
    ImagePredecoder(const ImagePredecoder &) = delete;
    ImagePredecoder &operator=(const ImagePredecoder &) = delete;

    // The one installed on the calling thread, or null.
    static ImagePredecoder *Current();

    // The picture of `path` as OpenFile would read and decode it, with the file's path and bytes. Waits for a
    // worker still at it. False when it was not asked for, was taken already, or failed: OpenFile then does it
    // again and reports what goes wrong.
    bool Take(const std::wstring &path, std::wstring &found, EngineImage::FileData &file, KitImage &picture);

private:
    enum class State { kPending, kRunning, kDone, kFailed, kTaken };

    struct Job {
        std::wstring mPath;
        State mState = State::kPending;
        std::wstring mFound;
        EngineImage::FileData mFile;
        KitImage mPicture;
    };

    void Work();
    // The first pending job, marked running; null when there is none or the bound is reached. Under the lock.
    Job *Claim();
    // Reads and decodes outside the lock (taken on entry and on return), logging nothing.
    void Run(Job &job, std::unique_lock<std::mutex> &lock);
    static size_t HeldBytes(const Job &job);

    std::vector<Job> mJobs;  // in the group's order; never resized once the workers run
    std::map<std::wstring, size_t> mIndex;  // path to job
    size_t mNext = 0;  // no pending job before it
    size_t mHeldBytes = 0;
    bool mStopping = false;
    std::mutex mMutex;
    std::condition_variable mChanged;  // a job finished or was taken, or the workers are to stop
    std::vector<std::thread> mWorkers;
    ImagePredecoder *mPrevious = nullptr;  // installed before this one
};

}  // namespace Vesk
