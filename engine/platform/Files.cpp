/*
 * Reads, writes, lists and deletes files through POSIX calls and the error_code forms of
 * std::filesystem. The atomic writes share WriteTemp, which fills and flushes a hidden file in the
 * target's folder; the caller then moves it to its real name, by a replacing or an exclusive
 * rename, and flushes the folder. The hidden name carries the writer's process id, which the
 * leftover sweep reads back to tell abandoned files from ones in progress, so the code that builds
 * and parses that name must change together.
 */
#include "engine/platform/Files.h"

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <csignal>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::Files {
namespace fs = std::filesystem;

namespace {

// Takes the error number as an argument because cleanup in the callers, such as close or unlink,
// can overwrite errno before the message is built.
void LogErrno(std::string_view what, const std::string& path, int err) {
    Log::Error(std::string(what) + " " + path + ": " + std::strerror(err));
}

void LogFsError(std::string_view what, const std::string& path, const std::error_code& ec) {
    Log::Error(std::string(what) + " " + path + ": " + ec.message());
}

// Nothing being there to delete is success.
bool Removed(const std::string& path, const std::error_code& ec) {
    if (!ec || ec == std::errc::no_such_file_or_directory) return true;
    LogFsError("cannot delete", path, ec);
    return false;
}

// write may accept fewer bytes than asked, so the pointer and size advance by what it took until
// nothing is left. A size of zero succeeds without a call, so an empty file needs no valid data
// pointer. On false, errno still holds the cause.
bool WriteAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Makes a rename inside `dir` durable.
void SyncDir(const std::string& dir) {
    // An empty `dir` means the path had no folder part, so the working directory is flushed.
    // Failure is ignored: the rename has already happened, and only its durability is in doubt.
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The lead byte carries the length and the top bits, and each later byte adds six more. U+20AC
// takes the three-byte branch: 0xE0|0x02, 0x80|0x02, 0x80|0x2C, giving E2 82 AC. The value is not
// checked here; Utf16ToUtf8 passes no surrogates and nothing above 0x10FFFF.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    constexpr uint32_t kReplacement = 0xFFFD;
    auto unit = [&](size_t i) -> uint32_t {
        // The cast comes first because char may be signed, and a byte such as 0xD8 would otherwise
        // spread its sign bit into the result.
        auto b0 = static_cast<uint8_t>(bytes[i]);
        auto b1 = static_cast<uint8_t>(bytes[i + 1]);
        return bigEndian ? (b0 << 8 | b1) : (b1 << 8 | b0);
    };
    std::string out;
    out.reserve(bytes.size());
    size_t i = 0;
    while (i + 1 < bytes.size()) {
        uint32_t u = unit(i);
        i += 2;
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 1 < bytes.size()) {
                uint32_t low = unit(i);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    // The second unit is consumed only when it completes a pair. Otherwise `i`
                    // stays on it, so a normal character after a lone high half is still decoded
                    // in the next round.
                    i += 2;
                    // Each half gives ten bits above 0x10000: D83D DE00 becomes 0x10000 + (0x3D <<
                    // 10) + 0x200 = 0x1F600.
                    AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                    continue;
                }
            }
            AppendUtf8(out, kReplacement);
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, u);
        }
    }
    if (i < bytes.size()) AppendUtf8(out, kReplacement);
    return out;
}

// Temporary files of WriteBytesAtomic are named ".<target>.tmp-<pid>-<n>".
std::string AtomicTempName(const std::string& target) {
    // Atomic, so threads writing the same target at once get different numbers.
    static std::atomic<unsigned> counter{0};
    return "." + target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

// A loose test that does not check the numbers; AtomicWriterOf does that before anything is
// deleted. The search starts at 1, so a file simply called ".tmp-5-1" does not match.
bool IsAtomicWriteLeftover(std::string_view name) {
    return !name.empty() && name.front() == '.' && name.find(".tmp-", 1) != std::string_view::npos;
}

// The writer's process id in a temporary name ending ".tmp-<pid>-<n>", or 0 for any other name.
pid_t AtomicWriterOf(std::string_view name) {
    // Searched from the right because the target's own name may contain the marker. In
    // ".a.txt.tmp-812-3" the rest is "812-3", and the answer is 812.
    size_t at = name.rfind(".tmp-");
    if (at == std::string_view::npos) return 0;
    std::string_view rest = name.substr(at + 5);
    size_t dash = rest.find('-');
    auto digits = [](std::string_view d) {
        // Nine digits at most keep std::stol in range, so it cannot throw.
        return !d.empty() && d.size() <= 9 && d.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (dash == std::string_view::npos || !digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1))) return 0;
    return static_cast<pid_t>(std::stol(std::string(rest.substr(0, dash))));
}

// A leftover of a process that no longer runs, or of this one under a reused id (nothing of ours
// is being written when leftovers are swept).
bool WriterIsGone(std::string_view name) {
    pid_t pid = AtomicWriterOf(name);
    // Zero must stop here: kill with pid 0 addresses the whole process group, not one writer.
    if (pid <= 0) return false;
    if (pid == ::getpid()) return true;
    // Signal 0 delivers nothing and only tests for the process. Only ESRCH counts as gone; EPERM
    // means it runs under another user, so its file stays.
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// Writes and flushes the bytes into a new hidden temporary file beside `target`; its path goes to
// `temp`. On failure nothing is left and `err` says why.
bool WriteTemp(const std::string& dir, const std::string& target, const void* data, size_t size, std::string& temp, int& err) {
    // Hidden and unique per process and call, so parallel writers never share a temporary file.
    temp = Paths::Join(dir, AtomicTempName(target));
    // O_EXCL makes the open fail rather than reuse a file or follow a link already under that
    // name.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        err = errno;
        return false;
    }
    bool ok = WriteAll(fd, static_cast<const uint8_t*>(data), size);
    err = errno;
    // The flush must precede the caller's rename, or a crash could leave the real name on a file
    // whose data never reached the disk.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        err = errno;
    }
    // close runs in either case to release the descriptor, but its error counts only if nothing
    // failed earlier, so `err` keeps the first cause.
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

// Moves `from` to `to` unless something is there already (then errno is EEXIST).
bool RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // These two codes mean the flag or the call is unsupported. Other errors, EEXIST among them,
    // go back with errno untouched, because WriteBytesAtomicNew decides by it whether to try
    // another name.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the flag: a hard link is just as exclusive.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
    return true;
}

} // namespace

// An empty file gives an empty vector, not nullopt, so callers can tell it from a failed read.
std::optional<std::vector<uint8_t>> ReadBytes(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        int err = errno;
        if (err == ENOENT) Log::Warning("no file " + path);
        else LogErrno("cannot open", path, err);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    struct stat st {};
    // Opening a folder read-only succeeds, so it has to be caught here, before read fails on it.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        Log::Error("cannot read " + path + ": it is a folder");
        return std::nullopt;
    }
    // The size only guides the allocation. A file can grow meanwhile or report zero, as many under
    // /proc do, so the loop reads until read returns 0.
    if (st.st_size > 0) bytes.reserve(static_cast<size_t>(st.st_size));
    uint8_t buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            LogErrno("cannot read", path, err);
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return bytes;
}

std::optional<std::string> ReadText(const std::string& path) {
    auto bytes = ReadBytes(path);
    if (!bytes) return std::nullopt;
    // The view points into `bytes`, which is fine because DecodeText returns a string of its own.
    return DecodeText(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

bool WriteBytesAtomic(const std::string& path, const void* data, size_t size) {
    // Tested before any folder is made, so a path like "saves/" leaves nothing behind.
    if (path.empty() || path.back() == '/') {
        Log::Error("cannot write a file without a name: \"" + path + "\"");
        return false;
    }
    std::string dir = Paths::DirName(path);
    // The temporary file is created in this folder, so it must exist first. MakeDirs logs its own
    // failure.
    if (!dir.empty() && !MakeDirs(dir)) return false;

    std::string temp;
    int err = 0;
    if (!WriteTemp(dir, Paths::BaseName(path), data, size, temp, err)) {
        LogErrno("cannot write", path, err);
        return false;
    }
    // A rename is atomic only within one file system, which is why the temporary file sits beside
    // the target. If it fails, the old file is untouched.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        err = errno;
        ::unlink(temp.c_str());
        LogErrno("cannot write", path, err);
        return false;
    }
    SyncDir(dir);
    return true;
}

// The bytes are written once and only the move is repeated per name. Unlike WriteBytesAtomic, this
// does not make `dir`, so it must exist already.
std::optional<std::string> WriteBytesAtomicNew(const std::string& dir, const std::function<std::string(int)>& nameFor,
                                               const std::vector<uint8_t>& bytes, int tries) {
    std::string first = nameFor(0);
    std::string temp;
    int err = 0;
    if (!WriteTemp(dir, first, bytes.data(), bytes.size(), temp, err)) {
        LogErrno("cannot write", Paths::Join(dir, first), err);
        return std::nullopt;
    }
    // Stays true while names in use are the only obstacle. Any other error clears it, which ends
    // the loop and skips the final message, since that error is already logged.
    bool taken = true;
    for (int n = 0; n < tries && taken; ++n) {
        // `first` is reused so nameFor(0) is called once. If names 0 and 1 are taken, the third
        // round asks for nameFor(2).
        std::string path = Paths::Join(dir, n == 0 ? first : nameFor(n));
        if (RenameNoReplace(temp, path)) {
            SyncDir(dir);
            return path;
        }
        if (errno != EEXIST) {
            LogErrno("cannot write", path, errno);
            taken = false;
        }
    }
    ::unlink(temp.c_str());
    if (taken) Log::Error("cannot write " + Paths::Join(dir, first) + ": every free name is taken");
    return std::nullopt;
}

int RemoveAtomicWriteLeftovers(const std::string& dir, bool recursive) {
    int removed = 0;
    std::error_code ec;
    fs::directory_iterator it(dir, ec), end;
    // A folder that cannot be opened gives 0 without a log line, and an error midway ends the loop
    // with the count so far.
    for (; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::error_code typeError;
        // Links are skipped before the folder test because is_directory follows them, and the
        // recursion could then leave the tree.
        if (it->is_symlink(typeError)) continue;
        if (it->is_directory(typeError)) {
            if (recursive) removed += RemoveAtomicWriteLeftovers(it->path().string(), true);
        } else if (IsAtomicWriteLeftover(name) && WriterIsGone(name) && ::unlink(it->path().c_str()) == 0) {
            Log::Info("removed " + it->path().string() + ", left by a write that was cut short");
            ++removed;
        }
    }
    return removed;
}

bool WriteBytesAtomic(const std::string& path, const std::vector<uint8_t>& bytes) {
    return WriteBytesAtomic(path, bytes.data(), bytes.size());
}

bool WriteTextAtomic(const std::string& path, std::string_view text) {
    return WriteBytesAtomic(path, text.data(), text.size());
}

bool Exists(const std::string& path) {
    struct stat st {};
    // lstat does not follow links, so a dangling link exists here, while IsFile and IsDirectory
    // look at its target and say false.
    return ::lstat(path.c_str(), &st) == 0;
}

bool IsDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Delete(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
    return Removed(path, ec);
}

bool DeleteTree(const std::string& path) {
    std::error_code ec;
    fs::remove_all(path, ec);
    return Removed(path, ec);
}

bool MakeDirs(const std::string& path) {
    if (IsDirectory(path)) return true;
    std::error_code ec;
    fs::create_directories(path, ec);
    // Success is judged by the folder being there, so one made by another process in the meantime
    // also counts.
    if (IsDirectory(path)) return true;
    if (ec) LogFsError("cannot make folder", path, ec);
    else Log::Error("cannot make folder " + path + ": something else is in the way");
    return false;
}

// Does not flush the folder, so unlike the atomic writes the new name may be lost in a power cut.
bool Rename(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        LogErrno("cannot rename " + from + " to", to, errno);
        return false;
    }
    return true;
}

std::vector<std::string> ListFiles(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(dir, ec), end;
    if (ec) {
        if (ec != std::errc::no_such_file_or_directory) LogFsError("cannot list", dir, ec);
        return names;
    }
    for (; it != end; it.increment(ec)) {
        std::error_code typeError;
        std::string name = it->path().filename().string();
        if (IsAtomicWriteLeftover(name)) continue;
        // Follows links, so a link to a regular file is listed. An entry whose type cannot be read
        // is left out.
        if (it->is_regular_file(typeError)) names.push_back(std::move(name));
    }
    // The names gathered before the error are still returned.
    if (ec) LogFsError("cannot list", dir, ec);
    // Directory order is unspecified. This sorts by byte value, so "B" comes before "a".
    std::sort(names.begin(), names.end());
    return names;
}

std::string DecodeText(std::string_view bytes) {
    // substr clamps to the input's length, so text shorter than the mark compares unequal instead
    // of throwing.
    auto starts = [&](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
    if (starts("\xEF\xBB\xBF")) return std::string(bytes.substr(3));
    if (starts("\xFF\xFE")) return Utf16ToUtf8(bytes.substr(2), false);
    if (starts("\xFE\xFF")) return Utf16ToUtf8(bytes.substr(2), true);
    return std::string(bytes);
}

} // namespace engine::Files
