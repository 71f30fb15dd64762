// The music player of the bonus menu: seven tracks by a fireplace, transport buttons (back, stop, play,
// forward) and a button that saves the selected track into the player's documents folder. Leaving the screen
// brings the menu theme back.
#pragma once

#include <vector>

#include "game/frontend/menus/CeContentDlgBase.h"
#include "game/frontend/screens/MusicTrackListener.h"

namespace Vesk {

class Text;

class CeMusic : public CeContentDlgBase, public MusicTrackListener {
public:
    class MusicTrack : public AnimSprite, public ObjMouseListener {
    public:
        MusicTrack(VeskScene *scene, MusicTrackListener *listener, int musicId);

        void MouseEnter(BaseGameObj *sender) override;
        void MouseLeave(BaseGameObj *sender) override;
        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
        void SetSelected(bool on);

        bool IsSelected() const { return mSelected; }
        int GetMusicId() const { return mMusicId; }
        Text *GetTitle() const { return mTitle; }

    private:
        friend class CeMusic;

        MusicTrackListener *mListener;
        int mMusicId;
        Text *mTitle = nullptr;
        bool mSelected = false;
    };

    // A light over a painted transport button; it ignores clicks for 0.3 s after one.
    class MusicBtn : public AnimSprite, public ObjMouseListener {
    public:
        explicit MusicBtn(CeMusic *owner);

        void MouseEnter(BaseGameObj *sender) override;
        void MouseLeave(BaseGameObj *sender) override;
        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
        void OnTimer(int id) override;

    private:
        CeMusic *mOwner;
    };

    class SaveTrackBtn : public AnimSprite, public ObjMouseListener {
    public:
        explicit SaveTrackBtn(CeMusic *owner);

        void MouseEnter(BaseGameObj *sender) override;
        void MouseLeave(BaseGameObj *sender) override;
        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;

    private:
        CeMusic *mOwner;
    };

    CeMusic(VeskScene *scene, int mouseLayer);

    void AddTrack(const std::wstring &textKey, int musicId);
    // The first selected track, -1 for none.
    int GetSelectedIndex() const;
    // Every stream fades out and the track plays, looping.
    void OnTrackSelected(AnimSprite *track) override;
    virtual void OnButton(MusicBtn *button);
    // The menu theme comes back unless it plays already.
    void OnClosing() override;
    // The selected track goes into the documents folder; a message says whether it was saved.
    void SaveTrack();

    // The file name a track of the list is saved under, without the product prefix.
    static const wchar_t *GetTrackFileName(int index);

    const std::vector<MusicTrack *> &GetTracks() const { return mTracks; }
    MusicBtn *GetBackwardButton() const { return mBackwardBtn; }
    MusicBtn *GetForwardButton() const { return mForwardBtn; }
    MusicBtn *GetStopButton() const { return mStopBtn; }
    MusicBtn *GetPlayButton() const { return mPlayBtn; }
    SaveTrackBtn *GetSaveButton() const { return mSaveBtn; }

private:
    MusicBtn *AddButton(const char *imageId, float x, float y, float w, float h);
    void FadeOutAllStreams(float speed);
    void ClickTrack(int index);

    float mNextTrackX = 418, mNextTrackY = 253;
    std::vector<MusicTrack *> mTracks;
    MusicBtn *mBackwardBtn = nullptr;
    MusicBtn *mForwardBtn = nullptr;
    MusicBtn *mStopBtn = nullptr;
    MusicBtn *mPlayBtn = nullptr;
    SaveTrackBtn *mSaveBtn = nullptr;
};

}  // namespace Vesk
