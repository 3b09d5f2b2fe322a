#pragma once

#include <array>

// Where the server's place numbers sit on the table's nine seat slots. For a room of n places
// the place p (0 to n - 1) is shown in slot GetMask(n)[p]; only the first n entries count.
class Mask {
  public:
    static constexpr int kMaxPlaces = 9;
    using Table = std::array<int, kMaxPlaces>;

    // The table for a room of 1 to 9 places; null for any other size.
    static const Table* GetMask(int places);
    // The slot of a place in a room of that many places; -1 when the size has no table or the
    // place lies outside it.
    static int SlotOf(int places, int placeId);
};
