#include "kit/KitSoundOutput.h"

#include "kit/KitLog.h"
#include "kit/KitSoundStream.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <dlfcn.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A sample takes two sources and a stream one: enough for every sample slot and stream slot at once.
const ALCint kMaxSources = 4096;
// Loopback blocks small enough that no stream can play through its queue within one.
const int kRenderBlock = 256;
const auto kServiceInterval = std::chrono::milliseconds(10);
const char *const kMissingDeviceName = "KitSound missing device";

ALCdevice *asDevice(void *device) {
    return static_cast<ALCdevice *>(device);
}

// alsa-lib's error handler and the call that sets it, as <alsa/error.h> declares them.
typedef void (*AlsaErrorHandler)(const char *file, int line, const char *function, int error, const char *format,
                                 ...);
typedef int (*AlsaSetErrorHandler)(AlsaErrorHandler handler);

void logAlsaError(const char *file, int line, const char *function, int error, const char *format, ...) {
    char message[512];
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(message, sizeof message, format, arguments);
    va_end(arguments);
    KitLog::write("KitSound: ALSA lib %s:%d:(%s) %s%s%s", file, line, function, message, error ? ": " : "",
                  error ? strerror(error < 0 ? -error : error) : "");
}

// Without a sound device alsa-lib and OpenAL write their complaints to standard error. alsa-lib's go to the
// log instead; OpenAL's are left out unless ALSOFT_LOGLEVEL asks for them, since the log tells in one line that
// the game runs silent. Before OpenAL's first call, which reads its settings.
void quietSoundSystems() {
    static bool done = false;
    if (done) return;
    done = true;
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    // The library OpenAL loads for itself: the handler set here is the one it meets. Kept loaded, with it.
    void *alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    if (auto setHandler = reinterpret_cast<AlsaSetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        setHandler(&logAlsaError);
}

}  // namespace

KitSoundOutput &KitSoundOutput::get() {
    // Never destroyed: sound objects that outlive main() still find it.
    static KitSoundOutput *output = new KitSoundOutput;
    return *output;
}

void KitSoundOutput::attach(KitSound *sound) {
    if (!mOpen) open(Device::System, 0);
    mSounds.push_back(sound);
}

void KitSoundOutput::detach(KitSound *sound) {
    mSounds.erase(std::remove(mSounds.begin(), mSounds.end(), sound), mSounds.end());
    if (mSounds.empty() && !mPinned) close();
}

bool KitSoundOutput::openPinned(Device device, int sampleRate) {
    if (mOpen) return false;
    open(device, sampleRate);
    mPinned = true;
    return true;
}

void KitSoundOutput::unpin() {
    mPinned = false;
    if (mSounds.empty()) close();
}

void KitSoundOutput::render(int frames, float *out) {
    std::fill(out, out + 2 * std::max(frames, 0), 0.0f);
    if (!mLoopback || !mDevice) return;
    while (frames > 0) {
        serviceStreams();
        int block = std::min(frames, kRenderBlock);
        alcRenderSamplesSOFT(asDevice(mDevice), out, block);
        out += 2 * block;
        frames -= block;
    }
}

void KitSoundOutput::setVolumes(int musicVolume, int sfxVolume) {
    mMusicVolume = musicVolume;
    mSfxVolume = sfxVolume;
}

void KitSoundOutput::addStream(const std::shared_ptr<KitSoundStream> &stream) {
    std::lock_guard<std::mutex> lock(mStreamsMutex);
    mStreams.push_back(stream);
}

void KitSoundOutput::removeStream(const KitSoundStream *stream) {
    std::lock_guard<std::mutex> lock(mStreamsMutex);
    mStreams.erase(std::remove_if(mStreams.begin(), mStreams.end(),
                                  [stream](const std::shared_ptr<KitSoundStream> &s) { return s.get() == stream; }),
                   mStreams.end());
}

void KitSoundOutput::wakeStreamer() {
    {
        std::lock_guard<std::mutex> lock(mStreamsMutex);
        mWoken = true;
    }
    mWake.notify_one();
}

bool KitSoundOutput::createSources(int count, unsigned int *ids) {
    alGetError();
    alGenSources(count, ids);
    if (alGetError() != AL_NO_ERROR) {
        std::fill(ids, ids + count, 0u);
        KitLog::write("KitSound: no sound source left");
        return false;
    }
    // Every voice holds stereo frames played straight to the two speakers: levels stay exact and the
    // balance of a sample is a gain per side (KitSound), not a panning law.
    for (int i = 0; i < count; ++i) {
        alSourcei(ids[i], AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(ids[i], AL_ROLLOFF_FACTOR, 0.0f);
        alSourcei(ids[i], AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    }
    return true;
}

bool KitSoundOutput::createBuffers(int count, unsigned int *ids) {
    alGetError();
    alGenBuffers(count, ids);
    if (alGetError() == AL_NO_ERROR) return true;
    std::fill(ids, ids + count, 0u);
    KitLog::write("KitSound: no sound buffer left");
    return false;
}

void KitSoundOutput::open(Device device, int sampleRate) {
    quietSoundSystems();
    mOpen = true;
    mLoopback = device == Device::Loopback;
    ALCdevice *opened = mLoopback ? alcLoopbackOpenDeviceSOFT(nullptr)
                                  : alcOpenDevice(device == Device::Missing ? kMissingDeviceName : nullptr);
    std::vector<ALCint> attributes = {ALC_STEREO_SOURCES, kMaxSources};
    if (mLoopback) {
        // What tests measure: float stereo at their rate, nothing between the mix and the samples.
        attributes.insert(attributes.end(), {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                             ALC_FLOAT_SOFT, ALC_FREQUENCY, sampleRate, ALC_HRTF_SOFT, ALC_FALSE,
                                             ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE});
    }
    attributes.push_back(0);
    ALCcontext *context = opened ? alcCreateContext(opened, attributes.data()) : nullptr;
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        if (opened) alcCloseDevice(opened);
        KitLog::write("KitSound: no sound output (the audio device cannot be opened); the game runs silent");
        return;
    }
    mDevice = opened;
    mContext = context;
    if (!mLoopback) {
        mQuit = false;
        mStreamer = std::thread(&KitSoundOutput::runStreamer, this);
    }
}

void KitSoundOutput::close() {
    if (mStreamer.joinable()) {
        {
            std::lock_guard<std::mutex> lock(mStreamsMutex);
            mQuit = true;
        }
        mWake.notify_one();
        mStreamer.join();
    }
    if (mContext) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(static_cast<ALCcontext *>(mContext));
        alcCloseDevice(asDevice(mDevice));
    }
    mDevice = nullptr;
    mContext = nullptr;
    mOpen = false;
    mLoopback = false;
    mSuspended = false;
}

void KitSoundOutput::serviceStreams() {
    std::vector<std::shared_ptr<KitSoundStream>> streams;
    {
        std::lock_guard<std::mutex> lock(mStreamsMutex);
        streams = mStreams;
    }
    for (const auto &stream : streams) stream->service();
}

void KitSoundOutput::runStreamer() {
    raiseThreadPriority();
    std::unique_lock<std::mutex> lock(mStreamsMutex);
    while (!mQuit) {
        lock.unlock();
        serviceStreams();
        lock.lock();
        mWake.wait_for(lock, kServiceInterval, [this] { return mQuit || mWoken; });
        mWoken = false;
    }
}

void KitSoundOutput::raiseThreadPriority() {
    sched_param param{};
    param.sched_priority = sched_get_priority_max(SCHED_RR);
    if (pthread_setschedparam(pthread_self(), SCHED_RR, &param) == 0) return;
    // Without real-time rights: the lowest niceness the limits grant (nice may go down to 20 - limit).
    rlimit limit{};
    if (getrlimit(RLIMIT_NICE, &limit) == 0 && limit.rlim_cur > 20) {
        setpriority(PRIO_PROCESS, gettid(), 20 - int(std::min<rlim_t>(limit.rlim_cur, 40)));
    }
}
