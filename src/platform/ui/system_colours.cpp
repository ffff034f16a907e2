#include "platform/ui/system_colours.h"

#include <QApplication>
#include <QPalette>
#include <array>

namespace ventrolo::ui {
namespace {

constexpr std::uintptr_t kFirstSystemBrush = 0x1000;
/// Indexes from here on have neither colour nor brush.
constexpr int kLastSystemColour = 30;

struct Source {
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
};

// The classic indexes in their order: scroll bar, desktop, active caption, inactive caption, menu,
// window, window frame, menu text, window text, caption text, active border, inactive border, work space,
// highlight, highlight text, button face, button shadow, grey text, button text, inactive caption text,
// button highlight, dark shadow, light, tooltip text, tooltip background, (none), hot light, two caption
// gradients, menu highlight, menu bar.
const std::array<Source, kLastSystemColour + 1> kSources = {{
    {QPalette::Active, QPalette::Button},
    {QPalette::Active, QPalette::Dark},
    {QPalette::Active, QPalette::Highlight},
    {QPalette::Inactive, QPalette::Highlight},
    {QPalette::Active, QPalette::Window},
    {QPalette::Active, QPalette::Base},
    {QPalette::Active, QPalette::Shadow},
    {QPalette::Active, QPalette::WindowText},
    {QPalette::Active, QPalette::Text},
    {QPalette::Active, QPalette::HighlightedText},
    {QPalette::Active, QPalette::Window},
    {QPalette::Inactive, QPalette::Window},
    {QPalette::Active, QPalette::Mid},
    {QPalette::Active, QPalette::Highlight},
    {QPalette::Active, QPalette::HighlightedText},
    {QPalette::Active, QPalette::Button},
    {QPalette::Active, QPalette::Dark},
    {QPalette::Disabled, QPalette::Text},
    {QPalette::Active, QPalette::ButtonText},
    {QPalette::Inactive, QPalette::HighlightedText},
    {QPalette::Active, QPalette::Light},
    {QPalette::Active, QPalette::Shadow},
    {QPalette::Active, QPalette::Midlight},
    {QPalette::Active, QPalette::ToolTipText},
    {QPalette::Active, QPalette::ToolTipBase},
    {QPalette::Active, QPalette::NoRole},
    {QPalette::Active, QPalette::Link},
    {QPalette::Active, QPalette::Highlight},
    {QPalette::Inactive, QPalette::Highlight},
    {QPalette::Active, QPalette::Highlight},
    {QPalette::Active, QPalette::Window},
}};

}  // namespace

std::optional<std::uint32_t> SystemColour(int index) {
  if (index < 0 || index > kLastSystemColour) return std::nullopt;
  const Source source = kSources[static_cast<std::size_t>(index)];
  if (source.role == QPalette::NoRole) return std::nullopt;
  const QPalette palette = QApplication::instance() ? QApplication::palette() : QPalette();
  return palette.color(source.group, source.role).rgb() & 0xFFFFFF;
}

std::uintptr_t SystemColourBrush(int index) {
  return SystemColour(index) ? kFirstSystemBrush + static_cast<std::uintptr_t>(index) : 0;
}

std::optional<int> SystemColourOfBrush(std::uintptr_t brush) {
  if (brush < kFirstSystemBrush || brush > kFirstSystemBrush + kLastSystemColour) return std::nullopt;
  const int index = static_cast<int>(brush - kFirstSystemBrush);
  return SystemColour(index) ? std::optional<int>(index) : std::nullopt;
}

}  // namespace ventrolo::ui
