#include "media/ImagePredecoder.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <utility>

#include "core/Strings.h"
#include "kit/KitLog.h"
#include "kit/KitMiscTools.h"
#include "media/EngineImage.h"

namespace Vesk {

namespace {

thread_local ImagePredecoder *tCurrent = nullptr;

bool KitDecode(KitImage &picture, const std::string &path, const unsigned char *bytes, size_t size) {
    return picture.decode(path, bytes, size);
}

std::atomic<ImagePredecoder::Decoder> sDecoder{&KitDecode};
std::atomic<unsigned> sWorkerLimit{0};
std::atomic<bool> sNeverWait{false};

}  // namespace

ImagePredecoder::ImagePredecoder(const std::vector<std::wstring> &paths, Mode mode) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    mJobs.reserve(paths.size());
    for (const std::wstring &path : paths) {
        bool held = false;
        for (ImagePredecoder *installed = tCurrent; installed && !held; installed = installed->mPrevious)
            held = installed->mIndex.count(path) > 0;
        if (!held && mIndex.emplace(path, mJobs.size()).second)
            mJobs.emplace_back().mPath = path;
    }
    if (mode == kAhead) {
        // This thread keeps drawing: the workers take the other cores, and one of them even on a single core.
        StartWorkers(std::min<size_t>(std::max(1u, cores - 1), kMaxThreads));
        return;
    }
    Install();
    const size_t threads = std::min({size_t(cores), size_t(kMaxThreads), mJobs.size()});
    if (threads < 2)
        return;
    std::unique_lock<std::mutex> lock(mMutex);
    // The first picture (a scene's background, as a rule the largest) is this thread's: it runs at once, where a
    // worker may wait for a core and decodes into fresh pages.
    Job *job = Claim();
    lock.unlock();
    StartWorkers(threads - 1);
    lock.lock();
    for (; job; job = Claim())
        Run(*job, lock);
}

ImagePredecoder::~ImagePredecoder() {
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mStopping = true;
    }
    mChanged.notify_all();
    for (std::thread &worker : mWorkers)
        worker.join();
    if (mInstalled && tCurrent == this)
        tCurrent = mPrevious;
}

ImagePredecoder *ImagePredecoder::Current() { return tCurrent; }

void ImagePredecoder::Install() {
    if (mInstalled)
        return;
    mPrevious = tCurrent;
    tCurrent = this;
    mInstalled = true;
}

bool ImagePredecoder::Settled() {
    std::lock_guard<std::mutex> lock(mMutex);
    return Idle();
}

void ImagePredecoder::Wait() {
    std::unique_lock<std::mutex> lock(mMutex);
    mChanged.wait(lock, [this] { return Idle(); });
}

bool ImagePredecoder::Ready() {
    if (Settled())
        return true;
    if (sNeverWait || !KitMiscTools::isHeadless())
        return false;
    Wait();
    return true;
}

bool ImagePredecoder::Take(const std::wstring &path, std::wstring &found, KitImage &picture) {
    const auto indexed = mIndex.find(path);
    if (indexed == mIndex.end())
        return mPrevious && mPrevious->Take(path, found, picture);
    Job &job = mJobs[indexed->second];
    std::unique_lock<std::mutex> lock(mMutex);
    for (;;) {
        switch (job.mState) {
        case State::kPending:
            // Left for the bound: decoded here and taken at once.
            job.mState = State::kRunning;
            ++mRunning;
            Run(job, lock);
            break;
        case State::kRunning:
            // Rather than wait idle, decode one that is coming.
            if (Job *next = Claim())
                Run(*next, lock);
            else
                mChanged.wait(lock);
            break;
        case State::kDone:
            mHeldBytes -= HeldBytes(job);
            found = std::move(job.mFound);
            picture = std::move(job.mPicture);
            job.mState = State::kTaken;
            mChanged.notify_all();
            return true;
        case State::kFailed:
            job.mState = State::kTaken;
            return false;
        case State::kTaken:
            return false;
        }
    }
}

void ImagePredecoder::SetDecoder(Decoder decoder) { sDecoder = decoder ? decoder : &KitDecode; }

void ImagePredecoder::SetNeverWait(bool never) { sNeverWait = never; }

void ImagePredecoder::SetWorkerLimit(unsigned workers) { sWorkerLimit = workers; }

void ImagePredecoder::StartWorkers(size_t count) {
    if (const unsigned limit = sWorkerLimit)
        count = std::min<size_t>(count, limit);
    for (size_t i = 0; i < std::min(count, mJobs.size()); ++i) {
        try {
            mWorkers.emplace_back(&ImagePredecoder::Work, this);
        } catch (const std::exception &) {
            break;  // fewer workers: the rest is decoded as it is taken
        }
    }
}

void ImagePredecoder::Work() {
    std::unique_lock<std::mutex> lock(mMutex);
    while (!mStopping) {
        if (Job *job = Claim())
            Run(*job, lock);
        else if (mNext < mJobs.size())
            mChanged.wait(lock);  // the bound is reached: wait for a take
        else
            break;
    }
}

ImagePredecoder::Job *ImagePredecoder::Claim() {
    while (mNext < mJobs.size() && mJobs[mNext].mState != State::kPending)
        ++mNext;
    if (mNext == mJobs.size() || mHeldBytes >= kMaxHeldBytes)
        return nullptr;
    Job &job = mJobs[mNext++];
    job.mState = State::kRunning;
    ++mRunning;
    return &job;
}

void ImagePredecoder::Run(Job &job, std::unique_lock<std::mutex> &lock) {
    // A running job is this thread's alone.
    lock.unlock();
    KitLog::muteThread();
    bool done = false;
    try {
        // The picture's pixels are all OpenFile takes. The rare picture with a mask beside it is left to it, as
        // the two are merged while the picture decodes; so OpenFile looks for no mask beside one taken here.
        EngineImage::FileData file;
        done = EngineImage::ReadPictureFile(job.mPath, job.mFound, file) &&
               EngineImage::MaskFiles(job.mFound).empty() &&
               sDecoder.load()(job.mPicture, NarrowString(job.mFound), file.mBytes.get(), file.mSize);
    } catch (const std::exception &) {
        done = false;  // out of memory, most likely: OpenFile meets it again
    }
    // A line dropped on the way to a success (a folder under the bare path, say) would be lost: OpenFile
    // does it again and logs it.
    done = KitLog::unmuteThread() == 0 && done;
    if (!done)
        job.mPicture.clear();
    lock.lock();
    --mRunning;
    job.mState = done ? State::kDone : State::kFailed;
    if (done)
        mHeldBytes += HeldBytes(job);
    mChanged.notify_all();
}

bool ImagePredecoder::Idle() const {
    if (mRunning > 0)
        return false;
    return mHeldBytes >= kMaxHeldBytes ||
           std::none_of(mJobs.begin() + std::ptrdiff_t(mNext), mJobs.end(),
                        [](const Job &job) { return job.mState == State::kPending; });
}

size_t ImagePredecoder::HeldBytes(const Job &job) {
    return size_t(job.mPicture.getWidth()) * size_t(job.mPicture.getHeight()) * 4;
}

}  // namespace Vesk
