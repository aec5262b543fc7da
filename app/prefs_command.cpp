// `trackbed prefs`: a thin command line over engine/prefs/Store.
#include "app/prefs_command.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "engine/core/log.hpp"
#include "engine/prefs/store.hpp"

namespace trackbed::app {
namespace {

using engine::prefs::Store;

constexpr const char* kUsage = "usage: trackbed prefs list | get KEY | set KEY int|float|string VALUE\n";

// For a command of the wrong shape. Its exit code 2 is kept apart from the 1 that stands for a
// missing key or a store that failed.
int usage(std::ostream& err, std::string_view problem) {
    err << "trackbed prefs: " << problem << "\n" << kUsage;
    return 2;
}

// A well-formed command with a value that cannot be stored: the value is the news, not the usage.
int invalid(std::ostream& err, std::string_view problem) {
    err << "trackbed prefs: " << problem << "\n";
    return 2;
}

// Shortest text that reads back as the same float ("0.1", "1", "nan").
std::string float_text(float f) {
    // The shortest form of a float stays far below 64 characters (-1.1754944e-38 takes 14), so the
    // conversion cannot run out of room and its error code is not looked at.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, res.ptr);
}

std::string value_text(const Store::Entry& e) {
    switch (e.kind) {
        case Store::Kind::Int:
            return std::to_string(e.i);
        case Store::Kind::Float:
            return float_text(e.f);
        case Store::Kind::String:
            return e.s;
    }
    return {};
}

// Opens the store for reading; nothing when there is none yet, so that looking creates no files. A store
// that cannot be written (a full disk, a read-only folder) can still be looked at.
std::unique_ptr<Store> open_existing(const std::filesystem::path& data_dir) {
    Store::check_data_dir(data_dir);
    std::error_code ec;
    // Anything at the path, a dangling or looping link included, is opened and judged; only nothing is empty.
    if (std::filesystem::symlink_status(Store::file_in(data_dir), ec).type() ==
        std::filesystem::file_type::not_found)
        return Store::in_memory();
    try {
        return Store::open(data_dir);
    } catch (const std::runtime_error&) {
        return Store::open_read_only(data_dir);
    }
}

// One entry per line: a key or a value holding a newline or an escape sequence cannot forge a line or
// move the terminal's cursor.
int list(const std::filesystem::path& data_dir, std::ostream& out) {
    for (const auto& e : open_existing(data_dir)->entries())
        out << engine::printable(e.key) << ' ' << kind_name(e.kind) << ' ' << engine::printable(value_text(e))
            << '\n';
    return 0;
}

// Keys are compared exactly. A missing key gives exit code 1 and a message on the error stream
// only, so a script that captures the output gets either the value or nothing.
int get(const std::filesystem::path& data_dir, const std::string& key, std::ostream& out, std::ostream& err) {
    for (const auto& e : open_existing(data_dir)->entries()) {
        if (e.key == key) {
            out << value_text(e) << '\n';
            return 0;
        }
    }
    err << "trackbed prefs: no key \"" << key << "\" in " << Store::file_in(data_dir).string() << "\n";
    return 1;
}

int set(const std::filesystem::path& data_dir, const std::string& key, const std::string& type,
        const std::string& value, std::ostream& err) {
    if (key.empty()) return usage(err, "the key must not be empty");
    const char* first = value.data();
    const char* last = value.data() + value.size();

    std::optional<int32_t> as_int;
    std::optional<float> as_float;
    if (type == "int") {
        int32_t n = 0;
        const auto res = std::from_chars(first, last, n);
        if (res.ec == std::errc::result_out_of_range)
            return invalid(err, "\"" + value + "\" does not fit a 32-bit integer");
        if (res.ec != std::errc() || res.ptr != last || value.empty())
            return invalid(err, "\"" + value + "\" is not an integer");
        as_int = n;
    } else if (type == "float") {
        float f = 0.0f;
        const auto res = std::from_chars(first, last, f);
        if (res.ec == std::errc::result_out_of_range)
            return invalid(err, "\"" + value + "\" is out of the range of a 32-bit float");
        // NaN and infinities parse, but no stored setting means anything with them.
        if (res.ec != std::errc() || res.ptr != last || value.empty() || !std::isfinite(f))
            return invalid(err, "\"" + value + "\" is not a finite number");
        as_float = f;
    } else if (type != "string") {
        return usage(err, "unknown type \"" + type + "\" (int, float or string)");
    }

    auto store = Store::open(data_dir);
    if (as_int)
        store->set_int(key, *as_int);
    else if (as_float)
        store->set_float(key, *as_float);
    else
        store->set_string(key, value);
    store->finish();  // a write the disk refused gets its retry before the answer
    store->finish();  // a write the disk refused gets its retry before the answer
    if (!store->is_persisted(key)) {
        err << "trackbed prefs: could not save \"" << key << "\" to " << store->path().string() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int run_prefs_command(const std::vector<std::string>& args, const std::filesystem::path& data_dir,
                      std::ostream& out, std::ostream& err) {
    if (args.empty()) return usage(err, "missing a subcommand");
    const std::string& verb = args[0];
    // Each verb checks its argument count before the arguments are indexed. A std::runtime_error
    // from the store, which includes the standard library's filesystem errors, ends below as one
    // line and exit code 1.
    try {
        if (verb == "list") {
            if (args.size() != 1) return usage(err, "list takes no arguments");
            return list(data_dir, out);
        }
        if (verb == "get") {
            if (args.size() != 2) return usage(err, "get takes one KEY");
            return get(data_dir, args[1], out, err);
        }
        if (verb == "set") {
            if (args.size() != 4) return usage(err, "set takes KEY TYPE VALUE");
            return set(data_dir, args[1], args[2], args[3], err);
        }
    } catch (const std::runtime_error& e) {
        err << "trackbed " << e.what() << "\n";  // the store's messages start with "prefs: "
        return 1;
    }
    return usage(err, "unknown subcommand \"" + verb + "\"");
}

}  // namespace trackbed::app
