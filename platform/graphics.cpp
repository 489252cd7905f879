// Placeholder until the SDL/GL backend lands.
#include "platform/graphics.h"

namespace platform {
struct Graphics::Impl {};
Graphics::Graphics(Clock& clock) : clock_(clock) {}
Graphics::~Graphics() = default;
void Graphics::set_caption(const std::string& caption) { caption_ = caption; }
bool Graphics::open(int, int, int, int) { return fail("graphics are not built yet"); }
bool Graphics::fail(const std::string& why) {
  error_ = why;
  return false;
}
void Graphics::attach_input(Input&) {}
void Graphics::present(const DrawList&, const ImageStore&) {}
void Graphics::render(const DrawList&, const ImageStore&) {}
void Graphics::swap() {}
void Graphics::finish() {}
std::vector<std::uint8_t> Graphics::read_pixels() { return {}; }
void Graphics::hide_pointer(bool) {}
int Graphics::rate() const { return 60; }
int Graphics::draw_calls() const { return 0; }
void Graphics::pace() {}
}  // namespace platform
