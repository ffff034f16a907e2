// Bonds that join two sets of atoms rather than two atoms: a bond from an atom to the centre of a
// delocalised group or ring, or between two such centres, as molfiles express them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/collection.h"
#include "chem/molecule/data/atoms_list.h"

namespace ventrolo {

class TMolDataSpecialBond : public TBaseObject {
 public:
  explicit TMolDataSpecialBond(std::int32_t bondCode = 0);
  explicit TMolDataSpecialBond(TBaseStream& stream);
  /// Copies every field; the end lists element by element, zeros kept.
  TMolDataSpecialBond(const TMolDataSpecialBond& source) = default;
  TMolDataSpecialBond& operator=(const TMolDataSpecialBond&) = default;

  void Store(TBaseStream& stream) const;

  bool End1IsCentre() const { return (EndFlags & kEnd1Centre) != 0; }
  bool End2IsCentre() const { return (EndFlags & kEnd2Centre) != 0; }
  void SetEnd1Centre(bool centre);
  void SetEnd2Centre(bool centre);
  /// Either end is a centre; the other bits of the flags say nothing about that.
  bool AnyEndCentre() const { return (EndFlags & (kEnd1Centre | kEnd2Centre)) != 0; }
  /// An end that is no centre holds more than one atom.
  bool HasMultiAtomPlainEnd() const;
  /// The end across from the one that holds the atom; null when neither does.
  const TMolDataAtomsList* OtherEndOf(std::uint16_t atom) const;

  static constexpr std::uint8_t kEnd1Centre = 1;  ///< the first end stands for its set of atoms
  static constexpr std::uint8_t kEnd2Centre = 2;

  TMolDataAtomsList End1;
  TMolDataAtomsList End2;
  std::int32_t BondCode = 0;
  std::int32_t AuxValue = 0;
  std::string End1Label;
  std::string End2Label;
  float End1X = 0, End1Y = 0, End1Z = 0;
  float End2X = 0, End2Y = 0, End2Z = 0;
  std::uint8_t EndFlags = 0;
};

class TMolDataSpecialBonds : public TColl<TMolDataSpecialBond> {
 public:
  TMolDataSpecialBonds();
  explicit TMolDataSpecialBonds(const TMolDataSpecialBonds& source);
  explicit TMolDataSpecialBonds(TBaseStream& stream);

  void StoreBlock(TBaseStream& stream) const;

 protected:
  std::unique_ptr<TMolDataSpecialBond> GetItem(TBaseStream& stream) override;
  void PutItem(TBaseStream& stream, const TMolDataSpecialBond* item) const override;
  std::unique_ptr<TMolDataSpecialBond> DuplicateItem(const TMolDataSpecialBond& item) override;
};

}  // namespace ventrolo
