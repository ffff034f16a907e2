// The commands that a window object answers. Menu items, keys and toolbar buttons name a command by the id
// that the resources give it; the window object that knows the id says whether it can act now, whether it
// shows as checked, and what it does. A command is asked of the window that has the focus and then of its
// owners, so the innermost window that knows it acts and the menus and buttons show its state.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace ventrolo {

using CommandId = std::uint16_t;

/// How a command stands: known to some window on the way up, and if so whether it can act and is checked.
struct TCommandStatus {
  bool known = false;
  bool enabled = false;
  bool checked = false;
};

/// How a command presents itself on the menus, bars and help that are made from the table; what is empty
/// comes from the resources.
struct TCommandInfo {
  /// The menu item, with its hotkey mark, and the submenu that holds it (captions joined by " > ").
  std::string caption;
  std::string menu;
  /// The toolbar button's picture (0: none) and tooltip.
  std::uint16_t icon = 0;
  std::string tooltip;
  /// The help topic and the status line's help.
  std::uint16_t helpContext = 0;
  std::string help;
};

class TCommandTable {
 public:
  /// The action gets the id, so that one entry serves a range (recent files, templates).
  using Action = std::function<void(CommandId id)>;
  using Test = std::function<bool(CommandId id)>;

  struct Entry {
    CommandId first = 0;
    CommandId last = 0;
    Action action;
    /// None: the command can always act.
    Test enabled;
    /// None: the command never shows as checked.
    Test checked;

    bool IsEnabled(CommandId id) const { return !enabled || enabled(id); }
    bool IsChecked(CommandId id) const { return checked && checked(id); }
    /// Whether the state depends on the moment: only then do menus and buttons need to follow it.
    bool HasState() const { return enabled || checked; }
  };

  /// Adds the command; it takes the place of every entry whose ids it shares, so that a derived window
  /// may answer a command of its base in its own way.
  TCommandTable& Add(CommandId id, Action action, Test enabled = {}, Test checked = {});
  TCommandTable& AddRange(CommandId first, CommandId last, Action action, Test enabled = {}, Test checked = {});
  void Remove(CommandId id);
  /// Describes a command; the description stays when the entry is replaced.
  void Describe(CommandId id, TCommandInfo info) { infos_[id] = std::move(info); }
  /// Null for a command without a description.
  const TCommandInfo* Info(CommandId id) const;

  const Entry* Find(CommandId id) const;
  bool Empty() const { return entries_.empty(); }
  /// Calls `visit` with each entry, in the order of their ids.
  void ForEach(const std::function<void(const Entry&)>& visit) const;

 private:
  /// Keyed by the last id of each entry; entries never overlap.
  std::map<CommandId, Entry> entries_;
  std::map<CommandId, TCommandInfo> infos_;
};

/// What a notification of a child control does in the window that holds it, by the control's ID: a button
/// clicked, an edit changed. A later handler for an ID takes the place of the earlier one, so a derived
/// window may answer a button of its base in its own way.
class TChildHandlers {
 public:
  /// Gets the notification code.
  using Handler = std::function<void(std::uint16_t code)>;

  void Set(std::int32_t id, Handler handler) { handlers_[id] = std::move(handler); }
  const Handler* Find(std::int32_t id) const;
  /// Runs the handler for the ID as a notification with the code would; false when there is none.
  bool Run(std::int32_t id, std::uint16_t code = 0) const;

 private:
  std::map<std::int32_t, Handler> handlers_;
};

}  // namespace ventrolo
