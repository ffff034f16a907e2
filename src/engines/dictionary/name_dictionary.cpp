#include "engines/dictionary/name_dictionary.h"

#include <fstream>
#include <sstream>

#include "base/exceptions.h"
#include "base/gm_stream.h"
#include "base/strings.h"
#include "calc/dictionary/dictionary_dll.h"
#include "calc/inchi/inchi_dll.h"
#include "chem/molecule/molecule.h"
#include "platform/ui/name_dictionary_dialog.h"
#include "platform/ui/window.h"
#include "system/folders.h"
#include "system/modules.h"
#include "system/safe_file.h"

namespace ventrolo {
namespace {

namespace de = dictionary_entries;

constexpr std::int32_t kDictionaryVersion = 9;
constexpr std::uint32_t kReplySize = 4096;
constexpr char kKeySeparator = '\t';

/// The dictionary file in the user's data folder; a name with a folder in it is refused.
std::filesystem::path DictionaryFile(std::string_view fileName) {
  if (fileName.empty() || fileName.find_first_of("/\\") != std::string_view::npos || fileName == "." ||
      fileName == "..") {
    return {};
  }
  return sys::DataFolder() / std::string(fileName);
}

std::filesystem::path& OpenedFile() {
  static std::filesystem::path file;
  return file;
}

std::uintptr_t ReplyWith(const std::string& data) {
  TGMStream reply(kReplySize, kReplySize);
  WriteBlob(reply, data);
  if (!reply.IsOK()) {
    reply.FreeBlock();
    return 0;
  }
  return static_cast<std::uintptr_t>(reply.Handle());
}

/// The structure's standard InChIKey; empty when none can be made.
std::string KeyOf(const TMolecule& molecule) {
  TINChI_DLL library;
  TInchi_DllOptions options = TInchi_DllOptions::CreateDefault();
  options.UseDefault = true;
  const std::string inchi = library.GetInchiOf(molecule, options);
  return inchi.empty() ? std::string() : library.GetInchiKey(inchi, options);
}

std::int32_t Version() { return kDictionaryVersion; }

std::uintptr_t ReadDictionary(const char* fileName, std::uintptr_t) {
  try {
    OpenedFile() = DictionaryFile(fileName ? fileName : "");
    if (OpenedFile().empty()) return 0;
    std::ifstream in(OpenedFile(), std::ios::binary);
    std::stringstream data;
    if (in) data << in.rdbuf();
    return ReplyWith(data.str());
  } catch (...) {
    return 0;
  }
}

void SetHelpFile(const char*) {}
void SetOption(std::int32_t) {}

std::uintptr_t WorkOnStructure(std::uintptr_t request, std::uintptr_t window) {
  try {
    TGMStream stream = TGMStream::CreateOnHandle(static_cast<sys::GlobalHandle>(request));
    stream.BeginReadBlock();
    std::string data = stream.ReadBool() ? ReadBlob(stream) : std::string();
    std::unique_ptr<TMolecule> molecule;
    if (stream.ReadBool()) molecule = TMolecule::CreateFromStream(stream);
    stream.EndReadBlock();
    if (!stream.IsOK() || !molecule) return 0;
    const std::string key = KeyOf(*molecule);
    if (key.empty()) return 0;
    QWidget* owner = ui::WindowWidget(ui::WindowHandle(static_cast<std::uint32_t>(window)));
    for (const std::string& name : ui::RunNameDictionaryDialog(owner, key, DictionaryNames(data, key))) {
      data = AddDictionaryName(data, key, name);
    }
    if (!OpenedFile().empty()) {
      std::filesystem::create_directories(OpenedFile().parent_path());
      sys::WriteFileSafely(OpenedFile(), data);
    }
    return ReplyWith(data);
  } catch (...) {
    return 0;
  }
}

}  // namespace

std::vector<std::string> DictionaryNames(std::string_view data, std::string_view key) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start < data.size()) {
    std::size_t end = data.find('\n', start);
    if (end == std::string_view::npos) end = data.size();
    const std::string_view line = data.substr(start, end - start);
    const std::size_t tab = line.find(kKeySeparator);
    if (tab != std::string_view::npos && line.substr(0, tab) == key) names.emplace_back(TrimView(line.substr(tab + 1)));
    start = end + 1;
  }
  return names;
}

std::string AddDictionaryName(std::string_view data, std::string_view key, std::string_view name) {
  const std::string_view trimmed = TrimView(name);
  std::string result(data);
  if (trimmed.empty() || trimmed.find_first_of("\t\r\n") != std::string_view::npos) return result;
  for (const std::string& known : DictionaryNames(data, key)) {
    if (known == trimmed) return result;
  }
  if (!result.empty() && result.back() != '\n') result += '\n';
  result += std::string(key) + kKeySeparator + std::string(trimmed) + '\n';
  return result;
}

void RegisterDictionaryEngine() {
  const auto entry = [](std::uint16_t ordinal, auto function) {
    return sys::BuiltinEntry{"", ordinal, reinterpret_cast<sys::EntryPoint>(function)};
  };
  sys::RegisterBuiltinModule(
      de::kLibraryFile,
      {entry(de::kVersionOrdinal, &Version), entry(de::kReadDictionaryOrdinal, &ReadDictionary),
       entry(de::kSetHelpFileOrdinal, &SetHelpFile), entry(de::kWorkOnStructureOrdinal, &WorkOnStructure),
       entry(de::kSetOptionOrdinal, &SetOption)});
}

}  // namespace ventrolo
