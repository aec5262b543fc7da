/*
 * Reads a whole file into a string, or returns words saying why it could not. Type and size are
 * checked on the open descriptor rather than on the path, so what was checked is what gets read.
 * The limit is applied twice, to the reported size and then to the bytes that actually arrive.
 */
#include "engine/core/text_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace trackbed::engine {

std::string file_error_text(int err, bool writing) {
    switch (err) {
        case EISDIR:
            return "is a folder";
        case EACCES:
        case EPERM:
        case EROFS:
            return writing ? "no permission to write" : "no permission to read";
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return "the disk is full";
        case EIO:
            return "the disk reported an error";
        case ELOOP:
            return "is a symbolic link loop";
        case ENOENT:
            return "does not exist";
        // Other codes fall back to the C library's own wording.
        default:
            return std::strerror(err);
    }
}

std::variant<std::string, FileProblem> read_text_file(const std::filesystem::path& file, std::uintmax_t limit,
                                                      const char* what) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer that never comes.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return FileProblem{"cannot be read: " + file_error_text(errno, false)};
    // Closes the descriptor on every return below; the problem text is built before that, so close
    // cannot disturb the errno it reports.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return FileProblem{"cannot be read: " + file_error_text(errno, false)};
    // Opening a folder read-only succeeds, so it has to be recognised here.
    if (S_ISDIR(st.st_mode)) return FileProblem{"is a folder"};
    if (!S_ISREG(st.st_mode)) return FileProblem{"is not a regular file (a FIFO, a device or a socket)"};
    const auto over = [&](std::uintmax_t size) {
        return FileProblem{"is " + std::to_string(size) + " bytes, over the limit of " +
                           std::to_string(limit) + " for " + what};
    };
    // Checked before the reserve below, so an oversized file costs no memory; a size equal to the
    // limit passes.
    if (static_cast<std::uintmax_t>(st.st_size) > limit) return over(static_cast<std::uintmax_t>(st.st_size));
    std::string text;
    text.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        // A signal interrupted the read before any data came, so it is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return FileProblem{"cannot be read: " + file_error_text(errno, false)};
        if (n == 0) break;
        text.append(buf, static_cast<std::size_t>(n));
        // Tested after each block, so the text exceeds the limit by at most one buffer, and the
        // size reported is what was read so far.
        if (text.size() > limit) return over(text.size());  // it grew while being read
    }
    return text;
}

}  // namespace trackbed::engine
