#include "app/drawing/ventrolo_handle.h"

#include "app/host/qor_manager.h"
#include "base/exceptions.h"
#include "base/mem_stream.h"
#include "chem/convert/ed_molecule.h"
#include "chem/molecule/molecule.h"
#include "chem/molfile/rxn_file.h"
#include "chem/molfile/sd_text.h"
#include "document/pages/picture.h"
#include "edmol/molecule/ed_mol.h"

namespace ventrolo {
namespace {

constexpr std::uint8_t kRequestTag = 0;
constexpr std::uint8_t kPictureTag = 1;
constexpr std::int32_t kReactionQueryBit = 4;

void WriteFlag(TMemStream& stream, bool flag) { stream.WriteByte(flag ? 1 : 0); }

}  // namespace

std::int32_t EditMoleculeFlags(bool f1, bool f2, bool f3, bool f4, bool f5) {
  return (f1 ? 1 : 0) | (f2 ? 2 : 0) | (f3 ? 4 : 0) | (f4 ? 8 : 0) | (f5 ? 16 : 0);
}

TVentroloHandle::TVentroloHandle(TVentroloHandleOwner* owner)
    : TQORProgramHandle(kProgramIdVentrolo, std::string(kVentroloProgramFile)), owner_(owner) {}

std::unique_ptr<TVentroloHandle> TVentroloHandle::Create(TVentroloHandleOwner* owner) {
  return TQORProgramHandle::Create<TVentroloHandle>(owner);
}

std::unique_ptr<TQORToolWindowHandle> TVentroloHandle::CreateToolWindowHandle(std::int32_t windowId,
                                                                              std::string_view name) {
  if (name == kVentroloToolKind && owner_) return owner_->CreateToolHandle(*this, windowId);
  return TQORProgramHandle::CreateToolWindowHandle(windowId, name);
}

TVentrolo::TVentrolo(TQORProgramHandle* program, std::int32_t windowId)
    : TQORToolWindowHandle(program, windowId, kVentroloToolKind) {}

bool TVentrolo::IsAvailable() { return false; }
bool TVentrolo::PutEditMolecule(const TEdMolecule*, bool) { return false; }
bool TVentrolo::PutDrawnMolecule(const TEdMol*, bool, bool) { return false; }
bool TVentrolo::PutMolecule(const TMolecule*, bool) { return false; }
std::unique_ptr<TEdMolecule> TVentrolo::GetEditMolecule(bool, bool, bool, bool, bool) { return nullptr; }
std::unique_ptr<TEdMolecule> TVentrolo::GetEditMoleculeDefault(bool, bool, bool, bool) { return nullptr; }
std::unique_ptr<TEdMolecule> TVentrolo::GetEditMoleculeByFlags(std::int32_t) { return nullptr; }
std::unique_ptr<TRXNFile> TVentrolo::GetReactions(std::int32_t) { return nullptr; }
bool TVentrolo::PutReactions(std::span<TRXNFile* const>) { return false; }

bool TWorkingVentrolo::Send(VentroloCommand command, TMemStream& data) {
  if (!Program() || !data.IsOK()) return false;
  data.SeekTo(0);
  return Program()->ExecuteCommand(static_cast<std::int32_t>(command), &data);
}

bool TWorkingVentrolo::PutEditMolecule(const TEdMolecule* molecule, bool flag) {
  if (!molecule) return false;
  TMemStream data;
  data.BeginWriteBlock(kRequestTag);
  molecule->WriteToStream(data);
  data.EndWriteBlock();
  WriteFlag(data, flag);
  return Send(VentroloCommand::PutEditMolecule, data);
}

bool TWorkingVentrolo::PutDrawnMolecule(const TEdMol* molecule, bool flag1, bool flag2) {
  if (!molecule) return false;
  TMemStream data;
  {
    TPicture picture(nullptr, kDrawingPictureResolution);
    picture.Insert(TEdMol::CreateCopy(*molecule, &picture, true));
    data.BeginWriteBlock(kPictureTag);
    picture.Store(data);
    data.EndWriteBlock();
  }
  WriteFlag(data, flag1);
  WriteFlag(data, flag2);
  return Send(VentroloCommand::PutDrawnMolecule, data);
}

bool TWorkingVentrolo::PutMolecule(const TMolecule* molecule, bool flag) {
  if (!molecule) return false;
  TMemStream data;
  data.BeginWriteBlock(kRequestTag);
  molecule->StoreToStream(data, true);
  data.EndWriteBlock();
  WriteFlag(data, flag);
  return Send(VentroloCommand::PutMolecule, data);
}

std::unique_ptr<TEdMolecule> TWorkingVentrolo::GetEditMolecule(bool f1, bool f2, bool f3, bool f4, bool f5) {
  return GetEditMoleculeByFlags(EditMoleculeFlags(f1, f2, f3, f4, f5));
}

std::unique_ptr<TEdMolecule> TWorkingVentrolo::GetEditMoleculeDefault(bool f1, bool f2, bool f4, bool f5) {
  return GetEditMolecule(f1, f2, true, f4, f5);
}

std::unique_ptr<TEdMolecule> TWorkingVentrolo::GetEditMoleculeByFlags(std::int32_t flags) {
  TMemStream data;
  data.BeginWriteBlock(kRequestTag);
  data.WriteLong(flags);
  data.EndWriteBlock();
  if (!Send(VentroloCommand::GetEditMolecule, data)) return nullptr;
  try {
    data.BeginReadAnyBlock();
    std::unique_ptr<TEdMolecule> molecule = TEdMolecule::CreateFromStream(data);
    data.EndReadBlock();
    return data.IsOK() ? std::move(molecule) : nullptr;
  } catch (...) {
    return nullptr;
  }
}

std::unique_ptr<TRXNFile> TWorkingVentrolo::GetReactions(std::int32_t flags) {
  TMemStream data;
  data.BeginWriteBlock(kPictureTag);
  data.WriteBool((flags & kReactionQueryBit) != 0);
  data.WriteLong(flags);
  data.EndWriteBlock();
  if (!Send(VentroloCommand::GetReactions, data)) return nullptr;
  data.BeginReadAnyBlock();
  const std::string text = data.ReadLongStr();
  data.EndReadBlock();
  if (!data.IsOK()) return nullptr;
  return RxnFileFromText(text);
}

bool TWorkingVentrolo::PutReactions(std::span<TRXNFile* const> reactions) {
  if (reactions.empty()) return false;
  TMemStream data;
  data.BeginWriteBlock(kRequestTag);
  data.WriteLong(static_cast<std::int32_t>(reactions.size()));
  for (TRXNFile* reaction : reactions) {
    const std::optional<std::string> text = RxnFileToText(reaction);
    data.BeginWriteBlock(kRequestTag);
    data.WriteLongStr(text.value_or(std::string()) + '\0');
    data.EndWriteBlock();
  }
  data.EndWriteBlock();
  return Send(VentroloCommand::PutReactions, data);
}

}  // namespace ventrolo
