/*
 * Keeps the settings in a map in memory and mirrors them to a SQLite table. Open loads the stored
 * rows into the map; reads are answered from the map alone, while writes and deletions change it
 * and note the key in a set of pending changes. Saving turns that set into one transaction and
 * clears it after the commit. Everything shares one State behind one mutex: the public methods
 * take the lock, some through Get and Set, and helpers that are passed a State expect it held, so
 * they must not call a public method.
 */
#include "engine/platform/Settings.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <cmath>
#include <map>
#include <mutex>
#include <set>
#include <sqlite3.h>
#include <variant>

namespace engine {
namespace {

// Stored in the `kind` column; never renumber, files on disk depend on it.
enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };
using Value = std::variant<int, float, std::string>;

// The value column has no declared type, so SQLite stores a number or a text as it was bound
// instead of converting it.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";

// One instance, reached through S(), with its fields guarded by `mutex`. While `db` is null the
// map works on its own as a memory-only store.
struct State {
    std::mutex mutex;
    sqlite3* db = nullptr;
    std::string path;
    std::map<std::string, Value, std::less<>> values;
    // Keys set or deleted since the last save; a key missing from `values` is a deletion.
    std::set<std::string, std::less<>> changed;
    // Set by DeleteAll: the next save empties the table before it writes the keys in `changed`, so
    // a value set after DeleteAll survives.
    bool clearAll = false;
    // Limits the memory-only warning to one until CloseLocked resets it.
    bool warnedMemoryOnly = false;
};

// Built on first use, so it is ready even when another static object's constructor asks for a
// setting.
State& S() {
    static State state;
    return state;
}

// Owns one prepared statement and finalizes it on scope exit, early returns included.
// sqlite3_finalize accepts null, so a failed prepare needs no special case. A statement must be
// gone before sqlite3_close, which refuses to close a database that still has one.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool Ok() const { return rc_ == SQLITE_OK; }
    sqlite3_stmt* get() const { return stmt_; }
    int Step() { return sqlite3_step(stmt_); }
    // sqlite3_reset alone keeps the old bindings; clearing them as well stops one key's value from
    // carrying over into the next row.
    void Reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_ERROR;
};

// What went wrong with a file, so that only truly bad files get moved aside.
enum class OpenResult { Ok, Bad, Busy, Failed };

struct OpenError {
    int code = SQLITE_OK;
    std::string message;
};

OpenResult Classify(int code) {
    // The low byte is the primary code: the extended SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xFF =
    // 5, which is SQLITE_BUSY. A code not listed here counts as Bad, which lets Open move the file
    // aside.
    switch (code & 0xFF) {
    case SQLITE_OK: return OpenResult::Ok;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return OpenResult::Busy;
    case SQLITE_NOMEM: return OpenResult::Failed;
    default: return OpenResult::Bad;
    }
}

bool Exec(sqlite3* db, const char* sql, OpenError& error) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        error.code = rc;
        error.message = std::string(sql) + ": " + (message ? message : sqlite3_errstr(rc));
    }
    // sqlite3_free accepts null, so this one line serves success and failure alike.
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

// Runs a statement that answers a single text row, e.g. a pragma.
bool QueryText(sqlite3* db, const char* sql, std::string& out, OpenError& error) {
    Statement st(db, sql);
    int rc = st.Ok() ? st.Step() : sqlite3_errcode(db);
    if (rc != SQLITE_ROW) {
        // SQLITE_DONE means the query gave no row. That is no error code in itself, so it is
        // reported as corruption.
        error.code = rc == SQLITE_DONE ? SQLITE_CORRUPT : rc;
        error.message = std::string(sql) + ": " + sqlite3_errmsg(db);
        return false;
    }
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
    out = text ? text : "";
    return true;
}

// Reads the rows `sql` selects into `values`; answers SQLite's last code (SQLITE_DONE when every
// row was read). Rows read before an error stay in `values`.
int ReadRows(sqlite3* db, const char* sql, std::map<std::string, Value, std::less<>>& values) {
    Statement st(db, sql);
    if (!st.Ok()) return sqlite3_errcode(db);
    int rc;
    while ((rc = st.Step()) == SQLITE_ROW) {
        sqlite3_stmt* row = st.get();
        // Built from pointer and length, so a key that holds a NUL byte comes back whole.
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)), sqlite3_column_bytes(row, 0));
        int kind = sqlite3_column_int(row, 1);
        bool isNull = sqlite3_column_type(row, 2) == SQLITE_NULL;
        if (kind == kInt && !isNull) {
            // SQLite integers have 64 bits; one outside the range of int is pinned to the nearest
            // end, so 3000000000 loads as 2147483647.
            sqlite3_int64 v = std::clamp<sqlite3_int64>(sqlite3_column_int64(row, 2), INT_MIN, INT_MAX);
            values[key] = static_cast<int>(v);
        } else if (kind == kFloat) {
            // SQLite keeps NaN as NULL.
            values[key] = isNull ? NAN : static_cast<float>(sqlite3_column_double(row, 2));
        } else if (kind == kString && !isNull) {
            values[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(row, 2)),
                                      sqlite3_column_bytes(row, 2));
        } else {
            // A skipped row stays in the file, because a save touches just the changed keys unless
            // DeleteAll was called.
            Log::Warning("settings: skipped stored key \"" + key + "\" of unknown kind " + std::to_string(kind));
        }
    }
    return rc;
}

bool LoadRows(sqlite3* db, std::map<std::string, Value, std::less<>>& values, OpenError& error) {
    int rc = ReadRows(db, "SELECT key, kind, value FROM settings", values);
    if (rc != SQLITE_DONE) {
        error.code = rc;
        error.message = std::string("reading settings: ") + sqlite3_errmsg(db);
        return false;
    }
    return true;
}

// The rows SQLite can still read from a damaged file: a scan from each end of the table stops at
// the first damaged page, so between them they keep everything before and after it.
std::map<std::string, Value, std::less<>> SalvageRows(const std::string& path) {
    std::map<std::string, Value, std::less<>> values;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        ReadRows(db, "SELECT key, kind, value FROM settings ORDER BY key", values);
        // Both scans fill the same map, so a row reached from both ends just overwrites itself.
        ReadRows(db, "SELECT key, kind, value FROM settings ORDER BY key DESC", values);
    }
    // sqlite3_open_v2 can hand back a handle even when it fails, so the close runs in both cases;
    // it ignores null.
    sqlite3_close(db);
    return values;
}

// Success leaves `db` open and `values` filled. A failure leaves `db` null and `values` empty with
// the reason in `error`, so Open can call again with the same variables.
OpenResult TryOpen(const std::string& path, sqlite3*& db, std::map<std::string, Value, std::less<>>& values,
                   OpenError& error) {
    db = nullptr;
    values.clear();
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        error.code = rc;
        error.message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        db = nullptr;
        // A file that cannot even be opened is bad only if it is there; otherwise the folder is the problem.
        return Files::Exists(path) ? Classify(rc) : OpenResult::Failed;
    }
    // From here on errors carry extended codes, which is why Classify masks them. The busy timeout
    // makes SQLite keep retrying a locked file for up to two seconds before it reports it as busy.
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
    std::string mode, check;
    // WAL with full sync: each commit is on disk when Save returns, and a crash mid-commit
    // leaves the previous commit intact.
    bool ok = QueryText(db, "PRAGMA journal_mode=WAL", mode, error) && Exec(db, "PRAGMA synchronous=FULL", error) &&
              Exec(db, kSchema, error) && QueryText(db, "PRAGMA quick_check", check, error);
    if (ok && check != "ok") {
        error.code = SQLITE_CORRUPT;
        // The report can run to many lines; the start says enough.
        std::replace(check.begin(), check.end(), '\n', ' ');
        if (check.size() > 160) check = check.substr(0, 160) + "...";
        error.message = "integrity check: " + check;
        ok = false;
    }
    ok = ok && LoadRows(db, values, error);
    if (!ok) {
        sqlite3_close(db);
        db = nullptr;
        values.clear();
        // A failed step must not pass for success: should the code still read as SQLITE_OK, the
        // file counts as bad.
        return Classify(error.code) == OpenResult::Ok ? OpenResult::Bad : Classify(error.code);
    }
    // Just a warning: when SQLite cannot switch to WAL it answers with the mode it kept, and the
    // database can still be used.
    if (mode != "wal") Log::Warning("settings: journal mode is " + mode + ", not wal");
    return OpenResult::Ok;
}

// Takes the first free number: with .corrupt-1 present the file becomes .corrupt-2, and the
// earlier copy is kept. False means the bad file is still in place, and Open then falls back to
// memory only.
bool MoveAside(const std::string& path) {
    int n = 1;
    while (Files::Exists(path + ".corrupt-" + std::to_string(n))) ++n;
    std::string aside = path + ".corrupt-" + std::to_string(n);
    if (!Files::Rename(path, aside)) return false;
    // The log belongs to the bad file; a fresh database must not replay it.
    if (Files::Exists(path + "-wal")) Files::Rename(path + "-wal", aside + "-wal");
    // Only an index into the log, which SQLite rebuilds when needed, so it is not worth keeping.
    Files::Delete(path + "-shm");
    Log::Error("settings: moved the unreadable file aside as " + aside);
    return true;
}

void WarnMemoryOnly(State& s) {
    if (s.db || s.warnedMemoryOnly) return;
    s.warnedMemoryOnly = true;
    Log::Warning("settings are kept in memory only and will not be stored (no settings file is open)");
}

bool SaveLocked(State& s) {
    if (!s.db) {
        WarnMemoryOnly(s);
        return false;
    }
    if (!s.clearAll && s.changed.empty()) return true;

    OpenError error;
    auto fail = [&](const std::string& what) {
        Log::Error("settings: cannot save to " + s.path + ": " + what);
        // If BEGIN itself failed there is no transaction to undo; ROLLBACK then reports an error,
        // which is ignored.
        sqlite3_exec(s.db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    // IMMEDIATE takes the write lock at once, so another writer shows up here, after the busy
    // timeout, and not half way through the changes.
    if (!Exec(s.db, "BEGIN IMMEDIATE", error)) return fail(error.message);
    if (s.clearAll && !Exec(s.db, "DELETE FROM settings", error)) return fail(error.message);
    Statement upsert(s.db, "INSERT OR REPLACE INTO settings(key, kind, value) VALUES(?1, ?2, ?3)");
    Statement remove(s.db, "DELETE FROM settings WHERE key = ?1");
    if (!upsert.Ok() || !remove.Ok()) return fail(sqlite3_errmsg(s.db));
    for (const std::string& key : s.changed) {
        auto it = s.values.find(key);
        Statement& st = it == s.values.end() ? remove : upsert;
        st.Reset();
        // SQLITE_STATIC makes SQLite read the text in place without a copy. Key and value both
        // live in `s`, which the held lock keeps unchanged until the step is done.
        sqlite3_bind_text(st.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (it != s.values.end()) {
            const Value& v = it->second;
            sqlite3_bind_int(st.get(), 2, static_cast<int>(v.index()));
            if (auto* i = std::get_if<int>(&v)) sqlite3_bind_int(st.get(), 3, *i);
            else if (auto* f = std::get_if<float>(&v)) sqlite3_bind_double(st.get(), 3, *f);
            else {
                auto& str = std::get<std::string>(v);
                sqlite3_bind_text(st.get(), 3, str.data(), static_cast<int>(str.size()), SQLITE_STATIC);
            }
        }
        if (st.Step() != SQLITE_DONE) return fail(sqlite3_errmsg(s.db));
    }
    if (!Exec(s.db, "COMMIT", error)) return fail(error.message);
    s.changed.clear();
    s.clearAll = false;
    return true;
}

// Also drops values that were only ever in memory: with no database open nothing is saved, so what
// was set before the first Open is gone after it.
void CloseLocked(State& s) {
    if (s.db) {
        SaveLocked(s);
        sqlite3_close_v2(s.db);
        s.db = nullptr;
    }
    s.path.clear();
    s.values.clear();
    s.changed.clear();
    s.clearAll = false;
    s.warnedMemoryOnly = false;
}

template <class T>
T Get(std::string_view key, T def) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    WarnMemoryOnly(s);
    // The comparator std::less<> lets the map be searched with a string_view, without building a
    // string for each lookup.
    auto it = s.values.find(key);
    if (it == s.values.end()) return def;
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    return def;
}

void Set(std::string_view key, Value value) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    WarnMemoryOnly(s);
    auto it = s.values.find(key);
    if (it != s.values.end()) {
        // Setting the same value again leaves the key unmarked, so code that repeats it often
        // causes no saves. The type counts too: int 1 and float 1 differ. NaN never equals itself,
        // so it is marked each time.
        if (it->second == value) return;
        it->second = std::move(value);
    } else {
        s.values.emplace(std::string(key), std::move(value));
    }
    s.changed.emplace(key);
}

} // namespace

// Enum values double as the variant's alternative index when saving.
static_assert(std::is_same_v<std::variant_alternative_t<kInt, Value>, int>);
static_assert(std::is_same_v<std::variant_alternative_t<kFloat, Value>, float>);
static_assert(std::is_same_v<std::variant_alternative_t<kString, Value>, std::string>);

bool Settings::Open(const std::string& requested) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // The old database is saved and closed before the new path is opened, so opening the same file
    // again reads back what was just written.
    CloseLocked(s);
    std::string path = requested.empty() ? Paths::Join(Paths::DataDir(), "settings.db") : requested;
    if (std::string dir = Paths::DirName(path); !dir.empty()) Files::MakeDirs(dir);

    OpenError error;
    // SQLite takes an empty file as a new database; here it can only be one cut short.
    std::error_code sizeError;
    if (Files::IsFile(path) && std::filesystem::file_size(path, sizeError) == 0 && !sizeError)
        Log::Error("settings: " + path + " is empty (0 bytes), so whatever it held is lost; starting fresh");
    OpenResult result = TryOpen(path, s.db, s.values, error);
    // Anything but a busy database that cannot be opened as it stands is set aside: a damaged
    // header can fail in ways SQLite does not call corrupt. What can still be read is kept.
    if (result == OpenResult::Bad || (result == OpenResult::Failed && Files::IsFile(path))) {
        Log::Error("settings: " + path + " is corrupt or unreadable (" + error.message + "); starting fresh");
        // Must come before the move: SQLite finds the write-ahead log by the database's name, and
        // the rows are read while both still have theirs.
        auto salvaged = SalvageRows(path);
        if (MoveAside(path)) {
            error = {};
            result = TryOpen(path, s.db, s.values, error);
            if (result == OpenResult::Ok && !salvaged.empty()) {
                // The fresh database holds none of the rescued keys, so each is marked as changed
                // and SaveLocked writes them all. `path` is set ahead of that call because its
                // error message uses it.
                for (auto& [key, value] : salvaged) s.changed.insert(key);
                s.values = std::move(salvaged);
                Log::Warning("settings: kept " + std::to_string(s.values.size()) + " stored values read from the damaged file");
                s.path = path;
                SaveLocked(s);
            }
        }
    }
    if (result != OpenResult::Ok) {
        Log::Error("settings: cannot use " + path + " (" + error.message +
                   "); settings are kept in memory only this run");
        // The error above has already said so, which spares the next Get or Set its own warning.
        s.warnedMemoryOnly = true;
        return false;
    }
    s.path = path;
    return true;
}

void Settings::Close() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    CloseLocked(s);
}

bool Settings::IsOpen() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.db != nullptr;
}

std::string Settings::FilePath() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.path;
}

int Settings::GetInt(std::string_view key, int def) { return Get<int>(key, def); }
void Settings::SetInt(std::string_view key, int value) { Set(key, value); }
float Settings::GetFloat(std::string_view key, float def) { return Get<float>(key, def); }
void Settings::SetFloat(std::string_view key, float value) { Set(key, value); }
std::string Settings::GetString(std::string_view key, std::string_view def) {
    return Get<std::string>(key, std::string(def));
}
void Settings::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool Settings::HasKey(std::string_view key) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    WarnMemoryOnly(s);
    return s.values.find(key) != s.values.end();
}

void Settings::DeleteKey(std::string_view key) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    WarnMemoryOnly(s);
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    s.changed.emplace(key);
}

void Settings::DeleteAll() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    WarnMemoryOnly(s);
    s.values.clear();
    // Earlier pending changes no longer matter once the whole table is to be emptied.
    s.changed.clear();
    s.clearAll = true;
}

bool Settings::Save() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return SaveLocked(s);
}

bool Settings::SaveIfDirty() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // Answered ahead of SaveLocked, so with nothing pending and no database open the result is
    // true, where Save gives false.
    if (!s.clearAll && s.changed.empty()) return true;
    return SaveLocked(s);
}

bool Settings::IsDirty() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.clearAll || !s.changed.empty();
}

} // namespace engine
