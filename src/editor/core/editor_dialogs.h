// What the edit logic asks of the user beyond a message box (the prompt interface's, or the remembered
// question of the model): a line of text, a picture file, the values of an atom, the choice on an atom's
// menu, and the clipboard's text. The window layer installs its dialogs at start-up; until then every
// question has the quiet answer: Cancel, nothing chosen, an empty clipboard.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "editor/molecule/atom_properties.h"

namespace ventrolo {

class TEdAtom;

class IEditorDialogs {
 public:
  virtual ~IEditorDialogs() = default;
  /// One line of text, shown with the initial text; nothing after Cancel.
  virtual std::optional<std::string> AskLine(std::string_view caption, std::string_view prompt,
                                             std::string_view initial, std::size_t mostChars) = 0;
  /// A bitmap picture to place; nothing after Cancel.
  virtual std::optional<std::filesystem::path> ChooseBitmapFile() = 0;
  /// The atom dialog; nothing after Cancel.
  virtual std::optional<TAtomPropsAnswer> AskAtomProperties(const TEdAtom& atom) = 0;
  /// The context menu of an atom at the pointer; true when "Atom Properties..." was chosen.
  virtual bool ChooseAtomProperties() = 0;
  virtual std::string ClipboardText() = 0;
  virtual void SetClipboardText(std::string_view text) = 0;
};

/// The dialogs that the window layer installed, else the quiet ones.
IEditorDialogs& EditorDialogs();
/// Installs the dialogs, not owned; null brings back the quiet answers.
void SetEditorDialogs(IEditorDialogs* dialogs);

}  // namespace ventrolo
