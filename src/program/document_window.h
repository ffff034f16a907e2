// The program's document window: a tool window of kind "Ventrolo" that holds one document. Its main bar
// runs along the top, the drawing tools down the left, the status line along the bottom, and the editor
// takes the rest: the structure editor works on the document's current page. The window answers the
// commands of its menus and bars, keeps their states current while the program idles, and never loses
// work: a changed document asks before it goes, and a failed save keeps both the old file and the mark.
#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/frame/base_tool_window.h"
#include "app/macro/recorded_macro.h"
#include "document/pages/graph_document.h"
#include "editor/core/editor_hints.h"

class QTimer;

namespace ventrolo {

class TGraphSpecSyncGroup;
class TGraphSpectrum;
class TD2GraphSpectrum;

class TCommandBar;
class TDocumentContextMenu;
class TDocumentStatusLine;
class TDrawLocalHandler;
class TGraphObject;
class TEditWnd;
class TLocalHandler;
class TMolLocalHandler;
class TPropertiesPanelWindow;
class TTextMode;

/// The document window's menu and keys among the program's resources.
inline constexpr std::uint16_t kDocumentMenuId = 1201;
inline constexpr std::uint16_t kDocumentKeysId = 1201;
inline constexpr std::uint16_t kDocumentHelpId = 1201;
/// The program's own toolbars.
inline constexpr std::uint16_t kProgramMainBarId = 2401;
inline constexpr std::uint16_t kProgramToolsBarId = 2402;

class TDocumentWindow : public TBaseToolWindow, public IEditorHints {
 public:
  /// A window with a new untitled document of that number.
  TDocumentWindow(TBaseMainWindow* parent, std::int32_t number);
  /// A window with a document that was read already; an empty path for an imported one that has no file of
  /// its own yet.
  TDocumentWindow(TBaseMainWindow* parent, std::unique_ptr<TGraphDocument> document, std::filesystem::path path);
  ~TDocumentWindow() override;

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  void SetupWindow() override;
  std::string GetKindName() const override;
  std::string GetCaptionSuffix() const override;
  ui::WinControl* GetFocusControl() override;
  /// Sending by mail attaches a copy of the document, written to the process's private folder.
  bool HasSingleSend(bool& enabled) override;
  std::string GetSingleSendCaption() const override;
  void GetSingleMailTexts(std::string& description, std::string& extra) override;
  bool PrepareSingleMailFile(std::filesystem::path& file) override;
  void Paint(TDeviceContext& dc, TPaintInfo& info) override;
  void LayOut(TRect& free, bool repaint) override;
  /// The editor's idle work, then the status line and the command states.
  void Idle() override;
  void RelayoutBars() override { DockBars(); }

  TGraphDocument& Document() const;
  TEditWnd& Editor() const { return *editor_; }
  TMolLocalHandler& Structures() const { return *structures_; }
  TDrawLocalHandler& Graphics() const { return *graphics_; }
  /// The spectrum of the context menu, else the selected 1D spectrum, else the page's only one; null when there
  /// is none or the choice is unclear.
  TGraphSpectrum* TargetSpectrum() const;
  /// The graphic objects of the selection, whichever handler holds it.
  std::vector<TGraphObject*> SelectedGraphicObjects() const;
  /// The spectrum that the context menu opened over, which the spectrum commands then act on; null after.
  void SetContextSpectrum(TGraphSpectrum* spectrum) { contextSpectrum_ = spectrum; }
  /// The handler of the tool chosen last: the structure editor or the graphic one.
  TLocalHandler& CurrentHandler() const;
  const std::filesystem::path& Path() const { return path_; }
  /// The file commands carried out in this window, from the Open or New that made it on.
  TMacroRecorder& Recorder() { return recorder_; }
  /// Asks for a file and writes the recorded commands into it as a macro; false when nothing was written.
  bool SaveRecordedMacro();
  TDocumentStatusLine* StatusLine() const { return status_.get(); }
  TDocumentContextMenu& ContextMenu() const { return *contextMenu_; }
  TCommandBar* MainBar() const { return mainBar_; }
  TCommandBar* ToolsBar() const { return toolsBar_; }
  /// The properties panel beside the page; it exists from the window's start.
  TPropertiesPanelWindow* Properties() const { return properties_; }
  /// A new document that nobody changed or saved: an opened file may take its place.
  bool IsPristine() const;
  bool IsModified() const;

  /// Makes the element of the symbol the one the element tool gives, and that tool current; false (the
  /// user told why) for a symbol of no element.
  bool TakeElement(std::string_view symbol);

  /// Saves to the document's file, or asks for one; false when it was not saved (the user was told why).
  bool Save();
  /// Saves to the file, which becomes the document's; false (the user told why, nothing else changed)
  /// when it failed.
  bool SaveTo(const std::filesystem::path& path);
  /// For a changed document asks whether to save it; false when the user cancels or the save fails.
  bool QueryClose();
  /// Puts what the file holds (read by the filter of its extension) onto the current page; false (the user
  /// told why) when nothing came.
  bool ImportFile(const std::filesystem::path& path);

  /// Renews the page, zoom, formula and weight fields of the status line. The formula is computed again
  /// only after a change of the page or its selection; for a large page that waits for idle time.
  void UpdateStatus();
  /// Greys and checks the menu items and buttons as the document stands.
  void UpdateCommandStates();
  /// The element that the bond tools give new atoms, on their buttons; none for carbon.
  /// Shows the text in the help field of the status line.
  void ShowHelpLine(std::string_view text);
  /// A tool's hint goes to the help field.
  void ShowEditorHint(std::string_view text) override { ShowHelpLine(text); }
  /// The help line of the command from the window's command help; empty for none.
  std::string CommandHelpText(std::uint16_t command) const;
  /// Shows the help text of the command in the help field; "Ready" for a command without one. Pointing at no
  /// command (0), as when a menu closes, leaves what a command said of its outcome.
  void ShowCommandHelp(std::uint16_t command);
  /// The help lines and topics of the drawing tools, from the tool table, join the window's command help.
  void AddToolHelp();
  /// The recent files as the numbered items of the File menu, before its last part.
  /// The Window menu lists the open documents by these names, the current one checked by its command.
  void ShowDocumentList(const std::vector<std::string>& names);
  /// The name by which the Window menu lists the document.
  std::string DocumentName() const;
  void ShowRecentFiles(const std::vector<std::filesystem::path>& files);
  /// What the status line shows of the selection or the page: formula and weight, or empty.
  std::string FormulaText();

 private:
  void Build();
  void DockBars();
  /// A bar of the stored description, along the top or down the left.
  TCommandBar* MakeBar(std::uint16_t description, bool vertical);
  void SizeEvent(const ui::TSizeEvent& event) override;
  /// Puts the current page's 1D spectra into one sync group, or takes them out of it again.
  void ToggleSpectraInStep();
  /// One step of the group: the spectra are laid out again when one of them changed.
  void StepSpectraInStep();
  /// One step of the editor's idle work: ring flags, bond crossings, freeing what the history dropped.
  void RunEditorIdleStep();

  /// The window's commands, each run so that a failure midway is told and leaves the document open. The
  /// action is kept as it is given, so that running it costs one call.
  template <class Action>
  void Answer(CommandId id, Action action, TCommandTable::Test enabled = {}, TCommandTable::Test checked = {}) {
    AnswerRange(
        id, id, [action = std::move(action)](CommandId) { action(); }, std::move(enabled), std::move(checked));
  }
  template <class Action>
  void AnswerRange(CommandId first, CommandId last, Action action, TCommandTable::Test enabled = {},
                   TCommandTable::Test checked = {}) {
    Commands().AddRange(
        first, last,
        [this, action = std::move(action)](CommandId id) {
          BeforeCommand();
          try {
            action(id);
          } catch (const std::exception& error) {
            ReportCommandFailure(error);
          }
        },
        std::move(enabled), std::move(checked));
  }
  void BeforeCommand();
  /// A command that fails midway must not take the program and the user's work with it.
  void ReportCommandFailure(const std::exception& error);
  void AddCommands();
  void AddFileCommands();
  void AddEditCommands();
  void AddViewCommands();
  void AddToolCommands();
  /// The annotations of a 1D spectrum on the page.
  void AddSpectrumCommands();
  /// Asks for the text, records one undo step and lets the edit change the spectrum; the edit answers
  /// whether it added anything, else the step is taken back and the status line says why.
  void AnnotateSpectrum(std::string_view caption, std::string_view prompt, std::string_view refusal,
                        const std::function<bool(TGraphSpectrum&, std::string_view)>& edit);
  /// Tries the edit on a copy, then records one step and changes the spectrum; false, with nothing changed,
  /// when the edit refuses.
  bool EditSpectrum(TGraphSpectrum& spectrum, const std::function<bool(TGraphSpectrum&)>& edit);
  /// The same for any object of the page.
  bool EditGraphic(TGraphObject& object, const std::function<bool(TGraphObject&)>& edit);
  /// The notes, assignments, grid lines and bands of a 2D spectrum on the page.
  void AddSpectrum2DCommands();
  /// The one selected graphic object of a kind, else the page's only one; none when there are several or none.
  TGraphObject* SoleGraphic(const std::function<bool(const TGraphObject&)>& ofKind) const;
  /// The selected 2D spectrum, else the page's only one; none when there are several or none.
  TD2GraphSpectrum* Target2DSpectrum() const;
  /// As AnnotateSpectrum, for the 2D spectrum that Target2DSpectrum answers.
  void Annotate2DSpectrum(std::string_view caption, std::string_view prompt, std::string_view refusal,
                          const std::function<bool(TD2GraphSpectrum&, std::string_view)>& edit);
  /// The 1D spectra that Spectrum Style acts on: those selected, else the one TargetSpectrum answers.
  std::vector<TGraphSpectrum*> StyledSpectra() const;
  void SpectrumStyle();
  bool PageHasObjects() const;
  void ChooseTemplate(CommandId command);

  bool ChooseTool(std::int32_t tool);
  bool ChooseGraphic(std::int32_t tool);
  void AfterToolChange();
  /// The text tool while it types into a text: the clipboard commands and Select All go to the characters.
  TTextMode* TypingMode() const;
  void CopySelection();
  void Paste();
  void SelectAll();
  void ChangePage(std::uint16_t command);
  /// The labels of every structure of the document laid out again, after the view changed what they show.
  void LayOutAtomLabels();
  /// Explicit and implicit hydrogens, aromatic circles and the InChI of the structures.
  void StructureCommand(std::uint16_t command);
  /// The InChI and InChIKey of the selected structures (else the page's) as a text beside them, and the
  /// InChI on the clipboard.
  void AddInchi();
  void ShowStructureProperties();
  void CleanIn3D();
  void PlaceTautomers();
  void OpenDictionary();
  /// The style dialog of the selected 2D spectra, applied as one step.
  void Spectrum2DStyle();
  bool SelectionHas2DSpectrum() const;
  /// Offers the periodic table and takes the element chosen there.
  bool ChooseElement();
  /// Asks where to write a file of that kind, proposing the document's name with the extension; the extension
  /// is added to a name typed without one.
  /// The name that an export proposes: the document's own, in its folder once saved, with the extension.
  std::filesystem::path ExportNameWith(std::string_view dottedExtension) const;
  bool AskFileToWrite(std::string_view title, std::string_view extension, std::string_view filter,
                      std::string_view mask, std::filesystem::path& path);
  bool AskSavePath(std::filesystem::path& path);
  bool ExportAs(std::uint16_t command);
  /// Asks for a file and a format among the exchange filters (with the format's options) and exports.
  bool ExportWithFilter();
  /// Asks the print dialog which pages go where and prints them; false (the user told why) when nothing
  /// was printed.
  bool PrintDocument();
  /// The PDF file that printing into a file proposes: beside the document, else in the documents folder (the
  /// current folder when there is none).
  std::filesystem::path PrintFileProposal() const;
  /// Asks for the paper, orientation and margins and gives them to every page.
  bool PageSetup();
  void ReportFailure(std::string_view caption, std::string_view text);
  /// Whether the main window holds a document besides this one, for Next Document to go to.
  bool OtherDocumentOpen();
  void AfterEdit();
  /// What the shown formula was computed for: it stands while none of it changes.
  struct FormulaKey {
    const TPicture* Page = nullptr;
    std::uint64_t Revision = 0;
    std::int32_t Objects = 0;
    bool operator==(const FormulaKey&) const = default;
  };
  FormulaKey CurrentFormulaKey() const;
  /// The status line with the formula computed now when it is stale (inIdle) or cheap.
  void RenewStatus(bool inIdle);

  std::filesystem::path path_;
  TMacroRecorder recorder_;
  TEditWnd* editor_ = nullptr;
  TPropertiesPanelWindow* properties_ = nullptr;
  TGraphSpectrum* contextSpectrum_ = nullptr;
  /// Runs while the group below has members; it outlives the group, which stops it as it goes.
  std::unique_ptr<QTimer> stepTimer_;
  /// The help field holds a text that a command or tool showed, not a menu item's help.
  bool outcomeShown_ = false;
  /// The group that keeps the page's spectra in step while the command is on.
  std::unique_ptr<TGraphSpecSyncGroup> spectraInStep_;
  TMolLocalHandler* structures_ = nullptr;
  TDrawLocalHandler* graphics_ = nullptr;
  /// Children of the window's widget, which owns them.
  TCommandBar* mainBar_ = nullptr;
  TCommandBar* toolsBar_ = nullptr;
  std::unique_ptr<TDocumentStatusLine> status_;
  std::unique_ptr<TDocumentContextMenu> contextMenu_;
  /// The template command chosen last, while the template tool is current.
  std::uint16_t chosenTemplate_ = 0;
  std::optional<FormulaKey> formulaKey_;
  std::string formula_;
  /// The document's count of change marks when the history last marked it.
  std::uint64_t seenChangeMarks_ = 0;
  /// Made as a new, empty document, not read from a file.
  bool bornNew_ = false;
};

}  // namespace ventrolo
