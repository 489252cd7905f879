// The site's files as the relay serves them over HTTP: a request's path mapped to a file inside the site's
// folder and to its content type. A path from outside never leads out of the folder: not by "..", not by a
// percent-encoded one, not by a backslash, a NUL or a symbolic link that points elsewhere.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace gamehost {

// The site's folder, as the system resolves it (every link followed), so that what lies inside can be told.
struct Site {
  std::filesystem::path root;
};

// The site at `folder`; nothing, with `why` naming it, when it is no folder.
std::optional<Site> OpenSite(const std::string& folder, std::string* why);

struct SiteFile {
  std::filesystem::path path;  // resolved, inside the site's folder
  std::string content_type;
};

// The file that the request target `target` ("/brindlemark.html?map=river.map") names: its path, without the
// query, percent-decoded; "/" and any folder give the folder's index.html. Nothing for a path that is not there,
// is no regular file, or would lead outside the site.
std::optional<SiteFile> FindSiteFile(const Site& site, std::string_view target);

// The content type of a file by its name's ending, as the browser tests' server gives it.
std::string ContentType(const std::filesystem::path& file);

}  // namespace gamehost
