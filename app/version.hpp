// The version of this build and the commit it was built from (`git describe`, "unknown" without git
// history), for `trackbed --version`; written at build time by cmake/version.cmake.
#pragma once

namespace trackbed::app {

extern const char kVersion[];
extern const char kCommit[];

}  // namespace trackbed::app
