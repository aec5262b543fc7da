// The preference store on SQLite: one table mirrored in memory, one prepared upsert per write.
//
// [SECTION] File format
// [SECTION] Connection
// [SECTION] Opening, checking and moving aside
// [SECTION] Store
#include "engine/prefs/store.hpp"

#include <sqlite3.h>

#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"

namespace trackbed::engine::prefs {
namespace fs = std::filesystem;

namespace {

//-----------------------------------------------------------------------------
// [SECTION] File format
//-----------------------------------------------------------------------------
// One row per key. `value` is declared without a type so SQLite applies no affinity: a string that looks like
// a number stays a string. Floats are stored as their 32-bit pattern (an INTEGER 0..2^32-1) because a REAL
// column would turn NaN into NULL and cannot promise every bit back.
constexpr const char* kFileName = "prefs.sqlite3";
constexpr int32_t kApplicationId = 0x54524B42;  // marks the file as ours in the SQLite header
constexpr int kSchemaVersion = 1;

constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value) WITHOUT ROWID;"
    "PRAGMA application_id = 1414679362;"  // kApplicationId
    "PRAGMA user_version = 1;"             // kSchemaVersion
    "COMMIT;";
static_assert(kApplicationId == 1414679362, "kCreateSchema spells the application id out");

constexpr const char* kUpsert =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

// Content problems mean the file is not ours to read; anything else (permissions, I/O, locks) says nothing
// about the content and must not cost the player the file.
bool is_content_error(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

//-----------------------------------------------------------------------------
// [SECTION] Connection
//-----------------------------------------------------------------------------

// Raised inside opening when the file's content is unusable; caught by Store::open, never escapes it.
struct Rejected {
    std::string reason;
};

}  // namespace

const char* kind_name(Store::Kind kind) {
    switch (kind) {
        case Store::Kind::Int: return "int";
        case Store::Kind::Float: return "float";
        case Store::Kind::String: return "string";
    }
    return "?";
}

class Database {
public:
    explicit Database(const fs::path& file) : file_(file) {
        const int rc = sqlite3_open_v2(file.c_str(), &db_,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            const std::string msg = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
            sqlite3_close(db_);  // a failed open still hands back a handle to release
            db_ = nullptr;
            throw std::runtime_error("prefs: cannot open " + file.string() + ": " + msg);
        }
        sqlite3_extended_result_codes(db_, 1);
        // Another process (the prefs command next to a running game) may hold the lock for one write.
        sqlite3_busy_timeout(db_, 5000);
    }

    ~Database() {
        sqlite3_finalize(upsert_);
        sqlite3_close(db_);  // checkpoints the WAL into the main file and removes it
    }

    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs statements that return nothing the caller needs.
    void exec(const char* sql) {
        char* msg = nullptr;
        const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &msg);
        std::string text = msg ? msg : sqlite3_errstr(rc);
        sqlite3_free(msg);
        if (rc != SQLITE_OK) fail(rc, text);
    }

    // Runs a query whose first row's first column is an integer.
    int64_t query_int(const char* sql) {
        sqlite3_stmt* stmt = prepare(sql);
        const int rc = sqlite3_step(stmt);
        const int64_t value = rc == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
        sqlite3_finalize(stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) fail(rc, sql);
        return value;
    }

    std::string query_text(const char* sql) {
        sqlite3_stmt* stmt = prepare(sql);
        const int rc = sqlite3_step(stmt);
        std::string value;
        if (rc == SQLITE_ROW && sqlite3_column_text(stmt, 0))
            value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) fail(rc, sql);
        return value;
    }

    // Reads every row. Rows that do not hold a value of their kind are reported in `bad` and skipped: one
    // hand-edited row should not cost the player the rest.
    std::vector<Store::Entry> load(std::vector<std::string>& bad) {
        sqlite3_stmt* stmt = prepare("SELECT key, kind, value FROM prefs ORDER BY key");
        std::vector<Store::Entry> rows;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            Store::Entry e;
            e.key = column_bytes(stmt, 0);
            const std::string kind = column_bytes(stmt, 1);
            const int type = sqlite3_column_type(stmt, 2);
            const int64_t n = sqlite3_column_int64(stmt, 2);
            if (kind == "int" && type == SQLITE_INTEGER && n >= std::numeric_limits<int32_t>::min() &&
                n <= std::numeric_limits<int32_t>::max()) {
                e.kind = Store::Kind::Int;
                e.i = static_cast<int32_t>(n);
            } else if (kind == "float" && type == SQLITE_INTEGER && n >= 0 &&
                       n <= std::numeric_limits<uint32_t>::max()) {
                e.kind = Store::Kind::Float;
                e.f = std::bit_cast<float>(static_cast<uint32_t>(n));
            } else if (kind == "string" && type == SQLITE_TEXT) {
                e.kind = Store::Kind::String;
                e.s = column_bytes(stmt, 2);
            } else {
                bad.push_back(e.key);
                continue;
            }
            rows.push_back(std::move(e));
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE) fail(rc, "reading the table");
        return rows;
    }

    // Called once the table is known to be there, so that writes never meet a preparation error.
    void prepare_writes() { upsert_ = prepare(kUpsert); }

    // Writes one entry in its own transaction. Returns the error text, or nothing on success.
    std::optional<std::string> upsert(const Store::Entry& e) {
        sqlite3_bind_text64(upsert_, 1, e.key.data(), e.key.size(), SQLITE_STATIC, SQLITE_UTF8);
        sqlite3_bind_text(upsert_, 2, kind_name(e.kind), -1, SQLITE_STATIC);
        switch (e.kind) {
            case Store::Kind::Int: sqlite3_bind_int64(upsert_, 3, e.i); break;
            case Store::Kind::Float: sqlite3_bind_int64(upsert_, 3, std::bit_cast<uint32_t>(e.f)); break;
            case Store::Kind::String:
                sqlite3_bind_text64(upsert_, 3, e.s.data(), e.s.size(), SQLITE_STATIC, SQLITE_UTF8);
                break;
        }
        const int rc = sqlite3_step(upsert_);
        std::optional<std::string> error;
        if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_);
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
        // Some I/O errors leave a transaction open; close it so the next write starts clean.
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return error;
    }

private:
    sqlite3_stmt* prepare(const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        const int rc = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
        if (rc != SQLITE_OK) {
            const std::string msg = sqlite3_errmsg(db_);
            sqlite3_finalize(stmt);
            // A missing table or column is a file of another shape: treat it like damage.
            if ((rc & 0xff) == SQLITE_ERROR) throw Rejected{msg};
            fail(rc, msg);
        }
        return stmt;
    }

    static std::string column_bytes(sqlite3_stmt* stmt, int col) {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt, col));
        return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt, col))) : std::string();
    }

    [[noreturn]] void fail(int rc, const std::string& what) {
        const std::string detail = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        if (is_content_error(rc)) throw Rejected{detail};
        throw std::runtime_error("prefs: " + file_.string() + ": " + what + ": " + detail);
    }

    fs::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

namespace {

//-----------------------------------------------------------------------------
// [SECTION] Opening, checking and moving aside
//-----------------------------------------------------------------------------

struct Opened {
    std::unique_ptr<Database> db;
    std::vector<Store::Entry> rows;
    std::vector<std::string> bad_rows;
};

// Opens the file and proves it is a whole preference store, creating the table in an empty file.
std::variant<Opened, Rejected> try_open(const fs::path& file) {
    try {
        Opened o;
        o.db = std::make_unique<Database>(file);
        // Reading the header first: it is where a file that is not a database fails.
        const int64_t app_id = o.db->query_int("PRAGMA application_id");
        const int64_t version = o.db->query_int("PRAGMA user_version");
        const std::string check = o.db->query_text("PRAGMA quick_check");
        if (check != "ok") return Rejected{"integrity check: " + check.substr(0, check.find('\n'))};
        // Judge the file before changing anything in it, so that a rejected file is moved aside as it was.
        const bool empty =
            app_id == 0 && version == 0 && o.db->query_int("SELECT count(*) FROM sqlite_schema") == 0;
        if (!empty && app_id != kApplicationId) return Rejected{"a database of some other program"};
        if (!empty && version != kSchemaVersion)
            return Rejected{"schema version " + std::to_string(version) + ", expected " +
                            std::to_string(kSchemaVersion)};

        // WAL: one fsync per write, and a write cut off by a kill is simply not in the log.
        o.db->query_text("PRAGMA journal_mode = WAL");
        o.db->exec("PRAGMA synchronous = FULL");
        if (empty) o.db->exec(kCreateSchema);
        o.rows = o.db->load(o.bad_rows);
        o.db->prepare_writes();
        return o;
    } catch (Rejected& r) {
        return r;
    }
}

std::string utc_stamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

bool taken(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

// Renames the file (and the journal files SQLite keeps beside it, which belong to it and must not be replayed
// into the fresh store) to a name no earlier move has used.
fs::path move_aside(const fs::path& file) {
    const std::string base = file.string() + ".corrupt-" + utc_stamp();
    fs::path dest = base;
    for (int n = 2; taken(dest); ++n) dest = base + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(file, dest, ec);
    if (ec)
        throw std::runtime_error("prefs: " + file.string() + " is unreadable and could not be moved to " +
                                 dest.string() + ": " + ec.message());
    for (const char* side : {"-wal", "-shm", "-journal"}) {
        const fs::path from = file.string() + side;
        if (taken(from)) fs::rename(from, dest.string() + side, ec);
    }
    return dest;
}

bool same_value(const Store::Entry& a, const Store::Entry& b) {
    if (a.kind != b.kind) return false;
    switch (a.kind) {
        case Store::Kind::Int: return a.i == b.i;
        case Store::Kind::Float: return std::bit_cast<uint32_t>(a.f) == std::bit_cast<uint32_t>(b.f);
        case Store::Kind::String: return a.s == b.s;
    }
    return false;
}

}  // namespace

//-----------------------------------------------------------------------------
// [SECTION] Store
//-----------------------------------------------------------------------------

std::unique_ptr<Store> Store::open(const fs::path& data_dir) {
    std::error_code ec;
    fs::create_directories(data_dir, ec);
    if (ec) throw std::runtime_error("prefs: cannot create the data directory " + data_dir.string() + ": " +
                                     ec.message());
    const fs::path file = file_in(data_dir);

    auto result = try_open(file);
    if (auto* rejected = std::get_if<Rejected>(&result)) {
        // A rejected attempt has already closed its connection, so the file can be renamed.
        const std::string reason = rejected->reason;
        const fs::path dest = move_aside(file);
        Log::error("prefs: " + file.string() + " is not a readable preference store (" + reason +
                   "); moved it to " + dest.string() + " and started with empty preferences");
        result = try_open(file);
        if (auto* again = std::get_if<Rejected>(&result))
            throw std::runtime_error("prefs: cannot create a fresh store at " + file.string() + ": " + again->reason);
    }

    auto& opened = std::get<Opened>(result);
    for (const auto& key : opened.bad_rows)
        Log::error("prefs: " + file.string() + ": ignoring key \"" + key +
                   "\": its stored value does not match its kind; reads give the default until it is written");
    std::unique_ptr<Store> store(new Store(std::move(opened.db), file));
    for (auto& e : opened.rows) {
        std::string key = e.key;
        store->cache_.emplace(std::move(key), Cached{std::move(e), true});
    }
    return store;
}

fs::path Store::file_in(const fs::path& data_dir) { return data_dir / kFileName; }

std::unique_ptr<Store> Store::in_memory() { return std::unique_ptr<Store>(new Store(nullptr, {})); }

Store::Store(std::unique_ptr<Database> db, fs::path path) : db_(std::move(db)), path_(std::move(path)) {}
Store::~Store() = default;

int32_t Store::get_int(std::string_view key, int32_t def) const {
    const auto it = cache_.find(key);
    return it != cache_.end() && it->second.entry.kind == Kind::Int ? it->second.entry.i : def;
}

float Store::get_float(std::string_view key, float def) const {
    const auto it = cache_.find(key);
    return it != cache_.end() && it->second.entry.kind == Kind::Float ? it->second.entry.f : def;
}

std::string Store::get_string(std::string_view key, std::string_view def) const {
    const auto it = cache_.find(key);
    return it != cache_.end() && it->second.entry.kind == Kind::String ? it->second.entry.s : std::string(def);
}

void Store::set_int(std::string_view key, int32_t value) {
    write(Entry{std::string(key), Kind::Int, value, 0.0f, {}});
}

void Store::set_float(std::string_view key, float value) {
    write(Entry{std::string(key), Kind::Float, 0, value, {}});
}

void Store::set_string(std::string_view key, std::string_view value) {
    write(Entry{std::string(key), Kind::String, 0, 0.0f, std::string(value)});
}

void Store::write(Entry entry) {
    auto it = cache_.find(entry.key);
    // The game rewrites unchanged values often (the garage marks vehicle 0 owned on every visit); an fsync
    // for each would be wasted. A value whose earlier write failed is written again.
    if (it != cache_.end() && it->second.persisted && same_value(it->second.entry, entry)) return;

    bool persisted = true;
    if (db_) {
        if (auto error = db_->upsert(entry)) {
            persisted = false;
            Log::error("prefs: could not save \"" + entry.key + "\" to " + path_.string() + ": " + *error +
                       "; the new value is kept for this run only");
        }
    }
    if (it == cache_.end()) {
        std::string key = entry.key;
        cache_.emplace(std::move(key), Cached{std::move(entry), persisted});
    } else {
        it->second = Cached{std::move(entry), persisted};
    }
}

bool Store::has(std::string_view key) const { return cache_.find(key) != cache_.end(); }

bool Store::is_persisted(std::string_view key) const {
    const auto it = cache_.find(key);
    return it == cache_.end() || it->second.persisted;
}

std::vector<Store::Entry> Store::entries() const {
    std::vector<Entry> out;
    out.reserve(cache_.size());
    for (const auto& [key, cached] : cache_) out.push_back(cached.entry);
    return out;
}

std::string Store::to_json() const {
    nlohmann::json obj = nlohmann::json::object();
    for (const auto& [key, cached] : cache_) {
        const Entry& e = cached.entry;
        switch (e.kind) {
            case Kind::Int: obj[key] = e.i; break;
            case Kind::Float: {
                if (!std::isfinite(e.f)) {
                    obj[key] = nullptr;
                    break;
                }
                // Widening 0.1f prints 0.10000000149011612; going through the float's own shortest text
                // gives the double whose shortest form is "0.1", which reads back as the same float.
                char buf[64];
                const auto res = std::to_chars(buf, buf + sizeof buf, e.f);
                double widened = 0.0;
                std::from_chars(buf, res.ptr, widened);
                obj[key] = widened;
                break;
            }
            case Kind::String: obj[key] = e.s; break;
        }
    }
    return obj.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace trackbed::engine::prefs
