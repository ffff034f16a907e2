#include "store/docman/doc_manager.h"

#include <algorithm>
#include <atomic>

#include <fmt/format.h>

#include "base/safe_file_stream.h"
#include "base/strings.h"
#include "edmol/bridge/bridge_questions.h"
#include "store/doc_kinds.h"
#include "store/docman/files_origin.h"
#include "store/docman/progress_link.h"
#include "store/docman/signed_files.h"
#include "store/lmdoc/doc_history.h"
#include "store/lmdoc/macro_command.h"
#include "store/lmdoc/property_set.h"
#include "system/code_page.h"
#include "system/safe_file.h"

namespace ventrolo {

namespace {

std::atomic<bool> processSwitch{false};
/// What CompareText3 answers for a text that sorts before the other (1 equal, 2 greater).
constexpr int kTextLess = 0;

constexpr std::string_view kReadErrorText = "File Read Error: %s Document Filter";
constexpr std::string_view kVersionWarning =
    "This document was written for version %.2f or later of the program; parts of it may be lost or shown "
    "wrongly.";
constexpr std::string_view kSaveAsFileNameParam = "FileName";
/// Longest file name shown in a message.
constexpr std::size_t kShownFileNameLength = 24;

/// A wait cursor for the time of the work.
class TWaitCursor {
 public:
  explicit TWaitCursor(IDocManagerDialogs* dialogs) : dialogs_(dialogs) {
    if (dialogs_) dialogs_->SetWaitCursor(true);
  }
  ~TWaitCursor() {
    if (dialogs_) dialogs_->SetWaitCursor(false);
  }
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;

 private:
  IDocManagerDialogs* dialogs_;
};

/// The types by which filters are chosen for a document; a document without a type is taken for any.
std::uint16_t DocTypesOf(TManagedDocument& document) {
  const std::uint16_t type = GetDocType(document);
  return type == 0 ? kAllDocTypes : type;
}

/// The local type by which filters are chosen; choosing adds no parameter to the document.
std::uint16_t LocalTypesOf(TManagedDocument& document) {
  TLMDocParameters* parameters = document.Root().GetParameters(false);
  TLMDocTableField* field = parameters ? parameters->GetValue("LocalDocType", false) : nullptr;
  return field ? field->AsWord() : 1;
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  std::filesystem::path folder = file.parent_path();
  return folder.empty() ? folder : folder / "";
}

/// The message of a code, with "%s" standing for the file name where the code names a file.
struct CodeMessage {
  std::uint16_t code;
  std::string_view text;
};
constexpr CodeMessage kCodeMessages[] = {
    {doc_code::kPassOn, "The file %s could not be read."},
    {doc_code::kReadError, "The file %s cannot be read."},
    {doc_code::kNotMine, "The file %s is not of the chosen type."},
    {doc_code::kNotFromFile, "The document was not read from a file (%s), so it cannot be read again."},
    {doc_code::kCannotCreate, "The file %s cannot be created."},
    {doc_code::kFilterSpecific32, "The file %s could not be written."},
    {doc_code::kRefused, "The document's rights do not allow this."},
    {doc_code::kAborted, "The operation was stopped."},
    {doc_code::kCancelled, "The operation was cancelled."},
    {doc_code::kNothingRead, "Nothing was read: no filter reads this file."},
    {doc_code::kFilterSpecific4000, "The filter reported an error."},
    {doc_code::kFilterSpecific8000, "The filter reported an error."},
};

/// The version warning with the one floating-point placeholder filled; everything else stays as written.
std::string FillVersionText(std::string_view text, double version) {
  std::string result;
  bool filled = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%' || i + 1 >= text.size()) {
      result += text[i];
      continue;
    }
    if (text[i + 1] == '%') {
      result += '%';
      ++i;
      continue;
    }
    // A placeholder: flags, width and precision, then a floating-point conversion.
    std::size_t end = i + 1;
    while (end < text.size() && std::string_view("-+ #0").find(text[end]) != std::string_view::npos) ++end;
    std::size_t width = 0;
    while (end < text.size() && IsDecDigit(text[end]) && width < 2) width = width * 10 + (text[end++] - '0');
    int precision = 6;
    if (end < text.size() && text[end] == '.') {
      precision = 0;
      ++end;
      for (int digits = 0; end < text.size() && IsDecDigit(text[end]) && digits < 2; ++digits)
        precision = precision * 10 + (text[end++] - '0');
    }
    if (!filled && end < text.size() && std::string_view("fFeEgG").find(text[end]) != std::string_view::npos) {
      const char conversion = LowerChar(text[end]);
      result += conversion == 'e'   ? fmt::format("{:.{}e}", version, precision)
                : conversion == 'g' ? fmt::format("{:.{}g}", version, precision)
                                    : fmt::format("{:.{}f}", version, precision);
      filled = true;
      i = end;
      continue;
    }
    result += text[i];
  }
  return result;
}

}  // namespace

bool DocManagerProcessSwitch() { return processSwitch.load(); }

TDocManagerFactory& DocManagerFactory() {
  static TDocManagerFactory factory;
  return factory;
}

TDocManager::TDocManager()
    : progress_(std::make_unique<TProgressObject>()), mappingSchema_(NewLMObject<TLMPropertySet>(nullptr)) {}

TDocManager::~TDocManager() = default;

void TDocManager::SetOptions(std::uint32_t options) {
  options_ = (options_ & doc_manager_option::kProcessSwitch) | options;
  processSwitch.store((options_ & doc_manager_option::kProcessSwitch) != 0);
}

bool TDocManager::SetInteractive(bool interactive) {
  const bool was = IsInteractive();
  if (interactive) {
    options_ &= ~doc_manager_option::kNotInteractive;
  } else {
    options_ |= doc_manager_option::kNotInteractive;
  }
  return was;
}

void TDocManager::SetImportConfigs(std::unique_ptr<TLMPropertySet> configs) {
  if (configs.get() != importConfigs_.get()) importConfigs_ = std::move(configs);
}

bool TDocManager::ClaimBits1(std::uint16_t bits) {
  if (claimedBits1_ & bits) return false;
  claimedBits1_ |= bits;
  return true;
}

bool TDocManager::ClaimBits2(std::uint16_t bits) {
  if (claimedBits2_ & bits) return false;
  claimedBits2_ |= bits;
  return true;
}

void TDocManager::SetProgressInterface(std::shared_ptr<IBaseProgressLink> link) {
  if (!link) return;
  progressLink_ = std::make_unique<TInterfaceProgressLink>(std::move(link));
  progress_->SetLink(progressLink_.get());
}

void TDocManager::SetReimportFolder(const std::filesystem::path& folder) {
  reimportStorage_.reset();
  if (!folder.empty()) reimportStorage_ = std::make_unique<TDirStorageForReimport>(folder);
}

std::filesystem::path TDocManager::GetReimportFolder() const {
  return reimportStorage_ ? reimportStorage_->GetDir() : std::filesystem::path();
}

void TDocManager::LoadMappingSchemaFile(const std::filesystem::path& file) {
  if (file.empty()) return LoadMappingSchemaText("");
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return;
  try {
    const std::optional<std::string> text = sys::ReadWholeFile(file);
    if (!text || !mappingSchema_->LoadFromXmlText(*text)) mappingSchema_->LoadFromXmlText("");
  } catch (const std::exception&) {
    mappingSchema_->LoadFromXmlText("");
  }
}

void TDocManager::LoadMappingSchemaText(std::string_view text) { mappingSchema_->LoadFromXmlText(text); }

// --- Filters -----------------------------------------------------------------------------------------

bool TDocManager::AddFilter(std::unique_ptr<TBaseDocFilter> filter) {
  if (!filter) return false;
  if (std::any_of(filters_.begin(), filters_.end(), [&](const auto& held) { return held.get() == filter.get(); })) {
    filter.release();  // the manager holds it already
    return false;
  }
  filter->SetManager(this);
  const auto group = std::find_if(filters_.begin(), filters_.end(), [&](const auto& held) {
    return held->IsGroup() && SameText(held->GetName(), filter->GetName());
  });
  if (group != filters_.end()) {
    (*group)->AddSubFilter(std::move(filter));
    return true;
  }
  filter->SetId(nextFilterId_++);
  // Sorted by name without regard to case; a new filter goes behind those of an equal name.
  const auto place = std::upper_bound(filters_.begin(), filters_.end(), filter, [](const auto& a, const auto& b) {
    return CompareText3(a->GetName(), b->GetName()) == kTextLess;
  });
  filters_.insert(place, std::move(filter));
  return true;
}

void TDocManager::RemoveFilter(TBaseDocFilter* filter) {
  std::erase_if(filters_, [&](const auto& held) { return held.get() == filter; });
}

void TDocManager::CollectFilters(std::uint16_t docTypes, std::uint16_t localDocTypes, std::uint16_t flagMask,
                                 std::vector<TBaseDocFilter*>& list) {
  for (const auto& filter : filters_) {
    if (filter->MatchFilter(docTypes, localDocTypes, flagMask)) list.push_back(filter.get());
  }
}

TBaseDocFilter* TDocManager::FindFilterById(const std::vector<TBaseDocFilter*>& list, std::uint16_t id) {
  const auto found = std::find_if(list.begin(), list.end(), [&](const TBaseDocFilter* f) { return f->GetId() == id; });
  return found == list.end() ? nullptr : *found;
}

TBaseDocFilter* TDocManager::FindFilterByName(std::uint16_t docTypes, std::uint16_t flagMask, std::string_view name) {
  std::vector<TBaseDocFilter*> list;
  CollectFiltersByTypes(docTypes, flagMask, list);
  const auto found =
      std::find_if(list.begin(), list.end(), [&](const TBaseDocFilter* f) { return f->MatchesName(name); });
  return found == list.end() ? nullptr : *found;
}

bool TDocManager::HasFilters(std::uint16_t docTypes, std::uint16_t flagMask) {
  std::vector<TBaseDocFilter*> list;
  CollectFiltersByTypes(docTypes, flagMask, list);
  return !list.empty();
}

std::uint16_t TDocManager::RememberedFilterId(std::uint16_t kind) const {
  switch (kind) {
    case filter_flag::kOpens:
      return openFilterId_;
    case filter_flag::kImports:
      return importFilterId_;
    case filter_flag::kSaves:
      return saveFilterId_;
    case filter_flag::kExports:
      return exportFilterId_;
    default:
      return 0;
  }
}

bool TDocManager::EditExeFilters() {
  if (dialogs_) dialogs_->EditExeFilters(ownerWindow_, *this);
  return true;
}

TBaseDocFilter* TDocManager::FilterById(std::uint16_t id) const {
  for (const auto& filter : filters_) {
    if (filter->GetId() == id) return filter.get();
  }
  return nullptr;
}

// --- The read cycle and messages ---------------------------------------------------------------------

TDocRef TDocManager::ReadFile(const std::filesystem::path& file, const std::vector<TBaseDocFilter*>& candidates,
                              std::uint16_t& code, TBaseDocFilter*& filter) {
  aborted_ = false;
  code = doc_code::kNothingRead;
  const std::filesystem::path kept = file;
  if (readHook_) readHook_->CycleStarts(candidates, filter);
  const auto startAt = std::find(candidates.begin(), candidates.end(), filter);
  if (startAt == candidates.end()) return nullptr;
  if (file.empty() && !filter->HasFlag(filter_flag::kWithoutFile)) return nullptr;
  const std::size_t start = static_cast<std::size_t>(startAt - candidates.begin());
  bool errorSeen = false;
  std::string errorDetail;
  TDocRef document;
  std::size_t index = start;
  do {
    filter = candidates[index];
    document = ReadWithFilter(*filter, kept, code);
    fileBuffer_ = kept;
    if (code != doc_code::kOk) document.reset();
    index = (index + 1) % candidates.size();
    if (code == doc_code::kReadError) {
      errorSeen = true;
      code = doc_code::kNotMine;
      errorDetail = !errorText_.empty() ? errorText_ : ReplacePlaceholder(kReadErrorText, "%s", filter->GetName());
    }
  } while ((code == doc_code::kNotMine || code == doc_code::kPassOn) && index != start);
  if (code == doc_code::kNotMine) {
    if (errorSeen && !errorDetail.empty()) {
      SetErrorText(errorDetail);
      code = doc_code::kReadError;
    } else {
      code = doc_code::kNothingRead;
    }
  }
  if (aborted_) {
    document.reset();
    code = lastCode_ = doc_code::kAborted;
  }
  return document;
}

TDocRef TDocManager::ReadWithFilter(TBaseDocFilter& filter, const std::filesystem::path& file, std::uint16_t& code) {
  if (importConfigs_ && importConfigs_->HasProperty(filter.GetName())) {
    TLMPropertySet& named = importConfigs_->SubSet(filter.GetName());
    if (named.Count() > 0) {
      TDocRef document;
      named.FirstThat([&](const std::string& name, TLMFlexibleValue&) {
        filter.SetAutoImportConfig(&named.SubSet(name));
        document = ReadThrough(filter, file, code);
        filter.ClearAutoImportConfig();
        return document != nullptr;
      });
      return document;
    }
  }
  return ReadThrough(filter, file, code);
}

TDocRef TDocManager::ReadThrough(TBaseDocFilter& filter, const std::filesystem::path& file, std::uint16_t& code) {
  try {
    return filter.ReadFile(file, code);
  } catch (const std::exception& failure) {
    // A filter that fails in an unforeseen way has not read the file; the next one may.
    SetErrorText(failure.what(), &filter);
    code = doc_code::kReadError;
    return nullptr;
  }
}

std::uint16_t TDocManager::WriteThrough(TBaseDocFilter& filter, const std::filesystem::path& file,
                                        TManagedDocument& document) {
  try {
    return filter.WriteFile(file, document);
  } catch (const std::exception& failure) {
    SetErrorText(failure.what(), &filter);
    return doc_code::kCannotCreate;
  }
}

void TDocManager::SetErrorText(std::string_view text, const TBaseDocFilter* filter) {
  if (filter && !text.empty()) {
    errorText_ = filter->GetName() + ": " + std::string(text);
  } else {
    errorText_ = text;
  }
}

std::string TDocManager::GetErrorMessage() const {
  std::string message;
  for (const CodeMessage& entry : kCodeMessages) {
    if (entry.code != lastCode_) continue;
    std::string shown = sys::Utf8ToCp1252(fileBuffer_.string());
    ShortenPathVar(shown, kShownFileNameLength);
    message = ReplacePlaceholder(entry.text, "%s", shown);
  }
  if (!errorText_.empty()) message += (message.empty() ? "" : "\r\n") + errorText_;
  return message;
}

void TDocManager::CheckMinVersion(TManagedDocument& document) {
  if (!IsInteractive()) return;
  const float version = GetMinPackVersion(document);
  if (std::abs(version) <= 1e-5f) return;
  const std::string own = GetVersionError(document);
  const std::string text = FillVersionText(own.empty() ? kVersionWarning : std::string_view(own), version);
  AskRemembered(text, text, std::string_view(), mb::kOk | mb::kIconWarning);
}

// --- File dialogs ------------------------------------------------------------------------------------

std::string TDocManager::Title(std::string_view verb) const {
  return std::string(verb) + (docName_.empty() ? "" : " " + docName_);
}

namespace {

/// The type entries of the candidates (a candidate of the same name as the one before joins its entry),
/// with the representative filter of each.
std::vector<TFileTypeEntry> TypeEntries(const std::vector<TBaseDocFilter*>& candidates,
                                        std::vector<TBaseDocFilter*>& representatives, TBaseDocFilter* chosen,
                                        std::size_t& preset) {
  std::vector<TFileTypeEntry> entries;
  preset = 0;
  for (TBaseDocFilter* candidate : candidates) {
    if (entries.empty() || entries.back().name != candidate->GetName()) {
      entries.push_back({candidate->GetName(), candidate->GetMasks()});
      representatives.push_back(candidate);
    }
    if (candidate == chosen) preset = entries.size() - 1;
  }
  return entries;
}

}  // namespace

std::optional<TFileChoice> TDocManager::ShowOpenDialog(std::string_view title,
                                                       const std::vector<TBaseDocFilter*>& candidates,
                                                       TBaseDocFilter* chosen, bool multiple, TBaseDocFilter*& picked) {
  picked = nullptr;
  if (candidates.empty() || !dialogs_) return std::nullopt;
  std::vector<TBaseDocFilter*> representatives;
  std::size_t preset = 0;
  const std::vector<TFileTypeEntry> entries = TypeEntries(candidates, representatives, chosen, preset);
  std::optional<TFileChoice> choice =
      dialogs_->ChooseOpenFiles(ownerWindow_, title, entries, preset, fileBuffer_, multiple);
  if (!choice || choice->files.empty()) return std::nullopt;
  picked = representatives[std::min(choice->entry, representatives.size() - 1)];
  fileBuffer_ = choice->files.front();
  return choice;
}

std::optional<TFileChoice> TDocManager::ShowSaveDialog(std::string_view title,
                                                       const std::vector<TBaseDocFilter*>& candidates,
                                                       TBaseDocFilter* chosen, TBaseDocFilter*& picked) {
  picked = nullptr;
  if (candidates.empty() || !dialogs_) return std::nullopt;
  std::vector<TBaseDocFilter*> representatives;
  std::size_t preset = 0;
  const std::vector<TFileTypeEntry> entries = TypeEntries(candidates, representatives, chosen, preset);
  // While the dialog shows, help is that of the kind of document saved.
  std::filesystem::path kindHelp;
  DocKindHelpFile(candidates.front()->GetDocTypes(), kindHelp);
  std::filesystem::path programHelp;
  if (!kindHelp.empty()) SwapHelpFile(kindHelp, programHelp);
  std::optional<TFileChoice> choice = dialogs_->ChooseSaveFile(ownerWindow_, title, entries, preset, fileBuffer_);
  if (!kindHelp.empty()) SwapHelpFile(programHelp, kindHelp);
  if (!choice || choice->files.empty()) return std::nullopt;
  picked = representatives[std::min(choice->entry, representatives.size() - 1)];
  fileBuffer_ = choice->files.front();
  return choice;
}

// --- Operations --------------------------------------------------------------------------------------

void TDocManager::WarnIfSigned(TManagedDocument& document) {
  if (WarnsSignedFiles() && document.Mode == DocMode::OwnFile && IsInteractive()) WarnFileIsSigned(document.SourcePath);
}

TDocRef TDocManager::Open(std::uint16_t docTypes, std::uint16_t& code) {
  std::vector<std::filesystem::path> files;
  std::uint16_t filterId = openFilterId_;
  code = ChooseFiles(docTypes, filter_flag::kOpens, "Open", openFolder_, openFilterId_, files, filterId);
  return code == doc_code::kOk ? OpenFile(docTypes, files.front(), code) : nullptr;
}

TDocRef TDocManager::OpenFile(std::uint16_t docTypes, const std::filesystem::path& file, std::uint16_t& code) {
  SetErrorText("");
  code = doc_code::kNothingRead;
  std::vector<TBaseDocFilter*> candidates;
  CollectFilters(docTypes, kAllLocalDocTypes, filter_flag::kOpens, candidates);
  if (candidates.empty()) {
    Finish(code);
    return nullptr;
  }
  TBaseDocFilter* filter = FindFilterById(candidates, openFilterId_);
  if (!filter || !filter->MatchesFileMask(file)) {
    const auto byMask = std::find_if(candidates.begin(), candidates.end(),
                                     [&](const TBaseDocFilter* f) { return f->MatchesFileMask(file); });
    filter = byMask != candidates.end() ? *byMask : candidates.front();
  }
  TWaitCursor wait(dialogs_.get());
  fileBuffer_ = file;
  openFolder_ = FolderOf(file);
  code = doc_code::kOk;
  TDocRef document = ReadFile(file, candidates, code, filter);
  if (code != doc_code::kOk) document.reset();
  if (document) {
    SetDocFilterId(*document, filter->GetId());
    if (document->Mode != DocMode::Imported) SetDocMode(*document, DocMode::OwnFile);
    SetDocSourcePath(*document, file);
    WarnIfSigned(*document);
  }
  Finish(code);
  return document;
}

TBaseDocFilter* TDocManager::NativeSaveFilter(TManagedDocument& document,
                                              const std::vector<TBaseDocFilter*>& candidates) {
  const bool variant = (document.DocFlags & doc_flag::kAlternativeVariant) != 0;
  for (TBaseDocFilter* candidate : candidates) {
    if (candidate->HasFlag(filter_flag::kAlternativeVariant) == variant) return candidate;
  }
  return nullptr;
}

std::uint16_t TDocManager::WriteOwnFile(TBaseDocFilter& filter, TManagedDocument& document) {
  std::uint16_t code = doc_code::kCancelled;
  const std::filesystem::path target = fileBuffer_;
  SaveKeepingSignature(target, [&](const std::filesystem::path& file) {
    code = WriteThrough(filter, file, document);
    return code == doc_code::kOk;
  });
  return code;
}

void TDocManager::MarkNativeSave(TManagedDocument& document, const TBaseDocFilter& filter) {
  document.DocFlags &= ~doc_flag::kUnsavedNative;
  if (filter.HasFlag(filter_flag::kAlternativeVariant)) {
    document.DocFlags |= doc_flag::kAlternativeVariant;
  } else {
    document.DocFlags &= ~doc_flag::kAlternativeVariant;
  }
  SetDocFilterId(document, filter.GetId());
  SetDocMode(document, DocMode::OwnFile);
}

std::uint16_t TDocManager::SaveDocument(TManagedDocument* document) {
  SetErrorText("");
  lastCode_ = doc_code::kOk;
  if (!document) return doc_code::kOk;
  if (document->GetRights() & doc_rights::kNoSave) return Finish(doc_code::kRefused);
  fileBuffer_.clear();
  saveFilterId_ = 0;
  TBaseDocFilter* filter = nullptr;
  if (document->Mode == DocMode::OwnFile) {
    std::vector<TBaseDocFilter*> candidates;
    CollectFilters(DocTypesOf(*document), LocalTypesOf(*document), filter_flag::kSaves, candidates);
    filter = NativeSaveFilter(*document, candidates);
    if (filter) saveFilterId_ = filter->GetId();
  }
  if (!filter || document->FileName.empty()) return Save(document);
  TWaitCursor wait(dialogs_.get());
  fileBuffer_ = document->FileName;
  CheckMinVersion(*document);
  const std::uint16_t code = WriteOwnFile(*filter, *document);
  if (code == doc_code::kOk) MarkNativeSave(*document, *filter);
  return Finish(code);
}

std::uint16_t TDocManager::Save(TManagedDocument* document) {
  SetErrorText("");
  if (!document) return doc_code::kOk;
  lastCode_ = doc_code::kNothingRead;
  if (document->GetRights() & doc_rights::kNoSave) return Finish(doc_code::kRefused);
  std::vector<TBaseDocFilter*> candidates;
  CollectFilters(DocTypesOf(*document), LocalTypesOf(*document), filter_flag::kSaves, candidates);
  saveFilterId_ = 0;
  if (document->Mode == DocMode::OwnFile) {
    if (TBaseDocFilter* native = NativeSaveFilter(*document, candidates)) saveFilterId_ = native->GetId();
  }
  if (candidates.empty()) return doc_code::kNothingRead;
  fileBuffer_ = document->FileName;
  std::error_code error;
  if (!saveFolder_.empty() && std::filesystem::is_directory(saveFolder_, error))
    fileBuffer_ = saveFolder_ / fileBuffer_.filename();
  TBaseDocFilter* preset = FindFilterById(candidates, saveFilterId_);
  if (!preset) preset = candidates.front();
  fileBuffer_ = preset->AdjustExtension(fileBuffer_, false);
  CheckMinVersion(*document);
  TBaseDocFilter* picked = nullptr;
  if (!ShowSaveDialog(Title("Save") + " As", candidates, preset, picked)) return Finish(doc_code::kCancelled);
  fileBuffer_ = picked->AdjustExtension(fileBuffer_, true);
  saveFilterId_ = picked->GetId();

  const std::filesystem::path oldName = document->FileName;
  const std::filesystem::path oldSource = document->SourcePath;
  const DocMode oldMode = document->Mode;
  SetDocFileNameAll(*document, fileBuffer_);
  SetDocSourcePath(*document, fileBuffer_);
  document->NamesChanged(true);
  const std::unique_ptr<TMacroCommandInfo> command = MakeSaveAsCommand();
  if (TMacroParamInfo* param = command->FindParam(kSaveAsFileNameParam))
    param->SetDefaultText(sys::Utf8ToCp1252(fileBuffer_.string()));
  THistoryMark added = AddDocHistoryEntry(*document, *command);

  try {
    TWaitCursor wait(dialogs_.get());
    saveFolder_ = FolderOf(fileBuffer_);
    if (oldMode == DocMode::OwnFile && std::filesystem::equivalent(fileBuffer_, oldSource, error)) {
      lastCode_ = WriteOwnFile(*picked, *document);
    } else if (ConfirmOverwriteSignedFile(fileBuffer_)) {
      lastCode_ = WriteThrough(*picked, fileBuffer_, *document);
    } else {
      lastCode_ = doc_code::kCancelled;
    }
    if (lastCode_ == doc_code::kOk) MarkNativeSave(*document, *picked);
  } catch (const std::exception& failure) {
    SetErrorText(failure.what(), picked);
    lastCode_ = doc_code::kCannotCreate;
  }
  if (lastCode_ != doc_code::kOk) {
    SetDocFileNameAll(*document, oldName);
    SetDocSourcePath(*document, oldSource);
    document->NamesChanged(true);
    added.Undo();
  }
  return lastCode_;
}

void TDocManager::AfterImportRead(TManagedDocument& document, const TBaseDocFilter& filter,
                                  const std::filesystem::path& file) {
  SetDocFilterId(document, filter.GetId());
  if (filter.HasFlag(filter_flag::kOpens)) {
    if (document.Mode != DocMode::Imported) SetDocMode(document, DocMode::OwnFile);
  } else {
    SetDocMode(document, DocMode::Imported);
  }
  SetDocSourcePath(document, file);
  WarnIfSigned(document);
}

TDocRef TDocManager::Import(std::uint16_t docTypes, std::uint16_t& code) {
  std::vector<std::filesystem::path> files;
  std::uint16_t filterId = importFilterId_;
  code = ChooseFiles(docTypes, filter_flag::kImports, "Import", importFolder_, importFilterId_, files, filterId);
  if (code != doc_code::kOk) return nullptr;
  TDocRef document = ImportFile(docTypes, files.front(), filterId, code);
  // A pick of the filter with id 0 leaves the remembered id 0, whichever filter then read the file.
  if (filterId == 0) importFilterId_ = 0;
  return document;
}

std::uint16_t TDocManager::Export(TManagedDocument* document) {
  SetErrorText("");
  if (!document) return doc_code::kOk;
  if (document->GetRights() & doc_rights::kNoExport) return Finish(doc_code::kRefused);
  std::vector<TBaseDocFilter*> candidates;
  CollectFilters(DocTypesOf(*document), LocalTypesOf(*document), filter_flag::kExports, candidates);
  if (candidates.empty()) return Finish(doc_code::kNothingRead);
  fileBuffer_ = exportFolder_ / document->FileName.filename();
  TBaseDocFilter* preset = FindFilterById(candidates, exportFilterId_);
  if (!preset) preset = candidates.front();
  fileBuffer_ = preset->AdjustExtension(fileBuffer_, false);
  TBaseDocFilter* picked = nullptr;
  if (!ShowSaveDialog(Title("Export"), candidates, preset, picked)) return Finish(doc_code::kCancelled);
  if ((document->GetRights() & doc_rights::kNoSave) && picked->HasFlag(filter_flag::kSaves))
    return Finish(doc_code::kRefused);
  fileBuffer_ = picked->AdjustExtension(fileBuffer_, true);
  exportFilterId_ = picked->GetId();
  TWaitCursor wait(dialogs_.get());
  exportFolder_ = FolderOf(fileBuffer_);
  if (picked->HasFlag(filter_flag::kSaves)) CheckMinVersion(*document);
  return Finish(WriteThrough(*picked, fileBuffer_, *document));
}

TBaseDocFilter* TDocManager::ChooseConnection(const std::vector<TBaseDocFilter*>& candidates,
                                              std::uint16_t rememberedId, bool acquire) {
  const auto remembered = std::find(candidates.begin(), candidates.end(), FindFilterById(candidates, rememberedId));
  std::size_t index = remembered == candidates.end() ? 0 : static_cast<std::size_t>(remembered - candidates.begin());
  std::vector<std::string> names;
  for (const TBaseDocFilter* candidate : candidates) names.push_back(candidate->GetName());
  if (!dialogs_ || !dialogs_->ChooseConnection(ownerWindow_, names, acquire, index) || index >= candidates.size())
    return nullptr;
  return candidates[index];
}

TDocRef TDocManager::Acquire(std::uint16_t docTypes, std::uint16_t& code) {
  SetErrorText("");
  code = doc_code::kNothingRead;
  std::vector<TBaseDocFilter*> candidates;
  CollectFilters(docTypes, kAllLocalDocTypes, filter_flag::kAcquires, candidates);
  if (candidates.empty()) {
    Finish(code);
    return nullptr;
  }
  TBaseDocFilter* chosen = ChooseConnection(candidates, acquireFilterId_, true);
  if (!chosen) {
    code = lastCode_ = doc_code::kCancelled;
    return nullptr;
  }
  TWaitCursor wait(dialogs_.get());
  code = doc_code::kOk;
  TDocRef document = ReadWithFilter(*chosen, {}, code);
  if (code != doc_code::kOk) document.reset();
  if (document) {
    acquireFilterId_ = chosen->GetId();
    SetDocFilterId(*document, chosen->GetId());
    SetDocMode(*document, DocMode::NotFromFile);
    SetDocConnected(*document, true);
  }
  Finish(code);
  return document;
}

std::uint16_t TDocManager::Send(TManagedDocument* document) {
  SetErrorText("");
  lastCode_ = doc_code::kOk;
  if (!document) return doc_code::kOk;
  std::vector<TBaseDocFilter*> candidates;
  CollectFilters(DocTypesOf(*document), LocalTypesOf(*document), filter_flag::kSends, candidates);
  if (candidates.empty()) return Finish(doc_code::kNothingRead);
  TBaseDocFilter* chosen = ChooseConnection(candidates, sendFilterId_, false);
  if (!chosen) return Finish(doc_code::kCancelled);
  TWaitCursor wait(dialogs_.get());
  const std::uint16_t code = WriteThrough(*chosen, {}, *document);
  if (code == doc_code::kOk) sendFilterId_ = chosen->GetId();
  return Finish(code);
}

std::uint16_t TDocManager::ChooseFiles(std::uint16_t docTypes, std::uint16_t flag, std::string_view verb,
                                       std::filesystem::path& folder, std::uint16_t& rememberedId,
                                       std::vector<std::filesystem::path>& files, std::uint16_t& filterId) {
  SetErrorText("");
  std::vector<TBaseDocFilter*> candidates;
  CollectFilters(docTypes, kAllLocalDocTypes, flag, candidates);
  if (candidates.empty()) return Finish(doc_code::kNothingRead);
  fileBuffer_ = folder;
  if (filterId == 0) filterId = rememberedId;
  TBaseDocFilter* picked = nullptr;
  const std::optional<TFileChoice> choice =
      ShowOpenDialog(Title(verb), candidates, FindFilterById(candidates, filterId), true, picked);
  if (!choice) return Finish(doc_code::kCancelled);
  files = choice->files;
  rememberedId = filterId = picked->GetId();
  folder = FolderOf(files.front());
  return Finish(doc_code::kOk);
}

std::uint16_t TDocManager::ChooseImportFiles(std::uint16_t docTypes, std::vector<std::filesystem::path>& files,
                                             std::uint16_t& filterId) {
  return ChooseFiles(docTypes, filter_flag::kImports, "Import", importFolder_, importFilterId_, files, filterId);
}

std::uint16_t TDocManager::ChooseOpenFiles(std::uint16_t docTypes, std::vector<std::filesystem::path>& files,
                                           std::uint16_t& filterId) {
  return ChooseFiles(docTypes, filter_flag::kOpens, "Open", openFolder_, openFilterId_, files, filterId);
}

std::uint16_t TDocManager::Reload(TDocRef& document, bool releaseOld) {
  SetErrorText("");
  lastCode_ = doc_code::kOk;
  if (!document) return doc_code::kOk;
  fileBuffer_ = document->SourcePath;
  std::uint16_t code = doc_code::kNothingRead;
  TWaitCursor wait(dialogs_.get());
  if (document->Mode == DocMode::NotFromFile) return Finish(doc_code::kNotFromFile);
  if (static_cast<std::uint16_t>(document->Mode) > 3) return Finish(code);
  std::vector<TBaseDocFilter*> candidates;
  CollectFilters(kAllDocTypes, kAllLocalDocTypes, filter_flag::kOpens | filter_flag::kImports, candidates);
  if (candidates.empty()) return Finish(code);
  if (document->FilesOrigin) reimportOrigin_ = document->FilesOrigin->Copy();
  TBaseDocFilter* preset = FindFilterById(candidates, static_cast<std::uint16_t>(document->FilterId));
  if (!preset) preset = candidates.front();
  TBaseDocFilter* filter = preset;
  const std::uint16_t importBefore = importFilterId_;
  importFilterId_ = preset->GetId();
  TDocRef fresh;
  try {
    fresh = ReadFile(fileBuffer_, candidates, code, filter);
  } catch (...) {
    importFilterId_ = importBefore;
    reimportOrigin_.reset();
    throw;
  }
  importFilterId_ = importBefore;
  reimportOrigin_.reset();
  if (code != doc_code::kOk) fresh.reset();
  if (fresh) {
    SetDocFilterId(*fresh, preset->GetId());
    if (!preset->HasFlag(filter_flag::kOpens)) {
      SetDocMode(*fresh, DocMode::Imported);
    } else if (fresh->Mode != DocMode::Imported) {
      SetDocMode(*fresh, DocMode::OwnFile);
    }
    SetDocSourcePath(*fresh, document->SourcePath);
    if (releaseOld) document.reset();
    document = std::move(fresh);
  }
  return Finish(code);
}

std::vector<TBaseDocFilter*> TDocManager::ImportCandidates(std::uint16_t docTypes, const std::filesystem::path& file,
                                                           std::uint16_t& code) {
  SetErrorText("");
  code = doc_code::kNothingRead;
  fileBuffer_ = file;
  std::vector<TBaseDocFilter*> candidates;
  CollectFilters(docTypes, kAllLocalDocTypes, filter_flag::kImports, candidates);
  if (candidates.empty()) Finish(code);
  return candidates;
}

TDocRef TDocManager::ReadForImport(const std::filesystem::path& file, const std::vector<TBaseDocFilter*>& candidates,
                                   TBaseDocFilter*& filter, std::uint16_t& code) {
  code = doc_code::kOk;
  TDocRef document = ReadFile(file, candidates, code, filter);
  if (code != doc_code::kOk) document.reset();
  if (document) AfterImportRead(*document, *filter, file);
  Finish(code);
  return document;
}

TDocRef TDocManager::ImportFile(std::uint16_t docTypes, const std::filesystem::path& file, std::uint16_t filterId,
                                std::uint16_t& code) {
  const std::vector<TBaseDocFilter*> candidates = ImportCandidates(docTypes, file, code);
  if (candidates.empty()) return nullptr;
  if (filterId == 0) filterId = importFilterId_;
  TBaseDocFilter* filter = FindFilterById(candidates, filterId);
  if (!filter) filter = candidates.front();
  TWaitCursor wait(dialogs_.get());
  // The filter asked for is the chosen import filter while it reads, as after a pick in the dialog, so
  // that a converter without automatic detection reads too.
  const std::uint16_t chosenBefore = importFilterId_;
  importFilterId_ = filter->GetId();
  TDocRef document = ReadForImport(file, candidates, filter, code);
  importFilterId_ = document ? filter->GetId() : chosenBefore;
  return document;
}

TDocRef TDocManager::ImportFileFirst(std::uint16_t docTypes, const std::filesystem::path& file, std::uint16_t& code) {
  const std::vector<TBaseDocFilter*> candidates = ImportCandidates(docTypes, file, code);
  if (candidates.empty()) return nullptr;
  TBaseDocFilter* filter = candidates.front();
  return ReadForImport(file, candidates, filter, code);
}

TDocRef TDocManager::OpenByFilterName(std::uint16_t docTypes, const std::filesystem::path& file, std::uint16_t& code,
                                      std::uint16_t matchTypes, std::string_view filterName) {
  code = doc_code::kNothingRead;
  TWaitCursor wait(dialogs_.get());
  std::vector<TBaseDocFilter*> candidates;
  CollectFilters(docTypes, kAllLocalDocTypes, filter_flag::kImports | filter_flag::kAcquires, candidates);
  std::vector<TBaseDocFilter*> named;
  for (TBaseDocFilter* candidate : candidates) {
    if (candidate->MatchesName(filterName)) {
      named.push_back(candidate);
    } else if (TBaseDocFilter* sub = candidate->FindSubFilterByName(filterName)) {
      named.push_back(sub);
    }
  }
  TDocRef document;
  for (TBaseDocFilter* filter : named) {
    if (!filter->MatchFilter(matchTypes, kAllLocalDocTypes, filter_flag::kImports)) continue;
    document = ReadWithFilter(*filter, file, code);
    if (document && code == doc_code::kOk) {
      AfterImportRead(*document, *filter, file);
      break;
    }
    document.reset();
  }
  if (!document) {
    for (TBaseDocFilter* filter : candidates) {
      if (!filter->MatchesName(filterName) ||
          !filter->MatchFilter(matchTypes, kAllLocalDocTypes, filter_flag::kAcquires))
        continue;
      document = ReadWithFilter(*filter, {}, code);
      if (document && code == doc_code::kOk) {
        SetDocFilterId(*document, filter->GetId());
        SetDocMode(*document, DocMode::NotFromFile);
        SetDocConnected(*document, true);
        break;
      }
      document.reset();
    }
  }
  Finish(code);
  return document;
}

namespace {

TBaseDocFilter* NamedExportFilter(const std::vector<TBaseDocFilter*>& candidates, std::string_view name) {
  for (TBaseDocFilter* candidate : candidates) {
    if (candidate->MatchesName(name)) return candidate;
    if (TBaseDocFilter* sub = candidate->FindSubFilterByName(name)) return sub;
  }
  return nullptr;
}

}  // namespace

std::uint16_t TDocManager::ExportByName(TManagedDocument* document, const std::filesystem::path& file,
                                        std::string_view filterName) {
  if (!document) return Finish(doc_code::kOk);
  if (document->GetRights() & doc_rights::kNoExport) return Finish(doc_code::kRefused);
  std::vector<TBaseDocFilter*> candidates;
  CollectFilters(DocTypesOf(*document), LocalTypesOf(*document), filter_flag::kExports, candidates);
  TBaseDocFilter* target = NamedExportFilter(candidates, filterName);
  if (!target) return Finish(doc_code::kNothingRead);
  if ((document->GetRights() & doc_rights::kNoSave) && target->HasFlag(filter_flag::kSaves))
    return Finish(doc_code::kRefused);
  TWaitCursor wait(dialogs_.get());
  const std::uint16_t code = WriteThrough(*target, file, *document);
  if (code == doc_code::kOk && target->HasFlag(filter_flag::kSaves)) {
    MarkNativeSave(*document, *target);
    SetDocFileNameAll(*document, file);
    SetDocSourcePath(*document, file);
    const std::unique_ptr<TMacroCommandInfo> command = MakeSaveAsCommand();
    if (TMacroParamInfo* param = command->FindParam(kSaveAsFileNameParam))
      param->SetDefaultText(sys::Utf8ToCp1252(file.string()));
    AddDocHistoryEntry(*document, *command);
  }
  return Finish(code);
}

std::uint16_t TDocManager::WriteCopyByName(TManagedDocument& document, const std::filesystem::path& file,
                                           std::string_view filterName) {
  if (document.GetRights() & doc_rights::kNoExport) return Finish(doc_code::kRefused);
  std::vector<TBaseDocFilter*> candidates;
  CollectFilters(DocTypesOf(document), LocalTypesOf(document), filter_flag::kExports, candidates);
  TBaseDocFilter* target = NamedExportFilter(candidates, filterName);
  if (!target) return Finish(doc_code::kNothingRead);
  return Finish(WriteThrough(*target, file, document));
}

std::uint16_t TDocManager::MakeAutoImportConfig(std::string& filterName, std::string& configText) {
  filterName.clear();
  std::uint16_t code = doc_code::kNotMine;
  std::vector<TBaseDocFilter*> candidates;
  CollectFilters(kAllDocTypes, kAllLocalDocTypes, filter_flag::kImports, candidates);
  for (TBaseDocFilter* candidate : candidates) {
    std::uint16_t result = 0;
    std::unique_ptr<TAutoImportConfig> config = candidate->EditAutoImportConfig(result, configText);
    if (result == doc_code::kCancelled) return doc_code::kCancelled;
    if (config) {
      configText = config->SaveToXmlText();
      filterName = candidate->GetName();
      return result;
    }
  }
  return code;
}

std::uint16_t TDocManager::MatchAutoImportConfig(const std::filesystem::path& file, std::string& filterName,
                                                 std::string& configText) {
  std::vector<TBaseDocFilter*> candidates;
  CollectFilters(kAllDocTypes, kAllLocalDocTypes, filter_flag::kImports, candidates);
  if (!filterName.empty()) {
    const auto named = std::find_if(candidates.begin(), candidates.end(),
                                    [&](const TBaseDocFilter* f) { return f->MatchesName(filterName); });
    if (named != candidates.end()) std::rotate(candidates.begin(), named, named + 1);
  }
  for (TBaseDocFilter* candidate : candidates) {
    if (candidate->TestAutoImportConfig(file, configText) == doc_code::kOk) {
      filterName = candidate->GetName();
      return doc_code::kOk;
    }
  }
  return doc_code::kNotMine;
}

std::uint16_t TDocManager::Reimport(TDocRef& document) {
  std::uint16_t code = doc_code::kReadError;
  if (!document || !document->FilesOrigin) return code;
  reimportOrigin_ = document->FilesOrigin->Copy();
  TDocRef fresh;
  try {
    fresh = ImportFile(kAllDocTypes, document->SourcePath, 0, code);
  } catch (...) {
    reimportOrigin_.reset();
    throw;
  }
  reimportOrigin_.reset();
  if (code == doc_code::kOk && fresh) document = std::move(fresh);
  return code;
}

std::string TDocManager::GetSeriesName(TManagedDocument* document) {
  if (!document) return {};
  std::string name = document->GetSeriesName();
  if (!name.empty() || LocalTypesOf(*document) != 2) return name;
  switch (GetDocType(*document)) {
    case 16:
      return "UVIR-Series";
    case 128:
      return "CHROM-Series";
    case 256:
      return "CURVE-Series";
    default:
      return {};
  }
}

}  // namespace ventrolo
