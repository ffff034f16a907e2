// How a window is framed: where it sits (inside a parent, on its own, or as a popup over its owner) and the
// options of its frame, its visibility and its place in the tab order. What a control shows beyond that
// is in its control options.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace ventrolo::ui {

/// Where a window sits: a child inside its parent's client area, a top-level window of its own, or a
/// popup (a tool or menu window) over its owner.
enum class FrameKind : std::uint8_t { TopLevel, Child, Popup };

enum class FrameOption : std::uint32_t {
  Visible = 1U << 0,
  Disabled = 1U << 1,
  /// A title bar.
  Caption = 1U << 2,
  /// A thin line round the window.
  Border = 1U << 3,
  /// The fixed frame of a dialog.
  DialogFrame = 1U << 4,
  /// A frame the user can drag to size the window.
  SizableFrame = 1U << 5,
  SystemMenu = 1U << 6,
  MinimizeBox = 1U << 7,
  MaximizeBox = 1U << 8,
  VerticalScrollBar = 1U << 9,
  HorizontalScrollBar = 1U << 10,
  /// A control the tab key stops at.
  TabStop = 1U << 11,
  /// The first control of a group that the arrow keys move within.
  Group = 1U << 12,
  ClipChildren = 1U << 13,
  ClipSiblings = 1U << 14,
  Minimized = 1U << 15,
  Maximized = 1U << 16,
  /// A top-level window kept above the other windows.
  StayOnTop = 1U << 17,
};

/// A window's kind and frame options, as a value.
class WindowFrame {
 public:
  constexpr WindowFrame() = default;
  constexpr WindowFrame(FrameKind kind, std::initializer_list<FrameOption> options = {}) : kind_(kind) {
    for (const FrameOption option : options) Set(option);
  }

  constexpr FrameKind Kind() const { return kind_; }
  constexpr void SetKind(FrameKind kind) { kind_ = kind; }
  constexpr bool IsChild() const { return kind_ == FrameKind::Child; }
  constexpr bool IsPopup() const { return kind_ == FrameKind::Popup; }

  constexpr bool Has(FrameOption option) const { return (options_ & Bit(option)) != 0; }
  constexpr WindowFrame& Set(FrameOption option, bool on = true) {
    options_ = on ? options_ | Bit(option) : options_ & ~Bit(option);
    return *this;
  }
  /// A copy with the option set or cleared.
  [[nodiscard]] constexpr WindowFrame With(FrameOption option, bool on = true) const {
    WindowFrame copy = *this;
    return copy.Set(option, on);
  }
  [[nodiscard]] constexpr WindowFrame Without(FrameOption option) const { return With(option, false); }
  /// The options of both frames; a popup of either is a popup, else a child of either a child.
  [[nodiscard]] constexpr WindowFrame Joined(const WindowFrame& other) const {
    WindowFrame copy = *this;
    copy.options_ |= other.options_;
    if (IsPopup() || other.IsPopup()) {
      copy.kind_ = FrameKind::Popup;
    } else if (IsChild() || other.IsChild()) {
      copy.kind_ = FrameKind::Child;
    }
    return copy;
  }

  constexpr bool operator==(const WindowFrame&) const = default;

 private:
  static constexpr std::uint32_t Bit(FrameOption option) { return static_cast<std::uint32_t>(option); }

  FrameKind kind_ = FrameKind::TopLevel;
  std::uint32_t options_ = 0;
};

}  // namespace ventrolo::ui
