/*
 * Keeps one process-wide list of log lines and echoes some of them to stderr. Both levels pass
 * through add, which trims the list, stores the line and then decides on the echo; the queries
 * scan the same list from the oldest line. add takes text as it is given, so text from outside has
 * to go through printable before it is logged.
 */
#include "engine/core/log.hpp"

#include <cstddef>
#include <cstdio>

namespace trackbed::engine {
namespace {

struct LogState {
    std::vector<LogLine> lines;
    bool echo = true;
    bool verbose = false;
};

// Built on the first call, so logging already works from the initialiser of another static object.
LogState& state() {
    static LogState s;
    return s;
}

void add(LogLevel level, std::string_view text) {
    auto& s = state();
    // Dropping the older half at once keeps the cost of each line constant on average.
    if (s.lines.size() >= Log::kKeptLines)
        s.lines.erase(s.lines.begin(), s.lines.begin() + static_cast<std::ptrdiff_t>(Log::kKeptLines / 2));
    // With 2000 lines kept, the oldest 1000 have just gone and this one makes 1001.
    s.lines.push_back({level, std::string(text)});
    // Errors do not need verbose, but turning echo off silences them too.
    if (s.echo && (s.verbose || level == LogLevel::Error)) {
        std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "error: " : "",
                     static_cast<int>(text.size()), text.data());
    }
}

}  // namespace

void Log::info(std::string_view text) {
    add(LogLevel::Info, text);
}
void Log::error(std::string_view text) {
    add(LogLevel::Error, text);
}
// This is the live list: a later add or clear can invalidate references and iterators into it.
const std::vector<LogLine>& Log::lines() {
    return state().lines;
}

bool Log::contains(std::string_view text) {
    for (const auto& l : state().lines)
        if (l.text == text) return true;
    return false;
}

bool Log::contains(LogLevel level, std::string_view text) {
    for (const auto& l : state().lines)
        if (l.level == level && l.text == text) return true;
    return false;
}

bool Log::contains_fragment(std::string_view fragment) {
    for (const auto& l : state().lines)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

void Log::clear() {
    state().lines.clear();
}
void Log::set_echo(bool on) {
    state().echo = on;
}
void Log::set_verbose(bool on) {
    state().verbose = on;
}

std::string printable(std::string_view text) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    // Unsigned, so that UTF-8 bytes from 0x80 up do not compare as negative and get escaped; they
    // pass through unchanged.
    for (const unsigned char ch : text) {
        if (ch < 0x20 || ch == 0x7f) {
            out += "\\x";
            // High four bits first: a newline, 0x0a, becomes \x0a.
            out += hex[ch >> 4];
            out += hex[ch & 15];
        } else {
            out += static_cast<char>(ch);
        }
    }
    return out;
}

}  // namespace trackbed::engine
