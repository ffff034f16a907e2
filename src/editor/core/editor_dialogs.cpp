#include "editor/core/editor_dialogs.h"

namespace ventrolo {

namespace {

/// The answers without a window: every question is cancelled, and the clipboard is empty.
class TQuietDialogs : public IEditorDialogs {
 public:
  std::optional<std::string> AskLine(std::string_view, std::string_view, std::string_view, std::size_t) override {
    return std::nullopt;
  }
  std::optional<std::filesystem::path> ChooseBitmapFile() override { return std::nullopt; }
  std::optional<TAtomPropsAnswer> AskAtomProperties(const TEdAtom&) override { return std::nullopt; }
  bool ChooseAtomProperties() override { return false; }
  std::string ClipboardText() override { return {}; }
  void SetClipboardText(std::string_view) override {}
};

TQuietDialogs quietDialogs;
IEditorDialogs* installedDialogs = nullptr;

}  // namespace

IEditorDialogs& EditorDialogs() { return installedDialogs != nullptr ? *installedDialogs : quietDialogs; }

void SetEditorDialogs(IEditorDialogs* dialogs) { installedDialogs = dialogs; }

}  // namespace ventrolo
