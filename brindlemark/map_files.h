// Where brindlemark's battlefields are found: the maps shipped in the game's folder, the player's own folder,
// and a map named by its full path. The game, its help, mapmaker and the tools look maps up and list them here.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace brindlemark {

inline constexpr const char* kMapFolder = "maps/";
inline constexpr const char* kDefaultMap = "default.map";
inline constexpr const char* kMapSuffix = ".map";

// The folders a map name is looked up in, in this order; each path ends in '/'.
struct MapFolders {
  std::string shipped = kMapFolder;  // the game's own maps; "maps/" is the one beside the program
  std::optional<std::string> own;    // the player's, when the environment names a home for it
};

// The player's own maps folder: "$XDG_DATA_HOME/brindlemark/maps/", or "$HOME/.local/share/brindlemark/maps/"
// when XDG_DATA_HOME is unset, empty or not absolute (the XDG rule); nothing when HOME then names no absolute
// folder either. Only read here: nothing is created.
std::optional<std::string> PlayerMapFolder();

// `shipped` and the player's own folder from the environment, as the game looks them up now.
MapFolders GameMapFolders(const std::string& shipped = kMapFolder);

// Whether a lookup stops at `path`: anything there but a missing file does, so that a map that is there but
// cannot be read is named with its reason rather than passed over for another of the same name.
bool MapPresent(const std::string& path);

// Why the game refuses the file at `path` as a map before reading any of it: it names a folder, a FIFO or a
// device, not a regular file. The game and mapmaker say it so.
std::string NotAMapFile(const std::string& path);

// The file the game plays for `name`: an absolute path as given; otherwise the shipped folder's file of that
// name (the name appended unchanged), or the player's own when the shipped folder has none. When neither has
// it, the shipped folder's path, which the game reports missing.
std::string FindMap(const std::string& name, const MapFolders& folders);

// The names of the regular files (or links to them) in `folder` that end in ".map", sorted; none when the
// folder cannot be read.
std::vector<std::string> MapsIn(const std::string& folder);

// At most this many map names in one message, so that a folder of thousands still fits a screen.
inline constexpr std::size_t kMapsNamed = 20;

// Map names (MapsIn's) for a message, each shown safely (platform::shown) and separated by spaces: at most `room`
// of them, then "and N more" for the rest; empty when there are none.
std::string MapNames(const std::vector<std::string>& names, std::size_t room = kMapsNamed);
// The room for the player's own maps' names in a message that names `shipped` of the game's first: kMapsNamed in
// all.
std::size_t OwnMapsRoom(std::size_t shipped);

// One map the game can find.
struct MapFile {
  std::string folder;   // one of MapFolders, ending in '/'
  std::string name;     // its file name, which the game plays it by
  bool own = false;     // in the player's folder
  bool hidden = false;  // own, but the shipped map of the same name is played by that name: it plays by its path
  std::string path() const { return folder + name; }
  friend bool operator==(const MapFile&, const MapFile&) = default;
};

// Every map the game can find: the shipped ones, then the player's own, each sorted by name.
std::vector<MapFile> ListMaps(const MapFolders& folders);

// The maps for a message: the shipped ones by name, separated by spaces ("none" when there are none), then,
// when the player's folder holds any, "; yours in FOLDER: " and theirs; kMapsNamed names in all at most.
std::string MapsSummary(const MapFolders& folders);

}  // namespace brindlemark
