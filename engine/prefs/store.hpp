// The persistent preference store: named 32-bit ints, 32-bit floats and strings that survive the process.
// Backed by one SQLite file in the data directory; every write is on disk when the call returns.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trackbed::engine::prefs {

class Database;  // the SQLite connection and its statements; SQLite stays inside store.cpp

// A key holds exactly one kind of value at a time. Writing a key with another kind replaces the old value and
// its kind. Reading a key as another kind than it holds returns the default passed to that read (as if the
// key were absent); it never converts and never fails. Values are not validated: what was written is read
// back.
//
// Reads come from an in-memory mirror of the table loaded at open; each read and write first asks SQLite
// whether another connection (the prefs command beside a running game) has committed since, and reloads
// the mirror when it has, so a read-modify-write never writes back a stale value. Writes go to the file at
// once (SQLite in WAL mode, synchronous=FULL): a process killed at any moment loses no write that had
// returned, and the file always opens again. Two processes may open and write the same store at once.
//
// A write that finds the file gone (the data folder removed while the game runs) logs one line and makes
// the folder and the store again with every value the mirror holds.
//
// Changes that belong together (a purchase: the vehicle and its price) go through change(), which runs
// under the file's write lock against every other process and lands all of its writes with one commit or
// none of them. Counters go up with add_int(), computed inside that lock, so any number of processes
// adding to one key add up exactly. A change the file refuses (disk full, I/O error) stays in memory and
// is written again, as the same change, at the next write, at retry() (the world calls it at each scene
// change) and at finish().
//
// Not thread-safe: the game calls it from the main thread only.
class Store {
  public:
    enum class Kind { Int, Float, String };

    struct Entry {
        std::string key;
        Kind kind;
        int32_t i = 0;   // meaningful when kind == Int
        float f = 0.0f;  // meaningful when kind == Float
        std::string s;   // meaningful when kind == String
    };

    // Opens (or creates) data_dir/prefs.sqlite3, creating data_dir as needed. A file that is not a readable
    // preference store (not a database, damaged, another schema) is renamed to
    // "prefs.sqlite3.corrupt-<UTC time stamp>" (with "-2", "-3"... when that name is taken; never
    // overwritten), the move is reported with Log::error, and a fresh empty store is created in its place.
    // Throws std::runtime_error naming the path when the directory or the file cannot be created or opened at
    // all (permissions, I/O errors): those say nothing about the file's content, so it is left alone.
    // A data_dir that exists but is not a folder (a file, a symlink loop) is an error naming it, and so is
    // a store path that is no regular file (a folder, a FIFO, a device) or one over 64 MiB. A file holding
    // anything besides the store's one table (a trigger, a view, an index) is foreign: moved aside.
    static std::unique_ptr<Store> open(const std::filesystem::path& data_dir);

    // For the game: open(), and when the store cannot be written at all (a read-only folder or file, a full
    // disk) the values it holds are read if they can be, one line says that progress will not be kept,
    // and the run goes on from memory. Never throws for the store's sake.
    static std::unique_ptr<Store> open_or_memory(const std::filesystem::path& data_dir);

    // Reads the store without writing anything (an absent file gives an empty store); writes stay in memory.
    // Throws std::runtime_error naming the path when the file cannot be read.
    static std::unique_ptr<Store> open_read_only(const std::filesystem::path& data_dir);

    // Throws std::runtime_error when data_dir exists but is not a folder or cannot be reached.
    static void check_data_dir(const std::filesystem::path& data_dir);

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

    // One change of a batch: a value written, or a number added to a key's int (the key's default when it
    // holds no int), stopping at the int range rather than wrapping.
    struct Op {
        Entry entry;       // for an addition, entry.i is the amount added
        bool add = false;  // entry.kind is Int
        int32_t def = 0;
    };

    // The reads and writes of one change(). Reads see the file as it stands under the lock plus this
    // batch's own writes.
    class Batch {
      public:
        int32_t get_int(std::string_view key, int32_t def = 0) const {
            return store_.get_cached_int(key, def);
        }
        void set_int(std::string_view key, int32_t value);
        void set_float(std::string_view key, float value);
        void set_string(std::string_view key, std::string_view value);
        // Returns the key's new value.
        int32_t add_int(std::string_view key, int32_t amount, int32_t def = 0);

      private:
        friend class Store;
        explicit Batch(Store& store) : store_(store) {}
        void take(Op op);
        Store& store_;
        std::vector<Op> ops_;
    };

    // Runs fn with the store locked against every other writer; its writes land together with one commit,
    // or none of them does (then they are kept and retried as one). Returns false when the file refused.
    // The store's own set_*() and add_int() called inside fn (by a helper that takes no batch) join it.
    bool change(const std::function<void(Batch&)>& fn);

    // change() with one addition; returns the key's new value.
    int32_t add_int(std::string_view key, int32_t amount, int32_t def = 0);

    // Writes the changes the file refused earlier again; true when none is left unsaved.
    bool retry();

    // At the end of a run: retry(), and when values are still unsaved, one line naming them ("3 values
    // could not be saved to PATH: Cash, T_Levels, Vehicle2Status"). Returns the number of such keys.
    std::size_t finish();

    // The keys whose latest change the file has refused and that are waiting to be written again; for a
    // store played from memory (open_or_memory, open_read_only), every key changed since it opened.
    std::vector<std::string> unsaved_keys() const;

    // True when the key holds a value of any kind.
    bool has(std::string_view key) const;

    // False when the key's current value is held in memory only: its last write to the file failed, or the
    // store was opened from memory (open_or_memory, open_read_only). True for absent keys and for every key
    // of an in_memory() store.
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

    struct FileId {
        unsigned long long dev = 0, ino = 0;
        bool operator==(const FileId&) const = default;
    };

    Store(std::unique_ptr<Database> db, std::filesystem::path path);
    static std::unique_ptr<Database> open_file(const std::filesystem::path& file, std::vector<Entry>& rows);
    static std::optional<FileId> identity_of(const std::filesystem::path& p);
    void adopt(std::vector<Entry> rows);
    void sync() const;
    void notice_lost_file();
    void write(Entry entry);
    void apply(const Op& op);
    int32_t get_cached_int(std::string_view key, int32_t def) const;

    std::unique_ptr<Database> db_;
    std::filesystem::path path_;
    std::map<std::string, Cached, std::less<>> cache_;
    bool memory_only_ = false;        // opened from memory: writes are kept for the run only
    std::optional<FileId> identity_;  // the file the connection has open
    mutable int64_t version_ = 0;     // the file's data_version when the mirror was last read
    std::vector<Op> pending_;         // changes the file refused, in order, applied over its rows
    Batch* active_ = nullptr;         // the batch of the change() running now
};

// The kind as the store file and the prefs tool write it: "int", "float", "string".
const char* kind_name(Store::Kind kind);

}  // namespace trackbed::engine::prefs
