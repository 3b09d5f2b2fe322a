/*
 * Keeps request fields in a plain ordered list, searched by name from the front.
 */
#include "net/FieldSet.h"

#include <algorithm>

void FieldSet::AddField(std::string_view name, std::string value) {
    auto present = std::find_if(entries_.begin(), entries_.end(),
                                [&](const auto& entry) { return entry.first == name; });
    // With a=1, b=2, setting a to 3 gives a=3, b=2.
    if (present != entries_.end()) {
        present->second = std::move(value);
        return;
    }
    AppendField(name, std::move(value));
}

void FieldSet::AppendField(std::string_view name, std::string value) {
    entries_.emplace_back(std::string(name), std::move(value));
}
