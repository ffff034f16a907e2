#include "chem/molfile/ctab3000.h"

#include <utility>

#include "base/exceptions.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "chem/molfile/ctab.h"
#include "chem/molfile/ctab_lines.h"
#include "chem/molfile/line_reader.h"
#include "chem/molfile/text_file.h"
#include "chem/molfile/v3000_line.h"

namespace ventrolo {

namespace {

constexpr std::string_view kBlockCtab = "CTAB";
constexpr std::string_view kBlockAtom = "ATOM";
constexpr std::string_view kBlockBond = "BOND";
constexpr std::string_view kBlockSgroup = "SGROUP";
constexpr std::string_view kBlockObj3D = "OBJ3D";
/// Values of a bracket field: x, y, z of both ends and a third point.
constexpr std::size_t kBracketFieldValues = 9;
constexpr std::size_t kMinBracketValues = 5;
constexpr std::int32_t kParenBrackets = 1;
constexpr std::int32_t kBraceBrackets = 2;
/// Least numbers of a QORMARKUSH list (pseudo atom, atoms) and of a QORDELOC list (pseudo atom, solid, atoms).
constexpr std::size_t kMinMarkushList = 2;
constexpr std::size_t kMinDelocList = 3;
/// The charges the format allows on an atom.
constexpr std::int32_t kMaxCharge = 15;
/// The word before an atom list that excludes its elements.
constexpr std::string_view kExcludedList = "NOT";

[[noreturn]] void Malformed(std::string_view what) { throw EFail("The V3000 connection table has {}", what); }

std::int32_t ScanInt(TV3000Line& line, std::string_view what) {
  std::string word;
  std::int32_t value = 0;
  if (!line.ScanWord(word) || !TextToInt(word, value)) Malformed(what);
  return value;
}

float ScanCoord(TV3000Line& line) {
  std::string word;
  float value = 0;
  if (!line.ScanWord(word) || !TextToSingle(word, value, DecimalComma::Yes)) Malformed("an atom without coordinates");
  return value;
}

void TakeInt(TV3000Line& line, std::string_view key, std::int32_t& field) {
  std::int32_t value = 0;
  if (line.TakeKeyInt(key, value)) field = value;
}

void AddIntIfSet(std::string& text, std::string_view key, std::int32_t value) {
  if (value != 0) AddKeyInt(text, key, value);
}

void AddTextIfSet(std::string& text, std::string_view key, std::string_view value) {
  if (!value.empty()) AddKeyText(text, key, QuoteV3000(value));
}

void AddRest(std::string& text, std::string_view rest) {
  if (rest.empty()) return;
  text += ' ';
  text += rest;
}

void WriteBlock(TTextFile& file, std::string_view name, const std::vector<std::string>& lines) {
  WriteV3000Line(file, "BEGIN " + std::string(name));
  for (const std::string& line : lines) WriteV3000Line(file, line);
  WriteV3000Line(file, "END " + std::string(name));
}

/// The next line of a block; false at its END line. A body that ends inside a block was cut short, and
/// what it holds would be taken for the whole structure: EFail.
bool NextBlockLine(const TCTab& owner, int& index, TV3000Line& line) {
  if (!ReadV3000Line(owner, index, line)) Malformed("a block without its END line");
  return !line.IsEnd();
}

/// Lines of a block up to its END line, as they stood in the file.
std::vector<std::string> ReadKeptLines(const TCTab& owner, int& index) {
  std::vector<std::string> lines;
  TV3000Line line;
  while (NextBlockLine(owner, index, line)) lines.push_back(line.Text());
  return lines;
}

}  // namespace

// ---- Counts ---------------------------------------------------------------------------------------------

TCountsLine3000 TCountsLine3000::Read(TV3000Line& line) {
  std::string word;
  if (!line.ScanWord(word, true) || word != "COUNTS") Malformed("no COUNTS line");
  TCountsLine3000 counts;
  counts.AtomCount = ScanInt(line, "a COUNTS line without its counts");
  counts.BondCount = ScanInt(line, "a COUNTS line without its counts");
  counts.SgroupCount = ScanInt(line, "a COUNTS line without its counts");
  counts.Obj3DCount = ScanInt(line, "a COUNTS line without its counts");
  counts.Chiral = ScanInt(line, "a COUNTS line without its counts") != 0;
  counts.Rest = line.Rest();
  return counts;
}

std::string TCountsLine3000::Format() const {
  std::string text =
      fmt::format("COUNTS {} {} {} {} {}", AtomCount, BondCount, SgroupCount, Obj3DCount, Chiral ? 1 : 0);
  AddRest(text, Rest);
  return text;
}

// ---- Atoms ----------------------------------------------------------------------------------------------

TAtomLine3000 TAtomLine3000::Read(TV3000Line& line, TCTab3000& table) {
  TAtomLine3000 atom(ScanInt(line, "an atom without its index"));
  if (!line.ScanWord(atom.Type)) Malformed("an atom without its type");
  // An excluding atom list may stand unquoted as two words, NOT [N,O].
  if (std::string list; UpStr(atom.Type) == kExcludedList && line.PeekWord(list) && list.starts_with('[')) {
    line.ScanWord(list);
    atom.Type += ' ' + list;
  }
  atom.X = ScanCoord(line);
  atom.Y = ScanCoord(line);
  atom.Z = ScanCoord(line);
  atom.AtomMap = ScanInt(line, "an atom without its atom map");
  TakeInt(line, "CHG", atom.CHG);
  if (atom.CHG < -kMaxCharge || atom.CHG > kMaxCharge)
    Malformed(
        fmt::format("a charge of {} on atom {}, outside -{} to {}", atom.CHG, atom.Index, kMaxCharge, kMaxCharge));
  TakeInt(line, "RAD", atom.RAD);
  TakeInt(line, "MASS", atom.MASS);
  TakeInt(line, "VAL", atom.VAL);
  TakeInt(line, "HCOUNT", atom.HCOUNT);
  line.TakeKeyValue("QORNUM", atom.QORNUM);
  line.TakeKeyValue("QORLAB", atom.QORLAB);
  line.TakeKeyIntArray("RGROUPS", atom.RGROUPS);
  std::vector<std::int32_t> list;
  if (line.HasField("QORMARKUSH")) table.HasMarkushFields = true;
  if (line.TakeKeyIntArray("QORMARKUSH", list) && list.size() >= kMinMarkushList) {
    auto record = std::make_unique<TSDFMarkush>(-1);
    record->PseudoAtom = list.front();
    record->Atoms.assign(list.begin() + 1, list.end());
    table.AddMarkush(std::move(record));
  }
  if (line.TakeKeyIntArray("QORDELOC", list) && list.size() >= kMinDelocList) {
    auto record = std::make_unique<TSDFDeloc>(-1);
    record->PseudoAtom = list[0];
    record->Solid = list[1] != 0;
    record->Atoms.assign(list.begin() + 2, list.end());
    table.AddDeloc(std::move(record));
  }
  atom.Rest = line.Rest();
  return atom;
}

std::string TAtomLine3000::Format(const TSDFMarkush* markush, const TSDFMarkush* deloc) const {
  std::string type = QuoteV3000(Type);
  if (type.empty()) type = "\"\"";
  std::string text = fmt::format("{} {} {} {} {} {}", Index, type, V3000Real(X), V3000Real(Y), V3000Real(Z), AtomMap);
  AddIntIfSet(text, "CHG", CHG);
  AddIntIfSet(text, "RAD", RAD);
  AddIntIfSet(text, "MASS", MASS);
  AddIntIfSet(text, "VAL", VAL);
  AddIntIfSet(text, "HCOUNT", HCOUNT);
  AddTextIfSet(text, "QORNUM", QORNUM);
  AddTextIfSet(text, "QORLAB", QORLAB);
  if (!RGROUPS.empty()) AddKeyIntArray(text, "RGROUPS", RGROUPS);
  if (markush) {
    std::vector<std::int32_t> list{markush->PseudoAtom};
    list.insert(list.end(), markush->Atoms.begin(), markush->Atoms.end());
    AddKeyIntArray(text, "QORMARKUSH", list);
  }
  if (deloc) {
    const bool solid = deloc->IsDeloc() && static_cast<const TSDFDeloc*>(deloc)->Solid;
    std::vector<std::int32_t> list{deloc->PseudoAtom, solid ? 1 : 0};
    list.insert(list.end(), deloc->Atoms.begin(), deloc->Atoms.end());
    AddKeyIntArray(text, "QORDELOC", list);
  }
  AddRest(text, Rest);
  return text;
}

// ---- Bonds ----------------------------------------------------------------------------------------------

TBondLine V2000LineOf(const TBondLine3000& entry) {
  TBondLine line;
  line.Atom1 = entry.Atom1;
  line.Atom2 = entry.Atom2;
  line.BondType = entry.Type;
  line.Topology = entry.TOPO;
  if (entry.Type == v2000::kZeroOrder) {
    line.BondType = v2000::kSingle;
  } else if (entry.Type == v2000::kCoordination) {
    line.BondType = v2000::kZeroOrder;
    std::swap(line.Atom1, line.Atom2);
  } else if (entry.Type == v2000::kHydrogenBond) {
    line.BondType = v2000::kQueryZeroOrder;
  }
  switch (entry.CFG) {
    case v3000::kCfgUp:
      line.Stereo = v2000::kStereoUp;
      break;
    case v3000::kCfgDown:
      line.Stereo = v2000::kStereoDown;
      break;
    case v3000::kCfgEither:
      line.Stereo = line.BondType == v2000::kDouble ? v2000::kStereoEitherDouble : v2000::kStereoEither;
      break;
    case v3000::kCfgNone:
      break;
    default:
      // A configuration mark that the format does not define asserts no configuration: a double bond so
      // marked stays undetermined rather than taking one from its coordinates.
      if (line.BondType == v2000::kDouble) line.Stereo = v2000::kStereoEitherDouble;
      break;
  }
  return line;
}

TBondLine3000 TBondLine3000::Read(TV3000Line& line) {
  TBondLine3000 bond(ScanInt(line, "a bond without its index"));
  bond.Type = ScanInt(line, "a bond without its type");
  bond.Atom1 = ScanInt(line, "a bond without its atoms");
  bond.Atom2 = ScanInt(line, "a bond without its atoms");
  TakeInt(line, "CFG", bond.CFG);
  TakeInt(line, "TOPO", bond.TOPO);
  TakeInt(line, "QORBDTYP", bond.QORBDTYP);
  bond.Rest = line.Rest();
  return bond;
}

std::string TBondLine3000::Format() const {
  std::string text = fmt::format("{} {} {} {}", Index, Type, Atom1, Atom2);
  AddIntIfSet(text, "CFG", CFG);
  AddIntIfSet(text, "TOPO", TOPO);
  AddIntIfSet(text, "QORBDTYP", QORBDTYP);
  AddRest(text, Rest);
  return text;
}

// ---- Sgroups --------------------------------------------------------------------------------------------

void TSGroup3000::SetOwnLabel(std::string_view text) {
  Polymer.OwnLabel = text;
  Polymer.SgroupType = "SRU";
  Polymer.Subscript.clear();
}

std::optional<TSGroup3000> TSGroup3000::Read(TV3000Line& line, std::optional<TSGroup3000>& pendingDefault) {
  TSGroup3000 entry;
  std::string word;
  if (line.PeekWord(word, true) && word == "DEFAULT") {
    line.ScanWord(word);
    entry.IsDefault = true;
    std::string key;
    std::string value;
    if (line.PeekWord(word) && SplitKeyValue(word, key, value) && key == "CLASS") {
      line.ScanWord(word);
      entry.ClassName = value;
    }
    if (line.AtEnd()) {
      pendingDefault = std::move(entry);
      return std::nullopt;
    }
  } else if (pendingDefault) {
    entry.IsDefault = pendingDefault->IsDefault;
    entry.ClassName = pendingDefault->ClassName;
  }
  pendingDefault.reset();
  entry.Polymer.Number = ScanInt(line, "an Sgroup without its number");
  if (!line.ScanWord(entry.Polymer.SgroupType, true)) Malformed("an Sgroup without its type");
  entry.ExtIndex = ScanInt(line, "an Sgroup without its external index");
  TSDFPolymer& polymer = entry.Polymer;
  polymer.Connectivity = "EU";
  line.TakeKeyValue("SUBTYPE", polymer.Subtype, true);
  line.TakeKeyValue("CONNECT", polymer.Connectivity, true);
  TakeInt(line, "COMPNO", polymer.ComponentNumber);
  line.TakeKeyIntArray("ATOMS", polymer.Atoms);
  line.TakeKeyIntArray("XBONDS", polymer.CrossingBonds);
  line.TakeKeyIntArray("PATOMS", polymer.ParentAtoms);
  std::vector<float> bracket;
  while (line.TakeKeyRealArray("BRKXYZ", bracket) && bracket.size() >= kMinBracketValues) {
    polymer.BracketCoords.insert(polymer.BracketCoords.end(), {bracket[0], bracket[1], bracket[3], bracket[4]});
  }
  std::string value;
  if (line.TakeKeyValue("BRKTYP", value, true)) {
    polymer.BracketStyle = value == "PAREN" ? kParenBrackets : value == "BRACE" ? kBraceBrackets : 0;
  }
  if (!line.TakeKeyValue("LABEL", polymer.Subscript)) line.TakeKeyValue("MULT", polymer.Subscript);
  line.TakeKeyValue("QORLAB", polymer.OwnLabel);
  if (line.TakeKeyValue("ESTATE", value, true)) polymer.ShownExpanded = value == "E";
  entry.Rest = line.Rest();
  return entry;
}

std::vector<std::string> TSGroup3000::Format() const {
  std::vector<std::string> lines;
  if (IsDefault) {
    std::string text = "DEFAULT";
    AddTextIfSet(text, "CLASS", ClassName);
    lines.push_back(std::move(text));
  }
  // A unit drawn once with a count goes out as a repeating unit whose count travels in QORLAB. A multiple
  // group that names its parent atoms holds every copy of its atoms and stays what it is, with its count.
  const bool multiple = Polymer.SgroupType == "MUL";
  const bool copies = multiple && !Polymer.ParentAtoms.empty();
  const bool unitWithCount = multiple && !copies;
  std::string text =
      fmt::format("{} {} {}", Polymer.Number, unitWithCount ? std::string("SRU") : Polymer.SgroupType, ExtIndex);
  AddTextIfSet(text, "SUBTYPE", Polymer.Subtype);
  AddTextIfSet(text, copies ? "MULT" : "LABEL", unitWithCount ? std::string() : Polymer.Subscript);
  if (Polymer.Connectivity != "EU") AddTextIfSet(text, "CONNECT", Polymer.Connectivity);
  AddIntIfSet(text, "COMPNO", Polymer.ComponentNumber);
  AddKeyIntArray(text, "ATOMS", Polymer.Atoms);
  if (!Polymer.CrossingBonds.empty()) AddKeyIntArray(text, "XBONDS", Polymer.CrossingBonds);
  if (copies) AddKeyIntArray(text, "PATOMS", Polymer.ParentAtoms);
  const std::vector<float>& coords = Polymer.BracketCoords;
  for (std::size_t k = 0; k + kBracketValues <= coords.size(); k += kBracketValues) {
    AddKeyRealArray(text, "BRKXYZ", {coords[k], coords[k + 1], 0, coords[k + 2], coords[k + 3], 0, 0, 0, 0});
  }
  if (Polymer.BracketStyle == kParenBrackets) AddKeyText(text, "BRKTYP", "PAREN");
  if (Polymer.BracketStyle == kBraceBrackets) AddKeyText(text, "BRKTYP", "BRACE");
  if (Polymer.ShownExpanded) AddKeyText(text, "ESTATE", "E");
  AddTextIfSet(text, "QORLAB",
               !Polymer.OwnLabel.empty() ? Polymer.OwnLabel
               : unitWithCount           ? Polymer.Subscript
                                         : std::string());
  AddRest(text, Rest);
  lines.push_back(std::move(text));
  return lines;
}

// ---- The table ------------------------------------------------------------------------------------------

TCTab3000::TCTab3000(const TCTab3000& source)
    : CtabName(source.CtabName),
      Counts(source.Counts),
      Atoms(source.Atoms),
      Bonds(source.Bonds),
      Sgroups(source.Sgroups),
      Obj3D(source.Obj3D ? std::make_unique<TUnknownBlock3000>(*source.Obj3D) : nullptr),
      MarkushRecords(source.MarkushRecords ? std::make_unique<TSDFMarkushEtcColl>(*source.MarkushRecords) : nullptr),
      DelocRecords(source.DelocRecords ? std::make_unique<TSDFMarkushEtcColl>(*source.DelocRecords) : nullptr),
      Unknown(source.Unknown),
      HasMarkushFields(source.HasMarkushFields) {}

TCTab3000::~TCTab3000() = default;

std::unique_ptr<TCTab3000> TCTab3000::Read(const TCTab& owner) {
  if (!owner.Properties) Malformed("no V3000 lines");
  auto table = std::make_unique<TCTab3000>();
  int index = 0;
  TV3000Line line;
  std::string word;
  if (!ReadV3000Line(owner, index, line) || !line.ScanWord(word, true) || word != "BEGIN" ||
      !line.ScanWord(word, true) || word != kBlockCtab) {
    Malformed("no BEGIN CTAB line");
  }
  line.ScanWord(table->CtabName);
  if (!ReadV3000Line(owner, index, line)) Malformed("no COUNTS line");
  table->Counts = TCountsLine3000::Read(line);
  std::string name;
  if (!ReadV3000Begin(owner, index, name) || UpStr(name) != kBlockAtom) Malformed("no atom block");
  while (NextBlockLine(owner, index, line)) table->Atoms.push_back(TAtomLine3000::Read(line, *table));
  bool haveBonds = false;
  bool haveSgroups = false;
  while (true) {
    if (!ReadV3000Line(owner, index, line)) Malformed("no END CTAB line");
    if (!line.IsBegin(name)) {
      if (line.IsEnd()) break;
      table->Unknown.push_back({false, line.Text(), {}});
      continue;
    }
    const std::string block = UpStr(name);
    if (block == kBlockBond) {
      if (std::exchange(haveBonds, true)) Malformed("two bond blocks");
      while (NextBlockLine(owner, index, line)) table->Bonds.push_back(TBondLine3000::Read(line));
    } else if (block == kBlockSgroup) {
      if (std::exchange(haveSgroups, true)) Malformed("two Sgroup blocks");
      std::optional<TSGroup3000> pendingDefault;
      while (NextBlockLine(owner, index, line)) {
        if (auto entry = TSGroup3000::Read(line, pendingDefault)) table->AddSgroup(std::move(*entry));
      }
    } else if (block == kBlockObj3D) {
      if (table->Obj3D) Malformed("two OBJ3D blocks");
      table->Obj3D = std::make_unique<TUnknownBlock3000>(TUnknownBlock3000{true, name, ReadKeptLines(owner, index)});
    } else {
      table->Unknown.push_back({true, name, ReadKeptLines(owner, index)});
    }
  }
  return table;
}

void TCTab3000::AddMarkush(std::unique_ptr<TSDFMarkush> record) {
  if (!MarkushRecords) MarkushRecords = std::make_unique<TSDFMarkushEtcColl>();
  if (record->Number < 0) {
    record->Number = MarkushRecords->IsEmpty() ? 1 : MarkushRecords->At(MarkushRecords->Count() - 1).Number + 1;
  }
  MarkushRecords->Insert(std::move(record));
}

void TCTab3000::AddDeloc(std::unique_ptr<TSDFDeloc> record) {
  if (!DelocRecords) DelocRecords = std::make_unique<TSDFMarkushEtcColl>();
  if (record->Number < 0) {
    record->Number = DelocRecords->IsEmpty() ? 1 : DelocRecords->At(DelocRecords->Count() - 1).Number + 1;
  }
  DelocRecords->Insert(std::move(record));
}

void TCTab3000::Write(TTextFile& file, bool bareTable) {
  WriteV3000Line(file, CtabName.empty() ? std::string("BEGIN CTAB") : "BEGIN CTAB " + CtabName);
  Counts.AtomCount = static_cast<std::int32_t>(Atoms.size());
  Counts.BondCount = static_cast<std::int32_t>(Bonds.size());
  Counts.SgroupCount = static_cast<std::int32_t>(Sgroups.size());
  Counts.Obj3DCount = Obj3D ? static_cast<std::int32_t>(Obj3D->Lines.size()) : 0;
  WriteV3000Line(file, Counts.Format());
  WriteV3000Line(file, "BEGIN ATOM");
  for (std::size_t k = 0; k < Atoms.size(); ++k) {
    const int record = static_cast<int>(k);
    const TSDFMarkush* markush =
        MarkushRecords && record < MarkushRecords->Count() ? &MarkushRecords->At(record) : nullptr;
    const TSDFMarkush* deloc = DelocRecords && record < DelocRecords->Count() ? &DelocRecords->At(record) : nullptr;
    WriteV3000Line(file, Atoms[k].Format(markush, deloc));
  }
  WriteV3000Line(file, "END ATOM");
  WriteV3000Line(file, "BEGIN BOND");
  for (const TBondLine3000& bond : Bonds) WriteV3000Line(file, bond.Format());
  WriteV3000Line(file, "END BOND");
  if (!Sgroups.empty()) {
    WriteV3000Line(file, "BEGIN SGROUP");
    for (const TSGroup3000& entry : Sgroups) {
      for (const std::string& text : entry.Format()) WriteV3000Line(file, text);
    }
    WriteV3000Line(file, "END SGROUP");
  }
  if (Obj3D) WriteBlock(file, kBlockObj3D, Obj3D->Lines);
  for (const TUnknownBlock3000& kept : Unknown) {
    if (kept.IsBlock) {
      WriteBlock(file, kept.Name, kept.Lines);
    } else {
      WriteV3000Line(file, kept.Name);
    }
  }
  WriteV3000Line(file, "END CTAB");
  if (!bareTable) WriteCTFLine(file, "M  END");
}

}  // namespace ventrolo
