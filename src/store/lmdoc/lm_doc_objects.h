// The objects of a spectroscopy document besides tables and property sets: number vectors (two stored
// kinds and an evenly spaced one kept as three numbers), the matrix of raw data, a molecule, a list of atom
// numbers, and the name/value tables of which a document is built: parameters, user data, tables and the
// document itself, and the tables that list molecules and sub-documents by reference. Each has a fixed
// class id, so that the storage can write and read it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "chem/molecule/molecule.h"
#include "containers/number_vector.h"
#include "store/lmdoc/lm_table.h"
#include "store/stream_matrix.h"

namespace ventrolo {

/// The vector of 8-byte floats that every kind answers as.
class TLMDocVector : public TLMDocObject {
 public:
  virtual double GetValue(int /*index*/) const { return 0; }
  virtual void SetValue(int /*index*/, double /*value*/) {}
  virtual int GetCount() const { return 0; }
  virtual void SetCount(int /*count*/) {}
  virtual void CopyTo(TVector& vector) const = 0;
  virtual void CopyFrom(const TVector& vector) = 0;
  virtual void Fill(double value);
};

/// The two stored kinds: the elements in a number vector of 8-byte or 4-byte floats.
template <typename T, std::uint8_t kId>
class TLMDocStoredVector final : public TLMDocVector {
 public:
  static constexpr std::uint8_t kClassID = kId;
  static constexpr std::string_view kClassName = kId == 2 ? "TLMDocDoubleVector" : "TLMDocSingleVector";
  std::uint8_t ClassID() const override { return kClassID; }

  double GetValue(int index) const override { return values_.Get(index); }
  void SetValue(int index, double value) override;
  int GetCount() const override { return values_.GetCount(); }
  void SetCount(int count) override { values_.SetCount(count); }
  void Fill(double value) override;
  void CopyTo(TVector& vector) const override;
  void CopyFrom(const TVector& vector) override;
  void Assign(const TLMPersistentObject& source) override;
  const TNumberVector<T>& Values() const { return values_; }
  void Load(TBaseStream& stream) override;
  void Store(TBaseStream& stream) override;

 private:
  TNumberVector<T> values_;
};

using TLMDocDoubleVector = TLMDocStoredVector<double, 2>;
using TLMDocSingleVector = TLMDocStoredVector<float, 3>;

class TLMDocUniformVector final : public TLMDocVector {
 public:
  static constexpr std::uint8_t kClassID = 39;
  static constexpr std::string_view kClassName = "TLMDocUniformVector";
  std::uint8_t ClassID() const override { return kClassID; }

  double GetValue(int index) const override;
  void SetValue(int index, double value) override;
  int GetCount() const override { return count_; }
  void SetCount(int count) override;
  void Fill(double value) override;
  void CopyTo(TVector& vector) const override;
  void CopyFrom(const TVector& vector) override;
  void Assign(const TLMPersistentObject& source) override;
  double First() const { return first_; }
  double Last() const { return last_; }
  void Load(TBaseStream& stream) override;
  void Store(TBaseStream& stream) override;

 private:
  double Step() const { return count_ > 1 ? (last_ - first_) / (count_ - 1) : 0; }
  std::int32_t count_ = 0;
  double first_ = 0;
  double last_ = 0;
};

class TLMDocMatrix final : public TLMDocObject {
 public:
  static constexpr std::uint8_t kClassID = 4;
  static constexpr std::string_view kClassName = "TLMDocMatrix";
  std::uint8_t ClassID() const override { return kClassID; }
  TLMDocMatrix();

  /// Null after loading or assigning a matrix object without one.
  TDoubleStreamMatrix* Matrix() const { return matrix_.get(); }
  TDoubleStreamMatrix& MakeMatrix();
  /// The column (or row) into the vector; an empty vector without a matrix.
  virtual void GetColumn(int x, TVector& vector);
  virtual void GetRow(int y, TVector& vector);
  void Assign(const TLMPersistentObject& source) override;
  void Load(TBaseStream& stream) override;
  void Store(TBaseStream& stream) override;

 private:
  std::unique_ptr<TDoubleStreamMatrix> matrix_;
};

class TLMDocMolecule final : public TLMDocObject {
 public:
  static constexpr std::uint8_t kClassID = 8;
  static constexpr std::string_view kClassName = "TLMDocMolecule";
  std::uint8_t ClassID() const override { return kClassID; }
  TLMDocMolecule();

  TMolecule* Molecule() const { return molecule_.get(); }
  void SetMolecule(std::unique_ptr<TMolecule> molecule);
  void Assign(const TLMPersistentObject& source) override;
  void Load(TBaseStream& stream) override;
  void Store(TBaseStream& stream) override;

 private:
  std::unique_ptr<TMolecule> molecule_;
};

class TLMDocAtomNumbers final : public TLMDocObject {
 public:
  static constexpr std::uint8_t kClassID = 11;
  static constexpr std::string_view kClassName = "TLMDocAtomNumbers";
  std::uint8_t ClassID() const override { return kClassID; }

  /// Null when the list is absent.
  TNumberVector<std::int32_t>* Numbers() const { return numbers_.get(); }
  /// A count below 0 drops the list.
  void SetCount(int count);
  void Assign(const TLMPersistentObject& source) override;
  /// The numbers as ascending ranges: 1-3,7,9.
  void GetText(std::string& text) const override;
  void Load(TBaseStream& stream) override;
  void Store(TBaseStream& stream) override;

 private:
  std::unique_ptr<TNumberVector<std::int32_t>> numbers_;
};

/// A table of named values: a "Name" column of texts and a "Value" column in which every value carries its
/// own type. Names are compared without regard to case.
class TLMDocParams : public TLMDocTable {
 public:
  static constexpr std::uint8_t kClassID = 5;
  static constexpr std::string_view kClassName = "TLMDocParams";
  std::uint8_t ClassID() const override { return kClassID; }
  TLMDocParams();

  TLMDocTableColumn* NameColumn() const { return nameColumn_; }
  TLMDocTableColumn* ValueColumn() const { return valueColumn_; }
  void Assign(const TLMPersistentObject& source) override;
  /// The stored columns replace the ones made: the name and value columns are found again.
  void Load(TBaseStream& stream) override;
  void ColumnInserted(int index) override;
  void ColumnDeleted(int index) override;
  /// "(a=1;b=x;)".
  void GetText(std::string& text) const override;
  bool FindRow(std::string_view name, int& index);
  /// The value of the name, added with the type (and a new object of the class) when missing.
  TLMDocTableField* SetValue(std::string_view name, LMType type, std::uint8_t classId);
  TLMDocTableField* FindValue(std::string_view name);
  TLMDocTableField* GetValue(std::string_view name, bool create);
  TLMDocTableField* ValueAt(int index);
  /// The object under the name, made (of the class, in this table's model) when create is set.
  TLMPersistentObject* GetSubObject(std::string_view name, bool create, std::uint8_t classId);
  class TLMDocParameters* GetParameters(bool create);

 protected:
  void Init() override;
  virtual void FindColumns();

 private:
  TLMDocTableColumn* nameColumn_ = nullptr;
  TLMDocTableColumn* valueColumn_ = nullptr;
};

/// The kinds of name/value tables that differ only in name and class id.
template <std::uint8_t kId>
class TLMDocParamsKind final : public TLMDocParams {
 public:
  static constexpr std::uint8_t kClassID = kId;
  static constexpr std::string_view kClassName = kId == 9 ? "TLMDocTables" : "TLMDocument";
  std::uint8_t ClassID() const override { return kClassID; }
  TLMDocParamsKind() { SetName(kId == 9 ? "Tables" : "Document"); }
};

class TLMDocParameters final : public TLMDocParams {
 public:
  static constexpr std::uint8_t kClassID = 6;
  static constexpr std::string_view kClassName = "TLMDocParameters";
  std::uint8_t ClassID() const override { return kClassID; }
  TLMDocParameters() { SetName("Parameters"); }
};
using TLMDocTables = TLMDocParamsKind<9>;
using TLMDocument = TLMDocParamsKind<14>;

class TLMDocUserData final : public TLMDocParams {
 public:
  static constexpr std::uint8_t kClassID = 7;
  static constexpr std::string_view kClassName = "TLMDocUserData";
  std::uint8_t ClassID() const override { return kClassID; }
  TLMDocUserData() { SetName("User Data"); }
  TLMDocTableColumn* FlagsColumn() const { return flagsColumn_; }

 protected:
  void Init() override;
  void FindColumns() override;

 private:
  TLMDocTableColumn* flagsColumn_ = nullptr;
};

/// The tables that list molecules or sub-documents by reference.
template <std::uint8_t kId>
class TLMDocRefTable final : public TLMDocTable {
 public:
  static constexpr std::uint8_t kClassID = kId;
  static constexpr std::string_view kClassName = kId == 10 ? "TLMDocMolecules" : "TLMDocuments";
  static constexpr std::string_view kRefColumn = kId == 10 ? "Molecule" : "Document";
  std::uint8_t ClassID() const override { return kClassID; }
  TLMDocRefTable() { SetName(kId == 10 ? "Molecules" : "SubDocuments"); }
  /// The reference column's position; -1 without one.
  int RefColumnID() const { return refColumnID_; }
  void Load(TBaseStream& stream) override;
  void ColumnInserted(int index) override;
  void ColumnDeleted(int index) override;

 protected:
  void Init() override;

 private:
  void FindColumn();
  int refColumnID_ = -1;
};

using TLMDocMolecules = TLMDocRefTable<10>;
using TLMDocuments = TLMDocRefTable<13>;

/// Registers the classes of the document model, property sets included.
void RegisterLMDocClasses();

}  // namespace ventrolo
