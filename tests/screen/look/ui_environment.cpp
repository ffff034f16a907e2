// The look tests draw on images and, for the showcase, in a window: the window layer starts before the first
// test, so that the toolkit is made with its widgets rather than for images alone, and ends after the last.
#include "support/ui_environment.h"
#include <cstdlib>

#include "support/sandbox.h"

namespace ventrolo::test {
namespace {

class LookEnvironment : public UiEnvironment {
 public:
  void SetUp() override {
    // The showcase, asked to stay on a display, shows there; every other run draws offscreen.
    const char* display = std::getenv("DISPLAY");
    if (std::getenv("VENTROLO_SHOWCASE_SECONDS") != nullptr && display != nullptr && *display)
      setenv("QT_QPA_PLATFORM", "xcb", 1);
    ui::Application::Initialize();
  }

 private:
  Sandbox sandbox_;
};

const testing::Environment* const kEnvironment = testing::AddGlobalTestEnvironment(new LookEnvironment);

}  // namespace
}  // namespace ventrolo::test
