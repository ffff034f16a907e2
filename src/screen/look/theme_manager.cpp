#include "screen/look/theme_manager.h"

#include <QCoreApplication>
#include <QTimer>

#include "base/settings.h"
#include "platform/ui/dispatch_guard.h"
#include "platform/ui/menus.h"
#include "platform/ui/paint.h"
#include "screen/look/concrete_styler.h"
#include "screen/look/menu_items.h"
#include "screen/look/style_params.h"

namespace ventrolo {
namespace {

constexpr std::string_view kChangeCountValue = "StyleChangeCount";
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

TQORThemeMgr::TQORThemeMgr() : seen_count_(StoredChangeCount()) {
  if (!QCoreApplication::instance()) return;
  poll_ = std::make_unique<QTimer>();
  QObject::connect(poll_.get(), &QTimer::timeout, [this] { ui::detail::Guarded([this] { CheckForChanges(); }); });
  poll_->start(kPollMilliseconds);
}

TQORThemeMgr::~TQORThemeMgr() = default;

void TQORThemeMgr::BroadcastStyleChange(bool /*kind_changed*/) {
  TQORThemeMgr& manager = Get();
  // Other programs see the count change; this one refreshes once the caller has unwound and takes the new
  // count as seen.
  manager.seen_count_ = StoredChangeCount() + 1;
  UserRegWriteDWord(StylerKeyPath(), kChangeCountValue, manager.seen_count_);
  FlushSettings();
  if (manager.poll_) {
    QTimer::singleShot(0, manager.poll_.get(),
                       [&manager] { ui::detail::Guarded([&manager] { manager.RefreshForOwnChange(); }); });
  }
}

void TQORThemeMgr::CheckForChanges() {
  const std::uint32_t count = StoredChangeCount();
  if (count == seen_count_) return;
  seen_count_ = count;
  ++refreshes_;
  TConcreteStyler::Refresh();
}

void TQORThemeMgr::RefreshForOwnChange() {
  ++refreshes_;
  TConcreteStyler::Refresh();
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
