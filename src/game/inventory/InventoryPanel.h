// The inventory bar at the bottom of every location scene and mini-game: a row of seven visible item icons that
// slides open when the mouse comes near, scrolls with two arrows, lets the player take an item onto the cursor
// and gives it back when a click is not used. Every change of its content runs as a queued command with an
// animation; its content is kept in the game-state store.
#pragma once

#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/scenes/InventoryPanelBase.h"
#include "objects/AnimSprite.h"

namespace Vesk {

class InventoryPanelListener;
class Text;
class TextML;
struct InventoryCommand;

class InventoryPanel : public AnimSprite, public InventoryPanelBase {
public:
    class ItemInInventory;
    class CongratulationWindow;
    class Spider;

    enum State { kReceiving = 0, kRemoving = 1, kReturning = 2, kSliding = 3, kIdle = 4, kScrolling = 5 };

    // Scene units.
    static constexpr float kCentreX = 635;
    static constexpr float kOpenY = 709;
    static constexpr float kClosedY = 790;
    static constexpr float kRowLeft = 364;
    static constexpr float kRowRight = 908;
    static constexpr float kSlotWidth = 544.0f / 7;

    // Builds the bar and its parts in the scene, then loads the saved inventory. It becomes the current panel.
    explicit InventoryPanel(VeskScene *scene);
    ~InventoryPanel() override;

    // The most recently built panel still alive; null when none.
    static InventoryPanel *GetCurrent();

    void Update(float clock) override;
    void UpdateFrame(float ticks) override;
    void OnTimer(int id) override;

    // InventoryPanelBase.
    void OnMouseMove(float x, float y) override;
    void OnMouseDown(float x, float y, int button, int clicks) override;
    void OnMouseDrag(float x, float y) override;
    void AddItem(const std::wstring &item, float x, float y, float w, float h, bool atOnce) override;
    bool HasItem(const std::wstring &item) override;
    float GetItemIconX(const std::wstring &item) override;
    std::wstring GetHeldItem() override;
    void GetHeldItemSize(float &w, float &h) override;
    void GetHeldItemPos(float &x, float &y) override;
    void RemoveHeldItem() override;
    bool RemoveItem(const std::wstring &item) override;
    bool IsIdle() override;
    void ConsumeClick() override;
    void ReturnHeldItem() override;
    // A mouse press is about to reach the scene: a click used by code in between belongs to no click of the
    // player's, so it must not keep this one from sending the held item back.
    void BeginClick();

    // Each listener at most once; not owned.
    void AddListener(InventoryPanelListener *listener);
    void RemoveListener(InventoryPanelListener *listener);

    // Open at once, staying open about a second unless the mouse keeps it.
    void ShowOpen();
    // Closes the panel and stops its input (taking, scrolling, the pin) until Enable.
    void Disable() override;
    void Enable() override;
    bool IsEnabled() const { return mEnabled; }
    // Clicks count again and the held item's picture fades in / clicks are ignored and it fades out (the item
    // stays held).
    void ShowHeldItem(float seconds);
    void HideHeldItem(float seconds);
    // The pin that keeps the panel open.
    Spider *GetSpider() const { return mSpider; }

    // Collected parts of an item in the bar; 0 when absent.
    int GetItemCount(const std::wstring &item) const;
    // A count of 0 erases the entry.
    void SetItemCount(const std::wstring &item, int count);
    bool IsItemComplete(const std::wstring &item);
    // Puts the item (or one more part of it) into the bar at once, without a window or a flight.
    void AddItemAtOnce(const std::wstring &item);
    // Queues the return of the held item, with or without the shake; nothing with an empty hand.
    void QueueReturnHeldItem(bool noShake);

    // Scrolling: first is the index of the first visible icon. False when nothing moved (7 icons or fewer, or
    // already there).
    bool ScrollTo(int first, float seconds);
    void SetScrollAtOnce(int first);
    // Brings the icon at the index into the visible row: -1 scrolled left, +1 right, 0 already visible.
    int ScrollToShow(int index);
    int GetScroll() const { return mScroll; }

    // The item's caption under the mouse.
    void ShowCaption(const std::wstring &item);
    void HideCaption();
    void MoveCaption(float x, float y);
    bool IsCaptionShown() const { return mCaptionShown; }

    // The bar's content to and from the game-state store.
    void Save();
    void Load();

    // Open and closed places; the strip carrying the icons goes along.
    void SlideOpen();
    void SlideClose();
    void PlaceOpen();
    bool IsOpen() const;
    bool IsClosed() const;

    int GetState() const { return mState; }
    bool IsKeepOpen() const { return mKeepOpen; }
    void SetKeepOpen(bool keepOpen) { mKeepOpen = keepOpen; }
    // The item names of the bar in bar order.
    const std::vector<std::wstring> &GetItems() const { return mIcons.mNames; }
    ItemInInventory *GetIcon(const std::wstring &item) const;
    ItemInInventory *GetCursorItem() const { return mCursorItem; }
    ItemInInventory *GetFlyingIcon() const { return mFlyingIcon; }
    size_t GetQueuedCommands() const;
    BaseGameObj *GetLeftArrow() const;
    BaseGameObj *GetRightArrow() const;
    Text *GetCaption() const { return mCaption; }
    float GetRowOffset() const { return mRowOffset; }

    // Run by the received-item window (6 new icon, 8 one more part) and by a landing flight (7).
    void RunStep(int id) { OnTimer(id); }
    // Taking an item from the bar onto the cursor (a press on its icon).
    void TakeItem(ItemInInventory *icon, int button, int clicks);
    // An arrow was pressed.
    void OnArrowDown(bool left, int button, int clicks);
    // The icon flies to (x, y) at bar size over the time; with notify its landing runs step 7.
    void FlyIcon(ItemInInventory *icon, float seconds, bool notify, float x, float y);

    // Sent to every listener.
    void NotifyCompleted(const std::wstring &item);

private:
    static constexpr int kVisibleSlots = 7;

    class ArrowListener;

    // Icons by item name, and the item names in bar order.
    struct IconOrder {
        std::map<std::wstring, ItemInInventory *> mIcons;  // owned by the scene
        std::vector<std::wstring> mNames;

        void Insert(const std::wstring &item, ItemInInventory *icon);
        // Later names move up one place.
        void Erase(const std::wstring &item);
        // 0 when absent.
        int IndexOf(const std::wstring &item) const;
        bool Contains(const std::wstring &item) const;
    };

    void SetState(int state);
    void ProcessQueue();
    void StartReceive(const InventoryCommand &command);
    void StartRemove(const InventoryCommand &command);
    void StartReturn(const InventoryCommand &command);
    void StartScroll(const InventoryCommand &command);
    // The icon flies to the icon at the index, scrolled into view, or to the row's end it scrolled from.
    void FlyToSlotOf(ItemInInventory *icon, int index);
    // The bar index of the first icon that follows a removed one; the bar's size when none does.
    int GapStart() const;
    void MakeRoomAtEnd();
    void ShakeCursorItem(float degrees);
    // The strip's x at the scroll position.
    float StripX(int first) const;
    // Makes an icon of the bar at bar size in the slot after the last one and appends it.
    ItemInInventory *MakeBarIcon(const std::wstring &item);
    void UpdateArrows();
    void BringPartsToTop();
    void NotifyAdded(const std::wstring &item);
    void NotifyRemoved(const std::wstring &item);

    static InventoryPanel *sCurrent;

    std::vector<InventoryPanelListener *> mListeners;
    int mState = kIdle;
    float mCloseCountdown = 0;  // seconds
    bool mHover = false;
    bool mKeepOpen = false;
    bool mEnabled = true;
    bool mClicksEnabled = true;
    std::wstring mHeldItem;
    ItemInInventory *mCursorItem = nullptr;
    bool mClickSeen = false, mClickUsed = false;
    IconOrder mIcons;
    std::map<std::wstring, int> mCounts;
    std::list<InventoryCommand> mCommands;
    int mScroll = 0;
    BaseGameObj *mStrip = nullptr;
    float mStripBaseX = 0;
    float mRowOffset = 0;
    AnimSprite *mTop = nullptr;
    AnimSprite *mTopFrame = nullptr;
    AnimSprite *mLeftArrow = nullptr;
    AnimSprite *mRightArrow = nullptr;
    Text *mCaption = nullptr;
    bool mCaptionShown = false;
    Spider *mSpider = nullptr;
    ArrowListener *mArrowListener = nullptr;  // owned
    ItemInInventory *mFlyingIcon = nullptr;
    ItemInInventory *mRemovingIcon = nullptr;
    float mRemoveSeconds = 0;
    std::wstring mReceivingItem;
    std::wstring mRemovingItem;
    std::wstring mNameAfterRemoved;
    std::vector<std::pair<float, float>> mSavedOffsets;  // strip coordinates, in bar order
};

}  // namespace Vesk
