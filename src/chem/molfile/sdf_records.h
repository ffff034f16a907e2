// Records that carry grouped data between a connection table and a molecule: an Sgroup of the table
// (polymer units and their brackets) while it is read, and the end sets of special bonds and spread
// charges that the program writes as pseudo atoms with its own property lines. The label mapping turns
// the bracket label of a polymer unit into an Sgroup type and back; it is the program's own vocabulary.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ventrolo {

/// Floats of one bracket in a record: x1, y1, x2, y2.
inline constexpr std::size_t kBracketValues = 4;
/// The Sgroup types of an abbreviation written out as its atoms, and of a data field.
inline constexpr std::string_view kSuperatomSgroup = "SUP";
inline constexpr std::string_view kDataSgroup = "DAT";

struct TSDFPolymer {
  explicit TSDFPolymer(std::int32_t number = 0) : Number(number) {}

  std::int32_t Number = 0;
  std::string SgroupType = "GEN";
  std::string Subtype;  ///< "ALT", "BLO", "RAN" or empty
  std::int32_t ComponentNumber = 0;
  std::string Connectivity;  ///< "HH", "HT", "EU" or empty
  std::vector<std::int32_t> Atoms;
  std::vector<std::int32_t> ParentAtoms;
  /// The bonds that cross the brackets, by bond number.
  std::vector<std::int32_t> CrossingBonds;
  std::vector<float> BracketCoords;  ///< kBracketValues per bracket
  std::string Subscript;
  std::int32_t BracketStyle = 0;
  std::string OwnLabel;        ///< the label the program wrote itself; empty when none
  bool ShownExpanded = false;  ///< a superatom that the file shows drawn out ("M  SDS EXP", ESTATE=E)

  /// False for "SUP" and "DAT", and for "MUL" with parent atoms.
  bool IsPolymer() const;
  /// "hh", "eu" or empty (head-to-tail shows nothing).
  std::string ConnectivityLabel() const;
  /// The bracket label of the Sgroup.
  std::string GetLabel() const;
};

/// Sgroups by number.
using TSDFPolymers = std::map<std::int32_t, TSDFPolymer>;

/// "HH" for "hh", "EU" for "eu", "HT" for anything else.
std::string ConnectivityFromLabel(std::string_view label);

struct SgroupTypeOfLabel {
  std::string type = "GEN";
  std::string subtype;
  std::int32_t componentNumber = 0;
  std::string subscript;
  bool mapped = true;  ///< false: the label goes along unchanged as the program's own
};
/// The Sgroup type of a polymer label (trimmed, case-blind).
SgroupTypeOfLabel PolymerLabelToSgroupType(std::string_view label);

/// An end set of a special bond: a pseudo atom standing for a set of atoms.
class TSDFMarkush {
 public:
  explicit TSDFMarkush(std::int32_t number = 0) : Number(number) {}
  virtual ~TSDFMarkush() = default;
  virtual std::unique_ptr<TSDFMarkush> Clone() const { return std::unique_ptr<TSDFMarkush>(new TSDFMarkush(*this)); }
  /// Appends the atom (no duplicate test) and answers the new length.
  int AddAtom(std::int32_t atom);
  virtual bool IsDeloc() const { return false; }

  std::int32_t Number = 0;
  std::int32_t PseudoAtom = 0;
  std::vector<std::int32_t> Atoms;

 protected:
  TSDFMarkush(const TSDFMarkush&) = default;
};

/// A delocalised end set; Solid when it is drawn solid.
class TSDFDeloc : public TSDFMarkush {
 public:
  explicit TSDFDeloc(std::int32_t number = 0) : TSDFMarkush(number) {}
  std::unique_ptr<TSDFMarkush> Clone() const override { return std::unique_ptr<TSDFMarkush>(new TSDFDeloc(*this)); }
  bool IsDeloc() const override { return true; }

  bool Solid = false;

 protected:
  TSDFDeloc(const TSDFDeloc&) = default;
};

/// End sets ordered by number; records of equal numbers keep their order of insertion.
class TSDFMarkushEtcColl {
 public:
  TSDFMarkushEtcColl() = default;
  TSDFMarkushEtcColl(const TSDFMarkushEtcColl& source);
  TSDFMarkushEtcColl& operator=(const TSDFMarkushEtcColl&) = delete;

  int Count() const { return static_cast<int>(items_.size()); }
  bool IsEmpty() const { return items_.empty(); }
  TSDFMarkush& At(int index) const { return *items_[static_cast<std::size_t>(index)]; }
  /// Inserts at the place of its number.
  TSDFMarkush& Insert(std::unique_ptr<TSDFMarkush> record);
  /// The record of that number, null when none.
  TSDFMarkush* FindByNumber(std::int32_t number) const;
  /// The first record whose pseudo atom is the atom, null when none.
  TSDFMarkush* FindByAtom(std::int32_t atom) const;
  /// The record with the greatest pseudo atom (the first of equal ones), null for an empty collection.
  TSDFMarkush* HighestAtom() const;
  void RemoveByAtom(std::int32_t atom);
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<std::unique_ptr<TSDFMarkush>> items_;
};

}  // namespace ventrolo
