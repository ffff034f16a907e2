#include "calc/dictionary/dictionary_dll.h"

#include "base/exceptions.h"
#include "base/gm_stream.h"
#include "base/help_files.h"
#include "chem/molecule/molecule.h"
#include "system/folders.h"

namespace ventrolo {
namespace {

namespace de = dictionary_entries;

constexpr std::uint32_t kRequestSize = 4096;
constexpr std::uint32_t kBlobSizeField = 4;
constexpr std::int32_t kTrueOption = -1;

/// The ordinals bound from a version on, in the order they are asked for.
struct TOrdinalGroup {
  std::int32_t version;
  std::initializer_list<std::uint16_t> ordinals;
};
const TOrdinalGroup kVersionGroups[] = {{5, {7}}, {6, {9, 10}}, {8, {11, 12, 13, 14}}, {9, {15, 16}}};

void FreeGlobalBlock(std::uintptr_t handle) { sys::GlobalFree(static_cast<sys::GlobalHandle>(handle)); }

}  // namespace

std::filesystem::path DictDllPath(const std::filesystem::path& folder) {
  return (folder.empty() ? sys::ProgramFolder() : folder) / de::kLibraryFile;
}

void WriteBlob(TBaseStream& stream, const std::string& bytes) {
  stream.WriteDWord(static_cast<std::uint32_t>(bytes.size() + kBlobSizeField));
  stream.Write(bytes.data(), bytes.size());
}

std::string ReadBlob(TBaseStream& stream) {
  const std::uint32_t size = stream.ReadDWord();
  if (!stream.IsOK() || size < kBlobSizeField || size - kBlobSizeField > stream.Remaining()) {
    RaiseFailForClass("TBLOB");
  }
  std::string bytes = stream.ReadBytes(size - kBlobSizeField);
  if (!stream.IsOK()) RaiseFailForClass("TBLOB");
  return bytes;
}

TDictionaryDll::TDictionaryDll(std::uintptr_t parentWindow, const std::filesystem::path& folder)
    : path_(DictDllPath(folder)) {
  if (!LoadDictionaryDll()) RaiseFailForClass("TDictionaryDll");
  const auto read = reinterpret_cast<de::ReadDictionaryFn>(entries_[de::kReadDictionaryOrdinal]);
  if (!read) RaiseFailForClass("TDictionaryDll");
  std::uintptr_t reply = 0;
  try {
    reply = read(de::kDictionaryFile, parentWindow);
  } catch (...) {
    RaiseFailForClass("TDictionaryDll");
  }
  try {
    TGMStream stream = TGMStream::CreateOnHandle(static_cast<sys::GlobalHandle>(reply));
    try {
      data_ = ReadBlob(stream);
    } catch (const EQORException&) {
      data_.reset();
    }
    stream.FreeBlock();
  } catch (const EQORException&) {
    if (reply != 0) FreeGlobalBlock(reply);
    RaiseFailForClass("TDictionaryDll");
  }
  UnloadLibrary();
}

bool TDictionaryDll::LoadDictionaryDll() {
  if (module_.Loaded()) return true;
  module_ = TCalcModule(de::kLibraryFile, path_.parent_path());
  if (!module_.Loaded()) return false;
  for (const std::uint16_t ordinal :
       {de::kVersionOrdinal, std::uint16_t{1}, std::uint16_t{2}, std::uint16_t{3}, std::uint16_t{4}}) {
    entries_[ordinal] = module_.Entry<sys::EntryPoint>(ordinal);
  }
  const auto version = reinterpret_cast<de::VersionFn>(entries_[de::kVersionOrdinal]);
  if (!version) return true;
  for (const TOrdinalGroup& group : kVersionGroups) {
    if (CallEntry<std::int32_t>(version, 0) < group.version) continue;
    for (const std::uint16_t ordinal : group.ordinals) entries_[ordinal] = module_.Entry<sys::EntryPoint>(ordinal);
  }
  return true;
}

void TDictionaryDll::UnloadLibrary() { module_.Free(); }

std::uintptr_t TDictionaryDll::BuildRequest(const TMolecule* molecule) const {
  TGMStream stream(kRequestSize, kRequestSize);
  stream.BeginWriteBlock(0);
  stream.WriteBool(data_.has_value());
  if (data_) WriteBlob(stream, *data_);
  stream.WriteBool(molecule != nullptr);
  if (molecule) molecule->StoreToStream(stream, true);
  stream.EndWriteBlock();
  if (!stream.IsOK()) {
    stream.FreeBlock();
    return 0;
  }
  return static_cast<std::uintptr_t>(stream.Handle());
}

std::optional<std::string> TDictionaryDll::ReadReply(std::uintptr_t block) {
  std::optional<std::string> data;
  try {
    TGMStream stream = TGMStream::CreateOnHandle(static_cast<sys::GlobalHandle>(block));
    try {
      data = ReadBlob(stream);
    } catch (const EQORException&) {
      data.reset();
    }
    stream.FreeBlock();
  } catch (const EQORException&) {
    FreeGlobalBlock(block);
  }
  return data;
}

bool TDictionaryDll::Execute(const TMolecule* molecule, std::uintptr_t parentWindow) {
  if (!LoadDictionaryDll()) return false;
  bool answer = false;
  try {
    if (const auto help = reinterpret_cast<de::SetHelpFileFn>(entries_[de::kSetHelpFileOrdinal])) {
      help(GetHelpFile().string().c_str());
    }
    if (const auto option = reinterpret_cast<de::SetOptionFn>(entries_[de::kSetOptionOrdinal])) {
      option(Option ? kTrueOption : 0);
    }
  } catch (...) {
    // The help file and the option stay the library's.
  }
  if (const auto work = reinterpret_cast<de::WorkOnStructureFn>(entries_[de::kWorkOnStructureOrdinal])) {
    const std::uintptr_t request = BuildRequest(molecule);
    const std::uintptr_t reply = request == 0 ? 0 : CallEntry<std::uintptr_t>(work, 0, request, parentWindow);
    if (request != 0) FreeGlobalBlock(request);
    // A reply whose data cannot be read is no answer: the old data stays.
    if (reply != 0) {
      if (auto data = ReadReply(reply)) {
        data_ = std::move(data);
        answer = true;
      }
    }
  }
  UnloadLibrary();
  return answer;
}

}  // namespace ventrolo
