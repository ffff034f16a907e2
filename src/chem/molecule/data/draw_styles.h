// Drawing data a molecule keeps for the drawing side: a style number for single bonds, keyed by the
// bond's two atoms, and opaque byte blocks keyed by a number. Nothing in the chemistry reads them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/collection.h"

namespace ventrolo {

class TMolDataBondDrawStyle : public TBaseObject {
 public:
  /// The atoms in either order; the lower is kept in Atom1.
  TMolDataBondDrawStyle(std::uint16_t atomA, std::uint16_t atomB, std::int32_t style);
  explicit TMolDataBondDrawStyle(TBaseStream& stream);
  TMolDataBondDrawStyle(const TMolDataBondDrawStyle&) = default;

  void Store(TBaseStream& stream) const;
  /// Atom1 in the high and Atom2 in the low half: orders by Atom1, then by Atom2.
  std::uint32_t Key() const { return static_cast<std::uint32_t>(Atom1) << 16 | Atom2; }

  std::uint16_t Atom1 = 0;
  std::uint16_t Atom2 = 0;
  std::int32_t Style = 0;
};

/// Sorted by the atom pair; a second style for the same bond is refused.
class TMolDataBondDrawStyles : public TSortedColl<TMolDataBondDrawStyle, std::uint32_t> {
 public:
  TMolDataBondDrawStyles();
  /// Keeps the source's order.
  explicit TMolDataBondDrawStyles(const TMolDataBondDrawStyles& source);
  explicit TMolDataBondDrawStyles(TBaseStream& stream);

  void StoreBlock(TBaseStream& stream) const;
  std::uint32_t KeyOf(const TMolDataBondDrawStyle& item) const override { return item.Key(); }

 protected:
  std::unique_ptr<TMolDataBondDrawStyle> GetItem(TBaseStream& stream) override;
  void PutItem(TBaseStream& stream, const TMolDataBondDrawStyle* item) const override;
  std::unique_ptr<TMolDataBondDrawStyle> DuplicateItem(const TMolDataBondDrawStyle& item) override;
};

/// A byte block.
class TMolDataBlob : public TBaseObject {
 public:
  TMolDataBlob() = default;
  explicit TMolDataBlob(TBaseStream& stream);
  TMolDataBlob(const TMolDataBlob&) = default;

  virtual void Store(TBaseStream& stream) const;

  std::vector<std::uint8_t> Bytes;

 protected:
  void LoadBytes(TBaseStream& stream);
};

class TMolDataDrawStyle : public TMolDataBlob {
 public:
  explicit TMolDataDrawStyle(std::int32_t key = 0) : Key(key) {}
  explicit TMolDataDrawStyle(TBaseStream& stream);
  TMolDataDrawStyle(const TMolDataDrawStyle&) = default;

  void Store(TBaseStream& stream) const override;

  std::int32_t Key = 0;
};

class TMolDataDrawStyles : public TSortedColl<TMolDataDrawStyle, std::int32_t> {
 public:
  TMolDataDrawStyles();
  explicit TMolDataDrawStyles(const TMolDataDrawStyles& source);
  explicit TMolDataDrawStyles(TBaseStream& stream);

  void StoreBlock(TBaseStream& stream) const;
  std::int32_t KeyOf(const TMolDataDrawStyle& item) const override { return item.Key; }

 protected:
  std::unique_ptr<TMolDataDrawStyle> GetItem(TBaseStream& stream) override;
  void PutItem(TBaseStream& stream, const TMolDataDrawStyle* item) const override;
  std::unique_ptr<TMolDataDrawStyle> DuplicateItem(const TMolDataDrawStyle& item) override;
};

}  // namespace ventrolo
