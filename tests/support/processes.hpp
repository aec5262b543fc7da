// Child processes for tests of what happens when several programs use one file at once.
#pragma once

#include <functional>
#include <vector>

namespace trackbed::testing {

// Runs body(0) .. body(n - 1), each in its own child process, all released at the same moment (after every
// one has been forked) so that they race; returns, in order, whether each child exited with 0 (body's
// result is the exit code). A body that throws exits with 2 and prints the message.
std::vector<bool> run_at_once(int n, const std::function<int(int)>& body);

}  // namespace trackbed::testing
