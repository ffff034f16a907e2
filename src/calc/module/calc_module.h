// A calculation library held for the life of its wrapper: loaded by file name through the module table from
// a folder (the program's folder when empty), its entries looked up by name or ordinal in their own C types,
// freed with the wrapper. A call into an entry goes through Call, which turns every exception into the
// caller's neutral answer, so that no failure of a library leaves the wrapper.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "system/modules.h"

namespace ventrolo {

class TCalcModule {
 public:
  TCalcModule() = default;
  /// Loads the library; an absent one leaves the handle empty (Loaded() false, LoadError() why).
  TCalcModule(std::string_view fileName, const std::filesystem::path& folder);
  ~TCalcModule();
  TCalcModule(TCalcModule&& other) noexcept;
  TCalcModule& operator=(TCalcModule&& other) noexcept;
  TCalcModule(const TCalcModule&) = delete;
  TCalcModule& operator=(const TCalcModule&) = delete;

  bool Loaded() const { return handle_ != sys::ModuleHandle::None; }
  sys::ModuleHandle Handle() const { return handle_; }
  const std::string& FileName() const { return fileName_; }
  const std::string& LoadError() const { return loadError_; }
  void Free();

  /// The entry in its C type; nullptr when the library is not loaded or lacks it.
  template <typename Function>
  Function Entry(std::string_view name) const {
    return Loaded() ? reinterpret_cast<Function>(sys::FindEntry(handle_, name)) : nullptr;
  }
  template <typename Function>
  Function Entry(std::uint16_t ordinal) const {
    return Loaded() ? reinterpret_cast<Function>(sys::FindEntry(handle_, ordinal)) : nullptr;
  }

 private:
  sys::ModuleHandle handle_ = sys::ModuleHandle::None;
  std::string fileName_;
  std::string loadError_;
};

/// The named entries of a library, looked up once from a list of names that outlives the table. An entry is
/// found by its name and cast to its C type where it is called; a name the library lacks, or one that is not
/// in the list, gives nullptr.
class TEntryTable {
 public:
  TEntryTable() = default;
  TEntryTable(const TCalcModule& module, std::span<const std::string_view> names);

  sys::EntryPoint Find(std::string_view name) const;
  template <typename Function>
  Function As(std::string_view name) const {
    return reinterpret_cast<Function>(Find(name));
  }

 private:
  std::span<const std::string_view> names_;
  std::vector<sys::EntryPoint> entries_;
};

/// The entry's answer, or neutral when the entry is missing or the call raises.
template <typename Result, typename Function, typename... Arguments>
Result CallEntry(Function entry, Result neutral, Arguments&&... arguments) noexcept {
  if (!entry) return neutral;
  try {
    return static_cast<Result>(entry(std::forward<Arguments>(arguments)...));
  } catch (...) {
    return neutral;
  }
}

/// A text that a library wrote into a zero-filled buffer of size bytes: up to its first zero byte, at most
/// size - 1 characters.
std::string BufferText(const char* buffer, std::size_t size);

/// Whether a library of that file name is in the folder (the program's folder when empty).
bool CalcModuleExists(std::string_view fileName, const std::filesystem::path& folder);

}  // namespace ventrolo

namespace ventrolo {

class TMolecule;

/// The molecule as the calculation libraries take it: one SD file record that keeps aromatic bonds,
/// charges, hydrogen counts and wedges; nothing when it cannot be written.
std::optional<std::string> LibrarySdText(const TMolecule& molecule);

}  // namespace ventrolo
