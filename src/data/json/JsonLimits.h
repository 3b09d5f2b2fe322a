#pragma once

#include <cstddef>
#include <cstdint>

namespace core::json {

// Every document the client reads is refused above these limits: a reply or a realtime frame
// larger than this is not something the servers send, and nesting deeper than this is never
// part of a record.
inline constexpr std::size_t kMaxDocumentBytes = 4 * 1024 * 1024;
inline constexpr int kMaxDepth = 32;
// The most elements that the lists of one document hold together, every list of every record
// (and every key that an object's table holds) counted: a document past it is refused. The
// largest lists the servers send (a lobby's rooms, a board's entries, a friend list) stay far
// below it, and it keeps what a document of kMaxDocumentBytes can make the client hold to tens of
// megabytes, where one of "{}," elements alone would make it hold over a million records.
inline constexpr std::size_t kMaxListElements = 100'000;
// The longest text, in characters (code points), that a text field takes: a longer one is cut
// there, never inside a character. Fields of named kinds take shorter limits (records'
// TextLimits.h). No address, id or credential is this long; a credential within it is also within
// what the log's masking takes.
inline constexpr std::uint32_t kMaxTextLetters = 4096;

}  // namespace core::json
