// See xdriver.h.
#include "xdriver.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "png_writer.h"

namespace e2e {

void pause_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

namespace {

// In a child just forked: it is killed when the test that started it ends, however that ends (a failed
// assertion, Xlib's exit on an X error, ctest's timeout), so no stray game or server outlives its test and
// shows its windows to the next one.
void DieWithParent(pid_t parent) {
  // The setting outlasts execv, so it covers the started program as well as the short stretch of
  // test code the child runs before that.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // A parent that died between fork and prctl sends no signal any more. The child then has another
  // parent, and leaves at once.
  if (getppid() != parent) _exit(125);
}

}  // namespace

// ---- Process ----

Process::Process(const std::string& program, const std::vector<std::string>& args, const std::string& display,
                 const std::string& folder) {
  // mkstemp writes the name it chose over the X's, so these must be writable arrays; the paths are
  // copied from them afterwards.
  char out_name[] = "/tmp/e2e-stdout-XXXXXX";
  char err_name[] = "/tmp/e2e-stderr-XXXXXX";
  const int out = mkstemp(out_name);
  const int fd = mkstemp(err_name);
  stdout_path_ = out_name;
  stderr_path_ = err_name;
  // Read before the fork: the child needs the test's own pid to compare with getppid.
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ == 0) {
    DieWithParent(parent);
    dup2(out, 1);
    dup2(fd, 2);
    setenv("DISPLAY", display.c_str(), 1);
    // The folder changes before execv, so a relative program path is looked up from the new
    // folder. Exit codes 125, 126 and 127 tell apart a lost parent, a bad folder and a program
    // that could not be run.
    if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(126);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Descriptor 2 is already the stderr file, so the reason turns up in stderr_text(). _exit
    // skips the exit handlers and stdio buffers that the child copied from the test.
    std::perror("execv");
    _exit(127);
  }
  close(out);
  close(fd);
}

Process::~Process() {
  // running() also collects a child that has already ended, so the kill cannot reach another
  // process that was given the same pid since.
  if (running()) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  std::filesystem::remove(stdout_path_);
  std::filesystem::remove(stderr_path_);
}

// More than a question: the first call after the program ends reaps it and stores its status, as
// waitpid can report that only once. Later calls answer from status_. A failed fork leaves pid_ at
// -1, which must not reach waitpid, where it means any child.
bool Process::running() {
  if (status_ || pid_ <= 0) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    // Death by a signal is reported the shell's way, as 128 plus the signal's number: SIGKILL, 9,
    // gives 137.
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return false;
  }
  return true;
}

// Looks every 10 ms through running(), which fills in status_. Running out of time does not stop
// the program; the destructor does that. Even a timeout of zero checks once.
std::optional<int> Process::wait(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (running() && std::chrono::steady_clock::now() < deadline) pause_ms(10);
  return status_;
}

namespace {

std::string file_text(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

std::string Process::stdout_text() const { return file_text(stdout_path_); }

std::string Process::stderr_text() const { return file_text(stderr_path_); }

// ---- Xvfb ----

// Xvfb picks a free display itself and writes its number on the pipe once it is ready to take clients, so
// two servers never race for one number and no one connects too early.
Xvfb::Xvfb(int width, int height) {
  int ready[2];
  if (pipe(ready) != 0) return;
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ == 0) {
    DieWithParent(parent);
    close(ready[0]);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    // A descriptor made by pipe() stays open across exec, so the server can be told its number as
    // text.
    const std::string fd = std::to_string(ready[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-noreset", "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  // The test must give up its own copy of the write end. Otherwise a server that fails to start
  // would never bring end of file, and the poll below would sit out its ten seconds.
  close(ready[1]);
  std::string number;
  // The ten seconds apply to each byte, not to the whole line. "97" and a newline make the display
  // ":97"; end of file makes read return 0 and ends the loop.
  pollfd wait{ready[0], POLLIN, 0};
  char c = 0;
  while (poll(&wait, 1, 10000) > 0 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
  close(ready[0]);
  if (!number.empty()) display_ = ":" + number;
}

Xvfb::~Xvfb() {
  if (pid_ > 0) {
    // SIGTERM lets the server shut down in order and clear away its lock and socket, which SIGKILL
    // would leave behind.
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
}

// ---- Screenshot ----

std::array<int, 3> Screenshot::at(int x, int y) const {
  // No real pixel has a channel of -1, so a point outside the shot never equals a colour that a
  // test looks for.
  if (x < 0 || y < 0 || x >= width || y >= height) return {-1, -1, -1};
  const std::uint8_t* p = rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3;
  return {p[0], p[1], p[2]};
}

bool Screenshot::save_png(const std::string& path) const {
  return pngwrite::save(path, pngwrite::encode_rgb(width, height, rgb));
}

// The part always has the size asked for. Where it reaches past the shot, at() gives -1, which
// becomes 255 as a byte, so that area is white.
Screenshot Screenshot::crop(int x0, int y0, int w, int h) const {
  Screenshot part;
  part.width = w;
  part.height = h;
  part.rgb.reserve(static_cast<std::size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c : at(x0 + x, y0 + y)) part.rgb.push_back(static_cast<std::uint8_t>(c));
  return part;
}

// Takes the top-left pixel of each block, and leaves out a remainder at the right and bottom: 641
// pixels by a factor of 2 give 320. The factor must not be 0.
Screenshot Screenshot::shrunk(int factor) const {
  Screenshot small;
  small.width = width / factor;
  small.height = height / factor;
  small.rgb.reserve(static_cast<std::size_t>(small.width) * small.height * 3);
  for (int y = 0; y < small.height; ++y)
    for (int x = 0; x < small.width; ++x)
      for (int c : at(x * factor, y * factor)) small.rgb.push_back(static_cast<std::uint8_t>(c));
  return small;
}

// Each block is compared with its own top-left pixel, up to the first difference. Incomplete
// blocks at the right and bottom edges are not counted. A factor of 0 would never finish.
int Screenshot::mixed_blocks(int factor) const {
  int mixed = 0;
  for (int by = 0; by + factor <= height; by += factor)
    for (int bx = 0; bx + factor <= width; bx += factor) {
      bool same = true;
      for (int y = by; y < by + factor && same; ++y)
        for (int x = bx; x < bx + factor && same; ++x) same = at(x, y) == at(bx, by);
      mixed += same ? 0 : 1;
    }
  return mixed;
}

// ---- XDriver ----

namespace {

// A window listed a moment ago may be gone by the next request: one of a game that has just ended, which the
// server takes down only when it notices that the program's connection closed. Such a request fails (and the window is passed
// over), instead of Xlib's default handler ending the test program. Any other error still ends it, as before.
int on_x_error(Display* display, XErrorEvent* error) {
  // Xlib ignores the value returned here; the call that failed reports it through its own result,
  // which the callers check or have prepared defaults for.
  if (error->error_code == BadWindow || error->error_code == BadDrawable) return 0;
  char text[256] = "";
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr, "X error: %s (request %d)\n", text, error->request_code);
  std::exit(1);
}

}  // namespace

// An empty name is no display (a private server that did not start), not the default one.
XDriver::XDriver(const std::string& display) {
  if (display.empty()) return;
  // The handler belongs to the whole process, so it also serves connections that a test opens for
  // itself.
  XSetErrorHandler(on_x_error);
  display_ = XOpenDisplay(display.c_str());
}

XDriver::~XDriver() {
  if (display_) XCloseDisplay(display_);
}

// Sends what Xlib has buffered and waits until the server has handled it, so input has been
// injected by the time the calling method returns. Needs an open display, as do the methods below:
// check connected() first.
void XDriver::sync() { XSync(display_, False); }

std::string XDriver::title(Window w) {
  char* name = nullptr;
  std::string result;
  if (XFetchName(display_, w, &name) && name) {
    result = name;
    XFree(name);
  }
  if (result.empty()) {
    // SDL sets the UTF-8 title too; read it when the old-style name is missing.
    Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
    Atom net_name = XInternAtom(display_, "_NET_WM_NAME", False);
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    // The length is counted in units of four bytes, so up to 4096 bytes of title are read.
    if (XGetWindowProperty(display_, w, net_name, 0, 1024, False, utf8, &type, &format, &items, &after, &data) ==
            Success &&
        data) {
      result.assign(reinterpret_cast<char*>(data), items);
      XFree(data);
    }
  }
  return result;
}

std::optional<std::array<int, 2>> XDriver::icon_size(Window w) {
  const Atom icon = XInternAtom(display_, "_NET_WM_ICON", False);
  Atom type;
  int format;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  std::optional<std::array<int, 2>> size;
  // The property starts with the icon's width and height, followed by its pixels, so two values
  // are enough.
  if (XGetWindowProperty(display_, w, icon, 0, 2, False, XA_CARDINAL, &type, &format, &items, &after, &data) ==
          Success &&
      data && items == 2) {
    const long* values = reinterpret_cast<const long*>(data);  // format 32 arrives as longs
    size = std::array<int, 2>{static_cast<int>(values[0]), static_cast<int>(values[1])};
  }
  // Data can arrive even when the test above fails, with fewer than two items for instance, so it
  // is freed outside that branch.
  if (data) XFree(data);
  return size;
}

std::optional<Window> XDriver::find_window(const std::string& wanted, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  do {
    Window root_return, parent;
    Window* children = nullptr;
    unsigned int count = 0;
    std::optional<Window> found;
    // Lists only the root's direct children, from the bottom of the stack to the top: of two
    // windows with the same title, the lower one is found.
    if (XQueryTree(display_, DefaultRootWindow(display_), &root_return, &parent, &children, &count)) {
      for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        // A window that has gone since the listing makes this return 0. One not yet mapped is
        // skipped too, and may match on a later round.
        if (XGetWindowAttributes(display_, children[i], &attributes) && attributes.map_state == IsViewable &&
            title(children[i]) == wanted)
          found = children[i];
      }
      if (children) XFree(children);
    }
    if (found) return found;
    pause_ms(50);
  } while (std::chrono::steady_clock::now() < deadline);
  return std::nullopt;
}

std::array<int, 2> XDriver::size(Window w) {
  XWindowAttributes attributes{};  // 0 × 0 for a window that is gone
  XGetWindowAttributes(display_, w, &attributes);
  return {attributes.width, attributes.height};
}

std::array<int, 2> XDriver::screen_size() {
  return {DisplayWidth(display_, DefaultScreen(display_)), DisplayHeight(display_, DefaultScreen(display_))};
}

void XDriver::move_pointer(Window w, int x, int y) {
  int root_x = 0, root_y = 0;
  Window child;
  // XTEST takes positions on the screen, not in the window: with the window at (100, 50), the
  // point (10, 20) becomes (110, 70).
  XTranslateCoordinates(display_, w, DefaultRootWindow(display_), x, y, &root_x, &root_y, &child);
  XTestFakeMotionEvent(display_, DefaultScreen(display_), root_x, root_y, CurrentTime);
  sync();
}

// Names no window: the press lands wherever the pointer is, so move_pointer comes first.
void XDriver::press_button(int button) {
  XTestFakeButtonEvent(display_, static_cast<unsigned>(button), True, CurrentTime);
  sync();
}

void XDriver::release_button(int button) {
  XTestFakeButtonEvent(display_, static_cast<unsigned>(button), False, CurrentTime);
  sync();
}

void XDriver::click(int button) {
  press_button(button);
  release_button(button);
}

// Presses the bare key without modifiers, so "A" types the same as "a". The key goes to whichever
// window has the input focus.
void XDriver::key(const std::string& keysym_name) {
  const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keysym_name.c_str()));
  XTestFakeKeyEvent(display_, code, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, False, CurrentTime);
  sync();
}

void XDriver::close_box(Window w) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = w;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With no event mask the server hands the message to the client that created the window. That
  // program decides whether to close; nothing is destroyed here.
  XSendEvent(display_, w, False, NoEventMask, &event);
  sync();
}

void XDriver::resize(Window w, int width, int height) {
  XMoveResizeWindow(display_, w, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
  sync();
}

Screenshot XDriver::screenshot(Window w) {
  Screenshot shot;
  const auto [width, height] = size(w);
  XImage* image = XGetImage(display_, w, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes,
                            ZPixmap);
  // A window that is gone gives no image, and the caller gets an empty shot of 0 × 0.
  if (!image) return shot;
  shot.width = width;
  shot.height = height;
  shot.rgb.resize(static_cast<std::size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      std::uint8_t* p = shot.rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3;
      // The fixed shifts expect red in the third byte, green in the second and blue in the lowest:
      // the pixel 0x4080C0 becomes 64, 128, 192. The 24-bit screen that Xvfb is started with fits
      // this.
      p[0] = static_cast<std::uint8_t>((pixel & image->red_mask) >> 16);
      p[1] = static_cast<std::uint8_t>((pixel & image->green_mask) >> 8);
      p[2] = static_cast<std::uint8_t>(pixel & image->blue_mask);
    }
  XDestroyImage(image);
  return shot;
}

}  // namespace e2e
