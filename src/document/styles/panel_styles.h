// Panel styles: named pairs of an atom style and a bond style with the bond length they are drawn for, kept in
// named-record files. The basic file "BasicStl.vt" lies in the program's folder and is only read; the user's
// file "UserStl.vt" lies in the user's data folder and is made when missing. A structure drawn in a named
// style takes its styles and is scaled to its bond length.
//
// A style's record is three sections: the atom style's stored form, the bond style's stored form, and the
// bond length as an i16 (page units).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/named_records.h"
#include "document/styles/atom_style.h"
#include "document/styles/bond_style.h"

namespace ventrolo {

inline constexpr std::string_view kBasicStylesFile = "BasicStl.vt";
inline constexpr std::string_view kUserStylesFile = "UserStl.vt";

class TPnlStyleRec : public TBaseObject {
 public:
  TPnlStyleRec() = default;
  TPnlStyleRec(std::unique_ptr<TAtomStyle> atomStyle, std::unique_ptr<TBondStyle> bondStyle, std::int32_t number)
      : AtomStyle(std::move(atomStyle)), BondStyle(std::move(bondStyle)), StyleNumber(number) {}

  std::unique_ptr<TAtomStyle> AtomStyle;
  std::unique_ptr<TBondStyle> BondStyle;
  /// The bond length the styles are drawn for, page units; stored in 16 bits.
  std::int32_t StyleNumber = 0;
};

class TPnlStyleList : public TNamedRecordsDB {
 public:
  using TNamedRecordsDB::TNamedRecordsDB;

 protected:
  /// True when both styles were read; a style that cannot be read stays null.
  bool ReadData(TBaseStream& stream, TBaseObject& target) override;
  void WriteData(TBaseStream& stream, const TBaseObject& source) override;
};

class TBasePnlStyler : public TBaseObject {
 public:
  /// Opens the basic file of the program's folder and the user file of the folder (the user's data
  /// folder when empty).
  explicit TBasePnlStyler(const std::filesystem::path& userFolder = {});

  /// Reads both files again. A user file that does not exist is made empty; one that exists but cannot be
  /// read (locked, damaged) is left alone and UserStyles stays null.
  virtual void Init();
  /// The style of that name, from the basic file first; null when neither file knows the name. A record
  /// that could not be read comes back with its styles missing.
  std::unique_ptr<TPnlStyleRec> FindStyle(std::string_view name);
  /// The names of both files, basic first, without padding.
  std::vector<std::string> StyleNames() const;

  std::unique_ptr<TPnlStyleList> BasicStyles;
  std::unique_ptr<TPnlStyleList> UserStyles;

 private:
  std::filesystem::path userFolder_;
};

/// A style drawn for the given bond, line and label sizes (points): the built-in styles scaled to them.
std::unique_ptr<TPnlStyleRec> MakePanelStyle(double bondPoints, double linePoints, double labelPoints);

}  // namespace ventrolo
