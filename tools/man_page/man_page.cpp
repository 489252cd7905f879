// See man_page.h.
#include "man_page.h"

#include <algorithm>
#include <vector>

#include "platform/failure.h"

namespace man_page {

namespace {

// One line of a help's list: "  --scale N      show the game ..." and the lines indented below it.
struct Entry {
  std::string term;
  std::vector<std::string> lines;  // of its description
};

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// Text as roff prints it: a backslash is \e, a dash that is not a hyphen inside a word is a minus sign (\-),
// as options and their dashes are written, and a line never starts with a control character.
std::string Escaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool hyphen = c == '-' && i > 0 && i + 1 < text.size() && IsLetter(text[i - 1]) && IsLetter(text[i + 1]);
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-' && !hyphen) {
      out += "\\-";
    } else {
      out += c;
    }
  }
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

std::string Bold(std::string_view text) { return "\\fB" + Escaped(text) + "\\fR"; }

// A usage or an option as manual pages write it: options and literal values bold, placeholders (MAP, N)
// italic, and brackets, bars, commas and spaces plain.
std::string OptionText(std::string_view text) {
  static constexpr std::string_view kPlain = " []|,";
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    if (kPlain.find(text[i]) != std::string_view::npos) {
      out += text[i++];
      continue;
    }
    const std::size_t end = std::min(text.find_first_of(kPlain, i), text.size());
    const std::string_view word = text.substr(i, end - i);
    bool placeholder = word[0] != '-';
    for (char c : word) placeholder = placeholder && ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'));
    out += placeholder ? "\\fI" + Escaped(word) + "\\fR" : Bold(word);
    i = end;
  }
  return out;
}

// The entries of a help's list: each starts two spaces in, its term ending at the first two spaces; lines
// indented further carry on its description.
bool ReadEntries(const std::vector<std::string>& lines, std::vector<Entry>* entries, std::string* why) {
  for (const std::string& line : lines) {
    if (line.rfind("   ", 0) == 0 && !entries->empty()) {
      entries->back().lines.push_back(Trimmed(line));
      continue;
    }
    const std::size_t gap = line.find("  ", 2);
    if (line.rfind("  ", 0) != 0 || line[2] == ' ' || gap == std::string::npos)
      return platform::fail(
          why, "not an entry of a list (two spaces, a term, two spaces, its text): '" + platform::shown(line) + "'");
    entries->push_back({line.substr(2, gap - 2), {Trimmed(line.substr(gap))}});
  }
  return true;
}

// The entries as tagged paragraphs, a description's lines kept apart as the help keeps them.
std::string TaggedParagraphs(const std::vector<Entry>& entries, bool options) {
  std::string out;
  for (const Entry& entry : entries) {
    out += ".TP\n" + (options ? OptionText(entry.term) : Bold(entry.term)) + "\n";
    for (std::size_t i = 0; i < entry.lines.size(); ++i) out += (i ? ".br\n" : "") + Escaped(entry.lines[i]) + "\n";
  }
  return out;
}

struct Sections {
  std::string synopsis, options, controls;
};

bool ReadSections(const platform::HelpText& help, Sections* sections, std::string* why) {
  static constexpr std::string_view kUsage = "usage: ";
  if (help.usage.rfind(kUsage, 0) != 0) return platform::fail(why, "the help does not start with 'usage: '");
  // Each form of the command, a line of the usage, is a line of the synopsis.
  for (std::string usage : SplitLines(help.usage.substr(kUsage.size()))) {
    usage.erase(0, usage.find_first_not_of(' '));
    if (usage.empty()) continue;
    const std::size_t space = usage.find(' ');
    if (!sections->synopsis.empty()) sections->synopsis += ".br\n";
    sections->synopsis += ".B " + Escaped(usage.substr(0, space)) + "\n";
    if (space != std::string::npos) sections->synopsis += OptionText(usage.substr(space + 1)) + "\n";
  }

  // The help's parts are separated by blank lines.
  std::vector<std::string> block;
  const std::vector<std::string> lines = SplitLines(help.body);
  for (std::size_t i = 0; i <= lines.size(); ++i) {
    if (i < lines.size() && !lines[i].empty()) {
      block.push_back(lines[i]);
      continue;
    }
    std::vector<Entry> entries;
    if (!block.empty() && block[0] == "Controls:") {
      if (!ReadEntries({block.begin() + 1, block.end()}, &entries, why)) return false;
      sections->controls = TaggedParagraphs(entries, false);
    } else if (!block.empty() && block[0].rfind("  ", 0) == 0 && sections->options.empty()) {
      if (!ReadEntries(block, &entries, why)) return false;
      sections->options = TaggedParagraphs(entries, true);
    }
    block.clear();
  }
  if (sections->options.empty()) return platform::fail(why, "the help has no list of options");
  return true;
}

}  // namespace

std::optional<std::string> fill(std::string_view page, const platform::HelpText& help, std::string* why) {
  Sections sections;
  if (!ReadSections(help, &sections, why)) return std::nullopt;
  const std::pair<std::string_view, const std::string*> parts[] = {{kSynopsisMarker, &sections.synopsis},
                                                                   {kOptionsMarker, &sections.options},
                                                                   {kControlsMarker, &sections.controls}};
  std::string out;
  bool found[std::size(parts)] = {};
  for (const std::string& line : SplitLines(page)) {
    std::size_t part = 0;
    while (part < std::size(parts) && line != parts[part].first) ++part;
    if (part == std::size(parts)) {
      out += line + "\n";
      continue;
    }
    // Only the controls may be missing, from a program that has none (the relay); then the page asks for none.
    if (parts[part].second->empty()) return platform::nothing(why, "the help has no 'Controls:' list");
    out += *parts[part].second;
    found[part] = true;
  }
  for (std::size_t part = 0; part < std::size(parts); ++part) {
    if (found[part] || parts[part].second->empty()) continue;
    platform::fail(why, "the page has no line " + std::string(parts[part].first));
    return std::nullopt;
  }
  return out;
}

}  // namespace man_page
