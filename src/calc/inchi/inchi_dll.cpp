#include "calc/inchi/inchi_dll.h"

#include <inchi_api.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "base/exceptions.h"
#include "base/files.h"
#include "base/numbers.h"
#include "base/resources.h"
#include "base/strings.h"
#include "calc/inchi/inchi_input.h"
#include "chem/convert/charge_separation.h"
#include "chem/convert/clean_dll.h"
#include "chem/convert/explicit_atoms.h"
#include "chem/elements/element_table.h"
#include "chem/formula/element_classes.h"
#include "chem/molecule/valence_fit.h"
#include "chem/molfile/sd_file_reader.h"
#include "chem/molfile/sdf_molecule.h"
#include "chem/molfile/sdf_record.h"
#include "chem/molfile/text_file.h"
#include "chem/stereo/stereo_engine.h"
#include "chem/stereo/stereo_restore.h"
#include "chem/stereo/stereo_switches.h"

namespace ventrolo {
namespace {

constexpr const char* kFullFile = "INCHI_DLL.DLL";
constexpr const char* kStandardFile = "LIBSTDINCHI.DLL";
constexpr ResId kUnreadableStructure{12840};
constexpr ResId kLibraryFailed{12841};
constexpr ResId kTooManyBonds{12842};
/// The key buffer the key entries fill.
constexpr std::size_t kKeyBufferSize = 128;
/// An isotopic mass from this value on is a shift from the rounded average mass.
constexpr int kIsotopicShiftFlag = 10000;
constexpr int kIsotopicShiftLimit = 9900;
constexpr int kRankMarkTag = 3;
constexpr int kLigandsOfStereo = 4;

using GetInchiFunction = int (*)(inchi_Input*, inchi_Output*);
using FreeInchiFunction = void (*)(inchi_Output*);
using StructFunction = int (*)(inchi_InputINCHI*, inchi_OutputStruct*);
using FreeStructFunction = void (*)(inchi_OutputStruct*);
using KeyFunction = int (*)(const char*, char*);

std::string Text(const char* text) { return text ? text : ""; }

template <typename Function>
Function Bind(sys::ModuleHandle module, const char* name) {
  return module == sys::ModuleHandle::None ? nullptr : reinterpret_cast<Function>(sys::FindEntry(module, name));
}

sys::ModuleHandle LoadBuild(const std::filesystem::path& folder, const char* file) {
  return folder.empty() ? sys::LoadModule(file) : sys::LoadModuleFrom(file, folder);
}

int BondCodeOfInchi(int type) {
  switch (type) {
    case INCHI_BOND_TYPE_NONE:
      return bond_code::kNone;
    case INCHI_BOND_TYPE_DOUBLE:
      return bond_code::kChainDouble;
    case INCHI_BOND_TYPE_TRIPLE:
      return bond_code::kChainTriple;
    default:
      return bond_code::kChainSingle;
  }
}

/// The atoms, bonds, isotopes, charges, radicals and hydrogens of the library's structure.
std::unique_ptr<TSDFMolecule> BuildMolecule(const inchi_OutputStruct& output, std::string& message) {
  auto molecule = std::make_unique<TSDFMolecule>();
  for (int i = 0; i < output.num_atoms; ++i) {
    std::string symbol = std::string(output.atom[i].elname, strnlen(output.atom[i].elname, ATOM_EL_LEN)) + "  ";
    symbol.resize(2);
    for (char& c : symbol) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    molecule->AddAtom(symbol);
  }
  for (int i = 0; i < output.num_atoms; ++i) {
    const inchi_Atom& in = output.atom[i];
    TAtom& atom = *molecule->Atom(i + 1);
    atom.ExactX = static_cast<float>(in.x);
    atom.ExactY = static_cast<float>(in.y);
    atom.ExactZ = static_cast<float>(in.z);
    if (in.isotopic_mass >= kIsotopicShiftLimit) {
      const TElement* element = FindElement(atom.Symbol, false);
      const int average = element ? TrueRound(element->Weight) : 0;
      atom.Isotope = average + in.isotopic_mass - kIsotopicShiftFlag;
    } else if (in.isotopic_mass > 0) {
      atom.Isotope = in.isotopic_mass;
    }
    atom.Radical = RadicalOfInchi(in.radical);
    atom.Charge = in.charge;
    for (int k = 0; k < in.num_bonds; ++k) {
      if (k >= kMaxNeighbours) {
        if (message.empty()) message = LoadResStr(kTooManyBonds);
        break;
      }
      molecule->SetBondCode(i + 1, in.neighbor[k] + 1, BondWrite::Replace, BondCodeOfInchi(in.bond_type[k]));
    }
  }
  for (int i = 0; i < output.num_atoms; ++i) {
    const inchi_Atom& in = output.atom[i];
    static constexpr const char* kIsotopeSymbols[] = {"H ", "D ", "T "};
    for (int isotope = 1; isotope <= NUM_H_ISOTOPES; ++isotope) {
      if (in.num_iso_H[isotope] > 0)
        AddExplicitAtoms(molecule.get(), i + 1, in.num_iso_H[isotope], kIsotopeSymbols[isotope - 1]);
    }
    TAtom& atom = *molecule->Atom(i + 1);
    if (in.num_iso_H[0] < 0) {
      FitAtomHydrogens(atom);
    } else {
      TAtom derived = atom;
      FitAtomHydrogens(derived);
      atom.HCount = static_cast<std::uint8_t>(in.num_iso_H[0]);
      if (derived.HCount != atom.HCount && IsOrganicElement(atom.Symbol)) atom.ExplicitValence = AtomValence(atom) + 1;
    }
    if (molecule->ElementIsMetal(atom) && atom.HCount > 0) AddExplicitAtoms(molecule.get(), i + 1, atom.HCount, "H ");
  }
  return molecule;
}

/// Double bonds that the InChI gives no arrangement are drawn as either: the layout's zig-zag would
/// otherwise claim one.
void MarkUndefinedDoubleBonds(const inchi_OutputStruct& output, TMolecule& molecule) {
  std::vector<std::pair<int, int>> defined;
  for (int s = 0; output.stereo0D && s < output.num_stereo0D; ++s) {
    const inchi_Stereo0D& stereo = output.stereo0D[s];
    const int parity = stereo.parity & 7;
    if (stereo.type != INCHI_StereoType_DoubleBond || (parity != INCHI_PARITY_ODD && parity != INCHI_PARITY_EVEN))
      continue;
    defined.emplace_back(std::min(stereo.neighbor[1], stereo.neighbor[2]) + 1,
                         std::max(stereo.neighbor[1], stereo.neighbor[2]) + 1);
  }
  const TStereoEngine engine(molecule);
  std::vector<std::pair<int, int>> undefined;
  for (int a = 1; a <= molecule.Count(); ++a) {
    for (const TNeighbourEntry& entry : molecule.Atom(a)->Neighbours) {
      if (!entry.IsOccupied() || entry.Atom <= a || !engine.IsStereoDoubleBond(a, entry.Atom)) continue;
      if (std::find(defined.begin(), defined.end(), std::pair{a, entry.Atom}) == defined.end()) {
        undefined.emplace_back(a, entry.Atom);
      }
    }
  }
  for (const auto& [a, b] : undefined) {
    molecule.SetBondCode(a, b, BondWrite::Replace, MakeBondCode(StereoMark::Either, bond_order::kChainDouble));
  }
}

/// The parities of the library as drawn wedges and arrangements; the four neighbours of each element
/// are ranked in their listed order through the rank marks.
void ApplyStereo0D(const inchi_OutputStruct& output, TMolecule& molecule) {
  if (!output.stereo0D) return;
  const bool saved = StereoSwitches().StereoRestoreMode;
  StereoSwitches().StereoRestoreMode = true;
  for (int s = 0; s < output.num_stereo0D; ++s) {
    const inchi_Stereo0D& stereo = output.stereo0D[s];
    molecule.ClearTag(kRankMarkTag);
    for (int k = 0; k < kLigandsOfStereo; ++k) molecule.SetAtomTag(stereo.neighbor[k] + 1, kRankMarkTag, k + 1);
    const int parity = stereo.parity & 7;
    try {
      if (stereo.type == INCHI_StereoType_DoubleBond) {
        const int a = stereo.neighbor[1] + 1;
        const int b = stereo.neighbor[2] + 1;
        if (parity == INCHI_PARITY_UNKNOWN) {
          if (BondOrderOfCode(molecule.GetBondCode(a, b)) == bond_order::kChainDouble) {
            molecule.SetBondCode(a, b, BondWrite::Replace, MakeBondCode(StereoMark::Either, bond_order::kChainDouble));
          }
        } else if (parity == INCHI_PARITY_ODD || parity == INCHI_PARITY_EVEN) {
          TSGStereoBond bond(molecule, parity == INCHI_PARITY_ODD ? restore_code::kSameSide : restore_code::kOpposite,
                             a);
          bond.Apply();
        }
      } else if (stereo.type == INCHI_StereoType_Tetrahedral &&
                 (parity == INCHI_PARITY_ODD || parity == INCHI_PARITY_EVEN)) {
        const int centre = stereo.central_atom + 1;
        int code = parity == INCHI_PARITY_ODD ? restore_code::kCentrePlus : restore_code::kCentreMinus;
        // The library lists the centre itself in the place of its implicit hydrogen, which ranks last here:
        // moving it to the end takes 3 - place exchanges.
        for (int k = 0; k < kLigandsOfStereo; ++k) {
          if (stereo.neighbor[k] == stereo.central_atom && (kLigandsOfStereo - 1 - k) % 2 == 1) {
            code = code == restore_code::kCentrePlus ? restore_code::kCentreMinus : restore_code::kCentrePlus;
          }
        }
        TRSStereoCenter atom(molecule, code, centre);
        MarkStereoNeighbourhood(molecule, centre);
        atom.Apply(StereoDirectionSign(code), 0);
      }
    } catch (const EFail&) {
      // An element the drawing cannot take stays undrawn.
    }
  }
  molecule.ClearTag(kRankMarkTag);
  molecule.ClearTag(5);
  StereoSwitches().StereoRestoreMode = saved;
}

}  // namespace

struct TINChI_DLL::Entries {
  FreeInchiFunction FreeFull = nullptr;
  GetInchiFunction GetFull = nullptr;
  StructFunction Struct = nullptr;
  FreeStructFunction FreeStruct = nullptr;
  KeyFunction FullKey = nullptr;
  FreeInchiFunction FreeStandard = nullptr;
  GetInchiFunction GetStandard = nullptr;
  KeyFunction StandardKey = nullptr;
};

std::filesystem::path InchiDllPath(const std::filesystem::path& folder, bool standard) {
  const std::filesystem::path base = folder.empty() ? GetAppDir() : folder;
  return base / (standard ? kStandardFile : kFullFile);
}

bool InchiDllExists(const std::filesystem::path& folder) {
  const sys::ModuleHandle module = LoadBuild(folder, kFullFile);
  if (module == sys::ModuleHandle::None) return false;
  sys::FreeModule(module);
  return true;
}

TINChI_DLL::TINChI_DLL(const std::filesystem::path& folder) : entries_(std::make_unique<Entries>()) {
  full_ = LoadBuild(folder, kFullFile);
  standard_ = LoadBuild(folder, kStandardFile);
  if (full_ == sys::ModuleHandle::None && standard_ == sys::ModuleHandle::None) RaiseFail(*this);
  entries_->FreeFull = Bind<FreeInchiFunction>(full_, "_FreeINCHI@4");
  entries_->GetFull = Bind<GetInchiFunction>(full_, "_GetINCHI@8");
  entries_->Struct = Bind<StructFunction>(full_, "_GetStructFromINCHI@8");
  entries_->FreeStruct = Bind<FreeStructFunction>(full_, "_FreeStructFromINCHI@4");
  entries_->FullKey = Bind<KeyFunction>(full_, "_GetINCHIKeyFromINCHI@8");
  entries_->FreeStandard = Bind<FreeInchiFunction>(standard_, "_FreeStdINCHI@4");
  entries_->GetStandard = Bind<GetInchiFunction>(standard_, "_GetStdINCHI@8");
  entries_->StandardKey = Bind<KeyFunction>(standard_, "_GetStdINCHIKeyFromStdINCHI@8");
}

TINChI_DLL::~TINChI_DLL() {
  if (full_ != sys::ModuleHandle::None) sys::FreeModule(full_);
  if (standard_ != sys::ModuleHandle::None) sys::FreeModule(standard_);
}

std::string TINChI_DLL::GetInchiOf(const TMolecule& molecule, TInchi_DllOptions& options) {
  Message.clear();
  const bool standard = options.UseDefault && entries_->GetStandard;
  const GetInchiFunction get = standard ? entries_->GetStandard : entries_->GetFull;
  const FreeInchiFunction release = standard ? entries_->FreeStandard : entries_->FreeFull;
  if (!get) return {};
  static const std::array<std::string, kInchiOptionSlots> kNoWords{};
  try {
    TInchiInput input(molecule, standard ? kNoWords : options.GetOptionWords());
    inchi_Output output{};
    get(&input.Input(), &output);
    InChI = Text(output.szInChI);
    AuxInfo = Text(output.szAuxInfo);
    Message = Text(output.szMessage);
    Log = Text(output.szLog);
    if (release) release(&output);
  } catch (const std::exception&) {
    Message = LoadResStr(kLibraryFailed);
    return {};
  }
  return InChI;
}

std::string TINChI_DLL::GetInchi(const std::filesystem::path& molFile, TInchi_DllOptions& options) {
  Message.clear();
  if (!(options.UseDefault && entries_->GetStandard) && !entries_->GetFull) return {};
  std::unique_ptr<TSDFMolecule> molecule;
  try {
    std::unique_ptr<TTextFile> file = TTextFile::OpenRead(molFile);
    TSDFileReader reader(*file);
    std::unique_ptr<TSDFRecord> record;
    std::string error;
    if (reader.Next(record, error) == TSDFileReader::Result::Record) {
      molecule = TSDFMolecule::FromRecord(std::move(record), false);
    }
  } catch (const std::exception&) {
    molecule.reset();
  }
  if (!molecule) {
    Message = LoadResStr(kUnreadableStructure);
    return {};
  }
  return GetInchiOf(*molecule, options);
}

std::string TINChI_DLL::GetInchiKey(std::string_view inchi, const TInchi_DllOptions& options) {
  const KeyFunction key = options.UseDefault && entries_->StandardKey ? entries_->StandardKey : entries_->FullKey;
  if (!key) return {};
  try {
    std::array<char, kKeyBufferSize> buffer{};
    const std::string text(inchi);
    if (key(text.c_str(), buffer.data()) != INCHIKEY_OK) return {};
    return std::string(buffer.data());
  } catch (const std::exception&) {
    Message = LoadResStr(kLibraryFailed);
    return {};
  }
}

std::string TINChI_DLL::GetErrorText() const { return InChI.empty() && Message.empty() ? Log : Message; }

std::unique_ptr<TSDFMolecule> TINChI_DLL::MoleculeFromInchi(std::string_view inchi) {
  AuxInfo.clear();
  Message.clear();
  if (!entries_->Struct) return nullptr;
  std::string text;
  for (const char c : inchi) {
    if (static_cast<unsigned char>(c) >= ' ') text += c;
  }
  text = TrimStr(text);
  std::string noOptions;
  inchi_InputINCHI input{};
  input.szInChI = text.data();
  input.szOptions = noOptions.data();
  inchi_OutputStruct output{};
  std::unique_ptr<TSDFMolecule> molecule;
  try {
    entries_->Struct(&input, &output);
    InChI = std::string(inchi);
    Message = Text(output.szMessage);
    Log = Text(output.szLog);
    if (output.num_atoms > 0 && output.atom) {
      molecule = BuildMolecule(output, Message);
      ChargeSeparateNitrogenOxides(*molecule);
      TCleanDLL cleanUp;
      cleanUp.CleanAll(*molecule, false);
      ApplyStereo0D(output, *molecule);
      MarkUndefinedDoubleBonds(output, *molecule);
      molecule->RecodeBondsByRing();
      molecule->RebuildRecord();
    }
  } catch (const std::exception&) {
    Message = LoadResStr(kLibraryFailed);
    molecule.reset();
  }
  if (entries_->FreeStruct) entries_->FreeStruct(&output);
  if (molecule && molecule->Count() == 0) molecule.reset();
  return molecule;
}

bool TINChI_DLL::StructFromInchi(std::string_view inchi, const std::filesystem::path& fileName) {
  std::unique_ptr<TSDFMolecule> molecule = MoleculeFromInchi(inchi);
  if (!molecule) return false;
  try {
    std::unique_ptr<TTextFile> file = TTextFile::Create(fileName);
    if (file->IOResult() != TextIOResult::Ok) return false;
    molecule->WriteRecord(*file, true);
    if (file->Close()) return true;
    Message = file->FailureText();
    return false;
  } catch (const std::exception&) {
    Message = LoadResStr(kLibraryFailed);
    return false;
  }
}

}  // namespace ventrolo
