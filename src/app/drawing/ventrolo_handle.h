// Handles of the family's structure-drawing program (family id 10) and of its tool window of kind
// "Ventrolo". Through them another program opens the drawing program as its structure editor: it hands it
// molecules, drawings and reactions and asks it for the structure the user drew. Each request is a stream
// command; a block (t) below is a tag block of the stream format with tag t:
//
//   1 get editable molecule   block (0): Flags, 32-bit        reply: a block holding an editable molecule
//   2 put molecule            block (0): the molecule with its attached data; then a Flag byte
//   3 put editable molecule   block (0): the editable molecule; then a Flag byte
//   4 put drawn molecule      block (1): a picture (300 dpi) holding a copy of the drawn molecule alone;
//                             then the bytes Flag1 and Flag2
//   5 get reactions           block (1): a Boolean (bit 4 of Flags) and Flags, 32-bit
//                             reply: a block holding the RXN text as a string with a 32-bit length
//   6 put reactions           block (0): Count, 32-bit, then for each reaction a block (0) holding its RXN
//                             text with its terminating zero, as a string with a 32-bit length
//
// Flag bytes are 0 or 1. What the flags mean is the receiving program's matter.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "app/host/program_handles.h"
#include "chem/convert/ed_molecule.h"
#include "chem/molfile/rxn_file.h"

namespace ventrolo {

class TEdMol;
class TMolecule;

inline constexpr std::string_view kVentroloProgramFile = "Ventrolo.exe";
inline constexpr std::string_view kVentroloToolKind = "Ventrolo";
inline constexpr std::int32_t kDrawingPictureResolution = 300;

/// The stream commands of the drawing program.
enum class VentroloCommand : std::int32_t {
  GetEditMolecule = 1,
  PutMolecule = 2,
  PutEditMolecule = 3,
  PutDrawnMolecule = 4,
  GetReactions = 5,
  PutReactions = 6,
};

/// What makes the handle of a tool window of kind "Ventrolo": the main window that owns the handle.
class TVentroloHandleOwner {
 public:
  virtual ~TVentroloHandleOwner() = default;
  virtual std::unique_ptr<TQORToolWindowHandle> CreateToolHandle(TQORProgramHandle& program, std::int32_t windowId) = 0;
};

class TVentroloHandle : public TQORProgramHandle {
 public:
  /// Raises EFail with the host's reason when the drawing program cannot be reached.
  static std::unique_ptr<TVentroloHandle> Create(TVentroloHandleOwner* owner);

  std::unique_ptr<TQORToolWindowHandle> CreateToolWindowHandle(std::int32_t windowId, std::string_view name) override;

 private:
  friend class TQORProgramHandle;
  explicit TVentroloHandle(TVentroloHandleOwner* owner);

  TVentroloHandleOwner* owner_;
};

/// A tool window of the drawing program; this base answers every structure request with false or null.
class TVentrolo : public TQORToolWindowHandle {
 public:
  TVentrolo(TQORProgramHandle* program, std::int32_t windowId);

  virtual bool IsAvailable();
  virtual bool PutEditMolecule(const TEdMolecule* molecule, bool flag);
  virtual bool PutDrawnMolecule(const TEdMol* molecule, bool flag1, bool flag2);
  virtual bool PutMolecule(const TMolecule* molecule, bool flag);
  virtual std::unique_ptr<TEdMolecule> GetEditMolecule(bool f1, bool f2, bool f3, bool f4, bool f5);
  virtual std::unique_ptr<TEdMolecule> GetEditMoleculeDefault(bool f1, bool f2, bool f4, bool f5);
  virtual std::unique_ptr<TEdMolecule> GetEditMoleculeByFlags(std::int32_t flags);
  virtual std::unique_ptr<TRXNFile> GetReactions(std::int32_t flags);
  virtual bool PutReactions(std::span<TRXNFile* const> reactions);
};

/// The tool window of a running drawing program: each request is its stream command.
class TWorkingVentrolo : public TVentrolo {
 public:
  using TVentrolo::TVentrolo;

  bool PutEditMolecule(const TEdMolecule* molecule, bool flag) override;
  bool PutDrawnMolecule(const TEdMol* molecule, bool flag1, bool flag2) override;
  bool PutMolecule(const TMolecule* molecule, bool flag) override;
  std::unique_ptr<TEdMolecule> GetEditMolecule(bool f1, bool f2, bool f3, bool f4, bool f5) override;
  std::unique_ptr<TEdMolecule> GetEditMoleculeDefault(bool f1, bool f2, bool f4, bool f5) override;
  std::unique_ptr<TEdMolecule> GetEditMoleculeByFlags(std::int32_t flags) override;
  std::unique_ptr<TRXNFile> GetReactions(std::int32_t flags) override;
  bool PutReactions(std::span<TRXNFile* const> reactions) override;

 private:
  bool Send(VentroloCommand command, TMemStream& data);
};

/// The Flags word of GetEditMolecule: F1 1, F2 2, F3 4, F4 8, F5 16.
std::int32_t EditMoleculeFlags(bool f1, bool f2, bool f3, bool f4, bool f5);

}  // namespace ventrolo
