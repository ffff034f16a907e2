#include "screen/look/menu_animation.h"

#include <optional>
#include <system_error>

#include "platform/ui/menus.h"

namespace ventrolo {
namespace {

struct TProcessAnimation {
  int stylers = 0;
  /// What the animation was before the first styler of the process switched it off.
  std::optional<bool> before;
};

TProcessAnimation& ProcessAnimation() {
  static TProcessAnimation state;
  return state;
}

std::filesystem::path SharedTempFolder() {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  return error ? std::filesystem::path() : folder;
}

}  // namespace

TMRSWFileBased::TMRSWFileBased(std::string_view name)
    : lock_(SharedTempFolder().empty() ? std::filesystem::path() : SharedTempFolder() / name) {}

TMenuAnimationGuard::TMenuAnimationGuard() : lock_(kMenuOptionsLockName) {
  lock_.TryReadLock();
  TProcessAnimation& state = ProcessAnimation();
  if (state.stylers++ == 0) {
    state.before = ui::MenuAnimation();
    ui::SetMenuAnimation(false);
  }
}

TMenuAnimationGuard::~TMenuAnimationGuard() {
  lock_.Unlock();
  TProcessAnimation& state = ProcessAnimation();
  if (--state.stylers == 0 && state.before) {
    ui::SetMenuAnimation(*state.before);
    state.before.reset();
  }
}

}  // namespace ventrolo
