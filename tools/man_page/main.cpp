// man_page: writes a game's manual page from its template and the game's help.txt (see man_page.h). The build
// runs it, so the page's synopsis, options and controls are always the program's --help.
// Usage: man_page HELP.txt TEMPLATE PAGE
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "man_page.h"
#include "platform/failure.h"
#include "platform/help_text.h"

namespace {

std::optional<std::string> Read(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  if (!file) return std::nullopt;
  return text.str();
}

int Fail(const std::string& why) { return platform::failed("man_page", why); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: man_page HELP.txt TEMPLATE PAGE\n";
    return 2;
  }
  const std::string help_path = argv[1], template_path = argv[2], page_path = argv[3];
  const auto help = Read(help_path);
  if (!help) return Fail(help_path + ": cannot be read");
  const auto page_template = Read(template_path);
  if (!page_template) return Fail(template_path + ": cannot be read");
  std::string why;
  const auto page = man_page::fill(*page_template, platform::read_help_text(*help), &why);
  if (!page) return Fail(help_path + " into " + template_path + ": " + why);
  std::ofstream out(page_path, std::ios::binary);
  out << *page;
  out.close();
  if (!out) return Fail(page_path + ": cannot be written");
  return 0;
}
