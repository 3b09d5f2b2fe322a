#pragma once

// What a record's header needs to declare its reader and writer.
namespace core::json {
class ObjectReader;
class ObjectWriter;
}  // namespace core::json
