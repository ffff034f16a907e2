// A plain window that keeps the commands posted or sent to it, for tests of controls that post commands.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/window.h"

namespace ventrolo::test {

class CommandSink {
 public:
  CommandSink() {
    window_ = ui::CreateWindow({.text = "sink"});
    ui::SetWindowProc(window_, [this](ui::WindowHandle window, ui::Message& message) {
      if (message.msg == ui::kWmCommand) {
        commands_.push_back(static_cast<std::int32_t>(message.wParam));
      } else {
        ui::DefaultWindowProc(window, message);
      }
    });
  }
  ~CommandSink() { ui::DestroyWindow(window_); }
  CommandSink(const CommandSink&) = delete;
  CommandSink& operator=(const CommandSink&) = delete;

  ui::WindowHandle Window() const { return window_; }
  /// The commands that came, once the posted ones are handled.
  std::vector<std::int32_t> Take() {
    ui::Application::Instance()->ProcessMessages();
    return std::exchange(commands_, {});
  }

 private:
  ui::WindowHandle window_;
  std::vector<std::int32_t> commands_;
};

}  // namespace ventrolo::test
