// The site's files: which request paths reach which file, and a table of paths that try to leave the site's
// folder, by "..", escapes, backslashes, NULs and symbolic links, none of which may.
#include "gamehost/site_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/scratch.h"

namespace gamehost {
namespace {

namespace fs = std::filesystem;

// A site with pages, a folder, links that stay inside and links that lead out, beside a file it must not give.
class SiteFiles : public ::testing::Test {
 protected:
  // Builds the folder tree each test looks in. The links matter as much as the files: one stays
  // inside the site, two lead out of it, and the site itself is reached through a link.
  void SetUp() override {
    for (const char* file : {"site/index.html", "site/pellicor.js", "site/sub/index.html", "site/sub/game.wasm",
                             "secret.txt", "outside/secret.txt", "site/odd name.data"})
      folder_.write(file, {'x'});
    // A relative link is resolved from the folder it lies in, so this one means site/pellicor.js.
    fs::create_symlink("pellicor.js", folder_.path("site/link-in.js"));
    // Resolved from site/, this reaches the secret.txt beside it, a file that does exist; the
    // refusal of /link-out is therefore not just a missing file.
    fs::create_symlink("../secret.txt", folder_.path("site/link-out"));
    fs::create_symlink(folder_.path("outside"), folder_.path("site/folder-out"));
    // The site is opened through this link, so a root that is itself a link must still serve its
    // files.
    fs::create_symlink("site", folder_.path("site-link"));
    std::string why;
    site_ = OpenSite(folder_.path("site-link"), &why);
    // A fatal failure here keeps the test bodies from running, so Served can use `site_` without
    // checking it.
    ASSERT_TRUE(site_) << why;
  }

  // Gives the file's path relative to the root, with links resolved: /link-in.js comes out as
  // pellicor.js. A file found outside would show as a path beginning with "..".
  std::optional<std::string> Served(std::string_view target) {
    const std::optional<SiteFile> file = FindSiteFile(*site_, target);
    if (!file) return std::nullopt;
    return fs::relative(file->path, site_->root).string();
  }

  test_support::TempFolder folder_;
  std::optional<Site> site_;
};

TEST_F(SiteFiles, APathGivesItsFileAndAFolderItsIndex) {
  const struct {
    std::string target;
    std::optional<std::string> file;
  } cases[] = {
      {"/", "index.html"},
      {"/index.html", "index.html"},
      {"/index.html?map=river.map&scale=2", "index.html"},
      {"/index.html#top", "index.html"},
      {"/pellicor.js", "pellicor.js"},
      {"/%70ellicor.js", "pellicor.js"},
      {"/sub", "sub/index.html"},
      {"/sub/", "sub/index.html"},
      {"/sub/game.wasm", "sub/game.wasm"},
      {"/sub//game.wasm", "sub/game.wasm"},
      {"/./pellicor.js", "pellicor.js"},
      {"/odd%20name.data", "odd name.data"},
      {"/link-in.js", "pellicor.js"},  // a link that stays inside is followed
      {"/missing.html", std::nullopt},
      {"/sub/missing/", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(Served(c.target), c.file) << c.target;
}

// Many of these name a file that exists, so they are refused for their form or for where they
// lead. Even /sub/.., which would come back to the root, gives nothing. The target with a NUL
// needs its length, 18, because a string built from the bare literal would end at the NUL.
TEST_F(SiteFiles, NoPathLeadsOutOfTheSite) {
  for (const std::string& target : std::vector<std::string>{
           "/../secret.txt",
           "/..",
           "/sub/../../secret.txt",
           "/sub/..",
           "/%2e%2e/secret.txt",
           "/%2E%2E/secret.txt",
           "/.%2e/secret.txt",
           "/sub/..%2f..%2fsecret.txt",
           "/..\\secret.txt",
           "/%5c..%5csecret.txt",
           "/sub\\game.wasm",
           "/pellicor.js%00.html",
           std::string("/pellicor.js\0.html", 18),
           "/link-out",
           "/folder-out/secret.txt",
           "/folder-out/",
           "/%",
           "/%2",
           "/%zz",
           "secret.txt",
           "",
           "http://127.0.0.1/index.html",
           "//etc/passwd",
       }) {
    EXPECT_EQ(Served(target), std::nullopt) << target;
  }
}

// An existing file and a missing path both fail, and the message names the path that was asked
// for.
TEST_F(SiteFiles, ASiteMustBeAFolder) {
  std::string why;
  EXPECT_FALSE(OpenSite(folder_.path("secret.txt"), &why));
  EXPECT_NE(why.find("secret.txt: there is no such folder"), std::string::npos) << why;
  EXPECT_FALSE(OpenSite(folder_.path("nowhere"), &why));
}

// Endings are matched by case, so a.HTML gets the general type, as do .txt and a name without an
// ending.
TEST(ContentTypes, AreTheBrowserTestServersOnes) {
  const struct {
    std::string file, type;
  } cases[] = {
      {"a.html", "text/html; charset=utf-8"},     {"a.css", "text/css; charset=utf-8"},
      {"a.js", "text/javascript; charset=utf-8"}, {"a.wasm", "application/wasm"},
      {"a.data", "application/octet-stream"},     {"a.png", "image/png"},
      {"a.txt", "application/octet-stream"},      {"README", "application/octet-stream"},
      {"a.HTML", "application/octet-stream"},
  };
  for (const auto& c : cases) EXPECT_EQ(ContentType(c.file), c.type) << c.file;
}

}  // namespace
}  // namespace gamehost
