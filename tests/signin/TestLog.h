#pragma once

#include <string>
#include <string_view>

namespace signintest {

// Every log line of the program goes, as it leaves the log, to the file named by
// $POKER_TEST_LOG; every credential value a test handles is written to $POKER_TEST_SECRETS. The
// wrapper that runs the program checks afterwards that the log holds none of them.
void RecordSecret(std::string_view value);

}  // namespace signintest
