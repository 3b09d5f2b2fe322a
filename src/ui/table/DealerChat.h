#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "core/EventTypes.h"
#include "engine/loop/Task.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

class EventManager;

// The dealer chat: the table's scrolling log of game lines, player messages and announcements.
// Names and texts are escaped before they are laid out, so they show exactly as typed. The log
// keeps the newest maxLines entries; only the entries inside the scroll view's viewport have a
// label, so a long log costs no more a frame than a short one.
//
// Layout: `scroll` is the scroll view; its content holds the rows. `text` is the row label that
// the other rows are copied from (its look is every row's look).
class DealerChat : public engine::Component {
  public:
    // The entries the log keeps; the oldest goes when one more arrives.
    static constexpr std::size_t maxLines = 500;

    engine::Ref<engine::ui::ScrollRect> scroll;   // layout-set
    engine::Ref<engine::ui::Text> text;           // layout-set: the row label
    engine::Ref<engine::ui::CanvasGroup> m_view;  // layout-set: the panel's visibility

    // The panel is shown: its opacity is 1.
    bool isActive() const;
    // Shows or hides the panel (opacity, taps) and raises EventManager.ShowDealerChat.
    void SetActive(bool enable);
    // Empties the log and scrolls to the bottom.
    void Clear();

    // Handler of EventManager.OnSendChatMsg: appends one line.
    void EventManager_OnSendChatMsg(const EventManager& sender, const ChatData& data);
    // Handler of EventManager.OnAnnouncement: appends the announcement in red.
    void AnnouncementHandler(const std::string& msg);

    // The log's entries, oldest first, as rich text.
    const std::deque<std::string>& chatText() const { return entries_; }
    // The entries that have a label now, as their first and one-past-last index.
    std::size_t FirstShown() const { return firstShown_; }
    std::size_t EndShown() const { return endShown_; }

    // Frame task: puts the scroll view back at the bottom after half a second.
    engine::Task SetRepositionScroll();

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Append(std::string entry);
    void ScrollToBottom();
    // Measures the entries again when the row width or the font changed.
    void Measure();
    float MeasureEntry(const std::string& entry);
    // Gives the entries inside the viewport a label each, placed at its entry.
    void LayOutRows();
    engine::ui::Text* Row(std::size_t slot);

    EventManager* bus_ = nullptr;
    std::deque<std::string> entries_;
    std::deque<float> heights_;  // of each entry, in logical units
    float totalHeight_ = 0;
    float measuredWidth_ = -1;
    unsigned measuredFont_ = 0;
    std::vector<engine::Ref<engine::ui::Text>> rows_;  // the labels, row 0 is `text`
    engine::Ref<engine::ui::Text> measure_;            // an inactive copy of the row to measure
    std::size_t firstShown_ = 0;
    std::size_t endShown_ = 0;
    bool dirty_ = true;
};
