// The map tool's reading and writing. Output goes to a temporary file that replaces the target only once every
// byte is safely on disk, so a failed write (a full disk, a size limit) never destroys the existing map.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace mapmaker {

// At most `limit` bytes of a file (a FIFO or device is read like a file: a picture may come through a pipe).
// Nothing, with `why`, on failure.
std::optional<std::string> read_at_most(const std::string& path, std::size_t limit, std::string* why);

// Whether `path` names, through any links, something that is there but is no regular file: a folder, a FIFO or
// a device, which the game refuses as a map. Asks the system without opening it, so never waits on a FIFO.
bool names_no_regular_file(const std::string& path);

// Replaces the file at `path` with `contents`: written to a temporary file in the same folder, flushed and
// synced, then renamed over the target, keeping its permissions. A symbolic link (or a chain of them) is
// followed to the file it finally names, which is replaced, or made when it does not exist yet; the links
// stay. A target that exists but is not a regular file (a device, a FIFO) is written in place. Temporary files
// that killed writers of the same target left behind are removed on the way. False, with the system's reason
// in `why`, when any step fails (a loop of links: ELOOP); the old file is then left as it was and no temporary
// file of this run remains.
bool replace_file(const std::string& path, std::string_view contents, std::string* why);

// Makes the folder `path` and any missing folder above it, each with permission 0700 (only its owner's, as
// the XDG rules ask of a folder made for a user's data); folders that are there stay as they are. False, with
// the system's reason, when one cannot be made or a part of the path is not a folder.
bool make_folders(const std::string& path, std::string* why);

// Writes `contents` to standard output and flushes it, checking both.
bool write_standard_output(std::string_view contents, std::string* why);
// Closes standard output, checking the close: the last chance to hear of a failed write.
bool close_standard_output(std::string* why);

}  // namespace mapmaker
