#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine::Paths {

// The app's own persistent folder (settings, Storage/, logs): $XDG_DATA_HOME/tinyvale or
// ~/.local/share/tinyvale unless SetDataDir chose another. Created when asked for.
std::string DataDir();
// Overrides DataDir (the program's --data-dir); an empty string goes back to the default.
void SetDataDir(std::string dir);

// Read-only data shipped with the program: $TINYVALE_ASSETS, else an assets folder next to
// or above the executable, else the source tree's assets folder.
std::string AssetsDir();

// The user's pictures folder (XDG_PICTURES_DIR from user-dirs.dirs, else ~/Pictures). Not created here.
std::string PicturesDir();

// DataDir()/logs, created when asked for.
std::string LogsDir();

// The user's home folder ($HOME, else the password database, else /tmp).
std::string HomeDir();

// Joins with exactly one '/' in between; an empty side adds nothing.
std::string Join(std::string_view a, std::string_view b);

// True when `name` is a relative path that cannot leave the folder it is joined to:
// not empty, not absolute, no "." or ".." segment, no empty segment, no NUL or backslash.
bool IsSafeRelative(std::string_view name);

// Join(folder, name) when IsSafeRelative(name), otherwise nothing (and a warning in the log).
std::optional<std::string> JoinInside(std::string_view folder, std::string_view name);

// The last segment of a path ("a/b/c.png" -> "c.png"; "a/b/" -> "").
std::string BaseName(std::string_view path);
// Everything before the last '/' ("a/b/c" -> "a/b"; "c" -> ""; "/c" -> "/").
std::string DirName(std::string_view path);

} // namespace engine::Paths
