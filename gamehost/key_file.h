// The file that keeps the relay's key between runs: 64 hexadecimal digits and a line feed, readable by its owner
// alone. Made with a new key the first time; refused, never repaired, when it is anything else, since a key that
// others could read or that changed would give away or lose every room's secrets.
#pragma once

#include <optional>
#include <string>

#include "gamehost/secrets.h"

namespace gamehost {

// ${XDG_STATE_HOME:-$HOME/.local/state}/brindlemark-pellicor/relay-key, as the environment names it now (an
// XDG_STATE_HOME that is not an absolute path counts as unset); nothing, with `why`, when neither it nor HOME
// names a folder.
std::optional<std::string> DefaultKeyFile(std::string* why);

// The key kept at `path`; when there is no file there, a new key from `random`, written there first (its folder
// made, 0700, as needed; the file made 0600 and only when it does not exist yet). Nothing, with `why` naming the
// file and what is wrong, when it cannot be read or made, holds anything but a key, or is open to others than
// its owner. `why` never holds the key or any part of the file.
std::optional<RelayKey> LoadKey(const std::string& path, const RandomBytes& random, std::string* why);

}  // namespace gamehost
