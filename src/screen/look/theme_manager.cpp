#include "screen/look/theme_manager.h"

#include "base/settings.h"
#include "platform/ui/menus.h"
#include "platform/ui/paint.h"
#include "platform/ui/registered_message.h"
#include "screen/look/concrete_styler.h"
#include "screen/look/menu_items.h"
#include "screen/look/style_params.h"

namespace ventrolo {
namespace {

constexpr std::string_view kChangeCountValue = "StyleChangeCount";
constexpr std::uintptr_t kPollTimer = 1;
constexpr int kPollMilliseconds = 500;

std::unique_ptr<TQORThemeMgr>& Manager() {
  static std::unique_ptr<TQORThemeMgr> manager;
  return manager;
}

std::uint32_t StoredChangeCount() { return UserRegReadDWordDef(StylerKeyPath(), kChangeCountValue, 0); }

}  // namespace

TQORThemeMgr& TQORThemeMgr::Get() {
  if (!Manager()) Manager().reset(new TQORThemeMgr);
  return *Manager();
}

void TQORThemeMgr::Release() { Manager().reset(); }

TQORThemeMgr::TQORThemeMgr() : message_(ui::RegisterMessage(kStyleChangedMessageName)) {
  seen_count_ = StoredChangeCount();
  ui::WindowSpec spec;
  spec.frame = ui::WindowFrame(ui::FrameKind::Popup);
  window_ = ui::CreateWindow(spec);
  ui::SetWindowProc(window_, [this](ui::WindowHandle window, ui::Message& message) { WndProc(window, message); });
  ui::SetWindowEvents(window_, this);
  ui::SetTimer(window_, kPollTimer, kPollMilliseconds);
}

TQORThemeMgr::~TQORThemeMgr() {
  if (ui::IsWindow(window_)) {
    ui::KillTimer(window_, kPollTimer);
    ui::DestroyWindow(window_);
  }
}

void TQORThemeMgr::BroadcastStyleChange(bool kind_changed) {
  TQORThemeMgr& manager = Get();
  // Other programs see the count change; this one hears the message and takes the new count as seen.
  manager.seen_count_ = StoredChangeCount() + 1;
  UserRegWriteDWord(StylerKeyPath(), kChangeCountValue, manager.seen_count_);
  FlushSettings();
  ui::PostMessage(manager.window_, manager.message_, kind_changed ? 1 : 0, 0);
}

void TQORThemeMgr::CheckForChanges() {
  const std::uint32_t count = StoredChangeCount();
  if (count == seen_count_) return;
  seen_count_ = count;
  ++refreshes_;
  TConcreteStyler::Refresh();
}

void TQORThemeMgr::TimerEvent(const ui::TTimerEvent& event) {
  if (event.id == kPollTimer) CheckForChanges();
}

void TQORThemeMgr::WndProc(ui::WindowHandle, ui::Message& message) {
  if (message.msg == message_) {
    ++refreshes_;
    TConcreteStyler::Refresh();
  }
}

void TQORThemeMgr::AddPseudo(std::type_index type, std::function<bool(const ui::Control&)> test) {
  TPseudoDialog& entry = pseudo_[type];
  if (entry.count++ == 0) entry.test = std::move(test);
}

void TQORThemeMgr::RemovePseudo(std::type_index type) {
  const auto found = pseudo_.find(type);
  if (found != pseudo_.end() && --found->second.count <= 0) pseudo_.erase(found);
}

bool TQORThemeMgr::IsPseudoDialog(const ui::Control& control) const {
  for (const auto& [type, entry] : pseudo_) {
    if (entry.test(control)) return true;
  }
  return false;
}

}  // namespace ventrolo
