#pragma once

#include <cstddef>

// The pages of a list shown `perPage` entries at a time, counted from 1, that the arrows of the
// profile window's tabs (gifts, achievements, buddies) turn.
namespace paging {

// The index of the first entry on that page.
constexpr std::size_t FirstEntry(int page, int perPage) {
    return page > 1 ? static_cast<std::size_t>(page - 1) * static_cast<std::size_t>(perPage) : 0;
}

// One page back; false, with the page unchanged, on the first.
constexpr bool Back(int& page) {
    if (page <= 1) return false;
    --page;
    return true;
}

// One page on; false, with the page unchanged, when the page shown already reaches the last of
// `total` entries.
constexpr bool Forward(int& page, int perPage, std::size_t total) {
    if (FirstEntry(page, perPage) + static_cast<std::size_t>(perPage) >= total) return false;
    ++page;
    return true;
}

}  // namespace paging
