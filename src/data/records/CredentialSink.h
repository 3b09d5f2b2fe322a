#pragma once

#include <string_view>

// Where the readers of records that carry a credential (the account token, the game token, the
// game-server password, the signature strings) hand each one the moment they have read it. The
// locator points it at the log's secrets, so that no later log line shows the value; until
// then the values go nowhere.
using CredentialSink = void (*)(std::string_view value);

void SetCredentialSink(CredentialSink sink);
// Hands a value read from a reply to the sink; empty values are not handed on.
void ReportCredential(std::string_view value);
