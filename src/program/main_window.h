// The program's main window and application object: document windows for new and opened documents, the
// command line's files, switching between the documents, and the window's place kept from one run to the
// next.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/frame/base_app.h"
#include "app/frame/base_main_window.h"
#include "program/macro_dialogs.h"
#include "program/program_commands.h"

namespace ventrolo {

class TDocumentWindow;

/// Where the main window's place is kept, under the program's settings.
inline constexpr std::string_view kMainWindowKey = "Ventrolo\\Main Window";
/// Where the macro run last and its parameters are kept.
inline constexpr std::string_view kMacrosKey = "Ventrolo\\Macros";
/// Where the recent files are kept, latest first.
inline constexpr std::string_view kRecentFilesKey = "Ventrolo\\Recent Files";
inline constexpr std::size_t kMaxRecentFiles = cmd::kLastRecentFile - cmd::kFirstRecentFile + 1;

class TVentroloMainWindow : public TBaseMainWindow {
 public:
  bool ProcessCommandLine(std::vector<std::string>& arguments) override;
  void AfterCreate() override;
  void AfterSetup() override;
  bool AcceptsDroppedFiles() const override { return true; }
  std::int32_t GetToolWindowCount() override;
  bool GetToolWindowInfo(std::int32_t index, std::int32_t& windowId, std::string& name) override;
  /// Puts molecules (commands 2 and 3) and drawn molecules (4) on the current page, and answers the page's
  /// structure as an editable molecule (1).
  bool ExecuteStreamCommand(std::int32_t command, TMemStream& data) override;

  TDocumentWindow* NewDocument();
  /// The document window that is current, or null.
  TDocumentWindow* CurrentDocumentWindow();
  /// Opens the file in a document window of its own (or in place of an untouched new one); a file that
  /// cannot be read is reported and changes nothing. A document whose file is open already comes to the front.
  TDocumentWindow* OpenDocument(const std::filesystem::path& path);
  /// The document window whose own file is the path, if any.
  TDocumentWindow* WindowOfFile(const std::filesystem::path& path);
  /// Closes the window; a changed document asks first. False when the user kept it open.
  bool CloseDocument(TDocumentWindow* window);
  /// Puts the file first among the recent files, kept in the settings and shown in the File menu.
  void NoteRecentFile(const std::filesystem::path& path);
  std::vector<std::filesystem::path> RecentFiles() const;
  /// Every changed document asks whether to save it; false when one of them is to stay open.
  bool CloseQuery() override;
  void ShowCommandHint(std::uint16_t id) override;
  void ActivateNextDocument();
  /// Every document window's Window menu lists the open documents anew.
  void ShowDocumentLists();

  void RestorePlacement();
  void SavePlacement();
  /// Tools > Run Macro proposes the macro saved or run last, also after a restart.
  void NoteMacro(const TMacroChoice& choice);
  TMacroChoice LastMacro() const;

 protected:
  void DoClose(ui::CloseAction& action) override;

 private:
  friend class TBaseMainWindow;
  TVentroloMainWindow();

  /// Asks for a file among the formats that can be read and opens it.
  void ChooseAndOpen();
  /// Shows the records of a molecule database; a failure is told and nothing changes.
  void OpenMolDatabase(const std::filesystem::path& path);
  void OpenRecentFile(CommandId command);
  /// Gives a new document window the recent files and the command help.
  void DocumentWindowMade(TDocumentWindow& window);

  std::int32_t nextNumber_ = 1;
};

class TVentroloApp : public TBaseApp {
 public:
  explicit TVentroloApp(std::string_view name);
  void InitMainWindow() override;
};

}  // namespace ventrolo
