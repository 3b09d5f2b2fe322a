// When the window pauses the application: only a minimised or hidden window does, so that the
// focus moving to another window (a second client beside it) never pauses it.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/render/WindowPause.h"

namespace {

using engine::render::WindowChange;
using engine::render::WindowPause;

TEST(WindowPauseTest, OnlyAWindowOutOfViewPausesAndEachChangeIsReportedOnce) {
    using C = WindowChange;
    struct Case {
        const char* name;
        std::vector<WindowChange> changes;
        std::vector<bool> reported;  // the pauses (true) and resumes (false), in order
    };
    const Case cases[] = {
        {"focus lost", {C::FocusLost}, {}},
        {"focus lost and back", {C::FocusLost, C::FocusGained}, {}},
        {"minimised and restored", {C::Minimised, C::Restored}, {true, false}},
        {"hidden and shown", {C::Hidden, C::Shown}, {true, false}},
        {"iconified: minimised and unmapped, then mapped and restored",
         {C::FocusLost, C::Minimised, C::Hidden, C::Shown, C::Restored, C::FocusGained},
         {true, false}},
        {"restored while still hidden", {C::Hidden, C::Minimised, C::Restored}, {true}},
        {"a focus change while minimised keeps it paused",
         {C::Minimised, C::FocusGained, C::FocusLost},
         {true}},
        {"restored without a minimise", {C::Restored, C::Shown}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowPause pause;
        std::vector<bool> reported;
        for (WindowChange change : c.changes)
            if (const std::optional<bool> paused = pause.Apply(change)) reported.push_back(*paused);
        EXPECT_EQ(reported, c.reported);
        EXPECT_EQ(pause.paused(), !c.reported.empty() && c.reported.back());
    }
}

}  // namespace
