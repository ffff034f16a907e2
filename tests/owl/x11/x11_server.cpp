#include "x11_server.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <thread>

#include "platform/ui/paint.h"
#include "support/sandbox.h"
#include "support/ui_environment.h"
#include "system/process.h"

namespace ventrolo::test {
namespace {

constexpr const char* kScreen = "1280x800x24";

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= folders.size()) {
    const std::size_t end = folders.find(':', start);
    const std::string folder = folders.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!folder.empty() && ::access((std::filesystem::path(folder) / program).c_str(), X_OK) == 0) return true;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return false;
}

/// Starts the server (and a window manager, which X programs expect) before the window layer starts.
class X11Environment : public UiEnvironment {
 public:
  void SetUp() override {
    if (!OnPath("Xvfb") || !OnPath("xdotool")) return;
    // The server picks a free display and writes its number, so that test programs may run side by side.
    const std::filesystem::path numberFile = folder_ / "display";
    try {
      server_.emplace(sys::Process::Start("Xvfb", {"-displayfd", "1", "-screen", "0", kScreen, "-nolisten", "tcp"},
                                          {.standardOutput = numberFile, .standardError = "/dev/null"}));
    } catch (const std::exception&) {
      return;
    }
    std::string number;
    for (int attempt = 0; attempt < 100 && number.empty(); ++attempt) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      std::ifstream file(numberFile);
      std::getline(file, number);
    }
    if (number.empty()) return;
    setenv("DISPLAY", (":" + number).c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    available_ = SendInput({"getmouselocation"});
    if (!available_) return;
    if (OnPath("openbox")) {
      try {
        manager_.emplace(
            sys::Process::Start("openbox", {}, {.standardOutput = "/dev/null", .standardError = "/dev/null"}));
      } catch (const std::exception&) {
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    ui::Application::Initialize();
  }

  void TearDown() override {
    UiEnvironment::TearDown();
    if (manager_) manager_->Kill();
    if (server_) server_->Kill();
  }

  static bool available_;

 private:
  TempFolder folder_;
  std::optional<sys::Process> server_;
  std::optional<sys::Process> manager_;
};

bool X11Environment::available_ = false;

const testing::Environment* const kEnvironment = testing::AddGlobalTestEnvironment(new X11Environment);

}  // namespace

bool X11Available() { return X11Environment::available_; }

bool SendInput(const std::vector<std::string>& arguments) {
  try {
    sys::Process tool = sys::Process::Start("xdotool", arguments, {.standardOutput = "/dev/null"});
    const auto exit = tool.Wait(std::chrono::seconds(10));
    if (!exit) tool.Kill();
    return exit && exit->Succeeded();
  } catch (const std::exception&) {
    return false;
  }
}

bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  ui::Application& application = *ui::Application::Instance();
  while (!condition()) {
    if (std::chrono::steady_clock::now() > until) return false;
    if (!application.ProcessMessage()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

void PumpFor(std::chrono::milliseconds time) {
  PumpUntil([] { return false; }, time);
}

void Screenshot(const std::string& name) {
  const char* folder = std::getenv("VENTROLO_SHOTS");
  if (!folder || !*folder) return;
  std::filesystem::create_directories(folder);
  const std::string path = (std::filesystem::path(folder) / (name + ".png")).string();
  try {
    sys::Process::Start("import", {"-window", "root", path}).Wait();
  } catch (const std::exception&) {
    // No ImageMagick: the test goes on without its picture.
  }
}

std::vector<std::string> MouseTo(ui::WindowHandle window, TPoint client) {
  // The window layer counts in device-independent pixels, the tool in those of the screen.
  const TPoint screen = ui::ClientToScreen(window, client);
  const double ratio = ui::PixelRatioOf(window);
  return {"mousemove", "--sync", std::to_string(std::lround(screen.X * ratio)),
          std::to_string(std::lround(screen.Y * ratio))};
}

bool ClickAt(ui::WindowHandle window, TPoint client) {
  std::vector<std::string> move = MouseTo(window, client);
  move.insert(move.end(), {"click", "1"});
  return SendInput(move);
}

std::thread KeysWhenShown(const std::atomic<bool>& ready, std::vector<std::string> steps) {
  return std::thread([&ready, steps] {
    for (int wait = 0; wait < 200 && !ready; ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    for (const std::string& step : steps) {
      if (step.rfind("shot:", 0) == 0) {
        Screenshot(step.substr(5));
      } else if (step == "pause") {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
      } else {
        SendInput({"key", "--delay", "80", step});
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
  });
}

}  // namespace ventrolo::test
