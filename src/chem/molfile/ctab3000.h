// The V3000 form of a connection table: "M  V30" lines between "BEGIN CTAB" and "END CTAB" with blocks of
// atoms, bonds and Sgroups. Besides the standard fields the program reads and writes its own: QORNUM,
// QORLAB, QORMARKUSH and QORDELOC on atoms, QORBDTYP on bonds and QORLAB on Sgroups. Everything it does
// not know (fields, lines and blocks) is kept as it stood in the file and written back.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chem/molfile/sdf_records.h"

namespace ventrolo {

class TCTab;
class TCTab3000;
struct TBondLine;

/// The CFG values of V3000 bond entries.
namespace v3000 {
inline constexpr std::int32_t kCfgNone = 0;
inline constexpr std::int32_t kCfgUp = 1;
inline constexpr std::int32_t kCfgEither = 2;
inline constexpr std::int32_t kCfgDown = 3;
}  // namespace v3000

/// The QORLAB of an atom entry that is a pseudo atom standing for a set of atoms.
inline constexpr std::string_view kPseudoAtomLabel = "?$*!";
class TTextFile;
class TV3000Line;

struct TCountsLine3000 {
  std::int32_t AtomCount = 0;
  std::int32_t BondCount = 0;
  std::int32_t SgroupCount = 0;
  std::int32_t Obj3DCount = 0;
  bool Chiral = false;
  std::string Rest;

  /// EFail unless the line is COUNTS with five integers.
  static TCountsLine3000 Read(TV3000Line& line);
  std::string Format() const;
};

struct TAtomLine3000 {
  explicit TAtomLine3000(std::int32_t index = 0) : Index(index) {}

  std::int32_t Index = 0;
  std::string Type;  ///< element symbol, atom list or label as written
  float X = 0;
  float Y = 0;
  float Z = 0;
  std::int32_t AtomMap = 0;
  std::int32_t CHG = 0;
  std::int32_t RAD = 0;
  std::int32_t MASS = 0;
  std::int32_t VAL = 0;  ///< -1 means valence 0
  std::int32_t HCOUNT = 0;
  std::string QORNUM;
  std::string QORLAB;
  std::vector<std::int32_t> RGROUPS;  ///< the groups of an R-group atom
  std::string Rest;
  /// Set by the conversion to a molecule on a pseudo atom that did not become an atom; never stored.
  bool Dropped = false;

  /// EFail when a positional word is missing or does not convert. Markush and delocalisation lists go
  /// to the table.
  static TAtomLine3000 Read(TV3000Line& line, TCTab3000& table);
  std::string Format(const TSDFMarkush* markush, const TSDFMarkush* deloc) const;
};

struct TBondLine3000 {
  explicit TBondLine3000(std::int32_t index = 0) : Index(index) {}

  std::int32_t Index = 0;
  std::int32_t Type = 0;
  std::int32_t Atom1 = 0;
  std::int32_t Atom2 = 0;
  std::int32_t CFG = 0;
  std::int32_t TOPO = 0;
  std::int32_t QORBDTYP = 0;
  std::string Rest;

  static TBondLine3000 Read(TV3000Line& line);
  std::string Format() const;
};

/// The bond line that a V3000 bond entry says, so that every reader maps bond types in one place. Coordination
/// and hydrogen bonds add nothing to the valences of their atoms: a coordination bond becomes a zero-order line,
/// which names the bond's target first where the entry names its donor first, and a hydrogen bond an undirected
/// zero-order query line. V3000 has no type 0, which reads as single. CFG becomes the stereo value; the own QORBDTYP
/// field has no V2000 counterpart.
TBondLine V2000LineOf(const TBondLine3000& entry);

struct TSGroup3000 {
  explicit TSGroup3000(std::int32_t number = 0) : Polymer(number) {}

  bool IsDefault = false;  ///< the entry was introduced by a DEFAULT line
  std::string ClassName;
  std::int32_t ExtIndex = 0;
  TSDFPolymer Polymer;
  std::string Rest;

  /// OwnLabel := text, type "SRU", no subscript.
  void SetOwnLabel(std::string_view text);
  /// Reads an entry line; a DEFAULT line alone answers nothing and fills `pendingDefault`, which the
  /// next entry takes over. EFail when the positional words do not convert.
  static std::optional<TSGroup3000> Read(TV3000Line& line, std::optional<TSGroup3000>& pendingDefault);
  /// The DEFAULT line (when IsDefault) and the entry line.
  std::vector<std::string> Format() const;
};

/// A block of another name (or a stray line) kept as text.
struct TUnknownBlock3000 {
  bool IsBlock = false;
  std::string Name;  ///< the block name, or for a stray line the line itself
  std::vector<std::string> Lines;
};

class TCTab3000 {
 public:
  TCTab3000() = default;
  TCTab3000(const TCTab3000& source);
  TCTab3000& operator=(const TCTab3000&) = delete;
  ~TCTab3000();

  /// Parses the "M  V30" properties of the owner; EFail when it has none or they do not parse.
  static std::unique_ptr<TCTab3000> Read(const TCTab& owner);
  /// A V3000 body with the content of a V2000 table: atoms, bonds, charges, radicals, isotopes,
  /// valences, aliases, atom lists, Sgroups and the program's own lines.
  static std::unique_ptr<TCTab3000> CreateFromV2000(const TCTab& table);
  void Write(TTextFile& file, bool bareTable);

  void AddSgroup(TSGroup3000 entry) { Sgroups.push_back(std::move(entry)); }
  /// A record with a negative number gets the number after the last one.
  void AddMarkush(std::unique_ptr<TSDFMarkush> record);
  void AddDeloc(std::unique_ptr<TSDFDeloc> record);

  std::string CtabName;
  TCountsLine3000 Counts;
  std::vector<TAtomLine3000> Atoms;
  std::vector<TBondLine3000> Bonds;
  std::vector<TSGroup3000> Sgroups;
  std::unique_ptr<TUnknownBlock3000> Obj3D;
  std::unique_ptr<TSDFMarkushEtcColl> MarkushRecords;
  std::unique_ptr<TSDFMarkushEtcColl> DelocRecords;
  std::vector<TUnknownBlock3000> Unknown;
  /// Some atom entry carried a QORMARKUSH field.
  bool HasMarkushFields = false;
};

}  // namespace ventrolo
