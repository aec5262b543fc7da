// The missions' objective texts, in one content file (objectives.json) that both screens read: the
// objective dialog's numbered entries, and for each level of the mode-1 map the entries its description
// box joins (level 1 shows both steps of its truck-then-crane job, which the dialog shows one at a time).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace trackbed::game {

class ObjectiveTexts {
  public:
    static constexpr std::string_view kFileName = "objectives.json";

    // Reads content_dir/objectives.json. Throws engine::reflect::ContentError naming the file, the JSON
    // pointer and the problem: not an array of texts, an empty one, a map level naming no entry or one
    // that does not exist.
    static ObjectiveTexts load(const std::filesystem::path& content_dir);
    static ObjectiveTexts parse(const std::string& text, const std::string& file);

    int entry_count() const { return static_cast<int>(entries_.size()); }
    // The dialog's entry `no`, "" outside 0..entry_count() - 1.
    std::string_view entry(int no) const;
    // The description of each map level (index 0 is level 1): its entries joined by one space, where
    // the first does not end with one already.
    std::vector<std::string> map_descriptions() const;

  private:
    std::vector<std::string> entries_;
    std::vector<std::vector<int>> map_levels_;
};

}  // namespace trackbed::game
