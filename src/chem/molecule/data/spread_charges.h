// Charges and radicals spread over a set of atoms, with the position of their label.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/collection.h"
#include "chem/molecule/data/atoms_list.h"

namespace ventrolo {

class TMolDataDistrCharge : public TMolDataAtomsList {
 public:
  TMolDataDistrCharge(std::int32_t charge = 0, std::int32_t radical = 0);
  explicit TMolDataDistrCharge(TBaseStream& stream);
  TMolDataDistrCharge(const TMolDataDistrCharge& source) = default;
  TMolDataDistrCharge& operator=(const TMolDataDistrCharge&) = default;

  void Store(TBaseStream& stream) const override;
  /// The list, then ",CH=…,RT=…,DS=…,X=…,Y=…,Z=…,Solid=1" for the fields that are set.
  std::string AsText() const override;
  /// The atom count and the charge: "5(1)".
  std::string ChargeLabel() const;

  std::int32_t Charge = 0;
  std::int32_t Radical = 0;
  std::int32_t StyleCode = 0;
  float LabelX = 0, LabelY = 0, LabelZ = 0;
  bool Solid = false;
};

class TMolDataDistrCharges : public TColl<TMolDataDistrCharge> {
 public:
  TMolDataDistrCharges();
  explicit TMolDataDistrCharges(const TMolDataDistrCharges& source);
  explicit TMolDataDistrCharges(TBaseStream& stream);

  void StoreBlock(TBaseStream& stream) const;
  /// The charge labels of the spread charges that hold the atom, sorted, joined by ";".
  std::string LabelsOfAtom(std::uint16_t atom) const;

 protected:
  std::unique_ptr<TMolDataDistrCharge> GetItem(TBaseStream& stream) override;
  void PutItem(TBaseStream& stream, const TMolDataDistrCharge* item) const override;
  std::unique_ptr<TMolDataDistrCharge> DuplicateItem(const TMolDataDistrCharge& item) override;
};

}  // namespace ventrolo
