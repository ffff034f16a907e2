// The document manager: the one entry through which the program opens, imports, saves, exports, acquires,
// sends and reloads spectroscopy documents. It owns the document filters, remembers per operation the
// filter and folder last chosen, offers a file to the filters in turn (the read cycle), and turns result
// codes (doc_code) into messages. It shows no window itself: file and connection dialogs come from the
// dialogs that the program hands it (none: every dialog is cancelled), and questions and waits go through
// the prompt interface.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/prompt.h"
#include "store/docman/doc_filter.h"

namespace ventrolo {

class TFilesOrigin;
class TDirStorageForReimport;
class TProgressObject;
class IBaseProgressLink;
class TInterfaceProgressLink;

namespace doc_manager_option {
inline constexpr std::uint32_t kNotInteractive = 0x01;
inline constexpr std::uint32_t kNoOptionDialogs = 0x02;
/// Mirrored into a process-wide switch; SetOptions keeps it.
inline constexpr std::uint32_t kProcessSwitch = 0x04;
inline constexpr std::uint32_t kNoSignedFileWarning = 0x10;
}  // namespace doc_manager_option

/// One entry of a file dialog's type list.
struct TFileTypeEntry {
  std::string name;
  std::string masks;
};

/// What a file dialog answers: the type entry chosen (0-based) and the files.
struct TFileChoice {
  std::size_t entry = 0;
  std::vector<std::filesystem::path> files;
};

/// The dialogs the manager shows; the program gives it real ones.
class IDocManagerDialogs {
 public:
  virtual ~IDocManagerDialogs() = default;
  /// The start is a folder, or a file name to propose; nullopt when cancelled.
  virtual std::optional<TFileChoice> ChooseOpenFiles(WindowRef owner, std::string_view title,
                                                     const std::vector<TFileTypeEntry>& types, std::size_t preset,
                                                     const std::filesystem::path& start, bool multiple) = 0;
  virtual std::optional<TFileChoice> ChooseSaveFile(WindowRef owner, std::string_view title,
                                                    const std::vector<TFileTypeEntry>& types, std::size_t preset,
                                                    const std::filesystem::path& start) = 0;
  /// The application to exchange with, by index into the names; false when cancelled.
  virtual bool ChooseConnection(WindowRef owner, const std::vector<std::string>& names, bool acquire,
                                std::size_t& chosen) = 0;
  /// The dialog of the external converter programs.
  virtual bool EditExeFilters(WindowRef owner, class TDocManager& manager) = 0;
  virtual void SetWaitCursor(bool /*on*/) {}
};

/// Called at the start of every read cycle with the candidates and the filter to start with.
class IReadHook {
 public:
  virtual ~IReadHook() = default;
  virtual void CycleStarts(const std::vector<TBaseDocFilter*>& candidates, TBaseDocFilter* start) = 0;
};

class TDocManager {
 public:
  static constexpr std::string_view kRegistryKey = "Lumeta\\Doc Manager";
  /// The help context of the Open, Save, Import and Export dialogs.
  static constexpr std::uint32_t kFileDialogHelp = 1102;

  TDocManager();
  virtual ~TDocManager();
  TDocManager(const TDocManager&) = delete;
  TDocManager& operator=(const TDocManager&) = delete;

  // --- Options and set-up ------------------------------------------------------------------------
  std::uint32_t GetOptions() const { return options_; }
  /// Keeps the process switch bit of the old options.
  void SetOptions(std::uint32_t options);
  /// Answers whether it was interactive.
  bool SetInteractive(bool interactive);
  bool IsInteractive() const { return (options_ & doc_manager_option::kNotInteractive) == 0; }
  bool WarnsSignedFiles() const {
    return warnSignedFiles_ && (options_ & doc_manager_option::kNoSignedFileWarning) == 0;
  }
  void SetWarnSignedFiles(bool warn) { warnSignedFiles_ = warn; }
  WindowRef GetOwnerWindow() const { return ownerWindow_; }
  void SetOwnerWindow(WindowRef window) { ownerWindow_ = window; }
  void SetDialogs(std::shared_ptr<IDocManagerDialogs> dialogs) { dialogs_ = std::move(dialogs); }
  IDocManagerDialogs* Dialogs() const { return dialogs_.get(); }
  void SetReadHook(std::unique_ptr<IReadHook> hook) { readHook_ = std::move(hook); }
  void SetDocName(std::string name) { docName_ = std::move(name); }
  const std::string& RegistryKey() const { return registryKey_; }
  void SetImportConfigs(std::unique_ptr<TLMPropertySet> configs);
  TLMPropertySet* GetImportConfigs() const { return importConfigs_.get(); }
  bool ClaimBits1(std::uint16_t bits);
  bool ClaimBits2(std::uint16_t bits);
  void AddCapabilities(std::uint16_t bits) { capabilities_ |= bits; }
  std::uint16_t Capabilities() const { return capabilities_; }
  /// Progress reports of the running operation go to the interface (null keeps the current one).
  void SetProgressInterface(std::shared_ptr<IBaseProgressLink> link);
  TProgressObject& Progress() { return *progress_; }
  /// Set by whoever stops a read; the document read is then discarded.
  void SetAborted(bool aborted) { aborted_ = aborted; }
  /// The folder that keeps copies for re-import; empty: none.
  void SetReimportFolder(const std::filesystem::path& folder);
  std::filesystem::path GetReimportFolder() const;
  /// The origin of the document being read again, while a reload or re-import runs.
  const TFilesOrigin* ReimportOrigin() const { return reimportOrigin_.get(); }
  void LoadMappingSchemaFile(const std::filesystem::path& file);
  void LoadMappingSchemaText(std::string_view text);
  TLMPropertySet& MappingSchema() { return *mappingSchema_; }

  // --- Filters -----------------------------------------------------------------------------------
  /// Takes the filter; false (and the filter is freed) for null or one already registered. A filter named
  /// as a registered group becomes one of its sub-filters.
  bool AddFilter(std::unique_ptr<TBaseDocFilter> filter);
  /// Takes a registered filter out and frees it.
  void RemoveFilter(TBaseDocFilter* filter);
  /// The registered filters, sorted by name (case ignored), equal names side by side.
  const std::vector<std::unique_ptr<TBaseDocFilter>>& Filters() const { return filters_; }
  void CollectFilters(std::uint16_t docTypes, std::uint16_t localDocTypes, std::uint16_t flagMask,
                      std::vector<TBaseDocFilter*>& list);
  void CollectFiltersByTypes(std::uint16_t docTypes, std::uint16_t flagMask, std::vector<TBaseDocFilter*>& list) {
    CollectFilters(docTypes, kAllLocalDocTypes, flagMask, list);
  }
  static TBaseDocFilter* FindFilterById(const std::vector<TBaseDocFilter*>& list, std::uint16_t id);
  TBaseDocFilter* FindFilterByName(std::uint16_t docTypes, std::uint16_t flagMask, std::string_view name);
  bool HasFilters(std::uint16_t docTypes, std::uint16_t flagMask);
  /// The id last chosen for an operation (a filter_flag of Open, Import, Save or Export); 0 for others.
  std::uint16_t RememberedFilterId(std::uint16_t kind) const;
  /// Shows the dialog of the external converter programs; true.
  bool EditExeFilters();

  // --- The read cycle and messages ---------------------------------------------------------------
  /// Offers the file to the candidates in turn, from the start filter on and round to the one before it;
  /// the start filter becomes the one tried last.
  TDocRef ReadFile(const std::filesystem::path& file, const std::vector<TBaseDocFilter*>& candidates,
                   std::uint16_t& code, TBaseDocFilter*& filter);
  /// One filter, once for each auto-import configuration that the manager keeps for it.
  TDocRef ReadWithFilter(TBaseDocFilter& filter, const std::filesystem::path& file, std::uint16_t& code);
  /// "name: text" with a filter, else the text (an empty text clears it).
  void SetErrorText(std::string_view text, const TBaseDocFilter* filter = nullptr);
  const std::string& GetErrorText() const { return errorText_; }
  std::uint16_t LastCode() const { return lastCode_; }
  /// The message of the last code, with the error text on a line of its own.
  std::string GetErrorMessage() const;
  /// The current file name.
  const std::filesystem::path& GetFileBuffer() const { return fileBuffer_; }
  /// Warns (once the user has not asked to be spared it) when the document asks for a newer program.
  void CheckMinVersion(TManagedDocument& document);

  // --- Operations --------------------------------------------------------------------------------
  TDocRef Open(std::uint16_t docTypes, std::uint16_t& code);
  /// Open of a file already chosen (the program's own file dialog chose it): the filter whose masks
  /// match the name starts the read cycle.
  TDocRef OpenFile(std::uint16_t docTypes, const std::filesystem::path& file, std::uint16_t& code);
  std::uint16_t SaveDocument(TManagedDocument* document);
  std::uint16_t Save(TManagedDocument* document);
  TDocRef Import(std::uint16_t docTypes, std::uint16_t& code);
  std::uint16_t Export(TManagedDocument* document);
  TDocRef Acquire(std::uint16_t docTypes, std::uint16_t& code);
  std::uint16_t Send(TManagedDocument* document);
  std::uint16_t ChooseImportFiles(std::uint16_t docTypes, std::vector<std::filesystem::path>& files,
                                  std::uint16_t& filterId);
  std::uint16_t ChooseOpenFiles(std::uint16_t docTypes, std::vector<std::filesystem::path>& files,
                                std::uint16_t& filterId);
  std::uint16_t Reload(TDocRef& document, bool releaseOld);
  TDocRef ImportFile(std::uint16_t docTypes, const std::filesystem::path& file, std::uint16_t filterId,
                     std::uint16_t& code);
  TDocRef ImportFileFirst(std::uint16_t docTypes, const std::filesystem::path& file, std::uint16_t& code);
  TDocRef OpenByFilterName(std::uint16_t docTypes, const std::filesystem::path& file, std::uint16_t& code,
                           std::uint16_t matchTypes, std::string_view filterName);
  std::uint16_t ExportByName(TManagedDocument* document, const std::filesystem::path& file,
                             std::string_view filterName);
  /// Writes the document through the named export filter and leaves everything about the document as it
  /// was (names, mode, flags, filter id, history), also through a native filter: the intermediate file of
  /// a converter is no new home of the document.
  std::uint16_t WriteCopyByName(TManagedDocument& document, const std::filesystem::path& file,
                                std::string_view filterName);
  std::uint16_t MakeAutoImportConfig(std::string& filterName, std::string& configText);
  std::uint16_t MatchAutoImportConfig(const std::filesystem::path& file, std::string& filterName,
                                      std::string& configText);
  std::uint16_t Reimport(TDocRef& document);
  std::string GetSeriesName(TManagedDocument* document);

 private:
  std::optional<TFileChoice> ShowOpenDialog(std::string_view title, const std::vector<TBaseDocFilter*>& candidates,
                                            TBaseDocFilter* chosen, bool multiple, TBaseDocFilter*& picked);
  std::optional<TFileChoice> ShowSaveDialog(std::string_view title, const std::vector<TBaseDocFilter*>& candidates,
                                            TBaseDocFilter* chosen, TBaseDocFilter*& picked);
  std::string Title(std::string_view verb) const;
  /// A filter's read and write, whose failures of any kind become result codes (2 and 16) with the reason.
  TDocRef ReadThrough(TBaseDocFilter& filter, const std::filesystem::path& file, std::uint16_t& code);
  std::uint16_t WriteThrough(TBaseDocFilter& filter, const std::filesystem::path& file, TManagedDocument& document);
  /// The files of an Open or Import dialog, which remembers the filter and the folder.
  std::uint16_t ChooseFiles(std::uint16_t docTypes, std::uint16_t flag, std::string_view verb,
                            std::filesystem::path& folder, std::uint16_t& rememberedId,
                            std::vector<std::filesystem::path>& files, std::uint16_t& filterId);
  /// The program to exchange with, the one chosen last preset; null when cancelled.
  TBaseDocFilter* ChooseConnection(const std::vector<TBaseDocFilter*>& candidates, std::uint16_t rememberedId,
                                   bool acquire);
  /// The save filter of a document read from its own file: the first of the variant it was saved in.
  TBaseDocFilter* NativeSaveFilter(TManagedDocument& document, const std::vector<TBaseDocFilter*>& candidates);
  TBaseDocFilter* FilterById(std::uint16_t id) const;
  /// After a read through the filter: the mode, the path and the signed-file warning.
  void AfterImportRead(TManagedDocument& document, const TBaseDocFilter& filter, const std::filesystem::path& file);
  /// The import filters for the types, the file being the current one; none answers 0x2000.
  std::vector<TBaseDocFilter*> ImportCandidates(std::uint16_t docTypes, const std::filesystem::path& file,
                                                std::uint16_t& code);
  /// The read cycle from the filter, and what a read of an import leaves in the document.
  TDocRef ReadForImport(const std::filesystem::path& file, const std::vector<TBaseDocFilter*>& candidates,
                        TBaseDocFilter*& filter, std::uint16_t& code);
  void WarnIfSigned(TManagedDocument& document);
  /// Rewrites the document's own file, keeping its signature; 0x1000 when the user declined.
  std::uint16_t WriteOwnFile(TBaseDocFilter& filter, TManagedDocument& document);
  void MarkNativeSave(TManagedDocument& document, const TBaseDocFilter& filter);
  std::uint16_t Finish(std::uint16_t code) { return lastCode_ = code; }

  std::string docName_;
  std::uint16_t capabilities_ = 0;
  std::uint16_t openFilterId_ = 0;
  std::uint16_t saveFilterId_ = 0;
  std::uint16_t importFilterId_ = 0;
  std::uint16_t exportFilterId_ = 0;
  std::uint16_t acquireFilterId_ = 0;
  std::uint16_t sendFilterId_ = 0;
  std::filesystem::path openFolder_;
  std::filesystem::path saveFolder_;
  std::filesystem::path importFolder_;
  std::filesystem::path exportFolder_;
  std::unique_ptr<IReadHook> readHook_;
  WindowRef ownerWindow_ = WindowRef();
  std::uint16_t nextFilterId_ = 0;
  std::string errorText_;
  std::unique_ptr<TProgressObject> progress_;
  std::unique_ptr<TInterfaceProgressLink> progressLink_;
  bool warnSignedFiles_ = true;
  std::unique_ptr<TFilesOrigin> reimportOrigin_;
  std::uint32_t options_ = 0;
  std::unique_ptr<TDirStorageForReimport> reimportStorage_;
  bool aborted_ = false;
  std::string registryKey_{kRegistryKey};
  std::unique_ptr<TLMPropertySet> importConfigs_;
  std::unique_ptr<TLMPropertySet> mappingSchema_;
  std::uint16_t lastCode_ = 0;
  std::filesystem::path fileBuffer_;
  std::vector<std::unique_ptr<TBaseDocFilter>> filters_;
  std::uint16_t claimedBits1_ = 0;
  std::uint16_t claimedBits2_ = 0;
  std::shared_ptr<IDocManagerDialogs> dialogs_;
};

/// The process switch that option bit kProcessSwitch sets.
bool DocManagerProcessSwitch();

/// Makes the managers of the program.
class TDocManagerFactory {
 public:
  virtual ~TDocManagerFactory() = default;
  virtual std::unique_ptr<TDocManager> CreateManager() { return std::make_unique<TDocManager>(); }
};
TDocManagerFactory& DocManagerFactory();

}  // namespace ventrolo
