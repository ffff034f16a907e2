// The two special states of a panel control that edits several objects at once: it stands for objects that
// differ (mixed), or for objects that each keep their own (unset). At most one of the two is on.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace ventrolo {

class TSpecialStates {
 public:
  /// What switching did to a list that keeps the special entry at its top.
  enum class TChange : std::uint8_t { None, Inserted, Replaced, Removed };

  bool Mixed() const { return mixed_; }
  bool Unset() const { return unset_; }
  /// Switching one on takes the other off.
  TChange SetMixed(bool on) { return Switch(mixed_, unset_, on); }
  TChange SetUnset(bool on) { return Switch(unset_, mixed_, on); }

 private:
  static TChange Switch(bool& mine, bool& other, bool on) {
    if (on == mine) return TChange::None;
    mine = on;
    if (!on) return TChange::Removed;
    if (!other) return TChange::Inserted;
    other = false;
    return TChange::Replaced;
  }
  bool mixed_ = false;
  bool unset_ = false;
};

/// Puts a switch's change to a list whose special entry, when present, is its first; false when nothing
/// changed.
template <typename T>
bool ApplySpecialChange(std::vector<T>& items, TSpecialStates::TChange change, T special) {
  switch (change) {
    case TSpecialStates::TChange::Inserted:
      items.insert(items.begin(), std::move(special));
      return true;
    case TSpecialStates::TChange::Replaced:
      items.front() = std::move(special);
      return true;
    case TSpecialStates::TChange::Removed:
      items.erase(items.begin());
      return true;
    case TSpecialStates::TChange::None:
      break;
  }
  return false;
}

}  // namespace ventrolo
