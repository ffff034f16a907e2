// NMR atom labels: short names of the atoms of a structure under which their signals are listed. They are
// computed by the atom-label library, asked for through the module table by the file name "TAVLIN.DLL" and
// called by ordinal with the structure's molfile text; it answers a global memory block in the stream form
// of TGMStream holding one tag block around the sorted collection of (atom number, label) pairs:
//   per label  atom number: i16; label: byte length and at most 255 characters
// Without the library the wrapper fails to construct, and no message is shown.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "base/collection.h"
#include "base/modules.h"

namespace ventrolo {

class TMolecule;

inline constexpr std::string_view kAtomLabelLibrary = "TAVLIN.DLL";
/// The library's first entry, kept but not called here.
inline constexpr std::uint16_t kAtomLabelFirstOrdinal = 1;
/// The entry that answers the labels: (molfile text, reserved 0) to a global memory handle, 0 for none.
inline constexpr std::uint16_t kAtomLabelsOrdinal = 2;
using AtomLabelsEntry = std::uintptr_t (*)(const char* molText, std::int32_t reserved);

struct TAtomNMRLabel {
  std::int32_t AtomNo = 0;
  std::string LabelText;
};

/// One label per atom, by atom number.
class TAtomNMRLabels : public TSortedColl<TAtomNMRLabel, std::int32_t> {
 public:
  TAtomNMRLabels() : TSortedColl(10, 10) {}
  std::int32_t KeyOf(const TAtomNMRLabel& item) const override { return item.AtomNo; }
  /// A non-empty text replaces or adds the label; an empty one removes it.
  void SetLabel(std::int32_t atomNo, std::string_view text);
  /// Empty when the atom has none.
  std::string GetLabel(std::int32_t atomNo) const;

 protected:
  Slot GetItem(TBaseStream& stream) override;
  void PutItem(TBaseStream& stream, const TAtomNMRLabel* item) const override;
  Slot DuplicateItem(const TAtomNMRLabel& item) override { return std::make_unique<TAtomNMRLabel>(item); }
};

/// The library's path in a folder, the program's folder when it is empty.
std::filesystem::path LibraryPath(const std::filesystem::path& folder);
bool LibraryExists(const std::filesystem::path& folder);

class TLabelDLL {
 public:
  /// Raises EFail when the module table has no such library, built in or as a shared object in the folder
  /// (the program's folder when it is empty).
  explicit TLabelDLL(const std::filesystem::path& folder = {});
  ~TLabelDLL();
  TLabelDLL(const TLabelDLL&) = delete;
  TLabelDLL& operator=(const TLabelDLL&) = delete;

  /// None without the entry, for a structure that cannot be written, an empty answer or an unreadable
  /// collection; the library's block is freed in every case. The structure goes out as it stands, from a
  /// copy: any size, query features and aromatic bonds included.
  std::unique_ptr<TAtomNMRLabels> GetAtomLabels(const TMolecule& molecule) const;
  bool HasFirstEntry() const { return firstEntry_ != nullptr; }

 private:
  ModuleHandle handle_ = ModuleHandle::None;
  sys::EntryPoint firstEntry_ = nullptr;
  AtomLabelsEntry atomLabels_ = nullptr;
};

/// The program's one label library, loaded from the program's folder on the first call; null when it is
/// not there, and then not looked for again until it is freed.
TLabelDLL* AtomLabelLibrary();
/// Unloads it (program end, and tests); the next call looks for it again.
void FreeAtomLabelLibrary();

/// Reads the labels from the library's block; none when it is not in that form.
std::unique_ptr<TAtomNMRLabels> ReadAtomLabelsBlock(std::uintptr_t handle);

}  // namespace ventrolo
