// Map lookup and listing; see map_files.h.
#include "brindlemark/map_files.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/failure.h"

namespace brindlemark {

namespace {

namespace fs = std::filesystem;

// An environment variable that names an absolute folder; the XDG rule ignores a relative one.
std::optional<fs::path> AbsoluteFolderIn(const char* variable) {
  const char* value = std::getenv(variable);
  // The null test must come first, because a path cannot be built from a null pointer. An empty
  // value makes an empty path, which is not absolute, so it counts as unset.
  if (!value || !fs::path(value).is_absolute()) return std::nullopt;
  return fs::path(value);
}

// The size test guards the subtraction, which would wrap round for a text shorter than the ending.
// For "a.map" and ".map" the comparison starts at 5 - 4 = 1.
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

std::optional<std::string> PlayerMapFolder() {
  std::optional<fs::path> data = AbsoluteFolderIn("XDG_DATA_HOME");
  if (!data) {
    const std::optional<fs::path> home = AbsoluteFolderIn("HOME");
    if (!home) return std::nullopt;
    data = *home / ".local/share";
  }
  // The closing slash stays in the string, since callers append a bare file name to it. With HOME
  // at "/h" and no XDG folder this gives "/h/.local/share/brindlemark/maps/".
  return (*data / "brindlemark/maps/").string();
}

MapFolders GameMapFolders(const std::string& shipped) { return {shipped, PlayerMapFolder()}; }

bool MapPresent(const std::string& path) {
  // Passing an error code keeps status() from throwing on a path it cannot examine.
  std::error_code ec;
  // status() says not_found for ENOENT and ENOTDIR alone; any other failure (a loop of links, no permission)
  // leaves something there to report.
  return fs::status(path, ec).type() != fs::file_type::not_found;
}

std::string NotAMapFile(const std::string& path) { return platform::shown(path) + " is not a regular file"; }

std::string FindMap(const std::string& name, const MapFolders& folders) {
  if (fs::path(name).is_absolute()) return name;
  const std::string shipped = folders.shipped + name;
  if (MapPresent(shipped) || !folders.own) return shipped;
  const std::string own = *folders.own + name;
  return MapPresent(own) ? own : shipped;
}

std::vector<std::string> MapsIn(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // A folder that cannot be opened, or a step that fails, ends the loop; names found before the
  // failure are kept.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // A separate code, so that one entry whose type cannot be told is passed over without ending
    // the whole listing.
    std::error_code unreadable;
    if (EndsWith(name, kMapSuffix) && it->is_regular_file(unreadable)) names.push_back(name);
  }
  // The directory gives its entries in no set order.
  std::sort(names.begin(), names.end());
  return names;
}

std::string MapNames(const std::vector<std::string>& names, std::size_t room) {
  std::string list;
  for (std::size_t i = 0; i < names.size() && i < room; ++i)
    list += (list.empty() ? "" : " ") + platform::shown(names[i]);
  // 23 names with room for 20 end in "and 3 more"; with room 0 the list is "and 23 more" alone.
  if (names.size() > room) list += (list.empty() ? "" : " ") + ("and " + std::to_string(names.size() - room) + " more");
  return list;
}

// The smaller of the two is taken off, so the unsigned result stops at 0: 5 shipped maps leave 15,
// and 25 leave none.
std::size_t OwnMapsRoom(std::size_t shipped) { return kMapsNamed - std::min(shipped, kMapsNamed); }

std::vector<MapFile> ListMaps(const MapFolders& folders) {
  std::vector<MapFile> maps;
  for (const std::string& name : MapsIn(folders.shipped)) maps.push_back({folders.shipped, name});
  if (!folders.own) return maps;
  // Hidden rests on MapPresent, the test FindMap stops at, so the list and the lookup agree on
  // which map a name plays.
  for (const std::string& name : MapsIn(*folders.own))
    maps.push_back({*folders.own, name, true, MapPresent(folders.shipped + name)});
  return maps;
}

std::string MapsSummary(const MapFolders& folders) {
  const std::vector<std::string> shipped = MapsIn(folders.shipped);
  std::string summary = shipped.empty() ? "none" : MapNames(shipped);
  if (!folders.own) return summary;
  if (const std::vector<std::string> own = MapsIn(*folders.own); !own.empty())
    summary += "; yours in " + platform::shown(*folders.own) + ": " + MapNames(own, OwnMapsRoom(shipped.size()));
  return summary;
}

}  // namespace brindlemark
