#include "spectra/atom_labels.h"

#include "base/exceptions.h"
#include "base/gm_stream.h"
#include "chem/molfile/sd_text.h"
#include "chem/molfile/sdf_molecule.h"
#include "spectra/twod/stream_forms.h"
#include "system/folders.h"

namespace ventrolo {

void TAtomNMRLabels::SetLabel(std::int32_t atomNo, std::string_view text) {
  int index = 0;
  if (Search(atomNo, index)) {
    if (text.empty()) {
      AtFree(index);
    } else {
      At(index)->LabelText = std::string(text);
    }
  } else if (!text.empty()) {
    AtInsert(index, std::make_unique<TAtomNMRLabel>(TAtomNMRLabel{atomNo, std::string(text)}));
  }
}

std::string TAtomNMRLabels::GetLabel(std::int32_t atomNo) const {
  int index = 0;
  return Search(atomNo, index) ? At(index)->LabelText : std::string();
}

TAtomNMRLabels::Slot TAtomNMRLabels::GetItem(TBaseStream& stream) {
  auto label = std::make_unique<TAtomNMRLabel>();
  label->AtomNo = stream.ReadSmallInt();
  label->LabelText = stream.ReadShortStr();
  return label;
}

void TAtomNMRLabels::PutItem(TBaseStream& stream, const TAtomNMRLabel* item) const {
  WriteInt16Field(stream, item ? item->AtomNo : 0, "An atom number");
  stream.WriteShortStr(item ? item->LabelText : std::string());
}

std::filesystem::path LibraryPath(const std::filesystem::path& folder) {
  return (folder.empty() ? sys::ProgramFolder() : folder) / kAtomLabelLibrary;
}

bool LibraryExists(const std::filesystem::path& folder) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(LibraryPath(folder), ignored);
}

TLabelDLL::TLabelDLL(const std::filesystem::path& folder) {
  // The module table answers from the program's own engines or a shared object in the folder, and shows
  // nothing when it has neither.
  handle_ = folder.empty() ? LoadLibraryModule(kAtomLabelLibrary) : sys::LoadModuleFrom(kAtomLabelLibrary, folder);
  if (handle_ == ModuleHandle::None) RaiseFail(*this);
  firstEntry_ = SafeGetProcAddress(handle_, kAtomLabelFirstOrdinal);
  atomLabels_ = SafeGetProc<AtomLabelsEntry>(handle_, kAtomLabelsOrdinal);
}

TLabelDLL::~TLabelDLL() {
  if (handle_ != ModuleHandle::None) FreeLibraryModule(handle_);
}

std::unique_ptr<TAtomNMRLabels> ReadAtomLabelsBlock(std::uintptr_t handle) {
  const auto block = static_cast<sys::GlobalHandle>(handle);
  std::unique_ptr<TAtomNMRLabels> labels;
  try {
    TGMStream stream = TGMStream::CreateOnHandle(block);
    stream.BeginReadAnyBlock();
    auto read = std::make_unique<TAtomNMRLabels>();
    read->Load(stream);
    stream.EndReadBlock();
    if (stream.IsOK()) labels = std::move(read);
    stream.FreeBlock();
  } catch (const EFail&) {
    sys::GlobalFree(block);
  }
  return labels;
}

std::unique_ptr<TAtomNMRLabels> TLabelDLL::GetAtomLabels(const TMolecule& molecule) const {
  if (!atomLabels_) return nullptr;
  // The library gets the structure as it is drawn: written from a copy, so that the caller's molecule keeps
  // its bonds, and with no option word, so that none of the export checks (size, queries, Kekulé form) runs.
  std::optional<std::string> text;
  try {
    const std::unique_ptr<TSDFMolecule> copy = TSDFMolecule::CreateCopy(molecule);
    text = SDFMoleculeToText(copy.get(), 0);
  } catch (const EQORException&) {
    return nullptr;
  }
  if (!text) return nullptr;
  const std::uintptr_t handle = atomLabels_(text->c_str(), 0);
  if (handle == 0) return nullptr;
  return ReadAtomLabelsBlock(handle);
}

namespace {

struct TAtomLabelLibrarySlot {
  std::unique_ptr<TLabelDLL> Library;
  bool Tried = false;
};

TAtomLabelLibrarySlot& LibrarySlot() {
  static TAtomLabelLibrarySlot slot;
  return slot;
}

}  // namespace

TLabelDLL* AtomLabelLibrary() {
  TAtomLabelLibrarySlot& slot = LibrarySlot();
  if (!slot.Tried) {
    slot.Tried = true;
    try {
      slot.Library = std::make_unique<TLabelDLL>();
    } catch (const EFail&) {
      slot.Library.reset();
    }
  }
  return slot.Library.get();
}

void FreeAtomLabelLibrary() {
  LibrarySlot().Library.reset();
  LibrarySlot().Tried = false;
}

}  // namespace ventrolo
