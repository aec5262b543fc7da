// The persistent preference store: named 32-bit ints, 32-bit floats and strings that survive the process.
// Backed by one SQLite file in the data directory; every write is on disk when the call returns.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace trackbed::engine::prefs {

class Database;  // the SQLite connection and its statements; SQLite stays inside store.cpp

// A key holds exactly one kind of value at a time. Writing a key with another kind replaces the old value and
// its kind. Reading a key as another kind than it holds returns the default passed to that read (as if the key
// were absent); it never converts and never fails. Values are not validated: what was written is read back.
//
// Reads come from an in-memory mirror of the table loaded at open, so they cost a map lookup. Writes go to the
// file at once (SQLite in WAL mode, synchronous=FULL): a process killed at any moment loses no write that had
// returned, and the file always opens again.
//
// Not thread-safe: the game calls it from the main thread only.
class Store {
public:
    enum class Kind { Int, Float, String };

    struct Entry {
        std::string key;
        Kind kind;
        int32_t i = 0;     // meaningful when kind == Int
        float f = 0.0f;    // meaningful when kind == Float
        std::string s;     // meaningful when kind == String
    };

    // Opens (or creates) data_dir/prefs.sqlite3, creating data_dir as needed. A file that is not a readable
    // preference store (not a database, damaged, another schema) is renamed to
    // "prefs.sqlite3.corrupt-<UTC time stamp>" (with "-2", "-3"... when that name is taken; never overwritten),
    // the move is reported with Log::error, and a fresh empty store is created in its place.
    // Throws std::runtime_error naming the path when the directory or the file cannot be created or opened at
    // all (permissions, I/O errors): those say nothing about the file's content, so it is left alone.
    static std::unique_ptr<Store> open(const std::filesystem::path& data_dir);

    // The file open() uses for data_dir, for tools that must not create it just to look.
    static std::filesystem::path file_in(const std::filesystem::path& data_dir);

    // A store that lives only as long as the object: for tests and benchmarks that need no file.
    static std::unique_ptr<Store> in_memory();

    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Reads: the stored value when the key holds this kind, otherwise def.
    int32_t get_int(std::string_view key, int32_t def = 0) const;
    float get_float(std::string_view key, float def = 0.0f) const;  // bit-exact, NaN and -0.0 included
    std::string get_string(std::string_view key, std::string_view def = "") const;

    // Writes: visible to every later read at once and on disk when the call returns. If the file refuses the
    // write (disk full, I/O error) the failure is logged with Log::error naming the key, the new value is
    // kept in memory so the run goes on, and is_persisted(key) turns false until a later write succeeds.
    void set_int(std::string_view key, int32_t value);
    void set_float(std::string_view key, float value);
    void set_string(std::string_view key, std::string_view value);

    // True when the key holds a value of any kind.
    bool has(std::string_view key) const;

    // False when the key's current value is held in memory only because its last write to the file failed.
    // True for absent keys and for every key of an in-memory store.
    bool is_persisted(std::string_view key) const;

    // Every entry, sorted by key (byte order).
    std::vector<Entry> entries() const;

    // A JSON object key -> value: ints as JSON integers, floats as numbers (shortest text that reads back as
    // the same float; NaN and infinities, which JSON cannot hold, as null), strings as strings (bytes that
    // are not UTF-8 replaced by U+FFFD). Keys sorted; indented by two spaces.
    std::string to_json() const;

    // The file behind the store; empty for an in-memory store.
    const std::filesystem::path& path() const { return path_; }

private:
    struct Cached {
        Entry entry;
        bool persisted = true;
    };

    Store(std::unique_ptr<Database> db, std::filesystem::path path);
    void write(Entry entry);

    std::unique_ptr<Database> db_;
    std::filesystem::path path_;
    std::map<std::string, Cached, std::less<>> cache_;
};

// The kind as the store file and the prefs tool write it: "int", "float", "string".
const char* kind_name(Store::Kind kind);

}  // namespace trackbed::engine::prefs
