// Kept texts in a page: the browser's localStorage for the site, each text under a key that starts with
// "brindlemark-pellicor/" (both games share the site, as they share folders on the desktop). A browser that keeps
// nothing for the site, or refuses, keeps nothing and says why. A file handed over is downloaded.
#include <emscripten.h>

#include <vector>

#include "platform/failure.h"
#include "platform/kept_text.h"

// Each function catches what the browser throws (storage switched off, full, or refused to the page) and writes
// its message into `problem` instead.
EM_JS(int, storage_keep_js, (const char* key, const char* text, int size, char* problem, int room), {
  try {
    if (!window.localStorage) throw new Error("this browser keeps nothing for the site");
    window.localStorage.setItem(UTF8ToString(key), new TextDecoder().decode(HEAPU8.subarray(text, text + size)));
    return 1;
  } catch (e) {
    stringToUTF8(String(e && e.message || e), problem, room);
    return 0;
  }
});

// The kept text's length in UTF-8, or -1 when none is kept (or none can be read).
EM_JS(int, storage_length_js, (const char* key), {
  try {
    var text = window.localStorage ? window.localStorage.getItem(UTF8ToString(key)) : null;
    return text == null ? -1 : new TextEncoder().encode(text).length;
  } catch (e) {
    return -1;
  }
});

// Copies the kept text into `out` when it takes `room` bytes exactly; -1 otherwise (it changed meanwhile).
EM_JS(int, storage_copy_js, (const char* key, char* out, int room), {
  try {
    var text = window.localStorage ? window.localStorage.getItem(UTF8ToString(key)) : null;
    if (text == null) return -1;
    var bytes = new TextEncoder().encode(text);
    if (bytes.length != room) return -1;
    HEAPU8.set(bytes, out);
    return bytes.length;
  } catch (e) {
    return -1;
  }
});

EM_JS(void, storage_forget_js, (const char* key), {
  try {
    if (window.localStorage) window.localStorage.removeItem(UTF8ToString(key));
  } catch (e) {
  }
});

// Offers `text` as a file named `name`: a link to it, clicked as the player would click it.
EM_JS(int, offer_download_js, (const char* name, const char* text, int size, char* problem, int room), {
  try {
    var url = URL.createObjectURL(new Blob([HEAPU8.slice(text, text + size)], {
      type:
        "text/plain"
    }));
    var link = document.createElement('a');
    link.href = url;
    link.download = UTF8ToString(name);
    link.style.display = 'none';
    document.body.appendChild(link);
    link.click();
    link.remove();
    // Long enough for the browser to have saved it.
    setTimeout(
        function() { URL.revokeObjectURL(url); }, 60000);
    return 1;
  } catch (e) {
    stringToUTF8(String(e && e.message || e), problem, room);
    return 0;
  }
});

namespace platform {

namespace {

constexpr std::string_view kKeyPrefix = "brindlemark-pellicor/";
constexpr std::string_view kPlace = "this browser's storage for the site";
constexpr int kProblemRoom = 512;

bool name_refused(std::string_view name, std::string* why) { return fail(why, kept_name_refusal(name)); }

bool is_utf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Char c = decode_utf8(text.substr(at));
    if (c.length == 0) return false;
    at += c.length;
  }
  return true;
}

// The browser's storage holds characters: a text must be UTF-8 to come back byte for byte.
bool storable(std::string_view name, std::string_view text, std::string* why) {
  if (!is_kept_name(name)) return name_refused(name, why);
  if (!is_utf8(text))
    return fail(why, "cannot keep " + shown(name) + " in " + std::string(kPlace) + ": not UTF-8 text");
  return true;
}

// Both kinds share the one storage, each under a name of its own, so that a setting and a state of the same name
// are two texts, as they are two files on the desktop.
std::string key(KeptKind kind, std::string_view name) {
  return std::string(kKeyPrefix) + (kind == KeptKind::Setting ? "setting/" : "state/") + std::string(name);
}

}  // namespace

std::optional<std::string> kept_text(KeptKind kind, std::string_view name) {
  if (!is_kept_name(name)) return std::nullopt;
  const std::string where = key(kind, name);
  const int length = storage_length_js(where.c_str());
  if (length < 0) return std::nullopt;
  std::string text(static_cast<std::size_t>(length), '\0');
  if (storage_copy_js(where.c_str(), text.data(), length) != length) return std::nullopt;
  return text;
}

bool keep_text(KeptKind kind, std::string_view name, std::string_view text, std::string* why) {
  if (!storable(name, text, why)) return false;
  std::vector<char> problem(kProblemRoom, '\0');
  const std::string where = key(kind, name);
  if (storage_keep_js(where.c_str(), text.data(), static_cast<int>(text.size()), problem.data(), kProblemRoom))
    return true;
  return fail(why, "cannot keep " + shown(name) + " in " + std::string(kPlace) + ": " + shown(problem.data()));
}

void forget_text(KeptKind kind, std::string_view name) {
  if (is_kept_name(name)) storage_forget_js(key(kind, name).c_str());
}

std::string kept_place(KeptKind, std::string_view) { return std::string(kPlace); }

bool hand_over_file(std::string_view name, std::string_view text, std::string* where, std::string* why) {
  if (!is_kept_name(name)) return name_refused(name, why);
  std::vector<char> problem(kProblemRoom, '\0');
  const std::string file(name);
  if (!offer_download_js(file.c_str(), text.data(), static_cast<int>(text.size()), problem.data(), kProblemRoom))
    return fail(why, "cannot hand over " + shown(name) + ": " + shown(problem.data()));
  if (where) *where = "your browser's downloads as " + file;
  return true;
}

}  // namespace platform
