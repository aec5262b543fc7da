// Tests of the preference store: kinds and defaults, exact floats, survival across reopening and SIGKILL,
// damaged files moved aside, failed writes, and the listing and JSON views.
#include "engine/prefs/store.hpp"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>  // only to craft files of another shape than the store writes
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/processes.hpp"

namespace trackbed::engine::prefs {
namespace {
namespace fs = std::filesystem;

using trackbed::testing::TempDir;

// Reads in binary so that comparisons are byte for byte. A file that cannot be opened reads as an
// empty string, so a test that depends on the file existing has to check that separately.
std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces the whole file. The stream closes on return, so a store opened afterwards sees all the
// bytes.
void write_file(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Joins the logged lines into one text for failure messages.
std::string log_text() {
    std::string out;
    for (const auto& l : Log::lines()) out += l.text + "\n";
    return out;
}

// Lists the damaged stores that were moved aside. A store may be moved together with its -wal and
// -shm companions; those are left out so that one incident counts as one file.
std::vector<fs::path> moved_aside(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().starts_with("prefs.sqlite3.corrupt-") &&
            !e.path().string().ends_with("-wal") && !e.path().string().ends_with("-shm"))
            out.push_back(e.path());
    // Directory iteration has no defined order, so the list is sorted to make the results
    // repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

// Changes a store file behind the store's back through a plain SQLite connection. Callers close
// their Store first, so that the connection here is the last one and its changes end up in the
// main file. A failed open returns from this function alone; the caller goes on.
void sql(const fs::path& file, const char* statements) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* msg = nullptr;
    const int rc = sqlite3_exec(db, statements, nullptr, nullptr, &msg);
    EXPECT_EQ(rc, SQLITE_OK) << (msg ? msg : "");
    // SQLite allocates the message and must free it. A null pointer, as after a success, is
    // allowed.
    sqlite3_free(msg);
    sqlite3_close(db);
}

class StoreTest : public ::testing::Test {
  protected:
    // Many tests assert an exact number of log lines, so the log has to start empty.
    void SetUp() override {
        Log::set_echo(false);
        Log::clear();
    }
    fs::path file() const { return dir_.path() / "prefs.sqlite3"; }
    TempDir dir_;
};

// ---------------------------------------------------------------------------------------------------------
// Kinds and defaults

enum class K { None, Int, Float, String };

// One value to write and what each getter must return for it. The field written selects which of
// the three values after it is used; the other two are ignored.
struct ReadCase {
    const char* name;
    K written;
    int32_t wi;
    float wf;
    std::string ws;
    // What each kind of read returns, with defaults 7, 2.5 and "dflt".
    int32_t as_int;
    float as_float;
    std::string as_string;
};

// The list is built once and lives until the program ends, so references into it stay valid and an
// index names the same case before and after reopening. The string with an embedded NUL is given
// its length of 6, because building it from the bare literal would stop after the first character.
const std::vector<ReadCase>& read_cases() {
    static const std::vector<ReadCase> cases = {
        {"absent", K::None, 0, 0, "", 7, 2.5f, "dflt"},
        {"int", K::Int, -42, 0, "", -42, 2.5f, "dflt"},
        {"int zero is a value, not absence", K::Int, 0, 0, "", 0, 2.5f, "dflt"},
        {"int min", K::Int, std::numeric_limits<int32_t>::min(), 0, "", std::numeric_limits<int32_t>::min(),
         2.5f, "dflt"},
        {"int max", K::Int, std::numeric_limits<int32_t>::max(), 0, "", std::numeric_limits<int32_t>::max(),
         2.5f, "dflt"},
        {"float", K::Float, 0, 0.75f, "", 7, 0.75f, "dflt"},
        {"string", K::String, 0, 0, "rewarded ad is called", 7, 2.5f, "rewarded ad is called"},
        {"empty string is a value", K::String, 0, 0, "", 7, 2.5f, ""},
        {"digits stay a string", K::String, 0, 0, "123", 7, 2.5f, "123"},
        {"embedded NUL and UTF-8", K::String, 0, 0, std::string("a\0b \xc3\xa9", 6), 7, 2.5f,
         std::string("a\0b \xc3\xa9", 6)},
    };
    return cases;
}

void write_case(Store& s, const std::string& key, const ReadCase& c) {
    switch (c.written) {
        // Writes nothing, so the key stays absent and each getter has to fall back to its default.
        case K::None:
            break;
        case K::Int:
            s.set_int(key, c.wi);
            break;
        case K::Float:
            s.set_float(key, c.wf);
            break;
        case K::String:
            s.set_string(key, c.ws);
            break;
    }
}

// Presence does not depend on the kind, but values do. After writing the int -42, has is true and
// get_int gives -42, while get_float still gives its default 2.5 and get_string gives "dflt":
// nothing is converted.
void check_reads(const Store& s, const std::string& key, const ReadCase& c, const char* where) {
    SCOPED_TRACE(std::string(c.name) + " (" + where + ")");
    EXPECT_EQ(s.has(key), c.written != K::None);
    EXPECT_EQ(s.get_int(key, 7), c.as_int);
    EXPECT_EQ(s.get_float(key, 2.5f), c.as_float);
    EXPECT_EQ(s.get_string(key, "dflt"), c.as_string);
}

// Runs the same cases against a store in memory, a store on disk in the same run, and that store
// opened again, so that all three must agree.
TEST_F(StoreTest, ReadsReturnTheValueOfTheirKindOrTheirDefault) {
    auto mem = Store::in_memory();
    {
        // This store closes at the end of the block. The reads after reopening therefore come from
        // the file and not from values still held in memory.
        auto disk = Store::open(dir_.path());
        for (size_t n = 0; n < read_cases().size(); ++n) {
            const auto& c = read_cases()[n];
            const std::string key = "k" + std::to_string(n);
            write_case(*mem, key, c);
            write_case(*disk, key, c);
            check_reads(*mem, key, c, "in memory");
            check_reads(*disk, key, c, "file, same run");
        }
    }
    auto reopened = Store::open(dir_.path());
    for (size_t n = 0; n < read_cases().size(); ++n)
        check_reads(*reopened, "k" + std::to_string(n), read_cases()[n], "file, next run");
    // Ordinary use must log nothing. The front line is fetched only when the expectation fails,
    // which is when there is at least one line to fetch.
    EXPECT_TRUE(Log::lines().empty()) << Log::lines().front().text;
}

TEST_F(StoreTest, ReadsWithoutDefaultGiveZeroAndEmpty) {
    auto s = Store::open(dir_.path());
    EXPECT_EQ(s->get_int("Cash"), 0);
    EXPECT_EQ(s->get_float("sound"), 0.0f);
    EXPECT_EQ(s->get_string("a"), "");
    EXPECT_FALSE(s->has("Cash"));
}

TEST_F(StoreTest, AWriteOfAnotherKindReplacesTheKey) {
    {
        auto s = Store::open(dir_.path());
        s->set_int("Cash", 500);
        s->set_string("Cash", "lots");
        // The key now holds a string, so reading an int gives the caller's default of -1 and not
        // the 500 written earlier.
        EXPECT_EQ(s->get_int("Cash", -1), -1);
        EXPECT_EQ(s->get_string("Cash"), "lots");
        s->set_float("sound", 1.0f);
        s->set_int("sound", 1);
        // The int 1 is not turned into 1.0, although the number would fit.
        EXPECT_EQ(s->get_float("sound", -1.0f), -1.0f);
    }
    auto s = Store::open(dir_.path());
    const auto all = s->entries();
    // Four writes to two keys leave two entries: the second kind takes the place of the first
    // instead of standing beside it.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].key, "Cash");
    EXPECT_EQ(all[0].kind, Store::Kind::String);
    EXPECT_EQ(all[0].s, "lots");
    EXPECT_EQ(all[1].key, "sound");
    EXPECT_EQ(all[1].kind, Store::Kind::Int);
    EXPECT_EQ(all[1].i, 1);
}

TEST_F(StoreTest, FloatsComeBackBitForBit) {
    // Bit patterns are compared, not floats, because a NaN is unequal to itself and -0.0 equals
    // 0.0. A float comparison would fail on the first and miss a lost sign on the second.
    const std::vector<uint32_t> patterns = {
        std::bit_cast<uint32_t>(0.1f),
        std::bit_cast<uint32_t>(1.0f),
        std::bit_cast<uint32_t>(-0.0f),
        std::bit_cast<uint32_t>(std::numeric_limits<float>::denorm_min()),
        std::bit_cast<uint32_t>(std::numeric_limits<float>::max()),
        std::bit_cast<uint32_t>(-std::numeric_limits<float>::infinity()),
        0x7fc12345u,  // a NaN with a payload
        0xffffffffu,  // the all-ones NaN: the largest pattern
    };
    {
        auto s = Store::open(dir_.path());
        for (size_t n = 0; n < patterns.size(); ++n)
            s->set_float("f" + std::to_string(n), std::bit_cast<float>(patterns[n]));
    }
    auto s = Store::open(dir_.path());
    // No pattern in the list is that of the default 9.0, so a key that went missing shows up as a
    // mismatch.
    for (size_t n = 0; n < patterns.size(); ++n)
        EXPECT_EQ(std::bit_cast<uint32_t>(s->get_float("f" + std::to_string(n), 9.0f)), patterns[n])
            << "pattern " << std::hex << patterns[n];
}

TEST_F(StoreTest, EachRunReadsWhatThePreviousProcessWrote) {
    // Every run is its own process, as a restart of the game is: it reads the last run's values of each kind,
    // then adds to them. The exit code says which read was wrong.
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        // A real process per run ensures that nothing cached in memory carries over; the file
        // alone links the runs.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Log::set_echo(false);
            int code = 0;
            {
                // Run 3, for example, must find 1000, 0.5 and "rr". Multiples of 0.25 are exact in
                // binary, so comparing the floats with != is sound. The store closes at the end of
                // this block, which matters because the _exit below runs no destructors.
                auto s = Store::open(dir_.path());
                if (s->get_int("Cash") != (run - 1) * 500) code = 10;
                if (s->get_float("sound") != 0.25f * static_cast<float>(run - 1)) code = 11;
                if (s->get_string("a") != std::string(static_cast<size_t>(run - 1), 'r')) code = 12;
                s->set_int("Cash", s->get_int("Cash") + 500);
                s->set_float("sound", s->get_float("sound") + 0.25f);
                s->set_string("a", s->get_string("a") + "r");
            }
            // Ends the child at once, without the exit handlers and destructors it inherited from
            // the parent. Returning instead would let a second copy of the test runner carry on.
            _exit(code);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "10: int, 11: float, 12: string read back wrong";
    }
    // Three runs add up to 3 * 500, 3 * 0.25 and three letters.
    auto s = Store::open(dir_.path());
    EXPECT_EQ(s->get_int("Cash"), 1500);
    EXPECT_EQ(s->get_float("sound"), 0.75f);
    EXPECT_EQ(s->get_string("a"), "rrr");
}

TEST_F(StoreTest, OpenCreatesTheDataDirectory) {
    // Neither a nor b exists yet, so open has to make more than one level.
    const fs::path nested = dir_.path() / "a" / "b";
    auto s = Store::open(nested);
    s->set_int("g", 1);
    EXPECT_TRUE(fs::exists(nested / "prefs.sqlite3"));
    EXPECT_EQ(s->path(), nested / "prefs.sqlite3");
}

TEST_F(StoreTest, OpenFailsClearlyWhenTheDirectoryCannotBeMade) {
    // A regular file stands where a parent folder is needed, so making the folder fails whatever
    // rights the user has.
    write_file(dir_.path() / "file", "x");
    try {
        Store::open(dir_.path() / "file" / "sub");
        FAIL() << "expected an exception";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("file/sub"), std::string::npos) << e.what();
    }
}

// ---------------------------------------------------------------------------------------------------------
// Files that are not a readable store

struct DamageCase {
    const char* name;
    // Is given the path of the store's file in an empty folder. Cases that need a real store first
    // make one in the parent folder and then spoil it.
    std::function<void(const fs::path& file)> damage;
};

// Makes a store of many pages and returns the bytes of its main file: 400 values of 200 characters
// are at least 80000 bytes. The store has to be closed before reading, because recent writes may
// still sit in the write-ahead log until SQLite merges it on the last close.
std::string big_store_bytes(const fs::path& dir) {
    {
        auto s = Store::open(dir);
        for (int n = 0; n < 400; ++n) s->set_string("key" + std::to_string(n), std::string(200, 'x'));
    }
    return read_file(dir / "prefs.sqlite3");
}

// Whatever makes the file unusable, the outcome is the same: the original is kept under another
// name, one error is logged, and an empty, working store takes its place.
TEST_F(StoreTest, AnUnreadableFileIsMovedAsideLoggedAndReplaced) {
    const std::vector<DamageCase> cases = {
        {"garbage bytes", [](const fs::path& f) { write_file(f, std::string(5000, '\x5a')); }},
        {"text file", [](const fs::path& f) { write_file(f, "Cash=500\n"); }},
        {"truncated store",
         [](const fs::path& f) {
             const std::string bytes = big_store_bytes(f.parent_path());
             ASSERT_GT(bytes.size(), 3u * 4096u);
             // Keeps the first 8192 bytes. The beginning of the file still looks like a database,
             // while the pages it refers to further on are gone.
             write_file(f, bytes.substr(0, 2 * 4096));
         }},
        {"store with a damaged page",
         [](const fs::path& f) {
             std::string bytes = big_store_bytes(f.parent_path());
             // Overwrites bytes 4096 to 8191 and leaves the header in front of them intact, so
             // checking the header alone would accept this file.
             for (size_t i = 4096; i < 2 * 4096; ++i) bytes[i] = '\xee';
             write_file(f, bytes);
         }},
        {"database of another program",
         [](const fs::path& f) { sql(f, "CREATE TABLE scores (name TEXT, points INTEGER);"); }},
        {"store of a later schema version",
         [](const fs::path& f) {
             // The pointer returned by open is a temporary, so the store is closed at the end of
             // this statement, before the next one edits the file.
             Store::open(f.parent_path())->set_int("Cash", 1);
             sql(f, "PRAGMA user_version = 2;");
         }},
        {"store without its table",
         [](const fs::path& f) {
             Store::open(f.parent_path())->set_int("Cash", 1);
             sql(f, "DROP TABLE prefs;");
         }},
        // Files in the rollback-journal mode: judging them must not switch them to a write-ahead log.
        {"our mark on another program's table",
         [](const fs::path& f) {
             // The id and version match those of a real store but the table does not, so the
             // judgement has to look at the schema as well as the header marks.
             sql(f, "PRAGMA application_id = 1414679362; PRAGMA user_version = 1; CREATE TABLE scores (n);");
         }},
        {"a header of a format version SQLite may only read",  // found by fuzzing: a 29-byte file
         [](const fs::path& f) {
             // The length is passed explicitly because the bytes contain NULs, at which the string
             // would otherwise end.
             write_file(f, std::string("SQLite format 3\0\x10\0\x11\x01\0\x40\x20\x20\xf6\0\x01\0\0", 29));
         }},
        // The right mark, version and table, plus an object the store never makes: a trigger let a write
        // report success while it stored nothing.
        {"a trigger beside the table",
         [](const fs::path& f) {
             Store::open(f.parent_path())->set_int("Cash", 1);
             // Leaving write-ahead mode makes the byte comparison below sensitive to the journal
             // mode: opening the file and switching it back would change the file before it is
             // moved aside.
             sql(f,
                 "PRAGMA journal_mode = DELETE;"
                 "CREATE TRIGGER eat AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END;");
         }},
        {"a view beside the table",
         [](const fs::path& f) {
             Store::open(f.parent_path())->set_int("Cash", 1);
             sql(f, "PRAGMA journal_mode = DELETE; CREATE VIEW v AS SELECT key FROM prefs;");
         }},
        {"an index the store did not make",
         [](const fs::path& f) {
             Store::open(f.parent_path())->set_int("Cash", 1);
             sql(f, "PRAGMA journal_mode = DELETE; CREATE INDEX by_kind ON prefs (kind);");
         }},
        {"our mark on a prefs table of another shape",
         [](const fs::path& f) {
             // The table has the right name but other columns. The row in it must not turn up as a
             // Cash value in the new store.
             sql(f,
                 "PRAGMA application_id = 1414679362; PRAGMA user_version = 1;"
                 "CREATE TABLE prefs (name TEXT, points INTEGER); INSERT INTO prefs VALUES ('Cash', 9);");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, so the count of moved files starts at zero.
        TempDir dir;
        const fs::path f = dir.path() / "prefs.sqlite3";
        c.damage(f);
        // Taken after the damage and before open, since open is what moves the file.
        const std::string original = read_file(f);
        Log::clear();

        auto s = Store::open(dir.path());

        EXPECT_TRUE(s->entries().empty());
        const auto aside = moved_aside(dir.path());
        ASSERT_EQ(aside.size(), 1u);
        // Comparing inside EXPECT_TRUE keeps kilobytes of raw bytes out of a failure message.
        EXPECT_TRUE(read_file(aside[0]) == original) << "the moved file must keep every byte";
        // Exactly one line: the move is reported once, with the old path and the new one, so that
        // a user can find the file again.
        ASSERT_EQ(Log::lines().size(), 1u);
        EXPECT_EQ(Log::lines()[0].level, LogLevel::Error);
        EXPECT_NE(Log::lines()[0].text.find(f.string()), std::string::npos) << Log::lines()[0].text;
        EXPECT_NE(Log::lines()[0].text.find("moved it to " + aside[0].string()), std::string::npos)
            << Log::lines()[0].text;

        s->set_int("Cash", 500);
        // Closes the store, so that the next read proves the value reached the new file.
        s.reset();
        EXPECT_EQ(Store::open(dir.path())->get_int("Cash"), 500) << "the fresh store must work";
    }
}

// The name of a moved file holds a time in whole seconds. Three moves can fall within one second,
// so a name already taken needs a number at its end, the optional last part of the pattern below.
TEST_F(StoreTest, RepeatedDamageNeverOverwritesAnEarlierMovedFile) {
    const std::vector<std::string> garbage = {"first garbage", "second garbage", "third garbage"};
    for (const auto& g : garbage) {
        write_file(file(), g + std::string(600, '!'));
        // The store returned is dropped at once. The next pass can then overwrite the main file
        // without an open connection on it.
        Store::open(dir_.path());
    }
    const auto aside = moved_aside(dir_.path());
    ASSERT_EQ(aside.size(), garbage.size());
    std::vector<std::string> contents;
    // Cuts the padding at the first exclamation mark, which leaves the words that tell the three
    // files apart.
    for (const auto& p : aside) contents.push_back(read_file(p).substr(0, read_file(p).find('!')));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first garbage", "second garbage", "third garbage"}));
    for (const auto& p : aside)
        EXPECT_TRUE(std::regex_match(p.filename().string(),
                                     std::regex(R"(prefs\.sqlite3\.corrupt-\d{8}T\d{6}Z(-\d+)?)")))
            << p;
}

// SQLite treats a file of zero length as a new database, so there is nothing to save and nothing
// to report.
TEST_F(StoreTest, AnEmptyFileIsAFreshStoreAndNotDamage) {
    write_file(file(), "");
    auto s = Store::open(dir_.path());
    EXPECT_TRUE(moved_aside(dir_.path()).empty());
    EXPECT_TRUE(Log::lines().empty());
    s->set_int("g", 1);
    s.reset();
    EXPECT_EQ(Store::open(dir_.path())->get_int("g"), 1);
}

TEST_F(StoreTest, AHandEditedRowOfTheWrongShapeIsSkippedAndNamed) {
    Store::open(dir_.path())->set_int("Cash", 500);
    // Three ways a row can be wrong: text where an int is declared, the number 4294967296, which
    // is 2 to the power of 32 and does not fit an int32_t, and a kind the store does not know.
    sql(file(),
        "INSERT INTO prefs VALUES ('T_Levels', 'int', 'five');"
        "INSERT INTO prefs VALUES ('Big', 'int', 4294967296);"
        "INSERT INTO prefs VALUES ('Odd', 'double', 1.5);");
    auto s = Store::open(dir_.path());
    EXPECT_EQ(s->get_int("Cash"), 500);
    // The default 1 comes back, so the text 'five' was not read as a number such as 0.
    EXPECT_EQ(s->get_int("T_Levels", 1), 1);
    EXPECT_FALSE(s->has("Big"));
    EXPECT_FALSE(s->has("Odd"));
    for (const char* key : {"\"T_Levels\"", "\"Big\"", "\"Odd\""})
        EXPECT_TRUE(Log::contains_fragment(key)) << key;
    EXPECT_TRUE(moved_aside(dir_.path()).empty()) << "one bad row must not cost the rest of the file";
    // A key whose row was skipped can still be written. The new value has to replace the bad row
    // in the file, which the reopened store below confirms.
    s->set_int("T_Levels", 6);
    s.reset();
    EXPECT_EQ(Store::open(dir_.path())->get_int("T_Levels"), 6);
}

// ---------------------------------------------------------------------------------------------------------
// Failed writes

// Caps the size of any file this process may grow at what the write-ahead log holds now, for as long as
// the object lives: the next write cannot append to it, as on a full disk.
class FullDisk {
  public:
    // The store in dir must be open and already written to: the log file has to exist, or asking
    // for its size throws.
    explicit FullDisk(const fs::path& dir) {
        struct sigaction ignore {};
        // The default action of SIGXFSZ ends the process. With the signal ignored, a write past
        // the limit returns an error that the store can handle.
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignore, &old_action_);
        getrlimit(RLIMIT_FSIZE, &old_limit_);
        rlimit capped = old_limit_;
        // Just the soft limit is lowered. An unprivileged process may raise it again up to the
        // hard limit, which the destructor relies on.
        capped.rlim_cur = fs::file_size(dir / "prefs.sqlite3-wal");
        setrlimit(RLIMIT_FSIZE, &capped);
    }
    // Lifts the limit before restoring the signal. In the opposite order, a write between the two
    // steps could end the process.
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &old_limit_);
        sigaction(SIGXFSZ, &old_action_, nullptr);
    }

  private:
    // The limit and the signal action belong to the whole process, not to one store, so both are
    // saved and put back when the object goes.
    rlimit old_limit_{};
    struct sigaction old_action_ {};
};

// A refused write must not stop the game: the value counts for this run, the key is marked as not
// saved, and writing it again gets it to disk once there is room.
TEST_F(StoreTest, AWriteTheDiskRefusesIsLoggedKeptForTheRunAndRetried) {
    auto s = Store::open(dir_.path());
    // Puts something into the write-ahead log before its size is taken as the cap. The 10000
    // characters written next cannot fit under it.
    s->set_int("Cash", 100);
    {
        FullDisk full(dir_.path());
        s->set_string("a", std::string(10000, 'r'));
    }

    EXPECT_EQ(s->get_string("a").size(), 10000u) << "the run goes on with the new value";
    // Being saved is tracked for each key, so the failure of "a" does not cast doubt on Cash,
    // which was written earlier.
    EXPECT_FALSE(s->is_persisted("a"));
    EXPECT_TRUE(s->is_persisted("Cash"));
    ASSERT_FALSE(Log::lines().empty());
    EXPECT_EQ(Log::lines().back().level, LogLevel::Error);
    EXPECT_NE(Log::lines().back().text.find("\"a\""), std::string::npos) << Log::lines().back().text;
    EXPECT_NE(Log::lines().back().text.find("the disk is full"), std::string::npos)
        << Log::lines().back().text;

    s->set_string("a", std::string(10000, 'r'));  // the same value again: must not be skipped as unchanged
    EXPECT_TRUE(s->is_persisted("a"));
    // Reopening shows that the value is in the file and was not merely marked as saved.
    s.reset();
    auto again = Store::open(dir_.path());
    EXPECT_EQ(again->get_string("a").size(), 10000u);
    EXPECT_EQ(again->get_int("Cash"), 100);
}

// Traces one purchase of 3000. Cash is 3000 in the file and 0 in memory after the refused change;
// another store then raises the file's value to 3500. The retry subtracts 3000 from that and gives
// 500. Writing the remembered 0 instead would have lost the 500 earned in between.
TEST_F(StoreTest, AChangeLandsWholeOrNotAtAllAndARefusedOneIsRetriedAsOne) {
    auto s = Store::open(dir_.path());
    s->set_int("Cash", 3000);
    s->set_string("pad", std::string(20000, 'p'));  // the log's size leaves no room for a change of this size
    auto buy = [](Store::Batch& b) {
        b.set_int("Vehicle2Status", 1);
        b.add_int("Cash", -3000);
        b.set_string("pad", std::string(20000, 'q'));
    };
    {
        FullDisk full(dir_.path());
        // The result says whether the change reached the disk. It is false here even though the
        // values are in force in memory.
        EXPECT_FALSE(s->change(buy));
    }
    EXPECT_EQ(s->get_int("Cash"), 0) << "the run goes on with the change";
    EXPECT_EQ(s->get_int("Vehicle2Status"), 1);
    // The keys come in the order in which the change wrote them, not sorted, and the log message
    // lists them in the same order.
    EXPECT_EQ(s->unsaved_keys(), (std::vector<std::string>{"Vehicle2Status", "Cash", "pad"}));
    ASSERT_FALSE(Log::lines().empty());
    EXPECT_NE(Log::lines().back().text.find("\"Vehicle2Status\", \"Cash\", \"pad\""), std::string::npos)
        << log_text();
    EXPECT_NE(Log::lines().back().text.find("retried"), std::string::npos) << log_text();
    {
        // A second store on the same folder shows what the file really holds, as opposed to what
        // the first one keeps in memory.
        auto other = Store::open(dir_.path());
        EXPECT_EQ(other->get_int("Cash"), 3000) << "nothing of the refused change is on disk";
        EXPECT_EQ(other->get_int("Vehicle2Status", -1), -1);
        other->add_int("Cash", 500);  // another process earns meanwhile
    }
    // The next write (or a scene change, or the end of the run) lands the refused change, re-applied over
    // what the file holds now: the other process's 500 is kept.
    s->set_int("Controls", 2);
    EXPECT_TRUE(s->unsaved_keys().empty());
    // 3500 in the file minus the price of 3000: the change was applied once, on top of the other
    // writer's addition.
    EXPECT_EQ(s->get_int("Cash"), 500);
    s.reset();
    auto after = Store::open(dir_.path());
    EXPECT_EQ(after->get_int("Cash"), 500);
    EXPECT_EQ(after->get_int("Vehicle2Status"), 1);
    EXPECT_EQ(after->get_int("Controls"), 2);
}

// finish makes a last attempt, returns how many values are still unsaved and names them. It can be
// called again, and a later call can still succeed.
TEST_F(StoreTest, AtTheEndARefusedChangeEitherLandsOrIsNamed) {
    auto s = Store::open(dir_.path());
    s->set_int("Cash", 1);
    {
        FullDisk full(dir_.path());
        s->change([](Store::Batch& b) {
            b.add_int("Cash", 500);
            b.set_int("T_Levels", 2);
            b.set_string("pad", std::string(20000, 'x'));
        });
        // Drops the lines logged by the refused change itself, so the two counted below come from
        // finish.
        Log::clear();
        EXPECT_EQ(s->finish(), 3u);
        ASSERT_EQ(Log::lines().size(), 2u) << log_text();  // the last try, then the names
        EXPECT_NE(Log::lines()[1].text.find("3 values could not be saved to " + s->path().string() +
                                            ": Cash, T_Levels, pad"),
                  std::string::npos)
            << log_text();
    }
    Log::clear();
    EXPECT_EQ(s->finish(), 0u) << "with room again the last try lands";
    EXPECT_TRUE(Log::lines().empty()) << log_text();
    // 1 + 500: two failed attempts before the one that landed did not add the reward more than
    // once.
    EXPECT_EQ(Store::open(dir_.path())->get_int("Cash"), 501);
}

// The callback decides on the values it reads through the batch, and what it has written so far is
// visible to its own later reads.
TEST_F(StoreTest, AChangeReadsUnderTheLockAndSeesItsOwnWrites) {
    auto s = Store::open(dir_.path());
    s->set_int("Cash", 2000);
    bool paid = false;
    s->change([&](Store::Batch& b) {
        // 2000 is less than 3000, so the callback returns before writing. A change without writes
        // leaves the balance as it was.
        if (b.get_int("Cash") < 3000) return;  // a price the balance does not cover: nothing changes
        b.add_int("Cash", -3000);
        paid = true;
    });
    EXPECT_FALSE(paid);
    s->change([&](Store::Batch& b) {
        // add_int returns the new total. The second call gives 2 because it counts on from the
        // first, although nothing has been committed yet.
        EXPECT_EQ(b.add_int("GetWatchVideo0", 1), 1);
        EXPECT_EQ(b.add_int("GetWatchVideo0", 1), 2);
        s->set_int("Music", 1);  // the store's own write inside a change joins it
        EXPECT_EQ(b.get_int("GetWatchVideo0"), 2);
    });
    auto again = Store::open(dir_.path());
    EXPECT_EQ(again->get_int("Cash"), 2000);
    EXPECT_EQ(again->get_int("GetWatchVideo0"), 2);
    // The write made through the store during the change was committed along with it. If it tried
    // to take the lock on its own, it would be waiting for the change it is part of.
    EXPECT_EQ(again->get_int("Music"), 1);
}

// ---------------------------------------------------------------------------------------------------------
// A process killed while writing

struct KillCase {
    const char* name;
    int kill_after;  // reports of completed writes read before the parent kills the writer
};

// The fixed moments, then random ones: TRACKBED_KILL_ROUNDS=1000 is the long form (about a minute and a
// half), TRACKBED_KILL_SEED repeats a run whose seed a failure printed.
std::vector<KillCase> kill_cases(unsigned seed) {
    // Three fixed moments run every time, whatever the environment says, and the random ones
    // follow.
    std::vector<KillCase> cases = {{"right after the first write", 1}, {"early", 17}, {"mid-burst", 150}};
    const char* rounds_env = std::getenv("TRACKBED_KILL_ROUNDS");
    // Without the variable there are 5 random rounds. atoi gives 0 for text that is not a number,
    // which leaves the three fixed cases.
    const int rounds = rounds_env ? std::atoi(rounds_env) : 5;
    // The same seed and number of rounds give the same kill points. The moment at which the signal
    // lands still varies with timing.
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> after(1, 300);
    for (int n = 0; n < rounds; ++n) cases.push_back({"a random moment", after(rng)});
    return cases;
}

// Runs `write(s, i)` for i = 1, 2, ... in a child process on a store in dir, reporting each i once it has
// returned, and kills the child with SIGKILL once kill_after of them have been reported. Returns the last
// i reported (reports sent before the kill landed included).
int32_t kill_writer(const fs::path& dir, int kill_after,
                    const std::function<void(Store&, int32_t)>& write_one) {
    // The pipe carries the number of each finished write from the child to the parent.
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    EXPECT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        Log::set_echo(false);
        auto s = Store::open(dir);
        for (int32_t i = 1; i < 1000000; ++i) {
            // The order matters: a number is reported after its write has returned, so each number
            // the parent reads stands for a write the store has acknowledged.
            write_one(*s, i);
            if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
        }
        _exit(2);  // never reached unless the parent failed to kill
    }
    // The parent must give up its copy of the writing end. As long as any copy is open, the last
    // loop below would wait for more data instead of seeing the end.
    close(fds[1]);
    int32_t reported = 0;
    int32_t i = 0;
    while (reported < kill_after && read(fds[0], &i, sizeof i) == sizeof i) reported = i;
    kill(child, SIGKILL);
    int status = 0;
    // Waiting first means that the child is dead and can add nothing more, so the loop after it
    // collects a complete and final set of reports.
    waitpid(child, &status, 0);
    while (read(fds[0], &i, sizeof i) == sizeof i) reported = i;
    close(fds[0]);
    // If the child ended by itself, a write or a report failed and the run says nothing about
    // being killed.
    EXPECT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own with " << status;
    EXPECT_GE(reported, kill_after);
    // May be larger than kill_after, because the child went on writing until the signal reached
    // it.
    return reported;
}

// Uses the seed from the environment if there is one, otherwise a random one. Callers put it in
// their trace, so a failure can be repeated.
unsigned kill_seed() {
    const char* seed_env = std::getenv("TRACKBED_KILL_SEED");
    return seed_env ? static_cast<unsigned>(std::strtoul(seed_env, nullptr, 10)) : std::random_device{}();
}

TEST_F(StoreTest, AKilledWriterLosesNoCompletedWrite) {
    const unsigned seed = kill_seed();
    for (const auto& c : kill_cases(seed)) {
        SCOPED_TRACE(std::string(c.name) + ", killed after " + std::to_string(c.kill_after) +
                     " writes (TRACKBED_KILL_SEED=" + std::to_string(seed) + ")");
        TempDir dir;
        // Each step makes two separate writes, the numbered key first and then "last". If "last"
        // reads i, then k1 to ki must all be there.
        const int32_t reported = kill_writer(dir.path(), c.kill_after, [](Store& s, int32_t i) {
            s.set_int("k" + std::to_string(i), i);
            s.set_int("last", i);
        });

        // The parent's log is cleared so that the next check covers this opening alone. Recovering
        // after a kill is ordinary work for the store and must log nothing.
        Log::clear();
        auto s = Store::open(dir.path());
        EXPECT_TRUE(Log::lines().empty()) << Log::lines().front().text;
        const int32_t last = s->get_int("last", -1);
        EXPECT_GE(last, reported);
        // One step may have been saved without its report reaching the parent, so last can be one
        // ahead of the reports but no more.
        EXPECT_LE(last, reported + 1) << "at most the write in flight when killed may also be there";
        for (int32_t n = 1; n <= last; ++n)
            ASSERT_EQ(s->get_int("k" + std::to_string(n), -1), n) << "key k" << n;
        // A prefix: "k<last+1>" may have landed before the kill, nothing later than that.
        EXPECT_FALSE(s->has("k" + std::to_string(last + 2))) << "a write from after the last one kept";
        // For a last of 17 there are k1 to k17 and "last", which makes 18 entries, or 19 if k18
        // was saved before the kill and the update of "last" was not.
        EXPECT_EQ(s->entries().size(),
                  static_cast<size_t>(last) + 1 + (s->has("k" + std::to_string(last + 1)) ? 1 : 0));
    }
}

// The same kills over the purchase path: each purchase takes its price from the cash and marks its
// vehicle owned in one change. Whenever the buyer dies, every vehicle owned was paid for and every payment
// bought one: no crane without its 3000 gone, no 3000 gone without the crane.
TEST_F(StoreTest, AKilledBuyerLeavesNoHalfPurchase) {
    // The starting balance fits an int32_t, whose maximum is 2147483647, and pays for 666666
    // purchases.
    constexpr int32_t kStart = 2000000000, kPrice = 3000;
    const unsigned seed = kill_seed();
    for (const auto& c : kill_cases(seed)) {
        SCOPED_TRACE(std::string(c.name) + ", killed after " + std::to_string(c.kill_after) +
                     " purchases (TRACKBED_KILL_SEED=" + std::to_string(seed) + ")");
        TempDir dir;
        Store::open(dir.path())->set_int("Cash", kStart);
        // Both writes are in one change, so a kill may lose the whole purchase but must not split
        // it.
        const int32_t reported = kill_writer(dir.path(), c.kill_after, [](Store& s, int32_t i) {
            s.change([&](Store::Batch& b) {
                b.set_int("Vehicle" + std::to_string(i) + "Status", 1);
                b.add_int("Cash", -kPrice);
            });
        });
        auto s = Store::open(dir.path());
        // Every entry except Cash is a vehicle, so the number of entries gives the number owned
        // without relying on the reports.
        const int32_t owned = static_cast<int32_t>(s->entries().size()) - 1;
        EXPECT_GE(owned, reported);
        EXPECT_LE(owned, reported + 1) << "at most the purchase in flight when killed may also be there";
        for (int32_t n = 1; n <= owned; ++n)
            ASSERT_EQ(s->get_int("Vehicle" + std::to_string(n) + "Status"), 1) << "vehicle " << n;
        // With 17 vehicles owned, for example, the balance must be 2000000000 - 51000 =
        // 1999949000. Any other amount means a payment and its vehicle came apart.
        EXPECT_EQ(s->get_int("Cash"), kStart - owned * kPrice) << owned << " vehicles owned";
    }
}

// ---------------------------------------------------------------------------------------------------------
// Other processes, a vanished folder, a full disk, no permission to write

// Runs body in a child process and hands back what it reported: "" when all was well, "SKIP: why" when
// the check cannot be made here, anything else is a failure. The child's store, limits and identity go
// away with it.
std::string in_child(const std::function<std::string()>& body) {
    // The report comes back as text through a pipe, because gtest failures recorded in the child
    // would not reach the parent.
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    const pid_t child = fork();
    if (child < 0) return "fork failed";
    if (child == 0) {
        close(fds[0]);
        Log::set_echo(false);
        std::string report;
        // An exception must not leave this block, or it would unwind through the child's copy of
        // the test runner. It becomes a report and so fails the test in the parent.
        try {
            report = body();
        } catch (const std::exception& e) {
            report = std::string("threw: ") + e.what();
        }
        const ssize_t n = write(fds[1], report.data(), report.size());
        // A report that was written only in part must not pass for a complete one, so the exit
        // status says so.
        _exit(n == static_cast<ssize_t>(report.size()) ? 0 : 3);
    }
    // Without closing this copy of the writing end, the read loop below would not end after the
    // child is gone.
    close(fds[1]);
    std::string report;
    char buf[512];
    // Reads until the end before waiting for the child. The other order could hang on a long
    // report: the child would block on a full pipe while the parent waited for it to exit.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) report.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A child that crashed before reporting sends nothing, which would look like success. The
    // added text makes the result non-empty.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return report + " (the child ended with status " + std::to_string(status) + ")";
    return report;
}

TEST_F(StoreTest, AWriteByAnotherProcessIsSeenBeforeTheNextReadModifyWrite) {
    // The game holds the store open; `trackbed prefs set` changes Cash during a mission; the mission then
    // pays 500. The game must start from the new value, not from what it read at start.
    auto game = Store::open(dir_.path());
    game->set_int("Cash", 700);
    game->set_int("T_Levels", 3);
    // Runs the tool as a process of its own while this one keeps its store open, with 700 as the
    // last value it wrote.
    ASSERT_EQ(in_child([&] {
                  auto tool = Store::open(dir_.path());
                  tool->set_int("Cash", 10000);
                  tool->set_string("a", "set by hand");
                  return std::string();
              }),
              "");
    // Gives 10000 + 500 = 10500. Starting from the value held since the beginning would give 1200
    // and wipe out the other process's change.
    game->set_int("Cash", game->get_int("Cash") + 500);
    // Changes to keys this process has not touched become visible as well, not just the one being
    // rewritten.
    EXPECT_EQ(game->get_string("a"), "set by hand");
    EXPECT_EQ(game->get_int("T_Levels"), 3);
    game.reset();
    auto after = Store::open(dir_.path());
    EXPECT_EQ(after->get_int("Cash"), 10500);
    EXPECT_EQ(after->get_string("a"), "set by hand");
}

// Games and tools adding to one key at once: each addition is made inside the file's lock, so none is lost
// to another's read-then-write.
TEST_F(StoreTest, AdditionsByManyProcessesAtOnceAddUpExactly) {
    Store::open(dir_.path())->set_int("Cash", 0);
    // The expected totals follow from these: 4 * 40 * 500 = 80000 for Cash, and 2 * 40 = 80 for
    // Completions, which only the odd-numbered processes count.
    constexpr int kProcesses = 4, kEach = 40;
    const auto ok = trackbed::testing::run_at_once(kProcesses, [&](int n) {
        auto s = Store::open(dir_.path());
        for (int k = 0; k < kEach; ++k) {
            // Mixes the two ways of adding, a single add_int and a change over two keys, since
            // both have to take part in the same locking.
            if (n % 2 == 0) {
                s->add_int("Cash", 500);
            } else {
                s->change([](Store::Batch& b) {  // a reward with its counter, as a mission pays one
                    b.add_int("Cash", 500);
                    b.add_int("Completions", 1);
                });
            }
            // An addition held in memory alone would be missing from the total, so the process
            // reports failure at the first one.
            if (!s->unsaved_keys().empty()) return 1;
        }
        return 0;
    });
    EXPECT_EQ(std::count(ok.begin(), ok.end(), true), kProcesses);
    auto s = Store::open(dir_.path());
    EXPECT_EQ(s->get_int("Cash"), kProcesses * kEach * 500);
    EXPECT_EQ(s->get_int("Completions"), kProcesses / 2 * kEach);
}

// Writers queued behind one another's lock (several `prefs set` beside the game on a loaded machine with a
// busy disk) waited at most 5 s for it, then kept the value in memory only: a lost write. A write waits for
// a lock another process holds for longer than that.
TEST_F(StoreTest, AWriteWaitsForALockAnotherProcessHoldsForSeconds) {
    auto game = Store::open(dir_.path());
    game->set_int("Cash", 1);
    // Tells the parent when the lock is really held. Without that signal the write below could run
    // before the other process has locked anything, and the test would prove nothing.
    int held[2];
    ASSERT_EQ(pipe(held), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        close(held[0]);
        sqlite3* db = nullptr;
        // BEGIN IMMEDIATE takes the write lock straight away, while a plain BEGIN would wait until
        // the first write.
        int ok = sqlite3_open(Store::file_in(dir_.path()).c_str(), &db) == SQLITE_OK &&
                 sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        (void)!write(held[1], ok ? "y" : "n", 1);
        // Longer than the 5 seconds after which a write used to give up.
        sleep(6);
        ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);
        _exit(ok ? 0 : 1);
    }
    close(held[1]);
    char c = 0;
    // Blocks until the child has reported, or returns 0 if the child died without doing so.
    ASSERT_EQ(read(held[0], &c, 1), 1);
    close(held[0]);
    ASSERT_EQ(c, 'y') << "the other process could not take the lock";
    Log::clear();
    game->set_int("Cash", 2);  // returns once the other process has let go
    // The write has to have reached the file after the wait, not been kept in memory as a refused
    // one is.
    EXPECT_TRUE(game->is_persisted("Cash")) << log_text();
    int status = 0;
    // Collects the child and confirms that its own commit worked, so the lock was held for the
    // whole time.
    ASSERT_EQ(waitpid(holder, &status, 0), holder);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    game.reset();
    EXPECT_EQ(Store::open(dir_.path())->get_int("Cash"), 2);
}

TEST_F(StoreTest, ProcessesCreatingOneNewStoreAtOnceLoseNoAcknowledgedWrite) {
    // Several writers start on a data folder that has no store yet, released together; each writes its own
    // key and reports success. Every reported write must be in the store, and nothing moved aside.
    constexpr int kWriters = 4;
    // Whether the processes collide depends on timing, so the race is repeated, each time in a new
    // folder.
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempDir dir;
        // This folder does not exist yet, so the processes also compete to create it.
        const fs::path data = dir.path() / "data";
        const std::vector<bool> acknowledged = trackbed::testing::run_at_once(kWriters, [&](int w) {
            Log::set_echo(false);
            auto s = Store::open(data);
            // The value is the writer's number plus one, so it differs from the 0 that a missing
            // key would read as.
            s->set_int("w" + std::to_string(w), w + 1);
            // Success is reported only for a value known to be on disk, which makes a missing one
            // below a broken promise and not a refused write.
            return s->is_persisted("w" + std::to_string(w)) ? 0 : 1;
        });
        auto s = Store::open(data);
        for (int w = 0; w < kWriters; ++w) {
            EXPECT_TRUE(acknowledged[static_cast<size_t>(w)]) << "writer " << w << " failed";
            EXPECT_EQ(s->get_int("w" + std::to_string(w)), w + 1) << "writer " << w << "'s write was lost";
        }
        // A process that looks at a store while another is still setting it up must wait or accept
        // it. Taking it for a foreign file would move it away with the other's writes.
        EXPECT_TRUE(moved_aside(data).empty()) << "a store being made was judged foreign";
    }
}

TEST_F(StoreTest, ProcessesOpeningOneDamagedStoreAtOnceMoveItAsideOnceAndLoseNoWrite) {
    // The game and `prefs set` both start on a damaged file: one of them moves it aside and makes a fresh
    // store; the other must not then move that fresh store aside too, with the first one's writes in it.
    constexpr int kWriters = 4;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempDir dir;
        const std::string garbage(5000, '\x5a');
        // The damage is in place before any process starts, so all of them may find it at the same
        // moment.
        write_file(dir.path() / "prefs.sqlite3", garbage);
        const std::vector<bool> acknowledged = trackbed::testing::run_at_once(kWriters, [&](int w) {
            Log::set_echo(false);
            auto s = Store::open(dir.path());
            s->set_int("w" + std::to_string(w), w + 1);
            return s->is_persisted("w" + std::to_string(w)) ? 0 : 1;
        });
        auto s = Store::open(dir.path());
        for (int w = 0; w < kWriters; ++w) {
            EXPECT_TRUE(acknowledged[static_cast<size_t>(w)]) << "writer " << w << " failed";
            EXPECT_EQ(s->get_int("w" + std::to_string(w)), w + 1) << "writer " << w << "'s write was lost";
        }
        const auto aside = moved_aside(dir.path());
        // A second file here would mean that a late process judged the fresh store by what it had
        // seen of the old one.
        ASSERT_EQ(aside.size(), 1u) << "only the damaged file is moved aside";
        EXPECT_TRUE(read_file(aside[0]) == garbage);
    }
}

TEST_F(StoreTest, ADataFolderRemovedWhileRunningIsMadeAgainWithTheValuesHeld) {
    struct Case {
        const char* name;
        // Receives the data folder while a store on it is still open in this process.
        std::function<void(const fs::path& data)> remove;
    };
    const std::vector<Case> cases = {
        {"the whole folder", [](const fs::path& data) { fs::remove_all(data); }},
        {"the store's files",
         [](const fs::path& data) {
             // Removes the log and shared-memory files together with the main file, so nothing of
             // the old store is left in the folder.
             for (const char* f : {"prefs.sqlite3", "prefs.sqlite3-wal", "prefs.sqlite3-shm"})
                 fs::remove(data / f);
         }},
        {"the folder, then `prefs set` made a new store there",
         [](const fs::path& data) {
             fs::remove_all(data);
             // The new store holds Controls and nothing else. The running game has to add its
             // values to this file without losing that one.
             Store::open(data)->set_int("Controls", 3);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path data = dir.path() / "trackbed";
        auto s = Store::open(data);
        s->set_int("Cash", 500);
        // These two keys are not written again after the removal, so their values can reach the
        // new file only from the running store's memory.
        s->set_float("sound", 0.5f);
        s->set_string("a", "rewarded ad is called");
        c.remove(data);
        Log::clear();

        // The first write after the removal has to notice it and rebuild the file. The second
        // finds a working store, which is why a single log line is expected for both.
        s->set_int("Cash", 1000);
        s->set_int("T_Levels", 2);

        EXPECT_TRUE(fs::exists(data / "prefs.sqlite3"));
        ASSERT_EQ(Log::lines().size(), 1u) << log_text();
        EXPECT_NE(Log::lines()[0].text.find("removed while the game ran"), std::string::npos) << log_text();
        EXPECT_TRUE(s->is_persisted("Cash"));
        s.reset();
        auto again = Store::open(data);
        EXPECT_EQ(again->get_int("Cash"), 1000);
        EXPECT_EQ(again->get_int("T_Levels"), 2);
        EXPECT_EQ(again->get_float("sound"), 0.5f);
        EXPECT_EQ(again->get_string("a"), "rewarded ad is called");
        // The expectation is chosen by the case's name: the one containing "prefs set" expects 3,
        // the others the default 0. Renaming that case changes what is checked.
        EXPECT_EQ(again->get_int("Controls"),
                  std::string(c.name).find("prefs set") != std::string::npos ? 3 : 0)
            << "a value the other program wrote is kept";
    }
}

// Caps every file this process may grow at its present size; a write past it fails as on a full disk.
void no_room_to_grow() {
    signal(SIGXFSZ, SIG_IGN);
    rlimit capped{};
    getrlimit(RLIMIT_FSIZE, &capped);
    // With a soft limit of zero, writes to regular files are refused. Pipes are not covered by
    // this limit, so a child under it can still send its report. Nothing here lifts the limit
    // again, so call this in a child process.
    capped.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &capped);
}

// Goes through the three ways of opening under the same limit: open must fail and say why,
// open_read_only must deliver the values, and open_or_memory must deliver them and keep new ones
// for the run.
TEST_F(StoreTest, AFullDiskIsNamedAndTheStoreCanStillBeRead) {
    {
        auto s = Store::open(dir_.path());
        s->set_int("Cash", 500);
        s->set_float("sound", 1.0f);
    }
    EXPECT_EQ(in_child([&] {
                  no_room_to_grow();
                  std::string problems;
                  try {
                      Store::open(dir_.path());
                      problems += "open for writing succeeded with no room; ";
                  } catch (const std::runtime_error& e) {
                      if (std::string(e.what()).find("the disk is full") == std::string::npos)
                          problems +=
                              std::string("the message does not say the disk is full: ") + e.what() + "; ";
                  }
                  auto read = Store::open_read_only(dir_.path());
                  if (read->get_int("Cash") != 500 || read->get_float("sound") != 1.0f)
                      problems += "the values could not be read; ";
                  // The attempts above may have logged something; the count below is meant for
                  // open_or_memory and the write after it.
                  Log::clear();
                  auto game = Store::open_or_memory(dir_.path());
                  if (game->get_int("Cash") != 500) problems += "the game does not see the stored cash; ";
                  // This write cannot reach the file. It must still be readable in this run, and
                  // the key must be marked as not saved.
                  game->set_int("Cash", 1000);
                  if (game->get_int("Cash") != 1000 || game->is_persisted("Cash"))
                      problems += "the game's write is not held in memory only; ";
                  // One line covers the opening and the write: the player is told once, not again
                  // at each write.
                  if (Log::lines().size() != 1 ||
                      Log::lines()[0].text.find("will not be kept") == std::string::npos)
                      problems += "expected one line saying progress will not be kept, got: " + log_text();
                  return problems;
              }),
              "");
    // The limit ended with the child, so this opens normally and shows the 500 from before.
    EXPECT_EQ(Store::open(dir_.path())->get_int("Cash"), 500) << "the stored values are untouched";
}

// Runs body without the right to write into dir (or file): as root, in a child that gives up root, since
// root writes through permission bits; skips when this system does not enforce them at all.
std::string without_write_permission(const fs::path& base, const fs::path& target,
                                     const std::function<std::string()>& body) {
    // Everything under base must stay readable for the unprivileged child.
    fs::permissions(base, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    return in_child([&]() -> std::string {
        if (geteuid() == 0) {
            // Groups go first and the user id last, because once the process has given up root it
            // may no longer change its groups.
            if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)
                return std::string("SKIP: running as root and cannot give it up: ") + std::strerror(errno);
        }
        // Tries the forbidden action itself instead of trusting the permission bits: creating a
        // file in a folder, or opening an existing file for writing.
        const bool is_dir = fs::is_directory(target);
        const int fd = is_dir ? ::open((target / "probe").c_str(), O_CREAT | O_WRONLY, 0644)
                              : ::open(target.c_str(), O_WRONLY);
        // The write was allowed, so the condition under test cannot be produced here and the body
        // would fail for the wrong reason.
        if (fd >= 0) {
            close(fd);
            return "SKIP: this file system lets " + target.string() + " be written despite its permissions";
        }
        return body();
    });
}

TEST_F(StoreTest, AReadOnlyFolderOrFileIsPlayedFromMemoryAndSaidOnce) {
    struct Case {
        const char* name;
        bool folder;  // the folder is read-only, else only the file
    };
    for (const Case& c : {Case{"read-only folder", true}, Case{"read-only file", false}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path data = dir.path() / "trackbed";
        // Made with full rights, so there is a stored value that has to stay readable once writing
        // is forbidden.
        Store::open(data)->set_int("Cash", 500);
        const fs::path target = c.folder ? data : data / "prefs.sqlite3";
        fs::permissions(data / "prefs.sqlite3",
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        // In the first case the folder can be listed and entered but nothing can be created in it.
        // In the second the folder stays open to everyone and the file's own permissions are what
        // forbids writing.
        fs::permissions(data, c.folder ? fs::perms::owner_read | fs::perms::owner_exec |
                                             fs::perms::others_read | fs::perms::others_exec
                                       : fs::perms::all);
        const std::string report = without_write_permission(dir.path(), target, [&] {
            std::string problems;
            Log::clear();
            auto s = Store::open_or_memory(data);
            if (s->get_int("Cash") != 500) problems += "the stored cash is not read; ";
            s->set_int("Cash", 1000);
            s->set_int("T_Levels", 2);
            // The new value must be in force for the run, and the store must admit that it is not
            // on disk.
            if (s->get_int("Cash") != 1000 || s->is_persisted("Cash"))
                problems += "a write is not held in memory; ";
            if (Log::lines().size() != 1 ||
                Log::lines()[0].text.find("will not be kept") == std::string::npos)
                problems += "expected one line saying progress will not be kept, got: " + log_text();
            // open makes no such compromise: where open_or_memory carries on, it must throw and
            // name the folder.
            try {
                Store::open(data)->set_int("Cash", 1);
                problems += "opening for writing succeeded; ";
            } catch (const std::runtime_error& e) {
                if (std::string(e.what()).find(data.string()) == std::string::npos)
                    problems += std::string("the error does not name the folder: ") + e.what();
            }
            return problems;
        });
        // Has to come before the skip below, which leaves the test. An ordinary user could not
        // clear out a folder that is still closed to writing.
        fs::permissions(data, fs::perms::all);
        if (report.starts_with("SKIP")) GTEST_SKIP() << report;
        EXPECT_EQ(report, "");
        EXPECT_EQ(Store::open(data)->get_int("Cash"), 500);
    }
}

// A store this user may not even read: both the attempt to write and the attempt to read name their own
// cause (reading it used to say "no permission to write").
TEST_F(StoreTest, AStoreThatMayNotBeReadSaysSo) {
    const fs::path data = dir_.path() / "trackbed";
    Store::open(data)->set_int("Cash", 500);
    const fs::path file = data / "prefs.sqlite3";
    // Takes away the owner's rights as well, so the file can be neither read nor written by a
    // process without root.
    fs::permissions(file, fs::perms::none);
    const std::string report = without_write_permission(dir_.path(), file, [&] {
        std::string problems;
        for (const bool writing : {true, false}) {
            try {
                // Both results are dropped, as throwing is the expected outcome. The casts give
                // the two branches the same type, void.
                writing ? (void)Store::open(data) : (void)Store::open_read_only(data);
                problems += "opening succeeded; ";
            } catch (const std::runtime_error& e) {
                // The cause must match what was attempted, so each way of opening is held to its
                // own wording.
                const std::string want = writing ? "no permission to write" : "no permission to read";
                if (std::string(e.what()).find(want) == std::string::npos ||
                    std::string(e.what()).find(file.string()) == std::string::npos)
                    problems += "expected \"" + want + "\" naming the file, got: " + e.what() + "; ";
            }
        }
        return problems;
    });
    // Gives the rights back before the skip or the check can end the test.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    if (report.starts_with("SKIP")) GTEST_SKIP() << report;
    EXPECT_EQ(report, "");
}

TEST_F(StoreTest, ADataFolderThatCannotBeMadeIsPlayedFromMemory) {
    // Works for root too: nothing can make a folder below a file.
    write_file(dir_.path() / "file", "x");
    // There is no stored file to read from, so the store starts empty and lives in memory alone.
    auto s = Store::open_or_memory(dir_.path() / "file" / "trackbed");
    s->set_int("Cash", 500);
    EXPECT_EQ(s->get_int("Cash"), 500);
    EXPECT_FALSE(s->is_persisted("Cash"));
    // The opening and the write share one line, which must name the folder and say that progress
    // will not be kept.
    ASSERT_EQ(Log::lines().size(), 1u) << log_text();
    EXPECT_NE(Log::lines()[0].text.find("file/trackbed"), std::string::npos) << log_text();
    EXPECT_NE(Log::lines()[0].text.find("will not be kept"), std::string::npos) << log_text();
}

// ---------------------------------------------------------------------------------------------------------
// Listing and JSON

TEST_F(StoreTest, EntriesAndJsonListEveryKeyInOrderWithItsKind) {
    auto s = Store::in_memory();
    s->set_string("a", "say \"hi\"\n");
    s->set_int("Vehicle1Status", 1);
    s->set_float("sound", 0.1f);
    s->set_float("whole", 1.0f);
    s->set_int("Cash", -3);
    // JSON has no way to write a NaN, so this value is expected to come out as null instead of
    // making the text invalid.
    s->set_float("broken", std::numeric_limits<float>::quiet_NaN());
    // Neither byte can occur in UTF-8, and each one is replaced separately. The JSON string
    // therefore holds two replacement characters of three bytes each.
    s->set_string("bytes", "\xff\xfe");

    const auto all = s->entries();
    std::vector<std::string> keys;
    for (const auto& e : all) keys.push_back(e.key);
    // Keys are ordered by their bytes, so capitals come before small letters and Cash and
    // Vehicle1Status stand ahead of "a". The indexes used below rely on this order.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"Cash", "Vehicle1Status", "a", "broken", "bytes", "sound", "whole"}));
    EXPECT_EQ(all[0].kind, Store::Kind::Int);
    EXPECT_EQ(all[0].i, -3);
    EXPECT_EQ(all[5].kind, Store::Kind::Float);
    EXPECT_EQ(all[5].f, 0.1f);
    EXPECT_EQ(all[2].kind, Store::Kind::String);

    const std::string text = s->to_json();
    const auto j = nlohmann::json::parse(text);
    EXPECT_TRUE(j["Cash"].is_number_integer());
    EXPECT_EQ(j["Cash"], -3);
    EXPECT_EQ(j["Vehicle1Status"], 1);
    EXPECT_EQ(j["a"], "say \"hi\"\n");
    EXPECT_TRUE(j["broken"].is_null());
    EXPECT_EQ(j["bytes"], "\xef\xbf\xbd\xef\xbf\xbd") << "bytes that are not UTF-8 read as U+FFFD";
    EXPECT_TRUE(j["sound"].is_number_float());
    // The number is parsed as a double and then narrowed. The short text 0.1 must lead back to
    // exactly the float that was stored.
    EXPECT_EQ(j["sound"].get<float>(), 0.1f);
    EXPECT_TRUE(j["whole"].is_number_float()) << "1.0 must not read back as an int";
    EXPECT_NE(text.find("\"sound\": 0.1"), std::string::npos) << "shortest float text expected in:\n" << text;
    // Widened to a double, 0.1f is about 0.100000001. Printing that value in full would start with
    // the digits ruled out here, so the text must be made from the float itself.
    EXPECT_EQ(text.find("0.1000000"), std::string::npos) << text;
}

TEST_F(StoreTest, JsonOfAnEmptyStoreIsAnEmptyObject) {
    // An empty store must still give valid JSON, an object without members and not empty text or
    // null.
    EXPECT_EQ(nlohmann::json::parse(Store::in_memory()->to_json()), nlohmann::json::object());
}

}  // namespace
}  // namespace trackbed::engine::prefs
