#include "editor_window/editor_dialogs_window.h"

#include <vector>

#include "editor/core/editor_dialogs.h"
#include "editor/molecule/mol_handler.h"
#include "editor_window/atom_props_dialog.h"
#include "owl/input_dialog.h"
#include "owl/owl_application.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/dialog_results.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/menus.h"
#include "platform/ui/window.h"

namespace ventrolo {

namespace {

class TWindowDialogs : public IEditorDialogs {
 public:
  std::optional<std::string> AskLine(std::string_view caption, std::string_view prompt, std::string_view initial,
                                     std::size_t mostChars) override {
    std::string answer(initial);
    TInputDialog dialog(ApplicationMainForm(), caption, prompt, answer, mostChars + 1);
    if (dialog.Execute() != ui::kIdOk) return std::nullopt;
    return answer;
  }

  std::optional<std::filesystem::path> ChooseBitmapFile() override {
    ui::FileDialogRequest request;
    request.Title = "Insert picture";
    request.Filters = {{"Bitmap pictures (*.bmp)", "*.bmp"}, {"All files (*.*)", "*.*"}};
    request.MustExist = true;
    const ui::FileDialogResult result = ui::RunFileDialog(request);
    if (!result.Accepted || result.Files.empty()) return std::nullopt;
    return result.Files.front();
  }

  std::optional<TAtomPropsAnswer> AskAtomProperties(const TEdAtom& atom) override { return RunAtomPropsDialog(atom); }

  bool ChooseAtomProperties() override {
    const std::vector<ui::MenuEntry> menu{{.command = kAtomPropertiesCommand, .caption = "Atom &Properties..."}};
    return ui::TrackPopupMenu(menu, ui::CursorPosition(), ui::WindowHandle{}) == kAtomPropertiesCommand;
  }

  std::string ClipboardText() override { return ui::ClipboardText(); }
  void SetClipboardText(std::string_view text) override { ui::SetClipboardText(text); }
};

}  // namespace

void RegisterEditorDialogs() {
  static TWindowDialogs dialogs;
  SetEditorDialogs(&dialogs);
}

}  // namespace ventrolo
