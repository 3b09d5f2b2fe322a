#pragma once

#include <string>
#include <string_view>

#include "engine/http/HttpTypes.h"

// The named text fields of one request, in the order they go on the wire (form body or query).
class FieldSet {
  public:
    // Sets the field: a name already present keeps its place and takes the new value (the first
    // entry of that name); a new name goes to the end.
    void AddField(std::string_view name, std::string value);
    // Appends a further entry, also under a name already present; each goes on the wire.
    void AppendField(std::string_view name, std::string value);

    const engine::HttpFields& Entries() const { return entries_; }
    bool Empty() const { return entries_.empty(); }

  private:
    engine::HttpFields entries_;
};
