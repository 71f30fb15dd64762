/*
 * Reads the text of a particle file into emitter descriptions, one line at a time. A line "emitter
 * <name>" starts a new description, and each following line sets one part of it, chosen by its
 * first word, through LineReader. Blank lines and lines whose first word starts with '#' are
 * skipped. Any failing line clears every description read so far and reports its line number. At
 * the end every emitter must name a texture, and the file must hold at least one emitter.
 */
#include "particles/PtcReader.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <sstream>

#include "core/Strings.h"
#include "particles/PtcEmitterDesc.h"

namespace Vesk {

namespace {

// The switches a file may set, by their word.
struct FlagSpec {
    const char *mWord;
    // A pointer to a member lets one loop set any of the flags below from its word.
    bool EmitterSettings::*mField;
};
const FlagSpec kFlags[] = {
    {"fixed_aspect", &EmitterSettings::mFixedAspect},
    {"keep_aligned", &EmitterSettings::mKeepAligned},
    {"additive", &EmitterSettings::mAdditive},
    {"single_particle", &EmitterSettings::mSingleParticle},
    {"attach_position", &EmitterSettings::mAttachPosition},
    {"newest_first", &EmitterSettings::mNewestFirst},
};

// The whole word must be a number, so "1.5x" fails; the infinities and NaN that from_chars accepts
// are refused, and from_chars itself refuses a leading plus sign.
bool ParseNumber(const std::string &word, float &value) {
    const char *end = word.data() + word.size();
    const auto result = std::from_chars(word.data(), end, value);
    return result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

// Reads the words of one line into the emitter; false with the reason.
class LineReader {
public:
    LineReader(PtcEmitterDesc &emitter, const std::vector<std::string> &words)
        : mEmitter(emitter), mWords(words) {}

    bool Read(std::string &error) {
        // Parse skips empty lines, so there is always a first word here.
        const std::string &key = mWords[0];
        if (key == "texture")
            return Texture(error);
        if (key == "position")
            return Numbers({&mEmitter.mX, &mEmitter.mY}, false, error);
        if (key == "area") {
            // The word "area" makes an area emitter; without it the emitter type stays whatever
            // the settings hold by default.
            mEmitter.mSettings.mEmitterType = kEmitterArea;
            return Numbers({&mEmitter.mWidth, &mEmitter.mHeight}, true, error);
        }
        if (key == "duration")
            return Numbers({&mEmitter.mDuration}, true, error);
        if (key == "fixedforce_angle")
            return Numbers({&mEmitter.mSettings.mFixedForceAngle}, false, error);
        if (key == "orientation")
            return Orientation(error);
        // Flags are tried after the fixed words and before the curves, so a curve cannot be named
        // like one of these words.
        for (const FlagSpec &flag : kFlags)
            if (key == flag.mWord)
                return Flag(mEmitter.mSettings.*flag.mField, error);
        if (PartGraphField *curve = FindCurve(key))
            return Curve(*curve, error);
        error = "unknown word \"" + key + "\"";
        return false;
    }

private:
    PartGraphField *FindCurve(const std::string &name) {
        // The emitter's own curves are tried first; a name ending in "_scale" then goes to the
        // effect curves, except "visibility_scale", which is reported as an unknown word. The
        // length test keeps "_scale" alone out.
        if (PartGraphField *curve = mEmitter.mCurves.Find(name.c_str()))
            return curve;
        const bool scale = name.size() > 6 && name.compare(name.size() - 6, 6, "_scale") == 0;
        return scale && name != "visibility_scale" ? mEmitter.mEffectCurves.Find(name.c_str()) : nullptr;
    }

    // Exactly as many numbers after the key as there are fields.
    bool Numbers(std::initializer_list<float *> fields, bool notNegative, std::string &error) {
        // "position 3" fails here with "\"position\" takes 2 numbers". Fields read before a bad
        // word are already written, but Parse then discards the whole result.
        if (mWords.size() != fields.size() + 1) {
            error = FormatString("\"%s\" takes %zu number%s", mWords[0].c_str(), fields.size(),
                                 fields.size() == 1 ? "" : "s");
            return false;
        }
        size_t i = 1;
        for (float *field : fields) {
            const std::string &word = mWords[i++];
            if (!ParseNumber(word, *field)) {
                error = "\"" + word + "\" is not a number";
                return false;
            }
            if (notNegative && *field < 0) {
                error = "\"" + mWords[0] + "\" takes no negative number";
                return false;
            }
        }
        return true;
    }

    bool Texture(std::string &error) {
        if (mWords.size() != 2 && mWords.size() != 3) {
            error = "\"texture\" takes a file name and an optional cell size";
            return false;
        }
        mEmitter.mTexture = mWords[1];
        if (mWords.size() == 2)
            return true;
        int cell = 0;
        const std::string &word = mWords[2];
        const auto result = std::from_chars(word.data(), word.data() + word.size(), cell);
        // Parsing as an int refuses "64.5" because the parse stops at the point; the cell size
        // must also lie in 1..kMaxCellSize.
        if (result.ec != std::errc() || result.ptr != word.data() + word.size() || cell < 1 ||
            cell > PtcReader::kMaxCellSize) {
            error = FormatString("the cell size is not a whole number of 1 to %d", PtcReader::kMaxCellSize);
            return false;
        }
        mEmitter.mCellSize = cell;
        return true;
    }

    bool Orientation(std::string &error) {
        EmitterSettings &settings = mEmitter.mSettings;
        // A missing kind becomes "" and matches none of the kinds below, so it ends in the error
        // after the loop.
        const std::string kind = mWords.size() > 1 ? mWords[1] : "";
        struct Kind {
            const char *mWord;
            int mOrientation;
            std::vector<float *> mFields;
        };
        const Kind kinds[] = {
            {"aligned", kOrientAligned, {&settings.mAlignAngleOffset}},
            {"fixed", kOrientFixed, {&settings.mFixedAngle}},
            {"random", kOrientRandom, {&settings.mRandomAngleOffset, &settings.mRandomAngleArc}},
        };
        for (const Kind &k : kinds) {
            if (kind != k.mWord)
                continue;
            // Fewer numbers than fields are allowed: "orientation random 45" sets the offset and
            // leaves the arc as it was.
            if (mWords.size() > 2 + k.mFields.size()) {
                error = "too many numbers after \"orientation " + kind + "\"";
                return false;
            }
            for (size_t i = 2; i < mWords.size(); ++i)
                if (!ParseNumber(mWords[i], *k.mFields[i - 2])) {
                    error = "\"" + mWords[i] + "\" is not a number";
                    return false;
                }
            // The orientation is set only once every number has been read.
            settings.mOrientation = k.mOrientation;
            return true;
        }
        error = "\"orientation\" is aligned, fixed or random";
        return false;
    }

    bool Flag(bool &flag, std::string &error) {
        // Only the exact words "0" and "1" count; "true" or "01" fail.
        if (mWords.size() != 2 || (mWords[1] != "0" && mWords[1] != "1")) {
            error = "\"" + mWords[0] + "\" is 0 or 1";
            return false;
        }
        flag = mWords[1] == "1";
        return true;
    }

    // Keys "time:value"; a lone value is the key at time 0. The curve's other keys go.
    bool Curve(PartGraphField &curve, std::string &error) {
        if (mWords.size() < 2) {
            error = "the curve \"" + mWords[0] + "\" has no key";
            return false;
        }
        // The curve's keys are reset first, so a second line for the same curve replaces the first
        // one's keys instead of adding to them.
        curve.ResetKeys();
        for (size_t i = 1; i < mWords.size(); ++i) {
            const std::string &word = mWords[i];
            const size_t colon = word.find(':');
            float time = 0, value = 0;
            // "1:0.5" is a key at time 1 with value 0.5, and "0.5" alone is a key at time 0. Only
            // the first colon splits, so "1:2:3" fails because "2:3" is not a number.
            const bool read = colon == std::string::npos ? ParseNumber(word, value)
                                                         : ParseNumber(word.substr(0, colon), time) &&
                                                               ParseNumber(word.substr(colon + 1), value);
            if (!read) {
                error = "\"" + word + "\" is not a key (time:value or value)";
                return false;
            }
            // A negative result from AddKey is reported as a time outside the curve's range.
            if (time < 0 || curve.AddKey(time, value) < 0) {
                error = FormatString("the key time %g is outside 0..%g", time, curve.GetMaxTime());
                return false;
            }
        }
        return true;
    }

    PtcEmitterDesc &mEmitter;
    const std::vector<std::string> &mWords;
};

std::vector<std::string> SplitWords(const std::string &line) {
    std::vector<std::string> words;
    std::istringstream stream(line);
    std::string word;
    // Words are split on any whitespace, including a '\r' left by Windows line ends.
    while (stream >> word)
        words.push_back(word);
    return words;
}

// The text after the first word, without the spaces around it.
std::string RestOfLine(const std::string &line) {
    const char *kSpace = " \t\r\v\f";
    size_t start = line.find_first_not_of(kSpace);
    // When the line has only one word this gives npos, the next search also gives npos, and the
    // name is empty.
    start = line.find_first_of(kSpace, start);
    start = line.find_first_not_of(kSpace, start);
    if (start == std::string::npos)
        return "";
    // Inner spaces stay: "emitter  big smoke  " gives "big smoke".
    return line.substr(start, line.find_last_not_of(kSpace) + 1 - start);
}

}  // namespace

bool PtcReader::Parse(const std::string &text, std::vector<std::unique_ptr<PtcEmitterDesc>> &emitters,
                      std::string &error) {
    emitters.clear();
    std::istringstream lines(text);
    std::string line;
    // Every line is counted, blank and comment lines included, so the number in a message is the
    // line in the file.
    int number = 0;
    auto fail = [&](const std::string &reason) {
        error = FormatString("line %d: ", number) + reason;
        emitters.clear();
        return false;
    };
    while (std::getline(lines, line)) {
        ++number;
        if (line.find('\0') != std::string::npos)
            return fail("a zero byte");
        const std::vector<std::string> words = SplitWords(line);
        // A '#' counts only at the start of the first word; a '#' later on the line is read as
        // part of a word.
        if (words.empty() || words[0][0] == '#')
            continue;
        if (words[0] == "emitter") {
            // The limit is checked before the new emitter is added, so kMaxEmitters emitters are
            // allowed and one more fails.
            if (int(emitters.size()) == kMaxEmitters)
                return fail(FormatString("more than %d emitters", kMaxEmitters));
            emitters.push_back(std::make_unique<PtcEmitterDesc>());
            emitters.back()->mName = RestOfLine(line);
            if (emitters.back()->mName.empty())
                return fail("an emitter without a name");
            continue;
        }
        // Any setting line needs an emitter to go into.
        if (emitters.empty())
            return fail("\"" + words[0] + "\" before the first emitter");
        std::string reason;
        if (!LineReader(*emitters.back(), words).Read(reason))
            return fail(reason);
    }
    // The texture is checked only after the last line because its line may come anywhere in the
    // emitter's block.
    for (const auto &emitter : emitters)
        if (emitter->mTexture.empty()) {
            error = "the emitter \"" + emitter->mName + "\" names no texture";
            emitters.clear();
            return false;
        }
    if (emitters.empty()) {
        error = "no emitter";
        return false;
    }
    return true;
}

}  // namespace Vesk
