// Reading a whole input file (a scene, a settings file, a replay) that a user may have replaced with
// anything: only a regular file is read, and only up to a size limit, so a FIFO, a device or a huge file
// is a clear error instead of a hang or an exhausted memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>

namespace trackbed::engine {

// Why a file could not be read, as words that follow its path: "is a folder", "is not a regular file (a
// FIFO, a device or a socket)", "is 9000000 bytes, over the limit of 1048576 for a settings file",
// "cannot be read: no permission to read", "cannot be read: does not exist"...
struct FileProblem {
    std::string text;
};

// The file's bytes, or the problem. `what` names the kind of file in the size message ("a scene").
std::variant<std::string, FileProblem> read_text_file(const std::filesystem::path& file, std::uintmax_t limit,
                                                      const char* what);

// The words for a system error met on a file: EACCES and EPERM "no permission to read" (or write), ENOSPC
// "the disk is full", EIO "the disk reported an error", EISDIR "is a folder"...
std::string file_error_text(int err, bool writing);

}  // namespace trackbed::engine
