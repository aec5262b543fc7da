// Reading and checking the settings files.
//
// [SECTION] Messages and small checks
// [SECTION] The key table: one entry per key, with its type and form
// [SECTION] Files: reading, parsing, merging, checks across keys
#include "engine/platform/settings.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/core/log.hpp"
#include "engine/core/text_file.hpp"

namespace trackbed::engine::platform {

using nlohmann::json;
namespace fs = std::filesystem;

SettingsError::SettingsError(fs::path file, std::string key, const std::string& problem)
    : std::runtime_error(file.string() + (key.empty() ? ": " : ": key \"" + key + "\": ") + problem),
      file_(std::move(file)),
      key_(std::move(key)) {}

//-----------------------------------------------------------------------------
// [SECTION] Messages and small checks
//-----------------------------------------------------------------------------

namespace {

// Counted in bytes of the JSON text, quotes included. The "..." is added on top, so a shortened
// value takes 83 bytes.
constexpr std::size_t kShownValueLength = 80;
// The shipped settings file is a few kilobytes; a settings file past this is no settings file.
constexpr std::uintmax_t kMaxSettingsFileBytes = 1u << 20;

// A value as it may appear in a message: JSON text (so control characters show escaped), shortened.
std::string shown(const json& value) {
    // The replace handler puts U+FFFD in place of invalid UTF-8. The library's default handler
    // throws there, which would lose the message being built.
    std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() > kShownValueLength) text = text.substr(0, kShownValueLength) + "...";
    return text;
}

// The order of the tests matters: is_number() is also true for integers, so the integer test must
// come first. The answer follows how the number was written, so 3 is an integer but 3.0 is stored
// as floating point and reported as a number with a fraction.
std::string type_name(const json& value) {
    if (value.is_number_integer()) return "an integer";
    if (value.is_number()) return "a number with a fraction";
    if (value.is_boolean()) return "a boolean";
    if (value.is_string()) return "a string";
    if (value.is_array()) return "an array";
    if (value.is_object()) return "an object";
    return "null";
}

// Plain ASCII ranges, so the result does not depend on the locale and bytes of multi-byte UTF-8
// characters do not count as letters.
bool is_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
bool is_lower_hex(char c) {
    return is_digit(c) || (c >= 'a' && c <= 'f');
}
// The cast matters where char is signed: a UTF-8 byte such as 0xC3 would then be negative and pass
// as a control character. Unlike has_control, this also counts the space (0x20), since an address
// may not hold one.
bool is_control_or_space(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
}
// A space is accepted here, so a level name such as "Very Low" passes.
bool has_control(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
}
// The size test must come first: with a suffix longer than `s`, the subtraction would wrap around
// to a huge offset and substr would throw.
bool ends_with(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Each pass of the outer loop takes one word and the dot after it. "com.example.game" gives three
// words and passes; "com" gives one and fails the final count; "com.2d" fails because a word
// starts with a digit.
bool is_reverse_domain(std::string_view s) {
    int words = 0;
    std::size_t i = 0;
    // The bound is <= rather than < so that a trailing dot is caught: after "com.example." `i`
    // equals the size, the loop runs once more, finds no letter and returns false. The empty
    // string is refused in the same way on the first pass.
    while (i <= s.size()) {
        if (i == s.size() || !is_letter(s[i])) return false;
        while (i < s.size() && (is_letter(s[i]) || is_digit(s[i]) || s[i] == '_')) ++i;
        ++words;
        if (i == s.size()) break;
        if (s[i] != '.') return false;
        ++i;
    }
    return words >= 2;
}

// Upper-case letters are refused because url_scheme returns lower-case text, so an entry such as
// "HTTPS" in allowed_url_schemes could not match an address.
bool is_scheme_name(std::string_view s) {
    if (s.empty() || !(s[0] >= 'a' && s[0] <= 'z')) return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || is_digit(c) || c == '+' || c == '-' || c == '.';
    });
}

}  // namespace

std::string url_scheme(std::string_view address) {
    const auto colon = address.find(':');
    if (colon == std::string_view::npos || colon == 0 || !is_letter(address[0])) return {};
    std::string scheme;
    for (char c : address.substr(0, colon)) {
        if (!(is_letter(c) || is_digit(c) || c == '+' || c == '-' || c == '.')) return {};
        scheme += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return scheme;
}

//-----------------------------------------------------------------------------
// [SECTION] The key table
//-----------------------------------------------------------------------------

struct SettingsReader {
    // Throws SettingsError for the key being read; the file and key are filled in by the caller.
    struct Problem {
        std::string text;
    };

    using Apply = std::function<void(Settings&, const json&)>;
    // One row of the table that drives the reader: apply_file looks the row up by name and calls
    // `apply`, while load uses `required` for the missing-key check and `address` for the scheme
    // check. `address` is null for keys that hold no address, which leaves them out of the scheme
    // check.
    struct KeySpec {
        std::string_view name;
        bool required;
        // For addresses: where the value is kept, to check its scheme against allowed_url_schemes once
        // both files are merged.
        std::string Settings::*address;
        // Checks the value and stores it, or throws Problem. It runs once for each file that holds
        // the key, so a value from the user file replaces the earlier one whole; lists are not
        // joined.
        Apply apply;
    };

    // The reference points into `v`, so it must not outlive the JSON document.
    static const std::string& string_value(const json& v) {
        if (!v.is_string()) throw Problem{"must be a string, got " + type_name(v)};
        return v.get_ref<const std::string&>();
    }

    // An absolute address: "scheme://" and something after it, no blanks or control characters. The
    // scheme is checked against the allowed list after merging, since either file may change that list.
    static std::string address_value(const json& v, std::string_view required_suffix = {},
                                     std::string_view required_part = {}) {
        const std::string& s = string_value(v);
        const std::string scheme = url_scheme(s);
        const bool blank = std::any_of(s.begin(), s.end(), is_control_or_space);
        if (scheme.empty() || blank || s.compare(scheme.size(), 3, "://") != 0 ||
            s.size() <= scheme.size() + 3)
            throw Problem{"must be an address of the form scheme://..., without blanks, got " + shown(v)};
        // The suffix rule wants nothing after the given text, whereas the part rule below wants
        // something after it. An address ending in "details?id=" can therefore meet the first rule
        // but not the second.
        if (!required_suffix.empty() && !ends_with(s, required_suffix))
            throw Problem{"must end in \"" + std::string(required_suffix) + "\", got " + shown(v)};
        if (!required_part.empty()) {
            // For the part "details?id=", an address ending in "details?id=com.example.game"
            // passes. One that stops at "id=" is refused, because the match then ends exactly
            // where the string does.
            const auto at = s.find(required_part);
            if (at == std::string::npos || at + required_part.size() == s.size())
                throw Problem{"must hold \"" + std::string(required_part) + "\" followed by a name, got " +
                              shown(v)};
        }
        return s;
    }

    static std::string ad_unit_value(const json& v) {
        const std::string& s = string_value(v);
        // Upper-case digits are refused too: "0123456789abcdef" passes and "0123456789ABCDEF" does
        // not.
        if (s.size() != 16 || !std::all_of(s.begin(), s.end(), is_lower_hex))
            throw Problem{"must be 16 lower-case hexadecimal digits, got " + shown(v)};
        return s;
    }

    // The SDK key is a secret: its messages give the rule and the length, never the text.
    static std::string sdk_key_value(const json& v) {
        if (!v.is_string()) throw Problem{"must be a string, got " + type_name(v)};
        const std::string& s = v.get_ref<const std::string&>();
        // Worked out before the length is tested, so that one message can report both faults. A
        // key of 86 characters with a "-" in it is told "got 86 characters, some of them not
        // allowed".
        const bool allowed_chars =
            std::all_of(s.begin(), s.end(), [](char c) { return is_letter(c) || is_digit(c) || c == '_'; });
        if (s.size() != 86 || !allowed_chars)
            throw Problem{"must be 86 characters of letters, digits and \"_\" (got " +
                          std::to_string(s.size()) + " characters" +
                          (allowed_chars ? "" : ", some of them not allowed") +
                          "; the value is secret and not shown)"};
        return s;
    }

    // `what` is the plural noun used in the messages, and entry numbers in them count from 0.
    // Types are checked before the count, so a short list with a wrong entry is reported for the
    // entry.
    static std::vector<std::string> string_list(const json& v, std::size_t at_least, std::string_view what) {
        if (!v.is_array())
            throw Problem{"must be an array of " + std::string(what) + ", got " + type_name(v)};
        std::vector<std::string> out;
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_string())
                throw Problem{"entry " + std::to_string(i) + " must be a string, got " + type_name(v[i])};
            out.push_back(v[i].get<std::string>());
        }
        if (out.size() < at_least)
            throw Problem{"must list at least " + std::to_string(at_least) + " " + std::string(what) +
                          ", got " + std::to_string(out.size())};
        return out;
    }

    // The table is built on the first call and lives until the program ends, so the pointers
    // find() returns stay valid. Its order decides which missing key or disallowed scheme is
    // reported first, and how known_keys lists the names. A new key needs a row here, or
    // apply_file refuses it as unknown.
    static const std::vector<KeySpec>& keys() {
        static const std::vector<KeySpec> table = {
            {"application_identifier", true, nullptr,
             [](Settings& s, const json& v) {
                 const std::string& id = string_value(v);
                 if (!is_reverse_domain(id))
                     throw Problem{
                         "must be dot-separated words of letters, digits and \"_\" (each starting "
                         "with a letter, at least two), like \"com.example.game\", got " +
                         shown(v)};
                 // Assigned after the check, so a refused identifier does not reach the settings.
                 s.application_identifier_ = id;
             }},
            {"game_store_page_address", true, &Settings::game_store_page_address_,
             [](Settings& s, const json& v) {
                 s.game_store_page_address_ = address_value(v, "store/apps/details?id=");
             }},
            {"maker_store_page_address", true, &Settings::maker_store_page_address_,
             [](Settings& s, const json& v) {
                 s.maker_store_page_address_ = address_value(v, {}, "store/apps/developer?id=");
             }},
            {"privacy_policy_address", true, &Settings::privacy_policy_address_,
             [](Settings& s, const json& v) { s.privacy_policy_address_ = address_value(v); }},
            {"rate_link_address", true, &Settings::rate_link_address_,
             [](Settings& s, const json& v) { s.rate_link_address_ = address_value(v, "details?id="); }},
            {"cross_promotion_rectangle_address", true, &Settings::cross_promotion_rectangle_address_,
             [](Settings& s, const json& v) { s.cross_promotion_rectangle_address_ = address_value(v); }},
            {"cross_promotion_native_address", true, &Settings::cross_promotion_native_address_,
             [](Settings& s, const json& v) { s.cross_promotion_native_address_ = address_value(v); }},
            {"sdk_key", true, nullptr, [](Settings& s, const json& v) { s.sdk_key_ = sdk_key_value(v); }},
            {"interstitial_ad_unit", true, nullptr,
             [](Settings& s, const json& v) { s.interstitial_ad_unit_ = ad_unit_value(v); }},
            {"app_open_ad_unit", true, nullptr,
             [](Settings& s, const json& v) { s.app_open_ad_unit_ = ad_unit_value(v); }},
            {"rewarded_ad_unit", true, nullptr,
             [](Settings& s, const json& v) { s.rewarded_ad_unit_ = ad_unit_value(v); }},
            {"banner_ad_unit", true, nullptr,
             [](Settings& s, const json& v) { s.banner_ad_unit_ = ad_unit_value(v); }},
            {"medium_rectangle_ad_unit", true, nullptr,
             [](Settings& s, const json& v) { s.medium_rectangle_ad_unit_ = ad_unit_value(v); }},
            {"quality_levels", true, nullptr,
             [](Settings& s, const json& v) {
                 // The names are checked in a local list and moved into the settings once the
                 // whole list has passed. At least five are required.
                 auto names = string_list(v, 5, "level names");
                 std::set<std::string> seen;
                 for (const auto& n : names) {
                     if (n.empty() || has_control(n))
                         throw Problem{"level names must be non-empty, without control characters, got " +
                                       shown(json(n))};
                     // insert() reports false in `second` when the name is already in the set. The
                     // comparison is exact, so "Low" and "low" count as two levels.
                     if (!seen.insert(n).second)
                         throw Problem{"names the level " + shown(json(n)) + " twice"};
                 }
                 s.quality_levels_ = std::move(names);
             }},
            {"default_quality_level", true, nullptr,
             [](Settings& s, const json& v) {
                 if (!v.is_number_integer()) throw Problem{"must be an integer, got " + type_name(v)};
                 // An unsigned value too large for long long turns negative in this conversion and
                 // is refused as below 0. The limit of 1,000,000 ensures that the later cast to
                 // int keeps the value.
                 const auto level = v.get<long long>();
                 // The upper bound is checked against quality_levels once both files are merged.
                 if (level < 0 || level > 1'000'000)
                     throw Problem{"must be an index into quality_levels, got " + shown(v)};
                 s.default_quality_level_ = static_cast<int>(level);
             }},
            {"allowed_url_schemes", true, nullptr,
             [](Settings& s, const json& v) {
                 auto schemes = string_list(v, 1, "schemes");
                 for (const auto& sc : schemes)
                     if (!is_scheme_name(sc))
                         throw Problem{
                             "schemes must be lower-case letters, digits, \"+\", \"-\" or \".\", "
                             "starting with a letter (no \":\"), got " +
                             shown(json(sc))};
                 // Replaces the whole list, so a user file that adds one scheme must repeat those
                 // it wants to keep. Addresses already read are not looked at here; load compares
                 // them with the final list.
                 s.allowed_url_schemes_ = std::move(schemes);
             }},
            {"opener_command", true, nullptr,
             [](Settings& s, const json& v) {
                 const std::string& cmd = string_value(v);
                 if (cmd.empty() || has_control(cmd))
                     throw Problem{"must name a program, without control characters, got " + shown(v)};
                 s.opener_command_ = cmd;
             }},
            {"reachability_override", false, nullptr,
             [](Settings& s, const json& v) {
                 // Cleared before the value is looked at, so that "lan" or null in the user file
                 // undoes a "system" from the shipped file.
                 s.reachability_from_system_ = false;
                 if (v.is_null()) {
                     // null removes an override set by the earlier file, leaving neither an
                     // override nor the system's answer selected.
                     s.reachability_override_.reset();
                     return;
                 }
                 if (!v.is_string()) throw Problem{"must be a string or null, got " + type_name(v)};
                 const auto& text = v.get_ref<const std::string&>();
                 if (text == "system") {
                     // An override left from the earlier file must go, because
                     // Application::reachability prefers an override to what the network
                     // interfaces say.
                     s.reachability_override_.reset();
                     s.reachability_from_system_ = true;
                 } else if (text == "none")
                     s.reachability_override_ = Reachability::NotReachable;
                 else if (text == "carrier")
                     s.reachability_override_ = Reachability::ViaCarrier;
                 else if (text == "lan")
                     s.reachability_override_ = Reachability::ViaLocalArea;
                 else
                     throw Problem{"must be \"none\", \"carrier\", \"lan\", \"system\" or null, got " +
                                   shown(v)};
             }},
        };
        return table;
    }

    // Names must match exactly, including case; nullptr means the key is unknown.
    static const KeySpec* find(std::string_view name) {
        for (const auto& k : keys())
            if (k.name == name) return &k;
        return nullptr;
    }

    static std::string known_keys() {
        std::string out;
        for (const auto& k : keys()) out += (out.empty() ? "" : ", ") + std::string(k.name);
        return out;
    }

    //-----------------------------------------------------------------------------
    // [SECTION] Files
    //-----------------------------------------------------------------------------

    // Byte offset (as the parser reports it) to "line L, column C", both from 1.
    static std::string position(const std::string& text, std::size_t byte) {
        const std::size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
        std::size_t line = 1, column = 1;
        for (std::size_t i = 0; i < end; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        return "line " + std::to_string(line) + ", column " + std::to_string(column);
    }

    static json parse_file(const fs::path& file) {
        // The result holds either the text or a FileProblem, so the problem has to be ruled out
        // before the text is taken out below.
        auto read = read_text_file(file, kMaxSettingsFileBytes, "a settings file");
        if (auto* problem = std::get_if<FileProblem>(&read))
            throw SettingsError(
                file, "",
                problem->text == "is a folder" ? "is a folder, not a settings file" : problem->text);
        const std::string text = std::get<std::string>(std::move(read));
        // These four characters are what JSON counts as white space. The test comes before parsing
        // so that a blank file gets its own message instead of "broken JSON".
        if (text.find_first_not_of(" \t\r\n") == std::string::npos)
            throw SettingsError(file, "", "is empty (it must hold a JSON object of settings)");
        json doc;
        try {
            // When a name appears twice in the same object the parser keeps the later value, so
            // apply_file sees the key once.
            doc = json::parse(text);
        } catch (const json::parse_error& e) {
            // The parser's own message quotes the text it last read, which may be part of the SDK key:
            // report only where the file broke.
            throw SettingsError(file, "", "broken JSON at " + position(text, e.byte));
        } catch (const json::out_of_range&) {
            // A number like 1e400 is well-formed JSON that no number type holds.
            throw SettingsError(file, "", "holds a number too large to read");
        }
        // A file holding just [] or 3 is valid JSON and parses without error. Without this test,
        // apply_file would walk an array's entries as if their indexes were key names.
        if (!doc.is_object())
            throw SettingsError(file, "", "must hold a JSON object of settings, got " + type_name(doc));
        return doc;
    }

    static void apply_file(Settings& settings, const fs::path& file, const json& doc,
                           std::map<std::string, fs::path, std::less<>>& source) {
        // The library keeps object members sorted by name, so with several bad keys the first in
        // alphabetical order is reported, whatever their order in the file.
        for (const auto& [name, value] : doc.items()) {
            const KeySpec* spec = find(name);
            // An unknown key is usually a misspelt known one; its value is not shown (it may be the secret).
            if (!spec) throw SettingsError(file, name, "unknown key (known keys: " + known_keys() + ")");
            try {
                spec->apply(settings, value);
            } catch (const Problem& p) {
                // Problem carries just the text; the file and key are known here and are added to
                // make the error the caller sees.
                throw SettingsError(file, name, p.text);
            }
            // Recorded after the value was accepted. The user file is applied second and
            // overwrites the entry, so `source` names the file whose value is in force.
            source[name] = file;
        }
    }

    // The order of steps matters: the shipped file is applied, its required keys are checked, the
    // user file is laid over it, and then the rules that span several keys are tested on the
    // merged result. An exception from a step leaves the caller with no half-filled Settings.
    static Settings load(const fs::path& content_dir, const fs::path& data_dir) {
        Settings settings;
        std::map<std::string, fs::path, std::less<>> source;  // key -> the file its value came from

        const fs::path content_file = content_dir / Settings::kFileName;
        apply_file(settings, content_file, parse_file(content_file), source);
        // Done before the user file is read, so a required key missing from the shipped file is an
        // error even if the user file has it. The user file itself may hold as few keys as it
        // likes. This check also guarantees that the source.at() lookups below find their entries.
        for (const auto& k : keys())
            if (k.required && !source.count(k.name))
                throw SettingsError(content_file, std::string(k.name), "is missing");

        const fs::path user_file = data_dir / Settings::kFileName;
        // With an error code, exists() does not throw. A file that is simply absent leaves `ec`
        // clear and is skipped, and an empty data_dir means there is no user file to look for.
        std::error_code ec;
        // A path that cannot even be looked at (a link loop) is read too, which names its problem.
        const bool has_user_file = !data_dir.empty() && (fs::exists(user_file, ec) || ec);
        if (has_user_file) apply_file(settings, user_file, parse_file(user_file), source);

        // Checks across keys, made once both files are merged. They blame the key whose value breaks
        // the rule and say where the other value came from.
        const auto& allowed = settings.allowed_url_schemes_;
        // Suppose the shipped file has an "https" address and the user file sets
        // allowed_url_schemes to ["market"]. The error then names the shipped file and the address
        // key, and points to the user file as the place where the list was set.
        for (const auto& k : keys()) {
            if (!k.address) continue;
            const std::string& address = settings.*k.address;
            const std::string scheme = url_scheme(address);
            if (std::find(allowed.begin(), allowed.end(), scheme) == allowed.end())
                throw SettingsError(source.at(std::string(k.name)), std::string(k.name),
                                    "scheme \"" + scheme + "\" is not in allowed_url_schemes (set in " +
                                        source.at("allowed_url_schemes").string() + ")");
        }
        // Levels are indexes from 0: with five names, 4 is the highest accepted and 5 is refused.
        // This also catches a user file that shortens the list without lowering the default.
        // Negative values were already refused when the key was read.
        if (settings.default_quality_level_ >= static_cast<int>(settings.quality_levels_.size()))
            throw SettingsError(source.at("default_quality_level"), "default_quality_level",
                                "must be below the number of quality_levels (" +
                                    std::to_string(settings.quality_levels_.size()) + ", set in " +
                                    source.at("quality_levels").string() + "), got " +
                                    std::to_string(settings.default_quality_level_));

        // Logged after the last check, so this line appears only for settings that were accepted.
        Log::info("settings: read " + content_file.string() +
                  (has_user_file ? " with overrides from " + user_file.string() : std::string()));
        return settings;
    }
};

Settings Settings::load(const fs::path& content_dir, const fs::path& data_dir) {
    return SettingsReader::load(content_dir, data_dir);
}

}  // namespace trackbed::engine::platform
