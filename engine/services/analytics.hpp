// Analytics: custom events with named integer parameters, appended as JSON lines to analytics.jsonl in the
// data directory. Lines carry a sequence number and no clock, so a replayed run writes the same file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace trackbed::engine::services {

class Analytics {
  public:
    static constexpr std::string_view kFileName = "analytics.jsonl";

    // Where events go from now on. The sequence continues after the lines the file already holds.
    void set_directory(const std::filesystem::path& data_dir);
    // Empty until set_directory.
    const std::filesystem::path& file_path() const { return path_; }

    // Appends {"event":name,"params":{...},"seq":N} and flushes it. Parameters keep the caller's order.
    // Failures (no directory, I/O) are logged as errors with the path; nothing throws.
    void custom_event(std::string_view name, const std::vector<std::pair<std::string, int>>& params);

  private:
    std::filesystem::path path_;
    std::uint64_t next_seq_ = 1;
    bool needs_line_break_ = false;  // the file ends in a line cut short (a killed run): start a fresh one
};

}  // namespace trackbed::engine::services
