// The preference store on SQLite: one table mirrored in memory, one prepared upsert per write.
//
// [SECTION] File format
// [SECTION] Connection
// [SECTION] Opening, checking and moving aside
// [SECTION] Store
#include "engine/prefs/store.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <utility>
#include <variant>

#include "engine/core/log.hpp"
#include "engine/core/text_file.hpp"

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

// Run inside the transaction that judged the file empty.
constexpr const char* kCreateSchema =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value) WITHOUT ROWID;"
    "PRAGMA application_id = 1414679362;"  // kApplicationId
    "PRAGMA user_version = 1;";            // kSchemaVersion
static_assert(kApplicationId == 1414679362, "kCreateSchema spells the application id out");

// The store holds a few dozen short values; a file far past that is not one, and is not read into memory.
constexpr off_t kMaxFileBytes = 64L << 20;

// The one object of the file: a trigger, a view or an index beside it would change what a write does
// (a trigger let a write report success while it stored nothing), so a file holding one is not ours.
constexpr const char* kForeignObjects =
    "SELECT count(*) FROM sqlite_schema WHERE NOT (type = 'table' AND name = 'prefs' AND sql = "
    "'CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value) WITHOUT ROWID')";

constexpr const char* kUpsert =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

// The system's error behind SQLite's last failed call. SQLite reports a failed open(), a failed write or
// sync only as "disk I/O error" or "unable to open database file", and by the time the call returns errno
// has often been overwritten by the calls that followed; its log hands over the errno of the moment.
int last_os_errno = 0;

void note_os_errno(void*, int, const char* message) {
    int err = 0;  // "os_unix.c:LINE: (ERRNO) open(PATH) - TEXT"
    if (message && std::sscanf(message, "%*[^:]:%*d: (%d)", &err) == 1 && err > 0) last_os_errno = err;
}

void listen_for_os_errors() {
    static const bool listening = [] {
        // Only possible before SQLite is first used; a process that used it first (a test crafting a
        // file) still gets the error texts, without the system's cause.
        return sqlite3_config(SQLITE_CONFIG_LOG, note_os_errno, nullptr) == SQLITE_OK;
    }();
    (void)listening;
}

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
        case Store::Kind::Int:
            return "int";
        case Store::Kind::Float:
            return "float";
        case Store::Kind::String:
            return "string";
    }
    return "?";
}

class Database {
  public:
    // How long to wait for another process's lock before a write is given up (and kept in memory only).
    // The holder needs the lock for one write and its fsync, but on a loaded machine with a busy disk a
    // few writers queued behind one another (the game, `prefs set` run in parallel) took over 5 s, and
    // an acknowledged-looking write was lost. Only a holder that is stuck should make a writer give up.
    static constexpr int kBusyTimeoutMs = 30000;
    static constexpr int kWalRetryMs = 2;

    // Immutable: read the main file as it stands, touching no lock or side file (for a disk so full that
    // even the shared-memory file SQLite keeps beside a WAL store cannot be made).
    enum class Mode { ReadWrite, ReadOnly, Immutable };

    explicit Database(const fs::path& file, Mode mode = Mode::ReadWrite) : file_(file), mode_(mode) {
        listen_for_os_errors();
        probe(file, mode);
        last_os_errno = 0;
        int flags = SQLITE_OPEN_READONLY;
        std::string name = file.string();
        if (mode == Mode::ReadWrite) flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        if (mode == Mode::Immutable) {
            flags |= SQLITE_OPEN_URI;
            name = "file:" + uri_path(name) + "?immutable=1";
        }
        // SQLite quietly opens a file it may not write read-only; every write would then fail. When the
        // system lets this process write the file after all, the refusal was a passing error of the disk
        // (SQLite's fallback keeps no cause): one more try. Otherwise the cause is the system's.
        for (int attempt = 1;; ++attempt) {
            const int rc = sqlite3_open_v2(name.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
            if (rc != SQLITE_OK) {
                const std::string msg = describe(rc);
                sqlite3_close(db_);  // a failed open still hands back a handle to release
                db_ = nullptr;
                throw std::runtime_error("prefs: cannot open " + file.string() + ": " + msg);
            }
            sqlite3_extended_result_codes(db_, 1);
            if (mode != Mode::ReadWrite || sqlite3_db_readonly(db_, "main") != 1) break;
            sqlite3_close(db_);
            db_ = nullptr;
            int err = last_os_errno;
            if (!err) {
                const int fd = ::open(file.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
                err = fd < 0 ? errno : 0;
                if (fd >= 0) ::close(fd);
            }
            if (err || attempt == 2)
                throw std::runtime_error(
                    "prefs: cannot write " + file.string() + ": " +
                    (err ? file_error_text(err, true)
                         : std::string("the disk reported an error opening it for writing")));
        }
        // Another process (the prefs command next to a running game) may hold the lock for one write.
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    }

    ~Database() {
        sqlite3_finalize(upsert_);
        sqlite3_finalize(data_version_);
        sqlite3_close(db_);  // checkpoints the WAL into the main file and removes it (unless left alone)
    }

    // For a file that is about to be moved aside: undo what this connection began and keep closing from
    // folding a write-ahead log into it, so that the file is kept exactly as it was found.
    void leave_alone() {
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        int persist = 1;
        sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
    }

    // Changes whenever another connection (another process) commits to the file; cheap to ask.
    std::optional<int64_t> data_version() {
        if (!data_version_) data_version_ = prepare("PRAGMA data_version");
        const int rc = sqlite3_step(data_version_);
        std::optional<int64_t> v;
        if (rc == SQLITE_ROW) v = sqlite3_column_int64(data_version_, 0);
        sqlite3_reset(data_version_);
        return v;
    }

    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs statements that return nothing the caller needs.
    void exec(const char* sql) {
        errno = 0;
        last_os_errno = 0;
        char* msg = nullptr;
        const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &msg);
        sqlite3_free(msg);
        if (rc != SQLITE_OK) fail(rc, "");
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

    // Switching to WAL needs the file to itself for a moment, and SQLite answers "database is locked" at
    // once rather than waiting while another process (opening the same store) holds a lock on it. Try
    // again for as long as the busy timeout would have waited.
    // The time is the real time waited: each attempt may itself spend a while in the busy handler.
    void use_wal() {
        const auto start = std::chrono::steady_clock::now();
        for (;;) {
            const int rc = sqlite3_exec(db_, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
            if (rc == SQLITE_OK) return;
            const auto waited = std::chrono::steady_clock::now() - start;
            if ((rc & 0xff) != SQLITE_BUSY || waited >= std::chrono::milliseconds(kBusyTimeoutMs))
                fail(rc, "PRAGMA journal_mode = WAL");
            sqlite3_sleep(kWalRetryMs);
        }
    }

    // Opens the batch: the write lock taken at once, waiting out another writer for the busy timeout.
    std::optional<std::string> begin() {
        errno = 0;
        last_os_errno = 0;
        const int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) return std::nullopt;
        return describe(rc, errno);
    }

    std::optional<std::string> commit() {
        errno = 0;
        last_os_errno = 0;
        const int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) return std::nullopt;
        std::string error = describe(rc, errno);
        rollback();
        return error;
    }

    void rollback() {
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }

    // Called once the table is known to be there, so that writes never meet a preparation error.
    void prepare_writes() { upsert_ = prepare(kUpsert); }

    // Writes one entry in its own transaction. Returns the error text, or nothing on success.
    std::optional<std::string> upsert(const Store::Entry& e) {
        sqlite3_bind_text64(upsert_, 1, e.key.data(), e.key.size(), SQLITE_STATIC, SQLITE_UTF8);
        sqlite3_bind_text(upsert_, 2, kind_name(e.kind), -1, SQLITE_STATIC);
        switch (e.kind) {
            case Store::Kind::Int:
                sqlite3_bind_int64(upsert_, 3, e.i);
                break;
            case Store::Kind::Float:
                sqlite3_bind_int64(upsert_, 3, std::bit_cast<uint32_t>(e.f));
                break;
            case Store::Kind::String:
                sqlite3_bind_text64(upsert_, 3, e.s.data(), e.s.size(), SQLITE_STATIC, SQLITE_UTF8);
                break;
        }
        errno = 0;
        last_os_errno = 0;
        const int rc = sqlite3_step(upsert_);
        std::optional<std::string> error;
        if (rc != SQLITE_DONE) error = describe(rc, errno);
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
        // Some I/O errors leave a transaction open; close it so the next write starts clean.
        if (error && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return error;
    }

    // Writes every entry in one transaction: a store made afresh holds all of them or none.
    std::optional<std::string> upsert_all(const std::vector<Store::Entry>& entries) {
        if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
            return describe(SQLITE_ERROR);
        for (const auto& e : entries)
            if (auto error = upsert(e)) return error;  // upsert rolls the open transaction back
        const int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            std::string error = describe(rc);
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return error;
        }
        return std::nullopt;
    }

  private:
    static std::string uri_path(const std::string& path) {
        static const char* hex = "0123456789ABCDEF";
        std::string out;
        for (const unsigned char ch : path) {
            if (std::isalnum(ch) || ch == '/' || ch == '.' || ch == '_' || ch == '-') {
                out += static_cast<char>(ch);
            } else {
                out += '%';
                out += hex[ch >> 4];
                out += hex[ch & 15];
            }
        }
        return out;
    }

    // SQLite says "disk I/O error" for a full disk, a failing disk and a refused open alike; say which.
    // SQLite does not always keep the system's error of a failed call, so the caller may pass errno.
    std::string describe(int rc, int sys_errno = 0) const {
        const std::string text = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        int err = last_os_errno ? last_os_errno : sys_errno;
        if (!last_os_errno && db_ && sqlite3_system_errno(db_)) err = sqlite3_system_errno(db_);
        if ((rc & 0xff) == SQLITE_FULL || err == ENOSPC || err == EFBIG || err == EDQUOT)
            return "the disk is full (" + text + ")";
        if (err == EIO) return "the disk reported an error (" + text + ")";
        if ((rc & 0xff) == SQLITE_READONLY || err == EACCES || err == EROFS || err == EPERM)
            return std::string(mode_ == Mode::ReadWrite ? "no permission to write"
                                                        : "no permission to read") +
                   " (" + text + ")";
        return text;
    }

    // What the system says when the file is opened as SQLite is about to, without SQLite's quiet fallback
    // to reading only (which turned a failing disk into "no permission"), and without blocking on a FIFO.
    // Only a regular file of a sane size is a store.
    static void probe(const fs::path& file, Mode mode) {
        const int flags = (mode == Mode::ReadWrite ? O_RDWR | O_CREAT : O_RDONLY) | O_NONBLOCK | O_CLOEXEC;
        const int fd = ::open(file.c_str(), flags, 0644);
        if (fd < 0) {
            const bool write = mode == Mode::ReadWrite;
            throw std::runtime_error("prefs: cannot " + std::string(write ? "write " : "read ") +
                                     file.string() + ": " + file_error_text(errno, write));
        }
        struct stat st {};
        const bool got = ::fstat(fd, &st) == 0;
        ::close(fd);
        if (got && S_ISDIR(st.st_mode))
            throw std::runtime_error("prefs: cannot read " + file.string() + ": is a folder");
        if (got && !S_ISREG(st.st_mode))
            throw std::runtime_error("prefs: cannot read " + file.string() +
                                     ": is not a regular file (a FIFO, a device or a socket)");
        if (got && st.st_size > kMaxFileBytes)
            throw std::runtime_error("prefs: cannot read " + file.string() + ": is " +
                                     std::to_string(st.st_size) + " bytes, over the limit of " +
                                     std::to_string(kMaxFileBytes) + " for a preference store");
    }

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
        const std::string detail = describe(rc, errno);
        if (is_content_error(rc)) throw Rejected{detail};
        // A connection that may write the file and is still refused: the header names a format version
        // this SQLite may only read (found by fuzzing). The content, not the permissions, is the problem.
        if (rc == SQLITE_READONLY && mode_ == Mode::ReadWrite)
            throw Rejected{"a file format this game cannot write"};
        throw std::runtime_error("prefs: " + file_.string() + ": " + (what.empty() ? "" : what + ": ") +
                                 detail);
    }

    fs::path file_;
    Mode mode_;  // ReadWrite: the file was found writable when opened
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* data_version_ = nullptr;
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
//
// The look at the file, its judgement and the creation of the table are one write transaction: a second
// process opening the same new file at the same moment waits on the lock (the busy timeout) and then
// finds a whole store, instead of judging a half-made one foreign or creating the table twice. Nothing
// in a file is changed before it is judged ours, so a rejected file is moved aside exactly as it was.
std::variant<Opened, Rejected> try_open(const fs::path& file) {
    Opened o;
    try {
        o.db = std::make_unique<Database>(file);
        // Taking the lock reads the header first: it is where a file that is not a database fails.
        o.db->exec("BEGIN IMMEDIATE");
        const int64_t app_id = o.db->query_int("PRAGMA application_id");
        const int64_t version = o.db->query_int("PRAGMA user_version");
        const std::string check = o.db->query_text("PRAGMA quick_check");
        if (check != "ok") throw Rejected{"integrity check: " + check.substr(0, check.find('\n'))};
        const bool empty =
            app_id == 0 && version == 0 && o.db->query_int("SELECT count(*) FROM sqlite_schema") == 0;
        if (!empty && app_id != kApplicationId) throw Rejected{"a database of some other program"};
        if (!empty && version != kSchemaVersion)
            throw Rejected{"schema version " + std::to_string(version) + ", expected " +
                           std::to_string(kSchemaVersion)};
        if (!empty && o.db->query_int(kForeignObjects) != 0)
            throw Rejected{
                "objects beside its table that the game did not make (a trigger, a view or an index)"};
        if (empty) o.db->exec(kCreateSchema);
        o.db->query_int(
            "SELECT count(key + kind + value) FROM prefs");  // the table and its columns are there
        o.db->exec("COMMIT");

        // WAL: one fsync per write, and a write cut off by a kill is simply not in the log.
        o.db->use_wal();
        o.db->exec("PRAGMA synchronous = FULL");
        o.rows = o.db->load(o.bad_rows);
        o.db->prepare_writes();
        return o;
    } catch (Rejected& r) {
        if (o.db) o.db->leave_alone();
        return r;
    } catch (...) {
        if (o.db) o.db->leave_alone();  // an I/O error says nothing about the content: keep it as it is
        throw;
    }
}

// Reads the rows of a store that cannot be written (a read-only folder or file, a full disk).
std::vector<Store::Entry> read_rows(const fs::path& file) {
    auto read = [&](Database::Mode mode) {
        Database db(file, mode);
        std::vector<std::string> bad;
        try {
            return db.load(bad);
        } catch (const Rejected& r) {
            throw std::runtime_error("prefs: " + file.string() + " is not a readable preference store (" +
                                     r.reason + ")");
        }
    };
    try {
        return read(Database::Mode::ReadOnly);
    } catch (const std::runtime_error&) {
        // Reading the main file alone is exact only while no write-ahead log holds changes not yet in it.
        std::error_code ec;
        const fs::path wal = file.string() + "-wal";
        if (fs::exists(wal, ec) && fs::file_size(wal, ec) > 0) throw;
        return read(Database::Mode::Immutable);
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
// into the fresh store) to a name no earlier move has used. The side files go first: once the file itself
// has gone, another process may start a fresh store at the path, and its side files must stay.
fs::path move_aside(const fs::path& file) {
    const std::string base = file.string() + ".corrupt-" + utc_stamp();
    fs::path dest = base;
    auto free_name = [](const fs::path& d) {
        for (const char* side : {"", "-wal", "-shm", "-journal"})
            if (taken(d.string() + side)) return false;
        return true;
    };
    for (int n = 2; !free_name(dest); ++n) dest = base + "-" + std::to_string(n);
    std::error_code ec;
    for (const char* side : {"-wal", "-shm", "-journal"}) {
        const fs::path from = file.string() + side;
        if (taken(from)) fs::rename(from, dest.string() + side, ec);
    }
    fs::rename(file, dest, ec);
    if (ec)
        throw std::runtime_error("prefs: " + file.string() + " is unreadable and could not be moved to " +
                                 dest.string() + ": " + ec.message());
    return dest;
}

// An exclusive lock on a folder (flock on its descriptor) for as long as the object lives; none when the
// folder cannot be opened, which leaves the caller's own checks.
class FolderLock {
  public:
    explicit FolderLock(const fs::path& dir) : fd_(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ >= 0) ::flock(fd_, LOCK_EX);
    }
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

  private:
    int fd_;
};

bool same_value(const Store::Entry& a, const Store::Entry& b) {
    if (a.kind != b.kind) return false;
    switch (a.kind) {
        case Store::Kind::Int:
            return a.i == b.i;
        case Store::Kind::Float:
            return std::bit_cast<uint32_t>(a.f) == std::bit_cast<uint32_t>(b.f);
        case Store::Kind::String:
            return a.s == b.s;
    }
    return false;
}

}  // namespace

//-----------------------------------------------------------------------------
// [SECTION] Store
//-----------------------------------------------------------------------------

// Which file a path names; a file removed or replaced under an open connection shows a different one.
std::optional<Store::FileId> Store::identity_of(const fs::path& p) {
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) return std::nullopt;
    return FileId{static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
}

void Store::check_data_dir(const fs::path& data_dir) {
    std::error_code ec;
    const fs::file_status st = fs::status(data_dir, ec);
    if (ec && ec != std::errc::no_such_file_or_directory)
        throw std::runtime_error("prefs: cannot reach the data folder " + data_dir.string() + ": " +
                                 ec.message());
    if (!ec && st.type() != fs::file_type::directory && st.type() != fs::file_type::not_found)
        throw std::runtime_error("prefs: the data folder " + data_dir.string() + " is not a folder");
}

std::unique_ptr<Database> Store::open_file(const fs::path& file, std::vector<Entry>& rows) {
    // Several processes (the game, `prefs set`) may judge one damaged file at the same moment. Each moves
    // it aside only under the data folder's lock and only while the path still names the very file it
    // judged; one that finds it moved already, or replaced by the fresh store another has made, opens
    // again instead of moving that store (and the writes in it) aside as well.
    for (int attempt = 1;; ++attempt) {
        const auto judged = identity_of(file);
        auto result = try_open(file);
        if (auto* opened = std::get_if<Opened>(&result)) {
            for (const auto& key : opened->bad_rows)
                Log::error("prefs: " + file.string() + ": ignoring key \"" + key +
                           "\": its stored value does not match its kind; reads give the default until it is "
                           "written");
            rows = std::move(opened->rows);
            return std::move(opened->db);
        }
        // A rejected attempt has already closed its connection, so the file can be renamed.
        const std::string reason = std::get<Rejected>(result).reason;
        if (attempt == 3)
            throw std::runtime_error("prefs: cannot create a fresh store at " + file.string() + ": " +
                                     reason);
        FolderLock lock(file.parent_path());
        if (judged && identity_of(file) == judged) {
            const fs::path dest = move_aside(file);
            Log::error("prefs: " + file.string() + " is not a readable preference store (" + reason +
                       "); moved it to " + dest.string() + " and started with empty preferences");
        }
    }
}

std::unique_ptr<Store> Store::open(const fs::path& data_dir) {
    check_data_dir(data_dir);
    std::error_code ec;
    fs::create_directories(data_dir, ec);
    if (ec)
        throw std::runtime_error("prefs: cannot create the data directory " + data_dir.string() + ": " +
                                 ec.message());
    const fs::path file = file_in(data_dir);
    std::vector<Entry> rows;
    auto db = open_file(file, rows);
    std::unique_ptr<Store> store(new Store(std::move(db), file));
    store->adopt(std::move(rows));
    return store;
}

std::unique_ptr<Store> Store::open_read_only(const fs::path& data_dir) {
    check_data_dir(data_dir);
    const fs::path file = file_in(data_dir);
    std::unique_ptr<Store> store(new Store(nullptr, file));
    store->memory_only_ = true;
    // Only nothing at the path is an empty store: a link that loops or dangles is read, and named.
    if (taken(file)) store->adopt(read_rows(file));
    return store;
}

std::unique_ptr<Store> Store::open_or_memory(const fs::path& data_dir) {
    try {
        return open(data_dir);
    } catch (const std::runtime_error& e) {
        std::unique_ptr<Store> store;
        try {
            store = open_read_only(data_dir);
        } catch (const std::runtime_error&) {
            store.reset(new Store(nullptr, file_in(data_dir)));
            store->memory_only_ = true;
        }
        Log::error(std::string(e.what()) +
                   "; playing on from memory: progress made in this run will not be kept");
        return store;
    }
}

fs::path Store::file_in(const fs::path& data_dir) {
    return data_dir / kFileName;
}

std::unique_ptr<Store> Store::in_memory() {
    return std::unique_ptr<Store>(new Store(nullptr, {}));
}

Store::Store(std::unique_ptr<Database> db, fs::path path) : db_(std::move(db)), path_(std::move(path)) {
    if (db_) {
        identity_ = identity_of(path_);
        version_ = db_->data_version().value_or(0);
    }
}
Store::~Store() = default;

void Store::adopt(std::vector<Entry> rows) {
    // A change the file refused is newer than anything in it: it is applied again over what the file holds
    // now, so that an addition refused here still adds to what another process has added meanwhile.
    cache_.clear();
    for (auto& e : rows) {
        std::string key = e.key;
        cache_.emplace(std::move(key), Cached{std::move(e), true});
    }
    for (const Op& op : pending_) apply(op);
    for (const Op& op : pending_) cache_[op.entry.key].persisted = false;
}

void Store::apply(const Op& op) {
    Entry next = op.entry;
    if (op.add)
        next.i = static_cast<int32_t>(
            std::clamp<int64_t>(static_cast<int64_t>(get_cached_int(op.entry.key, op.def)) + op.entry.i,
                                std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    auto it = cache_.find(next.key);
    if (it == cache_.end()) {
        std::string key = next.key;
        cache_.emplace(std::move(key), Cached{std::move(next), true});
    } else {
        it->second.entry = std::move(next);
    }
}

int32_t Store::get_cached_int(std::string_view key, int32_t def) const {
    const auto it = cache_.find(key);
    return it != cache_.end() && it->second.entry.kind == Kind::Int ? it->second.entry.i : def;
}

void Store::sync() const {
    if (!db_) return;
    const auto v = db_->data_version();
    if (!v || *v == version_) return;
    version_ = *v;
    // Another process (the prefs command beside a running game) wrote: read the table again, so that
    // a read-modify-write here starts from its value and does not write back a stale one.
    std::vector<std::string> bad;
    try {
        const_cast<Store*>(this)->adopt(db_->load(bad));
    } catch (const std::exception& e) {
        Log::error("prefs: could not read the changes made to " + path_.string() +
                   " by another program: " + e.what());
    } catch (const Rejected& r) {
        Log::error("prefs: could not read the changes made to " + path_.string() +
                   " by another program: " + r.reason);
    }
}

void Store::notice_lost_file() {
    if (!db_ || identity_of(path_) == identity_) return;
    // The data folder or the file went away under the open connection: writes to the old connection would
    // land in a file nobody can open again. Start a store at the path again with what this run holds, so
    // that nothing the game remembers is lost. A file another program put there meanwhile keeps its values;
    // the held ones fill in the keys it lacks.
    db_.reset();
    const std::size_t held = cache_.size();
    try {
        std::error_code ec;
        fs::create_directories(path_.parent_path(), ec);
        if (ec)
            throw std::runtime_error("prefs: cannot create the data directory " +
                                     path_.parent_path().string() + ": " + ec.message());
        std::vector<Entry> rows;
        db_ = open_file(path_, rows);
        identity_ = identity_of(path_);
        std::map<std::string, bool, std::less<>> next;
        for (const auto& e : rows) next.emplace(e.key, true);
        // Values waiting to be written again are left to the write that follows, which applies them
        // over the new file as the changes they are.
        std::vector<Entry> missing;
        for (const auto& [key, cached] : cache_)
            if (!next.count(key) && cached.persisted) missing.push_back(cached.entry);
        if (auto error = db_->upsert_all(missing)) throw std::runtime_error(*error);
        for (auto& e : missing) rows.push_back(std::move(e));
        adopt(std::move(rows));
        version_ = db_->data_version().value_or(0);
        Log::error("prefs: " + path_.string() + " was removed while the game ran; made it again with the " +
                   std::to_string(held) + " values held in memory");
    } catch (const std::runtime_error& e) {
        db_.reset();
        memory_only_ = true;
        pending_.clear();  // nothing left to retry them to: they live in the mirror for the run
        for (auto& [key, cached] : cache_) cached.persisted = false;
        Log::error("prefs: " + path_.string() + " was removed while the game ran and cannot be made again (" +
                   e.what() + "); playing on from memory: progress made in this run will not be kept");
    }
}

int32_t Store::get_int(std::string_view key, int32_t def) const {
    sync();
    const auto it = cache_.find(key);
    return it != cache_.end() && it->second.entry.kind == Kind::Int ? it->second.entry.i : def;
}

float Store::get_float(std::string_view key, float def) const {
    sync();
    const auto it = cache_.find(key);
    return it != cache_.end() && it->second.entry.kind == Kind::Float ? it->second.entry.f : def;
}

std::string Store::get_string(std::string_view key, std::string_view def) const {
    sync();
    const auto it = cache_.find(key);
    return it != cache_.end() && it->second.entry.kind == Kind::String ? it->second.entry.s
                                                                       : std::string(def);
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
    if (active_) {  // a write made inside change() belongs to its batch
        active_->take(Op{std::move(entry)});
        return;
    }
    notice_lost_file();
    sync();
    auto it = cache_.find(entry.key);
    // The game rewrites unchanged values often (the garage marks vehicle 0 owned on every visit); an fsync
    // for each would be wasted. While refused changes wait, every write is a chance to land them.
    if (pending_.empty() && it != cache_.end() && it->second.persisted && same_value(it->second.entry, entry))
        return;
    change([&](Batch& batch) { batch.take(Op{std::move(entry)}); });
}

void Store::Batch::take(Op op) {
    store_.apply(op);
    ops_.push_back(std::move(op));
}

void Store::Batch::set_int(std::string_view key, int32_t value) {
    take(Op{Entry{std::string(key), Kind::Int, value, 0.0f, {}}});
}

void Store::Batch::set_float(std::string_view key, float value) {
    take(Op{Entry{std::string(key), Kind::Float, 0, value, {}}});
}

void Store::Batch::set_string(std::string_view key, std::string_view value) {
    take(Op{Entry{std::string(key), Kind::String, 0, 0.0f, std::string(value)}});
}

int32_t Store::Batch::add_int(std::string_view key, int32_t amount, int32_t def) {
    take(Op{Entry{std::string(key), Kind::Int, amount, 0.0f, {}}, true, def});
    return store_.get_cached_int(key, def);
}

int32_t Store::add_int(std::string_view key, int32_t amount, int32_t def) {
    int32_t now = 0;
    change([&](Batch& batch) { now = batch.add_int(key, amount, def); });
    return now;
}

bool Store::change(const std::function<void(Batch&)>& fn) {
    if (active_) {  // nested: joins the batch already open, which commits it
        fn(*active_);
        return true;
    }
    notice_lost_file();
    std::optional<std::string> error;
    bool locked = false;
    if (db_) {
        error = db_->begin();
        locked = !error;
    }
    // Under the lock the mirror is brought up to what the file holds, so the batch's reads and additions
    // start from every commit made before it.
    sync();
    const auto before = cache_;
    Batch batch(*this);
    active_ = &batch;
    try {
        fn(batch);
        active_ = nullptr;
    } catch (...) {
        active_ = nullptr;
        cache_ = before;
        if (locked) db_->rollback();
        throw;
    }
    if (!db_) {
        for (const Op& op : batch.ops_) cache_[op.entry.key].persisted = !memory_only_;
        return !memory_only_;
    }
    if (batch.ops_.empty() && pending_.empty()) {
        if (locked) db_->rollback();
        return true;
    }
    // The refused changes first, then this batch: the keys they touch are written with the values the
    // mirror now holds for them, all in this one transaction.
    std::vector<std::string> keys;
    for (const auto* ops : {&pending_, &batch.ops_})
        for (const Op& op : *ops)
            if (std::find(keys.begin(), keys.end(), op.entry.key) == keys.end()) keys.push_back(op.entry.key);
    if (locked) {
        for (const auto& key : keys)
            if ((error = db_->upsert(cache_.find(key)->second.entry))) break;
        if (!error) error = db_->commit();
        if (error) db_->rollback();
    }
    if (!error) {
        pending_.clear();
        for (const auto& key : keys) cache_[key].persisted = true;
        version_ = db_->data_version().value_or(version_);
        return true;
    }
    for (Op& op : batch.ops_) pending_.push_back(std::move(op));
    std::string names;
    for (const auto& key : keys) {
        cache_[key].persisted = false;
        names += (names.empty() ? "\"" : ", \"") + key + "\"";
    }
    Log::error("prefs: could not save " + names + " to " + path_.string() + ": " + *error +
               "; kept for the run and retried at the next write");
    return false;
}

bool Store::retry() {
    if (pending_.empty()) return true;
    return change([](Batch&) {});
}

std::vector<std::string> Store::unsaved_keys() const {
    std::vector<std::string> keys;
    // Played from memory (the file could not be written at all): every value changed in this run.
    if (memory_only_ && !path_.empty()) {
        for (const auto& [key, cached] : cache_)
            if (!cached.persisted) keys.push_back(key);
        return keys;
    }
    for (const Op& op : pending_)
        if (std::find(keys.begin(), keys.end(), op.entry.key) == keys.end()) keys.push_back(op.entry.key);
    return keys;
}

std::size_t Store::finish() {
    retry();
    const auto keys = unsaved_keys();
    if (keys.empty()) return 0;
    std::string names;
    for (const auto& key : keys) names += (names.empty() ? "" : ", ") + key;
    Log::error("prefs: " + std::to_string(keys.size()) + (keys.size() == 1 ? " value" : " values") +
               " could not be saved to " + path_.string() + ": " + names);
    return keys.size();
}

bool Store::has(std::string_view key) const {
    sync();
    return cache_.find(key) != cache_.end();
}

bool Store::is_persisted(std::string_view key) const {
    const auto it = cache_.find(key);
    return it == cache_.end() || it->second.persisted;
}

std::vector<Store::Entry> Store::entries() const {
    sync();
    std::vector<Entry> out;
    out.reserve(cache_.size());
    for (const auto& [key, cached] : cache_) out.push_back(cached.entry);
    return out;
}

std::string Store::to_json() const {
    sync();
    nlohmann::json obj = nlohmann::json::object();
    for (const auto& [key, cached] : cache_) {
        const Entry& e = cached.entry;
        switch (e.kind) {
            case Kind::Int:
                obj[key] = e.i;
                break;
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
            case Kind::String:
                obj[key] = e.s;
                break;
        }
    }
    return obj.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace trackbed::engine::prefs
