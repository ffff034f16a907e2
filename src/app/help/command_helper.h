// Context help of commands and submenus. While the user moves through a menu, the help context of the
// highlighted command or submenu becomes the current help context, so that F1 opens the matching topic.
// A helper maps command ids (single ids and ranges) and submenu captions to help contexts; its data come
// from a command help resource of the program or are added at run time. Helpers are chained: a helper that
// does not know a command asks the helpers chained after it.
//
// Command help resource (type 502), numbers little-endian 16-bit, texts in code page 1252:
//   command record   id (not 0xFFFE or 0xFFFF), help context, zero-terminated text
//   0xFFFF           end of the records
//   0xFFFE           the rest of the resource is the menu section
//   menu record      zero-terminated caption, help context, zero-terminated text
//   empty caption    end of the menu section (so is the end of the resource)
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/resources.h"

namespace ventrolo {

/// Captions are cut to this many characters, texts to kMaxHelpTextLength.
inline constexpr std::size_t kMaxHelpCaptionLength = 127;
inline constexpr std::size_t kMaxHelpTextLength = 255;
/// A command id that is not found is tried once more with this much taken off (accelerator copies of
/// commands sit this far above them).
inline constexpr std::uint16_t kCommandHelpIdOffset = 10000;

/// The caption without its accelerator marks: a single "&" goes, "&&" becomes "&".
std::string StripHotkey(std::string_view caption);

struct TCommandHelpItem {
  std::uint16_t Id = 0;
  /// The last id of a range; 0 for a single command.
  std::uint16_t LastId = 0;
  std::uint16_t HelpContext = 0;
  std::optional<std::string> Text;

  bool IsRange() const { return LastId != 0; }
};

struct TMenuHelpItem {
  /// In upper case, without accelerator marks.
  std::string Caption;
  std::uint16_t HelpContext = 0;
  std::string Text;
};

/// The menu section of a command help resource, sorted by caption (case-sensitive; duplicates kept).
class TMenuHelper {
 public:
  /// Reads records until the data are used up or a record begins with an empty caption.
  explicit TMenuHelper(std::string_view data);
  TMenuHelper() = default;

  void Add(std::string_view caption, std::uint16_t helpContext, std::string_view text);
  /// Found: the help context becomes the caption's, true. Not found: the help context is cleared, false.
  bool ShowHelp(std::string_view caption) const;
  const TMenuHelpItem* Find(std::string_view caption) const;
  int Count() const { return static_cast<int>(items_.size()); }

 private:
  std::vector<TMenuHelpItem> items_;
};

class TCommandHelper {
 public:
  /// An empty helper for id 0, else the helper of the program's command help resource with that id.
  /// Raises EFail when there is no such resource.
  explicit TCommandHelper(std::uint16_t resId = 0);
  /// A helper read from the bytes of a command help resource.
  static std::unique_ptr<TCommandHelper> FromData(std::string_view data);
  ~TCommandHelper();
  TCommandHelper(const TCommandHelper&) = delete;
  TCommandHelper& operator=(const TCommandHelper&) = delete;

  /// An existing item of the id gets the new help context (its text stays); else a new item is inserted.
  void AddCommand(std::uint16_t id, std::uint16_t helpContext, std::optional<TextOrResId> text = std::nullopt);
  /// Inserts the range first..last unless an item with id `first` exists already.
  void AddRange(std::uint16_t first, std::uint16_t last, std::uint16_t helpContext);

  /// Sets the current help context for a command; 0 clears it and answers true.
  bool ShowCommandHelp(std::uint16_t id) const;
  /// Sets the current help context for a submenu by its caption.
  bool ShowMenuHelp(std::string_view caption) const;

  /// Appends a helper, owned by the chain, at its end.
  void AddHelper(std::unique_ptr<TCommandHelper> helper);
  /// Appends a helper that its owner keeps; the chain never frees it.
  void AddSharedHelper(TCommandHelper& helper);
  /// Unlinks the helper where it stands in the chain and frees it when the chain owns it. True for null,
  /// false when it is not in the chain.
  bool RemoveHelper(const TCommandHelper* helper);
  /// Unlinks the first chained helper; the chain's successors move up. Null when there is none or when the
  /// chain does not own it.
  std::unique_ptr<TCommandHelper> DetachNext();
  /// The first chained helper, or null.
  TCommandHelper* Next() const;
  /// Whether the helper is chained after this one, at any depth.
  bool InChain(const TCommandHelper* helper) const;

  int Count() const { return static_cast<int>(items_.size()); }
  const TCommandHelpItem* At(int index) const;
  const TMenuHelper* MenuHelper() const { return menuHelper_.get(); }

  /// Help context for submenus that no helper of the chain knows; 0 = none.
  std::uint16_t DefaultContext = 0;
  /// A help file passed with every context of this helper; empty = the main help file.
  std::filesystem::path HelpFile;

 private:
  struct Link {
    std::unique_ptr<TCommandHelper> owned;
    TCommandHelper* helper = nullptr;
  };

  void ReadResource(std::string_view data);
  /// The insertion point of the id among the items sorted by id.
  std::size_t LowerBound(std::uint16_t id) const;
  const TCommandHelpItem* FindExact(std::uint16_t id) const;
  const TCommandHelpItem* FindForCommand(std::uint16_t id) const;
  void SetContextOf(const TCommandHelpItem& item) const;
  bool MenuHelpInChain(std::string_view caption) const;

  std::vector<TCommandHelpItem> items_;
  std::unique_ptr<TMenuHelper> menuHelper_;
  std::vector<Link> chain_;
};

}  // namespace ventrolo
