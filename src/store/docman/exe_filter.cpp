#include "store/docman/exe_filter.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <system_error>
#include <thread>

#include <fmt/format.h>

#include "base/settings.h"
#include "base/strings.h"
#include "store/docman/converter_macro.h"
#include "store/docman/doc_manager.h"
#include "store/docman/signed_files.h"
#include "system/code_page.h"
#include "system/process.h"
#include "system/temp_files.h"

namespace ventrolo {

namespace {

/// Macro files: those of the records' first form, and the program's own.
constexpr std::string_view kMacroExtensions[] = {"bas", "lua"};
/// How often a stopped macro is asked whether it has ended.
constexpr auto kStopPollStep = std::chrono::milliseconds(10);

std::string KeyOf(std::string_view keyName) { return std::string(kExeFiltersKey) + "\\" + std::string(keyName); }

/// A name for the intermediate file or folder; nothing stands there.
std::filesystem::path NewTempName() {
  std::filesystem::path name = sys::CreateTempFile();
  std::error_code error;
  std::filesystem::remove(name, error);
  return name;
}

void RemoveQuietly(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::remove_all(path, error);
}

bool Exists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

/// The first place of the placeholder among the arguments, case ignored.
bool FindPlaceholder(const std::vector<std::string>& words, std::string_view placeholder, std::size_t& word,
                     std::size_t& at) {
  for (word = 0; word < words.size(); ++word) {
    at = LowStr(words[word]).find(placeholder);
    if (at != std::string::npos) return true;
  }
  return false;
}

}  // namespace

void TExeFilterParameters::Load(std::string_view keyName) {
  Clear();
  const std::string key = KeyOf(keyName);
  if (!UserRegCreateKey(key)) return;
  Name = UserRegReadStrDef(key, "Name", "");
  FileName = std::filesystem::path(sys::Cp1252ToUtf8(UserRegReadStrDef(key, "FileName", "")));
  Extension = UserRegReadStrDef(key, "Extension", "");
  DocType = static_cast<std::uint16_t>(UserRegReadIntDef(key, "DocType", 0));
  AutoDetect = UserRegReadBoolDef(key, "AutoDetect", false);
  ExportSupport = UserRegReadBoolDef(key, "ExportSupport", false);
  ExportFilter = UserRegReadStrDef(key, "ExportFilter", "");
  ExportFormat = UserRegReadStrDef(key, "ExportFormat", "");
  ImportSupport = UserRegReadBoolDef(key, "ImportSupport", false);
  ImportFilter = UserRegReadStrDef(key, "ImportFilter", "");
  ImportFormat = UserRegReadStrDef(key, "ImportFormat", "");
}

void TExeFilterParameters::Save(std::string_view keyName) const {
  const std::string key = KeyOf(keyName);
  if (!UserRegCreateKey(key)) return;
  UserRegWriteStr(key, "Name", Name);
  UserRegWriteStr(key, "FileName", sys::Utf8ToCp1252(FileName.string()));
  UserRegWriteStr(key, "Extension", Extension);
  UserRegWriteDWord(key, "DocType", DocType);
  UserRegWriteBool(key, "AutoDetect", AutoDetect);
  UserRegWriteBool(key, "ExportSupport", ExportSupport);
  UserRegWriteStr(key, "ExportFilter", ExportFilter);
  UserRegWriteStr(key, "ExportFormat", ExportFormat);
  UserRegWriteBool(key, "ImportSupport", ImportSupport);
  UserRegWriteStr(key, "ImportFilter", ImportFilter);
  UserRegWriteStr(key, "ImportFormat", ImportFormat);
}

TExeFilterParamsColl CollectExeFilterParams(TDocManager& manager, std::uint16_t docTypes) {
  std::vector<TBaseDocFilter*> filters;
  manager.CollectFiltersByTypes(docTypes, filter_flag::kExternalProgram, filters);
  TExeFilterParamsColl records;
  for (TBaseDocFilter* filter : filters) {
    if (auto* exe = dynamic_cast<TBaseExeFilter*>(filter)) records.push_back(exe->Params());
  }
  return records;
}

void RegisterAll(const TExeFilterParamsColl& records, TDocManager& manager) {
  for (const TExeFilterParameters& record : records) manager.AddFilter(std::make_unique<TBaseExeFilter>(record));
}

void SaveAll(const TExeFilterParamsColl& records) {
  UserRegDeleteKeyTree(kExeFiltersKey);
  // Key names are matched without regard to case.
  std::set<std::string> used;
  for (const TExeFilterParameters& record : records) {
    std::string keyName = record.Name;
    for (int number = 2; used.contains(LowStr(keyName)); ++number) keyName = record.Name + " " + std::to_string(number);
    used.insert(LowStr(keyName));
    record.Save(keyName);
  }
}

TExeFilterParamsColl LoadAllExeFilterParams() {
  TExeFilterParamsColl records;
  for (const std::string& keyName : UserRegSubkeyNames(kExeFiltersKey)) {
    TExeFilterParameters record;
    record.Load(keyName);
    if (record.Name.empty()) record.Name = keyName;
    records.push_back(std::move(record));
  }
  return records;
}

void ReplaceExeFilters(TDocManager& manager, const TExeFilterParamsColl& records) {
  std::vector<TBaseDocFilter*> old;
  manager.CollectFiltersByTypes(kAllDocTypes, filter_flag::kExternalProgram, old);
  for (TBaseDocFilter* filter : old) manager.RemoveFilter(filter);
  RegisterAll(records, manager);
}

std::vector<std::string> BuildArguments(std::string_view format, std::string_view input, std::string_view output) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  char quote = 0;  // the quote that groups the present run of characters, 0 outside quotes
  for (const char c : format) {
    if (quote == 0 && (c == '"' || c == '\'')) {
      quote = c;
      inWord = true;
    } else if (c == quote) {
      quote = 0;
    } else if (quote == 0 && (c == ' ' || c == '\t')) {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(std::move(word));
  // Both places are found before either name goes in, so that a name never counts as part of the template.
  std::size_t inWordIndex = 0, inAt = 0, outWordIndex = 0, outAt = 0;
  const bool hasInput = FindPlaceholder(words, "%i", inWordIndex, inAt);
  const bool hasOutput = FindPlaceholder(words, "%o", outWordIndex, outAt);
  const auto put = [&](std::size_t index, std::size_t at, std::string_view name, std::size_t& otherAt,
                       std::size_t otherIndex) {
    words[index].replace(at, 2, name);
    if (otherIndex == index && otherAt > at) otherAt = otherAt - 2 + name.size();
  };
  std::size_t unused = 0;
  if (hasInput) put(inWordIndex, inAt, input, hasOutput ? outAt : unused, hasOutput ? outWordIndex : words.size());
  if (hasOutput) put(outWordIndex, outAt, output, unused, words.size());
  return words;
}

TBaseExeFilter::TBaseExeFilter(const TExeFilterParameters& params)
    : TBaseDocFilter(0, params.DocType, params.Name, params.Extension), params_(params) {
  std::uint16_t flags = filter_flag::kExternalProgram;
  if (params.ImportSupport) flags |= filter_flag::kImports;
  if (params.ExportSupport) flags |= filter_flag::kExports;
  SetFlags(flags);
  const std::string extension = params.FileName.extension().string();
  isMacro_ =
      extension.size() > 1 && std::any_of(std::begin(kMacroExtensions), std::end(kMacroExtensions),
                                          [&](std::string_view macro) { return SameText(extension.substr(1), macro); });
}

void TBaseExeFilter::Fail(std::string_view text) {
  if (GetManager()) GetManager()->SetErrorText(text, this);
}

TDocRef TBaseExeFilter::ReadFile(const std::filesystem::path& file, std::uint16_t& code) {
  code = doc_code::kNotMine;
  if (!IsCurrentFilterFor(filter_flag::kImports) && !params_.AutoDetect) return nullptr;
  if (file.empty() || !MatchesFileMask(file) || !GetManager()) return nullptr;
  TDocManager& manager = *GetManager();
  const std::filesystem::path temp = NewTempName();
  TDocRef head;
  code = Run(file, BuildArguments(params_.ImportFormat, file.string(), temp.string()));
  if (code == doc_code::kOk) {
    std::error_code error;
    if (std::filesystem::is_directory(temp, error)) {
      // The converter wrote several files: the document of the last one listed heads the chain.
      std::vector<std::filesystem::path> outputs;
      for (const auto& entry : std::filesystem::directory_iterator(temp, error)) {
        if (entry.is_regular_file(error)) outputs.push_back(entry.path());
      }
      std::sort(outputs.begin(), outputs.end());
      for (const std::filesystem::path& output : outputs) {
        TDocRef document = manager.OpenByFilterName(kAllDocTypes, output, code, kAllDocTypes, params_.ImportFilter);
        if (document) {
          SetDocFileNameAll(*document, file);
          SetNextDocument(*document, head);
          head = document;
        }
        RemoveQuietly(output);
      }
      if (head) code = doc_code::kOk;
    } else if (Exists(temp)) {
      head = manager.OpenByFilterName(kAllDocTypes, temp, code, GetDocTypes(), params_.ImportFilter);
      if (head) SetDocFileNameAll(*head, file);
    } else {
      Fail("the converter wrote no file");
      code = doc_code::kReadError;
    }
  }
  RemoveQuietly(temp);
  return code == doc_code::kOk ? head : nullptr;
}

std::uint16_t TBaseExeFilter::WriteFile(const std::filesystem::path& file, TManagedDocument& document) {
  if (!GetManager()) return doc_code::kNothingRead;
  const std::filesystem::path temp = NewTempName();
  std::uint16_t code = GetManager()->WriteCopyByName(document, temp, params_.ExportFilter);
  if (code == doc_code::kOk) {
    // The old target waits beside itself until the new one is there.
    std::filesystem::path kept;
    std::error_code error;
    if (Exists(file)) {
      kept = file;
      kept += ".~" + std::to_string(sys::CurrentProcessId()) + temp.filename().string();
      std::filesystem::rename(file, kept, error);
      if (error) {
        Fail("the file in place cannot be set aside: " + error.message());
        code = doc_code::kCannotCreate;
      }
    }
    if (code == doc_code::kOk) code = Run(file, BuildArguments(params_.ExportFormat, temp.string(), file.string()));
    if (code == doc_code::kOk && !Exists(file)) {
      Fail("the converter wrote no file");
      code = doc_code::kReadError;
    }
    if (!kept.empty()) {
      if (code == doc_code::kOk) {
        RemoveQuietly(kept);
      } else {
        std::filesystem::rename(kept, file, error);
      }
    }
  }
  RemoveQuietly(temp);
  return code;
}

std::uint16_t TBaseExeFilter::Run(const std::filesystem::path& userFile, const std::vector<std::string>& arguments) {
  if (!params_.FileName.is_absolute()) {
    Fail(isMacro_ ? "the macro must be given with its full path"
                  : "the converter program must be given with its full path");
    return doc_code::kReadError;
  }
  return isMacro_ ? RunMacro(userFile, arguments) : RunProgram(userFile, arguments);
}

std::string TBaseExeFilter::WaitText(const std::filesystem::path& userFile) const {
  return fmt::format("Converting {} with {}", sys::Utf8ToCp1252(userFile.filename().string()), GetName());
}

std::uint16_t TBaseExeFilter::RunMacro(const std::filesystem::path& userFile,
                                       const std::vector<std::string>& arguments) {
  const std::unique_ptr<IConverterMacro> macro = MakeConverterMacro(params_.FileName);
  if (!macro || !macro->Start(arguments)) {
    Fail("the macro cannot be started");
    return doc_code::kReadError;
  }
  const auto stillRunning = [&] { return macro->IsRunning(); };
  const WindowRef owner = GetManager() ? GetManager()->GetOwnerWindow() : WindowRef();
  if (stillRunning() && !WaitWithPrompt(owner, WaitText(userFile), stillRunning)) {
    macro->Terminate();
    while (macro->IsRunning()) std::this_thread::sleep_for(kStopPollStep);
    return doc_code::kCancelled;
  }
  if (macro->HasFailed()) {
    Fail(macro->GetMessage().empty() ? std::string("the macro failed") : macro->GetMessage());
    return doc_code::kReadError;
  }
  return doc_code::kOk;
}

std::uint16_t TBaseExeFilter::RunProgram(const std::filesystem::path& userFile,
                                         const std::vector<std::string>& arguments) {
  std::optional<sys::Process> process;
  try {
    // A converter may start programs of its own: Cancel stops them with it.
    process.emplace(sys::Process::Start(params_.FileName, arguments, {.ownProcessGroup = true}));
  } catch (const std::exception& error) {
    Fail(fmt::format("{} cannot be started: {}", sys::Utf8ToCp1252(params_.FileName.string()), error.what()));
    return doc_code::kReadError;
  }
  std::optional<sys::ProcessExit> exit;
  const auto stillRunning = [&] {
    if (!exit) exit = process->Wait(std::chrono::milliseconds(0));
    return !exit.has_value();
  };
  const WindowRef owner = GetManager() ? GetManager()->GetOwnerWindow() : WindowRef();
  if (stillRunning() && !WaitWithPrompt(owner, WaitText(userFile), stillRunning)) {
    process->Kill();
    process->Wait();
    return doc_code::kCancelled;
  }
  if (!exit) exit = process->Wait();
  if (!exit->Succeeded()) {
    Fail(exit->signal != 0 ? fmt::format("the converter was ended by signal {}", exit->signal)
                           : fmt::format("the converter ended with code {}", exit->code));
    return doc_code::kReadError;
  }
  return doc_code::kOk;
}

}  // namespace ventrolo
