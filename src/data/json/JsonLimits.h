#pragma once

#include <cstddef>

namespace core::json {

// Every document the client reads is refused above these limits: a reply or a realtime frame
// larger than this is not something the servers send, and nesting deeper than this is never
// part of a record.
inline constexpr std::size_t kMaxDocumentBytes = 4 * 1024 * 1024;
inline constexpr int kMaxDepth = 32;

}  // namespace core::json
