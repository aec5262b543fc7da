# Run at every build (cmake -P): writes the version and the commit the program is built from into OUT,
# and touches the file only when its text changes, so that a build with nothing new recompiles nothing.
# A source tree without git history (a release tarball) builds as commit "unknown".
#   -DSOURCE_DIR=... -DOUT=... -DVERSION=...
set(commit "unknown")
find_program(GIT git)
if(GIT)
  execute_process(COMMAND ${GIT} -C "${SOURCE_DIR}" describe --always --dirty --abbrev=12
                  OUTPUT_VARIABLE described OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  if(NOT failed AND described)
    set(commit "${described}")
  endif()
endif()
set(text "// Written by cmake/version.cmake at build time.\n#include \"app/version.hpp\"\n\n"
         "namespace trackbed::app {\nconst char kVersion[] = \"${VERSION}\";\n"
         "const char kCommit[] = \"${commit}\";\n}  // namespace trackbed::app\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
