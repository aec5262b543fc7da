/*
 * Turns the objectives JSON into checked lists of texts and serves them by number or joined per
 * map level. Loading reads the whole file and hands it to parse, which throws ContentError at the
 * first problem, so a result comes back only when each check has passed. The texts are read before
 * the level map because the map's numbers are checked against their count. Joining the
 * descriptions relies on that and indexes without a test of its own.
 */
#include "game/mission/ObjectiveTexts.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/reflect/field_codec.hpp"

namespace trackbed::game {

using engine::reflect::ContentError;
using nlohmann::json;

namespace {

// Never returns, so parse can use a value straight after the check that would have failed on it.
[[noreturn]] void fail(const std::string& file, const std::string& pointer, const std::string& problem) {
    throw ContentError(file + ": " + pointer + ": " + problem);
}

}  // namespace

ObjectiveTexts ObjectiveTexts::load(const std::filesystem::path& content_dir) {
    const std::filesystem::path path = content_dir / kFileName;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(path.string() + ": cannot be read (the objective texts)");
    std::stringstream text;
    text << in.rdbuf();
    return parse(std::move(text).str(), path.string());
}

ObjectiveTexts ObjectiveTexts::parse(const std::string& text, const std::string& file) {
    json j;
    try {
        j = json::parse(text);
    } catch (const json::exception& e) {
        fail(file, "/", std::string("not valid JSON (") + e.what() + ")");
    }
    if (!j.is_object()) fail(file, "/", "expected an object with \"objectives\" and \"levelMap\"");
    ObjectiveTexts out;
    const auto objectives = j.find("objectives");
    if (objectives == j.end() || !objectives->is_array() || objectives->empty())
        fail(file, "/objectives", "expected a non-empty array of texts");
    for (std::size_t i = 0; i < objectives->size(); ++i) {
        const json& t = (*objectives)[i];
        if (!t.is_string()) fail(file, "/objectives/" + std::to_string(i), "expected a text");
        out.entries_.push_back(t.get<std::string>());
    }
    const auto levels = j.find("levelMap");
    if (levels == j.end() || !levels->is_array()) fail(file, "/levelMap", "expected an array of entry lists");
    for (std::size_t l = 0; l < levels->size(); ++l) {
        const json& ids = (*levels)[l];
        const std::string at = "/levelMap/" + std::to_string(l);
        if (!ids.is_array() || ids.empty()) fail(file, at, "expected a non-empty array of entry numbers");
        std::vector<int> level;
        for (std::size_t k = 0; k < ids.size(); ++k) {
            const json& id = ids[k];
            // The type test must come first, as get throws its own error on a non-number.
            // Comparing as long long catches numbers too large for int before they are narrowed
            // below. With 30 texts, 29 passes and 30 fails.
            if (!id.is_number_integer() || id.get<long long>() < 0 ||
                id.get<long long>() >= static_cast<long long>(out.entries_.size()))
                fail(file, at + "/" + std::to_string(k),
                     "expected an entry number 0.." + std::to_string(out.entries_.size() - 1) + ", got " +
                         id.dump());
            level.push_back(id.get<int>());
        }
        out.map_levels_.push_back(std::move(level));
    }
    return out;
}

std::string_view ObjectiveTexts::entry(int no) const {
    // The view points into entries_, so it must not outlive this object.
    if (no < 0 || no >= entry_count()) return {};
    return entries_[static_cast<std::size_t>(no)];
}

std::vector<std::string> ObjectiveTexts::map_descriptions() const {
    std::vector<std::string> out;
    for (const std::vector<int>& ids : map_levels_) {
        std::string text;
        for (int id : ids) {
            // "A" and "B" give "A B", and so do "A " and "B"; nothing is put before the first
            // text.
            if (!text.empty() && text.back() != ' ') text += ' ';
            text += entries_[static_cast<std::size_t>(id)];
        }
        out.push_back(std::move(text));
    }
    return out;
}

}  // namespace trackbed::game
