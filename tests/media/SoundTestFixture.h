// What the sound tests share: both managers, hand-made WAV files, and the loopback output
// rendered one 10-ms tick at a time.
#pragma once

#include "MediaFixtures.h"
#include "core/Strings.h"
#include "kit/KitSound.h"
#include "media/MusicManager.h"
#include "media/SoundManager.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace SoundTest {

const int kRate = 44100;
const int kTickFrames = kRate / 100;
const float kLevel = 0.5f;  // every test file holds this one constant value, so a frame shows the volume

inline void PutLe(std::string &out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xFF);
}

// Mono 16-bit PCM, `frames` frames of kLevel.
inline std::string Wav(int frames) {
    std::string data;
    for (int i = 0; i < frames; ++i)
        PutLe(data, uint32_t(int(kLevel * 32768)), 2);
    std::string file = "RIFF";
    PutLe(file, uint32_t(36 + data.size()), 4);
    file += "WAVEfmt ";
    PutLe(file, 16, 4);
    PutLe(file, 1, 2);
    PutLe(file, 1, 2);
    PutLe(file, kRate, 4);
    PutLe(file, kRate * 2, 4);
    PutLe(file, 2, 2);
    PutLe(file, 16, 2);
    file += "data";
    PutLe(file, uint32_t(data.size()), 4);
    return file + data;
}

class TestServices : public MediaFixtures::TestServices {
public:
    TestServices() {
        mSoundManager = &mSounds;
        mMusicManager = &mMusic;
    }

private:
    Vesk::SoundManager mSounds;
    Vesk::MusicManager mMusic;
};

class SoundFixture : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(KitSound::openLoopbackForTesting(kRate));
        KitSound::setGlobalVolumes(100, 100);
        mServices = std::make_unique<TestServices>();
    }
    void TearDown() override {
        mServices.reset();
        KitSound::resumeAll();
        KitSound::closeForTesting();
    }

    Vesk::SoundManager &Sounds() { return *mServices->GetSoundManager(); }
    Vesk::MusicManager &Music() { return *mServices->GetMusicManager(); }

    // A WAV file of `seconds` in the test's folder.
    std::wstring File(const std::string &name, double seconds) {
        TestFiles::writeFile(mDir.file(name), Wav(int(seconds * kRate)));
        return Vesk::WidenString(mDir.file(name));
    }

    // One update of both managers, as the application runs it.
    void Update() {
        Sounds().Update();
        Music().Update();
    }
    // The next 10 ms of output, left and right interleaved.
    static std::vector<float> Render() {
        std::vector<float> out;
        KitSound::renderForTesting(kTickFrames, out);
        return out;
    }
    // The volume (0..100) heard on a side at the end of the output.
    static double Heard(const std::vector<float> &out, int side = 0) {
        return out[out.size() - 2 + size_t(side)] / kLevel * 100;
    }
    // Anything at all on one side (0 left, 1 right), or on either.
    static bool Audible(const std::vector<float> &out, int side = -1) {
        for (size_t i = 0; i < out.size(); ++i) {
            if (out[i] != 0 && (side < 0 || int(i % 2) == side))
                return true;
        }
        return false;
    }

    TestFiles::TempDir mDir;
    std::unique_ptr<TestServices> mServices;
};

}  // namespace SoundTest
