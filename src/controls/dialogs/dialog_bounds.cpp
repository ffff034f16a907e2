#include "controls/dialogs/dialog_bounds.h"

#include <array>
#include <charconv>

#include <fmt/format.h>

#include "base/settings.h"

namespace ventrolo {

std::optional<TRect> ReadDialogBounds(std::string_view name) {
  std::string text;
  if (name.empty() || !UserRegReadStr(JoinRegPath(kDialogsKey, name), kDialogBoundsValue, text)) return std::nullopt;
  std::array<std::int32_t, 4> values{};
  const char* pos = text.data();
  const char* const end = text.data() + text.size();
  for (std::int32_t& value : values) {
    while (pos < end && *pos == ' ') ++pos;
    const auto [next, error] = std::from_chars(pos, end, value);
    if (error != std::errc()) return std::nullopt;
    pos = next;
  }
  const TRect bounds{values[0], values[1], values[2], values[3]};
  if (bounds.IsEmpty()) return std::nullopt;
  return bounds;
}

bool WriteDialogBounds(std::string_view name, const TRect& bounds) {
  if (name.empty() || bounds.IsEmpty()) return false;
  return UserRegWriteStr(JoinRegPath(kDialogsKey, name), kDialogBoundsValue,
                         fmt::format("{} {} {} {}", bounds.Left, bounds.Top, bounds.Right, bounds.Bottom));
}

}  // namespace ventrolo
