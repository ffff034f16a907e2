// A plain window that keeps the commands posted or delivered to it, for tests of controls that post commands.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/window.h"

namespace ventrolo::test {

class CommandSink : ui::WindowEvents {
 public:
  CommandSink() {
    window_ = ui::CreateWindow({.text = "sink"});
    ui::SetWindowEvents(window_, this);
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
  bool CommandEvent(const ui::TCommandEvent& event) override {
    commands_.push_back(event.id);
    return true;
  }

  ui::WindowHandle window_;
  std::vector<std::int32_t> commands_;
};

}  // namespace ventrolo::test
