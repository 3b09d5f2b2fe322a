#include <gtest/gtest.h>

#include <vector>

#include "table/Mask.h"

namespace {

TEST(Mask, EachRoomSizeShowsItsPlacesInItsSlots) {
    const std::vector<std::vector<int>> slots = {
        {0},
        {2, 6},
        {2, 4, 6},
        {1, 3, 5, 7},
        {1, 2, 4, 6, 7},
        {1, 2, 3, 5, 6, 7},
        {1, 2, 3, 4, 5, 6, 7},
        {0, 1, 2, 3, 5, 6, 7, 8},
        {0, 1, 2, 3, 4, 5, 6, 7, 8},
    };
    for (int places = 1; places <= 9; ++places) {
        SCOPED_TRACE(places);
        const auto& expected = slots[static_cast<std::size_t>(places - 1)];
        ASSERT_NE(Mask::GetMask(places), nullptr);
        for (int place = 0; place < places; ++place) {
            EXPECT_EQ((*Mask::GetMask(places))[static_cast<std::size_t>(place)],
                      expected[static_cast<std::size_t>(place)]);
            EXPECT_EQ(Mask::SlotOf(places, place), expected[static_cast<std::size_t>(place)]);
        }
    }
}

TEST(Mask, SizesAndPlacesOutsideTheTablesHaveNoSlot) {
    for (int places : {0, -1, 10, 100}) EXPECT_EQ(Mask::GetMask(places), nullptr) << places;
    struct Case {
        int places;
        int placeId;
    };
    // The stored table of a two-place room goes on past its two places (with a 9 among them):
    // a place beyond the room's size must not reach it.
    for (const Case c :
         {Case{2, 2}, Case{2, 8}, Case{9, 9}, Case{9, -1}, Case{1, 1}, Case{0, 0}, Case{10, 0}})
        EXPECT_EQ(Mask::SlotOf(c.places, c.placeId), -1) << c.places << " " << c.placeId;
}

}  // namespace
