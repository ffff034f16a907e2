// Controls of the panels that edit several objects at once and show when the objects differ: a check box
// with a third, grey state; a colour button that may stand for differing colours or for "each keeps its
// own"; lists of coded choices with a mixed entry; and the valences of an element, the allowed ones marked.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/resources.h"
#include "controls/panel/special_states.h"
#include "graphics/colors.h"

namespace ventrolo {

/// The value of a grey check box: the objects differ.
inline constexpr std::uint8_t kMixedCheckValue = 255;

class TMixedCheckBox {
 public:
  enum TState : std::uint8_t { Unchecked = 0, Checked = 1, Grayed = 2 };

  void SetAllowMixed(bool allow) { allowMixed_ = allow; }
  bool AllowMixed() const { return allowMixed_; }
  /// A click advances unchecked, checked and, when mixed is allowed, grey, and back to unchecked.
  void Click();
  /// 0 or 1, or 255 for grey.
  void SetValue(std::uint8_t value);
  std::uint8_t GetValue() const { return state_ == Grayed ? kMixedCheckValue : static_cast<std::uint8_t>(state_); }
  TState State() const { return state_; }

 private:
  bool allowMixed_ = true;
  TState state_ = Unchecked;
};

/// The colour that stands for "no colour chosen": the objects keep their own.
inline constexpr TColor kUnsetColor = 0x20000000;
/// The colour that stands for differing colours.
inline constexpr TColor kMixedButtonColor = 0x10000000;

class TMixedColorButton {
 public:
  /// At most one of the two is on.
  void SetMixed(bool on) { states_.SetMixed(on); }
  void SetUnset(bool on) { states_.SetUnset(on); }
  bool HasMixed() const { return states_.Mixed(); }
  bool HasUnset() const { return states_.Unset(); }
  void SetColor(TColor colour) { colour_ = colour; }
  TColor GetColor() const { return colour_; }
  /// The colour goes to the variable unless it is the unset colour; the button always answers.
  bool GetColorIfSet(TColor& colour) const;

 private:
  TColor colour_ = 0;
  TSpecialStates states_;
};

/// A list of coded entries, the mixed entry first when offered. Its texts are consecutive strings.
class TMixedChoice {
 public:
  /// The radicals by multiplicity: none, singlet, doublet, triplet (codes 0, 2, 1, 3); 4 is mixed.
  static TMixedChoice FourWay();
  /// Codes 0 to 4 in order; 5 is mixed.
  static TMixedChoice FiveWay();

  std::uint8_t MixedCode() const { return static_cast<std::uint8_t>(codes_.size()); }
  /// The entries, and the one the code selects: its own, or the first for any other code.
  std::vector<std::string> Entries(bool allowMixed) const;
  int IndexOf(std::uint8_t code, bool allowMixed) const;
  /// The code of a chosen entry; the mixed entry, or no choice without a mixed entry, give the mixed code.
  /// Other indexes leave the variable alone.
  void Apply(int selected, bool allowMixed, std::uint8_t& code) const;

 private:
  TMixedChoice(ResId first, std::vector<std::uint8_t> codes) : first_(first), codes_(std::move(codes)) {}
  ResId first_;
  std::vector<std::uint8_t> codes_;
};

/// How a list entry is drawn: a colour code (1 black, 2 dark blue, 3 dark red, 4 blue) in the low byte and a
/// weight code (1 normal, else bold) in the next.
struct TEditLabelState {
  std::uint32_t state = 0;
  TColor Colour() const;
  bool Bold() const { return ((state >> 8) & 0xFF) != 1; }
};
inline constexpr TEditLabelState kAllowedValenceLabel{4};
inline constexpr TEditLabelState kOtherValenceLabel{257};

inline constexpr int kMaxListedValence = 8;
/// The valences that the element allows, from those its table lists; nitrogen and boron are held to 3, and
/// no element allows any.
std::vector<int> AllowedValences(std::string_view symbol, std::span<const int> listed);
/// The labels of the valences 0 to 8: the allowed ones blue and bold.
std::array<TEditLabelState, kMaxListedValence + 1> ValenceLabels(std::span<const int> allowed);

}  // namespace ventrolo
