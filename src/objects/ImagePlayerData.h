// The frames of an image-sequence player and the sequence it plays: frame images registered with their place,
// size, layer and draw order, and frame lists such as "0-24" or "IMAGE_A_1-IMAGE_A_8,IMAGE_A_8^5" read into a
// sequence of frame indices.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace Vesk {

class ImagePlayerData {
public:
    struct FrameRecord {
        std::wstring mImageId;  // an image or atlas-cell id
        float mX = 0;           // centre, scene units
        float mY = 0;
        float mWidth = 0;
        float mHeight = 0;
        int mLayer = 0;
        int mDrawOrder = 0;
    };

    // Hears every frame token the list parser produces.
    class AddAnimationListener {
    public:
        virtual ~AddAnimationListener() = default;
        virtual void AddToken(ImagePlayerData &data, const std::wstring &token) = 0;
    };
    // A token of digits naming a registered frame by its index; anything else is skipped.
    class AddAnimationByIndexListener : public AddAnimationListener {
    public:
        void AddToken(ImagePlayerData &data, const std::wstring &token) override;
    };
    // A token naming a registered frame by its id ("@" standing for "-"); unknown ids are skipped.
    class AddAnimationByIdListener : public AddAnimationListener {
    public:
        void AddToken(ImagePlayerData &data, const std::wstring &token) override;
    };

    // Bounds a list's expansion, so that a damaged list cannot run away ("0-2000000000", "A^99999999").
    static constexpr int kMaxTokens = 8192;

    // Registers the frame unless its id is taken; either way the sequence is emptied.
    void AddFrame(const FrameRecord &record);
    // Replaces the sequence. Index mode reads numbers; id mode reads ids, with "%-" standing for a hyphen that
    // belongs to an id.
    void ParseFrameList(const std::wstring &list, bool indexMode);
    // True when every character may appear in an index list: digits, space, tab, ",", "^" and "-".
    static bool IsIndexList(const std::wstring &list);

    const std::vector<FrameRecord> &GetFrames() const { return mFrames; }
    std::vector<FrameRecord> &GetFrames() { return mFrames; }
    const std::vector<int> &GetSequence() const { return mSequence; }

private:
    // One item with its ranges expanded, each resulting token handed to the listener.
    void ParseItem(const std::wstring &item, bool indexMode, AddAnimationListener &listener);
    // The common prefix and suffix of two ends of a range and the numbers between them; false when the pair
    // does not make a range.
    static bool CompareParts(const std::wstring &a, const std::wstring &b, bool indexMode, std::wstring &prefix,
                             std::wstring &suffix, int &numberA, int &numberB);
    // The first number, then each following one reached in steps of 1 from its predecessor.
    void ExpandRange(const std::vector<int> &numbers, const std::wstring &prefix, const std::wstring &suffix,
                     AddAnimationListener &listener);
    // False once the list has produced kMaxTokens tokens.
    bool Hand(AddAnimationListener &listener, const std::wstring &token);

    std::vector<FrameRecord> mFrames;
    std::map<std::wstring, int> mIdIndex;
    std::vector<int> mSequence;  // frame indices in play order
    int mTokens = 0;             // handed to the listener by the running parse
};

}  // namespace Vesk
