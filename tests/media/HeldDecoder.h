// A picture decoder for the predecoder that decodes only once the test releases it, noting on which threads it was
// asked. A picture held past a generous limit is let through and noted, so that a frame waiting on the decoder
// fails its test rather than hangs it. Beside it, the predecoder's test settings for the length of a test, and the
// frames of a fade run with the decoder held.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "kit/KitImage.h"
#include "media/ImagePredecoder.h"

class HeldDecoder {
public:
    HeldDecoder() {
        sHeld = this;
        Vesk::ImagePredecoder::SetDecoder(&Decode);
    }
    ~HeldDecoder() {
        Release();
        Vesk::ImagePredecoder::SetDecoder(nullptr);
        sHeld = nullptr;
    }
    HeldDecoder(const HeldDecoder &) = delete;
    HeldDecoder &operator=(const HeldDecoder &) = delete;

    void Release() {
        std::lock_guard<std::mutex> lock(mMutex);
        mReleased = true;
        mChanged.notify_all();
    }
    int Decoded() {
        std::lock_guard<std::mutex> lock(mMutex);
        return mDecoded;
    }
    bool AskedOn(std::thread::id thread) {
        std::lock_guard<std::mutex> lock(mMutex);
        return mAskedOn.count(thread) > 0;
    }
    // Some picture was asked for, waiting a few seconds for one: a worker started does so at once.
    bool Asked() {
        std::unique_lock<std::mutex> lock(mMutex);
        return mChanged.wait_for(lock, std::chrono::seconds(5), [&] { return !mAskedOn.empty(); });
    }
    bool TimedOut() {
        std::lock_guard<std::mutex> lock(mMutex);
        return mTimedOut;
    }

private:
    static bool Decode(KitImage &picture, const std::string &path, const unsigned char *bytes, size_t size) {
        HeldDecoder &held = *sHeld;
        {
            std::unique_lock<std::mutex> lock(held.mMutex);
            held.mAskedOn.insert(std::this_thread::get_id());
            held.mChanged.notify_all();
            if (!held.mChanged.wait_for(lock, std::chrono::seconds(20), [&] { return held.mReleased; }))
                held.mTimedOut = true;
        }
        const bool decoded = picture.decode(path, bytes, size);
        std::lock_guard<std::mutex> lock(held.mMutex);
        ++held.mDecoded;
        return decoded;
    }

    static inline HeldDecoder *sHeld = nullptr;
    std::mutex mMutex;
    std::condition_variable mChanged;
    bool mReleased = false;
    bool mTimedOut = false;
    int mDecoded = 0;
    std::set<std::thread::id> mAskedOn;
};

// Worker limit (0 none) and whether frames run on as a window's would rather than wait for decoding.
struct PredecoderSettings {
    PredecoderSettings(unsigned workers, bool neverWait) {
        Vesk::ImagePredecoder::SetWorkerLimit(workers);
        Vesk::ImagePredecoder::SetNeverWait(neverWait);
    }
    ~PredecoderSettings() {
        Vesk::ImagePredecoder::SetWorkerLimit(0);
        Vesk::ImagePredecoder::SetNeverWait(false);
    }
};

// The frames a fade shows before the next screen, run by `fade` with the decoder held: by their end the workers are
// at the next screen's pictures and none of them is decoded, so no frame of the fade took one in, nor will the one
// that shows the next screen wait for all of them. The decoder then lets go.
inline void RunFadeDecodingAhead(HeldDecoder &held, const std::function<void()> &fade) {
    fade();
    EXPECT_TRUE(held.Asked()) << "the next screen's pictures do not decode while the fade shows";
    EXPECT_EQ(held.Decoded(), 0);
    held.Release();
}
