// The analytics sink: one JSON object per line, appended and flushed per event.
#include "engine/services/analytics.hpp"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/log.hpp"

namespace trackbed::engine::services {

void Analytics::set_directory(const std::filesystem::path& data_dir) {
    path_ = data_dir / kFileName;
    next_seq_ = 1;
    needs_line_break_ = false;

    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) return;
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        Log::error("Analytics: cannot read " + path_.string() +
                   " to continue its sequence; numbering from 1");
        return;
    }
    std::uint64_t lines = 0;
    char last = '\n';
    for (std::istreambuf_iterator<char> it(in), end; it != end; ++it) {
        last = *it;
        if (last == '\n') ++lines;
    }
    if (last != '\n') {
        ++lines;  // the cut-short line still used its number
        needs_line_break_ = true;
    }
    next_seq_ = lines + 1;
}

void Analytics::custom_event(std::string_view name, const std::vector<std::pair<std::string, int>>& params) {
    if (path_.empty()) {
        Log::error("Analytics: event '" + std::string(name) + "' dropped: no data directory set");
        return;
    }
    if (name.empty()) {
        Log::error("Analytics: an event without a name was dropped (" + path_.string() + ")");
        return;
    }

    // ordered_json keeps the parameters in the order the caller gave them.
    nlohmann::ordered_json line;
    line["event"] = std::string(name);
    line["params"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : params) line["params"][key] = value;
    line["seq"] = next_seq_;
    // Names come from code and content; bytes that are not UTF-8 become U+FFFD instead of an exception.
    const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);

    std::error_code ec;
    std::filesystem::create_directories(path_.parent_path(), ec);
    if (ec) {
        Log::error("Analytics: cannot create " + path_.parent_path().string() + " for event '" +
                   std::string(name) + "': " + ec.message());
        return;
    }
    std::ofstream out(path_, std::ios::binary | std::ios::app);
    if (!out) {
        Log::error("Analytics: cannot open " + path_.string() + " to record event '" + std::string(name) +
                   "'");
        return;
    }
    if (needs_line_break_) out << '\n';
    out << text << '\n';
    out.flush();
    if (!out) {
        Log::error("Analytics: writing event '" + std::string(name) + "' to " + path_.string() + " failed");
        return;
    }
    needs_line_break_ = false;
    ++next_seq_;
}

}  // namespace trackbed::engine::services
