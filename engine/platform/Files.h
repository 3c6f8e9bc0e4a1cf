#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// File helpers over POSIX and std::filesystem. Nothing here throws: failures are logged
// and answered with nothing / false.
namespace engine::Files {

std::optional<std::vector<uint8_t>> ReadBytes(const std::string& path);
// The file as UTF-8 text (see DecodeText).
std::optional<std::string> ReadText(const std::string& path);

// Replaces the file so that a reader, or the file after a crash or power loss, sees either the
// old content or the new one, never a mix: writes a temporary file in the same folder, flushes
// it to disk, renames it over the target and flushes the folder. Missing parent folders are made.
bool WriteBytesAtomic(const std::string& path, const void* data, size_t size);
bool WriteBytesAtomic(const std::string& path, const std::vector<uint8_t>& bytes);
bool WriteTextAtomic(const std::string& path, std::string_view text);
// Writes a new file in `dir` under the first name `nameFor(0)`, `nameFor(1)`, ... (at most `tries`)
// that no file has yet, never replacing one. The bytes are written and flushed under a temporary
// name first, so a kill mid-write leaves no torn file under a real name. The path written, or nothing.
std::optional<std::string> WriteBytesAtomicNew(const std::string& dir, const std::function<std::string(int)>& nameFor,
                                               const std::vector<uint8_t>& bytes, int tries);
// Deletes the temporary files of atomic writes in `dir` (and its subfolders when `recursive`) that
// no running process is writing: those a kill or crash left behind. Answers how many went.
int RemoveAtomicWriteLeftovers(const std::string& dir, bool recursive);

bool Exists(const std::string& path);
bool IsDirectory(const std::string& path);
bool IsFile(const std::string& path);
// Removes a file or an empty folder. True when nothing is left at `path` (also when nothing was there).
bool Delete(const std::string& path);
// Removes a folder and everything in it (links are removed, not followed). True when nothing is left.
bool DeleteTree(const std::string& path);
// Makes the folder and any missing parents. True when the folder exists afterwards.
bool MakeDirs(const std::string& path);
// Renames within one file system, replacing `to` if it is a file.
bool Rename(const std::string& from, const std::string& to);
// Names (not paths) of the regular files directly inside `dir`, sorted. Empty if `dir` is missing.
// Temporary files left by an atomic write that was cut short are not listed.
std::vector<std::string> ListFiles(const std::string& dir);

// Text bytes to UTF-8: a UTF-8 byte-order mark is dropped; text starting with a UTF-16 LE or BE
// mark is converted (unpaired halves and a dangling odd byte become U+FFFD); anything else is kept.
std::string DecodeText(std::string_view bytes);

} // namespace engine::Files
