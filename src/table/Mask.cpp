/*
 * Turns a room's place number into a seat slot by reading a constant table that has one row per
 * room size.
 */
#include "table/Mask.h"

namespace {

constexpr std::array<Mask::Table, Mask::kMaxPlaces> kTables{{
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
    {2, 6, 0, 1, 3, 4, 5, 7, 9},
    {2, 4, 6, 0, 1, 3, 5, 7, 8},
    {1, 3, 5, 7, 0, 2, 4, 6, 8},
    {1, 2, 4, 6, 7, 0, 3, 5, 8},
    {1, 2, 3, 5, 6, 7, 0, 4, 8},
    {1, 2, 3, 4, 5, 6, 7, 0, 8},
    {0, 1, 2, 3, 5, 6, 7, 8, 4},
    {0, 1, 2, 3, 4, 5, 6, 7, 8},
}};

}  // namespace

const Mask::Table* Mask::GetMask(int places) {
    if (places < 1 || places > kMaxPlaces) return nullptr;
    return &kTables[static_cast<std::size_t>(places - 1)];
}

int Mask::SlotOf(int places, int placeId) {
    const Table* table = GetMask(places);
    // The place is checked against the room size, not the row width: place 2 in a room of 2 gives
    // -1, although that row holds a 0 there.
    if (!table || placeId < 0 || placeId >= places) return -1;
    return (*table)[static_cast<std::size_t>(placeId)];
}
