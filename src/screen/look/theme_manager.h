// Connects the program's windows to the look. The theme manager hears of style changes: from this program
// as a refresh deferred to the event loop, from other running programs through a change count kept beside
// the installation's style settings, which it looks at twice a second. Either way the styler refreshes and
// every window is drawn again. Classes registered as pseudo dialogs get the gradient look's dialog
// background.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>

#include "platform/ui/form.h"

class QTimer;

namespace ventrolo {

class TQORThemeMgr {
 public:
  /// The manager of the process, made on first use.
  static TQORThemeMgr& Get();
  /// Frees the manager; at shutdown.
  static void Release();
  ~TQORThemeMgr();

  /// Tells every window of this program and every other running program of the change.
  static void BroadcastStyleChange(bool kind_changed);
  /// Looks whether another program announced a change since the last look; refreshes when one did.
  void CheckForChanges();
  /// How often this manager refreshed the look.
  int Refreshes() const { return refreshes_; }

  /// Windows of the class T (or of one derived from it) get the dialog background.
  template <typename T>
  static void RegisterPseudoDialog() {
    Get().AddPseudo(typeid(T), [](const ui::Control& control) { return dynamic_cast<const T*>(&control) != nullptr; });
  }
  /// Undoes one registration; a class registered twice stays until unregistered twice.
  template <typename T>
  static void UnregisterPseudoDialog() {
    Get().RemovePseudo(typeid(T));
  }
  bool IsPseudoDialog(const ui::Control& control) const;
  bool HasPseudoDialogs() const { return !pseudo_.empty(); }

 private:
  struct TPseudoDialog {
    int count = 0;
    std::function<bool(const ui::Control&)> test;
  };
  TQORThemeMgr();
  /// This program's own change, announced by BroadcastStyleChange.
  void RefreshForOwnChange();
  void AddPseudo(std::type_index type, std::function<bool(const ui::Control&)> test);
  void RemovePseudo(std::type_index type);

  /// Looks at the settings for a style change of another program now and then; none without an event loop.
  std::unique_ptr<QTimer> poll_;
  std::uint32_t seen_count_ = 0;
  int refreshes_ = 0;
  std::map<std::type_index, TPseudoDialog> pseudo_;
};

}  // namespace ventrolo
