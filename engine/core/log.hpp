// The engine's log: two levels, ordinary and error. Lines are kept so that tests and tools can read them
// back: the latest Log::kKeptLines / 2 at least, never more than kKeptLines, so that a game played for
// hours does not grow without end (about 20 lines of some 90 bytes a mission). Error lines are echoed to
// stderr; ordinary lines too when verbose (tests switch all echo off).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace trackbed::engine {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
  public:
    static constexpr std::size_t kKeptLines = 2000;

    static void info(std::string_view text);
    static void error(std::string_view text);

    static const std::vector<LogLine>& lines();
    // True when some line of the given level (any level when omitted) equals text exactly.
    static bool contains(std::string_view text);
    static bool contains(LogLevel level, std::string_view text);
    // True when some line contains the fragment.
    static bool contains_fragment(std::string_view fragment);
    static void clear();
    static void set_echo(bool on);
    // Echo ordinary lines as well as errors.
    static void set_verbose(bool on);
};

// Text from outside (a script line, a stored value) for a message or a listing: control bytes (a newline,
// an escape sequence, a bell) would forge a line or act on the terminal, so they are written as \xNN.
std::string printable(std::string_view text);

}  // namespace trackbed::engine
