// The name dictionary: the program holds the dictionary's data as a block of bytes and hands it, with a
// structure, to the library whenever the user works with the dictionary, taking the changed data back. The
// library is loaded for each call only. A blob is stored as a 32-bit size that counts its own four bytes,
// then the bytes.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "calc/dictionary/dictionary_entries.h"
#include "calc/module/calc_module.h"

namespace ventrolo {

class TBaseStream;
class TMolecule;

/// The library's path: the folder, or the program's folder when empty, and its file name.
std::filesystem::path DictDllPath(const std::filesystem::path& folder);

/// A blob's stream form; Read raises EBaseStream or EFail for a size below four or beyond the stream.
void WriteBlob(TBaseStream& stream, const std::string& bytes);
std::string ReadBlob(TBaseStream& stream);

class TDictionaryDll {
 public:
  /// Reads the dictionary through the library; raises EFail when it does not load, lacks ordinal 1, fails
  /// there or answers no valid block.
  TDictionaryDll(std::uintptr_t parentWindow, const std::filesystem::path& folder = {});

  /// Loads the library when it is not loaded and binds its entries; true when it is loaded.
  bool LoadDictionaryDll();
  void UnloadLibrary();
  /// Hands the data and the structure to the library; true, with the new data kept, only when a reply was
  /// read whole. Any other answer keeps the old data.
  bool Execute(const TMolecule* molecule, std::uintptr_t parentWindow);

  const std::optional<std::string>& Data() const { return data_; }
  bool Option = true;

 private:
  /// The data of a reply block, freeing the block; nothing when it is no valid block or holds no blob.
  static std::optional<std::string> ReadReply(std::uintptr_t block);
  std::uintptr_t BuildRequest(const TMolecule* molecule) const;

  std::filesystem::path path_;
  TCalcModule module_;
  std::optional<std::string> data_;
  /// Entries by ordinal, 1 to 16; kept between loads and bound again on the next.
  std::array<sys::EntryPoint, 17> entries_{};
};

}  // namespace ventrolo
