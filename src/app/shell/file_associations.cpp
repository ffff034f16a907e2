#include "app/shell/file_associations.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <system_error>

#include "app/shell/desktop_files.h"
#include "base/command_line.h"
#include "base/files.h"
#include "base/settings.h"
#include "base/strings.h"
#include "owl/message_box.h"
#include "platform/ui/file_types_dialog.h"
#include "platform/ui/window_modality.h"
#include "system/folders.h"
#include "system/process.h"
#include "system/resources.h"
#include "system/safe_file.h"

namespace ventrolo {
namespace {

constexpr std::string_view kDefaultGroup = "Default Applications";
constexpr std::string_view kAddedGroup = "Added Associations";
constexpr std::string_view kEntryGroup = "Desktop Entry";
constexpr std::string_view kMimeAppsFile = "mimeapps.list";
constexpr std::string_view kDesktopSuffix = ".desktop";
constexpr std::string_view kMimeTypePrefix = "application/x-";

constexpr std::string_view kExtensionsKey = "Extensions\\";
constexpr std::string_view kPerformCheckValue = "PerformCheck";
constexpr std::string_view kForeignValue = "Foreign";
constexpr std::string_view kNativeValue = "Native";

constexpr std::string_view kUpdateMimeDatabase = "update-mime-database";
constexpr std::string_view kErrorCaption = "Error";
constexpr std::string_view kCannotWriteText =
    "The file types cannot be changed: the desktop's settings folder cannot be written.";

constexpr CommandSwitch kInstallWithLevel{"INSTALL0"};

/// The desktop entry of the program, with "%n" its name, "%e" the Exec program and "%m" its MIME types.
constexpr std::string_view kDesktopEntryResource = "DESKTOP_ENTRY";
constexpr std::string_view kProgramIconResource = "VENTROLO";

std::string StemOf(const std::filesystem::path& path) { return LowStr(path.stem().string()); }

std::vector<std::string> SplitList(std::string_view text, char separator) {
  std::vector<std::string> parts;
  while (!text.empty()) {
    const std::size_t at = text.find(separator);
    std::string part = TrimStr(text.substr(0, at));
    if (!part.empty()) parts.push_back(std::move(part));
    text = at == std::string_view::npos ? std::string_view() : text.substr(at + 1);
  }
  return parts;
}

std::string JoinList(const std::vector<std::string>& parts, std::string_view separator) {
  std::string joined;
  for (const std::string& part : parts) {
    if (!joined.empty()) joined += separator;
    joined += part;
  }
  return joined;
}

TKeyFile ReadKeyFile(const std::filesystem::path& path) {
  try {
    if (const auto text = sys::ReadWholeFile(path)) return TKeyFile::Parse(*text);
  } catch (const std::system_error&) {
  }
  return TKeyFile::Parse({});
}

bool WriteText(const std::filesystem::path& path, std::string_view text) {
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  try {
    sys::WriteFileSafely(path, text);
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

bool RemoveFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::remove(path, error);
}

/// The MIME package: one type a line of the program's own types, with its glob and its description.
std::string XmlEscaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
        break;
    }
  }
  return out;
}

/// The description of a type: the declared one, else ".EXT File".
std::string TypeDescription(const TFileExtensionRegItem& item) {
  return item.Description.empty() ? "." + UpStr(item.Ext) + " File" : item.Description;
}

std::string DesktopEntryTemplate() {
  if (const auto text = sys::FindResource(sys::kResourceData, kDesktopEntryResource)) return std::string(*text);
  return "[Desktop Entry]\nType=Application\nName=%n\nExec=%e %F\nMimeType=%m\nTerminal=false\n";
}

std::unique_ptr<TFileExtensionsProcessor>& TheProcessor() {
  static std::unique_ptr<TFileExtensionsProcessor> processor;
  return processor;
}

TAssociationAnswer AskWithDialog(const std::filesystem::path& exePath,
                                 std::span<const TFileExtensionRegItem* const> offered,
                                 const std::vector<bool>& checked, bool performCheck) {
  std::vector<ui::FileTypeChoice> types;
  for (std::size_t i = 0; i < offered.size(); ++i) {
    const TFileExtensionRegItem& item = *offered[i];
    types.push_back({TypeDescription(item), item.Ext, item.Program.string(), item.State == assoc::kForeignNew,
                     i < checked.size() && checked[i]});
  }
  ui::BeforeModalHook();
  const ui::FileTypesAnswer chosen = ui::RunFileTypesDialog({}, exePath.string(), types, performCheck);
  return {chosen.result, chosen.checked, chosen.performCheck};
}

}  // namespace

TDesktopPlaces UserDesktopPlaces() {
  return TDesktopPlaces{UserDataHome(), UserConfigHome(), StemOf(sys::ProgramPath()) + std::string(kDesktopSuffix),
                        true};
}

TFileExtensionsProcessor::TFileExtensionsProcessor(std::filesystem::path exePath, TDesktopPlaces places)
    : exePath_(std::move(exePath)), places_(std::move(places)) {
  if (places_.DesktopId.empty()) places_.DesktopId = StemOf(exePath_) + std::string(kDesktopSuffix);
  AddNativeProgram(exePath_);
}

TFileExtensionRegItem* TFileExtensionsProcessor::Find(std::string_view ext) {
  const auto at = std::lower_bound(items_.begin(), items_.end(), ext,
                                   [](const auto& item, std::string_view key) { return item->Ext < key; });
  return at != items_.end() && (*at)->Ext == ext ? at->get() : nullptr;
}

TFileExtensionRegItem& TFileExtensionsProcessor::AddExtension(std::string_view ext, std::string_view description,
                                                              std::int32_t iconIndex, std::string_view progId,
                                                              std::uint8_t kind) {
  const std::size_t dot = ext.rfind('.');
  const std::string key = LowStr(dot == std::string_view::npos ? ext : ext.substr(dot + 1));
  if (TFileExtensionRegItem* existing = Find(key)) return *existing;
  auto item = std::make_unique<TFileExtensionRegItem>();
  item->Ext = key;
  item->Description = std::string(description);
  item->IconIndex = iconIndex;
  item->ProgId = std::string(progId);
  item->AutoRegister = kind == assoc::kAutoRegisterKind;
  item->State = item->AutoRegister ? assoc::kUnexamined : kind;
  if (kind == assoc::kUnexamined || kind == assoc::kAutoRegisterKind || kind == assoc::kOptional) {
    CheckItem(*item);
  } else {
    item->Program = ExtensionProgram(*item);
  }
  const auto at = std::lower_bound(items_.begin(), items_.end(), key,
                                   [](const auto& other, std::string_view k) { return other->Ext < k; });
  return **items_.insert(at, std::move(item));
}

void TFileExtensionsProcessor::AddNativeProgram(const std::filesystem::path& path) {
  const std::string name = UpStr(path.filename().string());
  if (name.empty() || std::find(nativePrograms_.begin(), nativePrograms_.end(), name) != nativePrograms_.end()) return;
  nativePrograms_.insert(std::lower_bound(nativePrograms_.begin(), nativePrograms_.end(), name), name);
}

std::string TFileExtensionsProcessor::MimeType(const TFileExtensionRegItem& item) const {
  if (!item.ProgId.empty()) return item.ProgId;
  return std::string(kMimeTypePrefix) + StemOf(exePath_) + "-" + item.Ext;
}

std::filesystem::path TFileExtensionsProcessor::ExtensionProgram(const TFileExtensionRegItem& item) const {
  const std::string mime = MimeType(item);
  std::vector<std::filesystem::path> folders{places_.DataHome / "applications"};
  if (places_.DataHome == UserDataHome()) folders = ApplicationFolders();
  const auto entryProgram = [&](std::string_view id) -> std::filesystem::path {
    for (const std::filesystem::path& folder : folders) {
      const std::filesystem::path file = folder / std::string(id);
      if (!std::filesystem::exists(file)) continue;
      const TKeyFile entry = ReadKeyFile(file);
      if (const auto exec = entry.Value(kEntryGroup, "Exec")) return ExecProgram(*exec);
      return {};
    }
    return {};
  };
  // The user's default first; else the first entry that says it opens the type.
  const TKeyFile defaults = ReadKeyFile(places_.ConfigHome / kMimeAppsFile);
  if (const auto chosen = defaults.Value(kDefaultGroup, mime)) {
    for (const std::string& id : SplitList(*chosen, ';')) {
      if (std::filesystem::path program = entryProgram(id); !program.empty()) return program;
    }
  }
  // Without a default, another program that says it opens the type comes before the program's own entry,
  // which lists every type it can open, also those that the user left with others.
  std::filesystem::path own;
  for (const std::filesystem::path& folder : folders) {
    std::error_code error;
    std::vector<std::filesystem::path> entries;
    for (const auto& file : std::filesystem::directory_iterator(folder, error)) {
      if (file.path().extension() == kDesktopSuffix) entries.push_back(file.path());
    }
    std::sort(entries.begin(), entries.end());
    for (const std::filesystem::path& file : entries) {
      const TKeyFile entry = ReadKeyFile(file);
      const auto types = entry.Value(kEntryGroup, "MimeType");
      if (!types) continue;
      const std::vector<std::string> list = SplitList(*types, ';');
      if (std::find(list.begin(), list.end(), mime) == list.end()) continue;
      const auto exec = entry.Value(kEntryGroup, "Exec");
      if (!exec) continue;
      std::filesystem::path program = ExecProgram(*exec);
      if (program != exePath_) return program;
      own = std::move(program);
    }
  }
  return own;
}

void TFileExtensionsProcessor::CheckItem(TFileExtensionRegItem& item) {
  item.Program = ExtensionProgram(item);
  if (item.Program == exePath_) {
    item.State = assoc::kOwn;
  } else if (item.State != assoc::kOptional) {
    const std::string name = UpStr(item.Program.filename().string());
    const bool native = std::binary_search(nativePrograms_.begin(), nativePrograms_.end(), name);
    item.State = item.Program.empty() || native ? assoc::kFree : assoc::kForeignSeen;
  }
}

void TFileExtensionsProcessor::CheckAll() {
  for (const auto& item : items_) CheckItem(*item);
}

int TFileExtensionsProcessor::CountByState(std::uint8_t mask) const {
  return static_cast<int>(
      std::count_if(items_.begin(), items_.end(), [&](const auto& item) { return (item->State & mask) != 0; }));
}

bool TFileExtensionsProcessor::WriteMimePackage() const {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
  bool any = false;
  for (const auto& item : items_) {
    if (!item->ProgId.empty()) continue;  // a type of the shared database is not ours to describe
    any = true;
    xml += "  <mime-type type=\"" + XmlEscaped(MimeType(*item)) + "\">\n    <comment>" +
           XmlEscaped(TypeDescription(*item)) + "</comment>\n    <glob pattern=\"*." + XmlEscaped(item->Ext) +
           "\"/>\n  </mime-type>\n";
  }
  xml += "</mime-info>\n";
  const std::filesystem::path mimeFolder = places_.DataHome / "mime";
  const std::filesystem::path package = mimeFolder / "packages" / (StemOf(exePath_) + ".xml");
  if (!any) return true;
  if (!WriteText(package, xml)) return false;
  if (places_.RefreshMimeDatabase) {
    try {
      sys::RunProcess(std::string(kUpdateMimeDatabase), {mimeFolder.string()});
    } catch (const std::system_error&) {
      // Without the tool the package waits for the desktop's next refresh; the defaults work already.
    }
  }
  return true;
}

bool TFileExtensionsProcessor::WriteDesktopEntry() const {
  std::vector<std::string> types;
  for (const auto& item : items_) types.push_back(MimeType(*item));
  std::string name = exePath_.stem().string();
  if (!name.empty()) name[0] = UpStr(name.substr(0, 1))[0];
  const std::string exec = QuoteExecProgram(exePath_);
  const std::string mimeList = JoinList(types, ";") + ";";
  const std::array<StringPair, 3> pairs{StringPair{"%n", name}, StringPair{"%e", exec}, StringPair{"%m", mimeList}};
  // The entry names its icon by the program's name; the theme's scalable folder holds it.
  if (const auto icon = sys::FindResource(sys::kResourceIcon, kProgramIconResource)) WriteText(IconFile(), *icon);
  return WriteText(places_.DataHome / "applications" / places_.DesktopId,
                   ReplaceStrPairs(DesktopEntryTemplate(), pairs));
}

bool TFileExtensionsProcessor::RegisterItem(const TFileExtensionRegItem& item) {
  if (item.Ext.empty()) return false;
  if (!WriteMimePackage() || !WriteDesktopEntry()) return false;
  const std::string mime = MimeType(item);
  const std::filesystem::path listFile = places_.ConfigHome / kMimeAppsFile;
  TKeyFile list = ReadKeyFile(listFile);
  list.SetValue(kDefaultGroup, mime, places_.DesktopId + ";");
  std::vector<std::string> added = SplitList(list.Value(kAddedGroup, mime).value_or(""), ';');
  std::erase(added, places_.DesktopId);
  added.insert(added.begin(), places_.DesktopId);
  list.SetValue(kAddedGroup, mime, JoinList(added, ";") + ";");
  return WriteText(listFile, list.Text());
}

bool TFileExtensionsProcessor::UnregisterItem(const TFileExtensionRegItem& item) {
  const std::string mime = MimeType(item);
  const std::filesystem::path listFile = places_.ConfigHome / kMimeAppsFile;
  TKeyFile list = ReadKeyFile(listFile);
  bool changed = false;
  for (const std::string_view group : {kDefaultGroup, kAddedGroup}) {
    const auto value = list.Value(group, mime);
    if (!value) continue;
    std::vector<std::string> ids = SplitList(*value, ';');
    if (std::erase(ids, places_.DesktopId) == 0) continue;
    changed = true;
    if (ids.empty()) {
      list.RemoveKey(group, mime);
    } else {
      list.SetValue(group, mime, JoinList(ids, ";") + ";");
    }
  }
  return !changed || WriteText(listFile, list.Text());
}

bool TFileExtensionsProcessor::ApplyAll(std::uint8_t mask) {
  bool all = true;
  for (const auto& item : items_) {
    if ((item->State & mask) != 0) {
      if (RegisterItem(*item)) {
        item->State = assoc::kOwn;
        item->Program = exePath_;
      } else {
        all = false;
      }
    } else if (item->State == assoc::kUnexamined || (item->State == assoc::kOwn && mask == assoc::kApplyRemove)) {
      UnregisterItem(*item);
      item->State = assoc::kFree;
    }
  }
  return all;
}

void TFileExtensionsProcessor::RemoveProgramEntries() {
  RemoveFile(places_.DataHome / "applications" / places_.DesktopId);
  RemoveFile(IconFile());
  const std::filesystem::path mimeFolder = places_.DataHome / "mime";
  if (RemoveFile(mimeFolder / "packages" / (StemOf(exePath_) + ".xml")) && places_.RefreshMimeDatabase) {
    try {
      sys::RunProcess(std::string(kUpdateMimeDatabase), {mimeFolder.string()});
    } catch (const std::system_error&) {
    }
  }
}

std::filesystem::path TFileExtensionsProcessor::IconFile() const {
  return places_.DataHome / "icons/hicolor/scalable/apps" / (StemOf(exePath_) + ".svg");
}

std::string TFileExtensionsProcessor::StateKey() const {
  return std::string(kExtensionsKey) + UpStr(exePath_.stem().string());
}

void TFileExtensionsProcessor::LoadStates() {
  const std::vector<std::string> foreign = SplitList(LowStr(UserRegReadStrDef(StateKey(), kForeignValue, "")), ',');
  const std::vector<std::string> native = SplitList(LowStr(UserRegReadStrDef(StateKey(), kNativeValue, "")), ',');
  const auto holds = [](const std::vector<std::string>& list, const std::string& ext) {
    return std::find(list.begin(), list.end(), ext) != list.end();
  };
  for (const auto& item : items_) {
    if (item->State != assoc::kForeignSeen || holds(foreign, item->Ext)) continue;
    item->State = assoc::kForeignNew;
    item->WasNative = holds(native, item->Ext);
  }
}

void TFileExtensionsProcessor::SaveStates() {
  std::vector<std::string> foreign;
  std::vector<std::string> native;
  for (const auto& item : items_) (item->State == assoc::kOwn ? native : foreign).push_back(item->Ext);
  const std::string key = StateKey();
  UserRegDeleteValue(key, kForeignValue);
  if (!foreign.empty() && !UserRegWriteStr(key, kForeignValue, JoinList(foreign, ","))) return;
  UserRegDeleteValue(key, kNativeValue);
  if (!native.empty()) UserRegWriteStr(key, kNativeValue, JoinList(native, ","));
}

bool TFileExtensionsProcessor::CannotWrite() const {
  const std::filesystem::path listFile = places_.ConfigHome / kMimeAppsFile;
  std::error_code error;
  if (std::filesystem::exists(listFile, error)) return ::access(listFile.c_str(), W_OK) != 0;
  std::filesystem::path folder = places_.ConfigHome;
  while (!folder.empty() && !std::filesystem::exists(folder, error) && folder != folder.parent_path())
    folder = folder.parent_path();
  return ::access(folder.c_str(), W_OK) != 0;
}

void TFileExtensionsProcessor::Check(bool interactive) {
  if (items_.empty()) return;
  const bool perform = UserRegReadBoolDef(StateKey(), kPerformCheckValue, true);
  if (interactive) CheckAll();
  LoadStates();
  constexpr std::uint8_t kOffered = assoc::kForeignNew | assoc::kForeignSeen | assoc::kOptional;
  if (!((perform && CountByState(assoc::kForeignNew | assoc::kOptional) > 0) || interactive)) {
    ApplyAll(assoc::kApplyOwnAndFree);
    return;
  }
  if (CannotWrite() && CountByState(assoc::kForeignNew | assoc::kForeignSeen) > 0) {
    if (interactive) MsgBoxAsMessageBox({}, kCannotWriteText, kErrorCaption, mb::kIconError);
    return;
  }
  std::vector<TFileExtensionRegItem*> offered;
  std::vector<bool> checked;
  for (const auto& item : items_) {
    if ((item->State & kOffered) == 0) continue;
    offered.push_back(item.get());
    checked.push_back(item->State == assoc::kForeignNew && item->WasNative);
  }
  const TAssociationAnswer answer =
      question_ ? question_(offered, checked, perform) : AskWithDialog(exePath_, offered, checked, perform);
  if (answer.Result == mb::kIdCancel) return;
  // Yes takes back the checked ones; what is not taken back has now been seen, so that the automatic check
  // does not ask about it again.
  for (std::size_t i = 0; i < offered.size(); ++i) {
    const bool take = answer.Result == mb::kIdYes && i < answer.Checked.size() && answer.Checked[i];
    if (take) {
      offered[i]->State = assoc::kFree;
    } else if (offered[i]->State != assoc::kOptional) {
      offered[i]->State = assoc::kForeignSeen;
    }
  }
  UserRegWriteBool(StateKey(), kPerformCheckValue, answer.PerformCheck);
  ApplyAll(assoc::kApplyOwnAndFree);
  SaveStates();
}

std::string TFileExtensionsProcessor::GetDescription(std::string_view ext) const {
  const std::size_t dot = ext.rfind('.');
  const std::string key = LowStr(dot == std::string_view::npos ? ext : ext.substr(dot + 1));
  for (const auto& item : items_) {
    if (item->Ext == key) return item->Description;
  }
  return {};
}

TFileExtensionsProcessor& FileExtensions() {
  std::unique_ptr<TFileExtensionsProcessor>& processor = TheProcessor();
  if (!processor) processor = std::make_unique<TFileExtensionsProcessor>(sys::ProgramPath(), UserDesktopPlaces());
  return *processor;
}

void SetFileExtensions(std::unique_ptr<TFileExtensionsProcessor> processor) { TheProcessor() = std::move(processor); }

void RegisterFileExtension(std::string_view ext, std::string_view description, bool autoRegister,
                           std::string_view progId, std::int32_t iconId) {
  FileExtensions().AddExtension(ext, description, -iconId, progId,
                                autoRegister ? assoc::kAutoRegisterKind : assoc::kUnexamined);
}

void CheckFileAssociations(AssocCheck mode) {
  TFileExtensionsProcessor& processor = FileExtensions();
  switch (mode) {
    case AssocCheck::Install:
      for (const auto& item : processor.Items()) {
        if (item->AutoRegister) item->State = assoc::kOwn;
      }
      processor.ApplyAll(assoc::kApplyOwnAndFree);
      processor.SaveStates();
      break;
    case AssocCheck::Automatic:
      processor.Check(false);
      break;
    case AssocCheck::Interactive:
      processor.Check(true);
      break;
  }
}

void UnregisterFileExtensions() {
  TFileExtensionsProcessor& processor = FileExtensions();
  processor.ApplyAll(assoc::kApplyRemove);
  processor.RemoveProgramEntries();
  processor.SaveStates();
}

bool RunSetupSwitches(std::span<const std::string> arguments) {
  if (HasSwitch(switches::kUninstall, arguments)) {
    UnregisterFileExtensions();
    return true;
  }
  if (HasSwitch(switches::kInstall, arguments) || HasSwitch(kInstallWithLevel, arguments)) {
    CheckFileAssociations(AssocCheck::Install);
    return true;
  }
  return false;
}

}  // namespace ventrolo
