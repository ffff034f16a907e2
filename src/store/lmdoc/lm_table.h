// Tables of the spectroscopy document model: named, typed columns and lines of fields, one field per
// column, each a flexible value. Every change is a data-object notice with a flag of TableChange. A
// column of type Unknown lets every field carry its own type; a numbering column hands out 1, 2, 3 ...
// to new fields and keeps the next number with the column, so that numbering goes on after reopening.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "store/lmdoc/lm_object.h"

namespace ventrolo {

class TLMBaseDocTable;
class TLMDocTable;
class TLMDocTableColumn;
class TLMDocTableColumns;
class TLMDocTableLine;

/// The flags of a table's change notices.
enum TableChange : std::uint32_t {
  kColumnInserted = 256,
  kColumnDeleted = 512,
  kLineAdded = 1024,
  kLineDeleted = 2048,
  kFieldChanged = 4096,
};

/// Column flag bits; they are stored.
enum ColumnFlag : std::uint8_t {
  /// Set on the columns that the program itself makes.
  kColumnOwn = 1,
  /// New fields start assigned.
  kColumnAssigned = 2,
  /// New fields are numbered.
  kColumnNumbering = 4,
};

class TLMDocTableField final : public TLMFlexibleValue {
 public:
  TLMDocTableField(TLMDocTableLine* line, LMType type, bool assigned, std::uint8_t classId);
  /// A copy of source for the line.
  TLMDocTableField(TLMDocTableLine* line, const TLMFlexibleValue& source);
  void Changed() override;
  TLMDataModel* GetModel() const override;
  TBaseDataObject* GetOwner() const override;
  TLMDocTableLine* Line() const { return line_; }

 private:
  TLMDocTableLine* line_;
};

class TLMDocTableLine {
 public:
  explicit TLMDocTableLine(TLMBaseDocTable* table) : table_(table) {}
  TLMBaseDocTable* Table() const { return table_; }
  int Count() const { return static_cast<int>(fields_.size()); }
  /// Null outside the line.
  TLMDocTableField* FieldAt(int index) const;
  /// The field of a column.
  TLMDocTableField* Field(TLMDocTableColumn& column) const;
  void InsertField(int index, std::unique_ptr<TLMDocTableField> field);
  void DeleteField(int index);
  void AppendField(std::unique_ptr<TLMDocTableField> field) { fields_.push_back(std::move(field)); }
  void SetFieldsModel(TLMDataModel* model);
  void SaveFields(bool release);
  /// A value block with an empty header holding one field per column in column order.
  void Store(TBaseStream& stream) const;
  void Load(TBaseStream& stream);

 private:
  TLMBaseDocTable* table_;
  std::vector<std::unique_ptr<TLMDocTableField>> fields_;
};

class TLMDocTableColumn {
 public:
  TLMDocTableColumn(TLMDocTableColumns* columns, std::uint8_t classId, std::uint8_t flags, LMType type,
                    std::string name);
  TLMDocTableColumn(TLMDocTableColumns* columns, const TLMDocTableColumn& source);
  /// Reads the stored form; null (the stream's status set) when it is damaged.
  static std::unique_ptr<TLMDocTableColumn> Load(TLMDocTableColumns* columns, TBaseStream& stream);
  void Store(TBaseStream& stream) const;

  /// The column's position, cached until the columns change.
  int GetID();
  void ResetID() { id_ = -1; }
  /// The value that new fields copy, made (and the column's fields assigned) on first use.
  TLMFlexibleValue& DefaultValue();
  bool HasDefault() const { return default_ != nullptr; }
  std::unique_ptr<TLMDocTableField> NewField(TLMDocTableLine* line);

  const std::string& Name() const { return name_; }
  LMType ValueType() const { return type_; }
  std::uint8_t Flags() const { return flags_; }
  std::uint8_t ClassID() const { return classId_; }

 private:
  int id_ = -1;
  TLMDocTableColumns* columns_;
  std::string name_;
  LMType type_;
  std::uint8_t flags_;
  std::uint8_t classId_;
  std::unique_ptr<TLMFlexibleValue> default_;
};

class TLMDocTableColumns {
 public:
  explicit TLMDocTableColumns(TLMBaseDocTable* table) : table_(table) {}
  TLMBaseDocTable* Table() const { return table_; }

  /// Inserts the column (at the end for an index below 0 or past the end) and answers it; a column whose
  /// name is already there without regard to case is dropped and the one there answered.
  TLMDocTableColumn* Add(std::unique_ptr<TLMDocTableColumn> column, int index = -1);
  TLMDocTableColumn* AddNamed(std::string name, LMType type, std::uint8_t flags, std::uint8_t classId, int index = -1);
  /// Removes the column at the index; the lines drop their fields for it.
  bool Remove(int index);
  int Count() const { return static_cast<int>(items_.size()); }
  TLMDocTableColumn* At(int index) const;
  TLMDocTableColumn* FindByName(std::string_view name) const;
  void ResetIDs();
  int IndexOf(const TLMDocTableColumn* column) const;
  void Store(TBaseStream& stream) const;
  /// Reads the columns into this (empty) object, adding them one by one.
  void Load(TBaseStream& stream);

 private:
  TLMBaseDocTable* table_;
  std::vector<std::unique_ptr<TLMDocTableColumn>> items_;
};

/// Told about the columns of the table it watches; owned by the table.
class ITableObserver {
 public:
  virtual ~ITableObserver() = default;
  virtual void SetTable(TLMBaseDocTable* table) = 0;
  /// First with null, then with every column.
  virtual void ColumnAdded(TLMDocTableColumn* column, bool flag) = 0;
};

/// A cursor over the lines of a table.
class TLMDocTableIterator {
 public:
  virtual ~TLMDocTableIterator() = default;
  virtual bool AtEnd() const = 0;
  virtual TLMDocTableLine* Current() const = 0;
  virtual int Count() const = 0;
  virtual TLMDocTableLine* LineAt(int index) const = 0;
  virtual void First() = 0;
  virtual void Next() = 0;
};

class TLMBaseDocTable : public TLMDocObject {
 public:
  ~TLMBaseDocTable() override;

  void SetObserver(std::unique_ptr<ITableObserver> observer);
  ITableObserver* Observer() const { return observer_.get(); }
  /// Tells the observer the columns again.
  void TellObserver();
  void SetColumns(std::unique_ptr<TLMDocTableColumns> columns);
  TLMDocTableColumns& GetColumns();
  virtual void ColumnInserted(int /*index*/) {}
  virtual void ColumnDeleted(int /*index*/) {}
  int LineCount();
  TLMDocTableLine* LineAt(int index);
  virtual std::unique_ptr<TLMDocTableIterator> CreateIterator() const = 0;
  virtual TLMDocTableLine* AddLine();
  virtual bool DeleteLine(TLMDocTableLine* line);
  virtual void Clear();

  TLMBaseDocTable();

 protected:
  std::unique_ptr<TLMDataModel> DefaultModel() override;

 private:
  std::unique_ptr<TLMDocTableColumns> columns_;
  std::unique_ptr<ITableObserver> observer_;
  std::unique_ptr<TLMDocTableIterator> iterator_;
};

class TLMDocTable : public TLMBaseDocTable {
 public:
  static constexpr std::uint8_t kClassID = 1;
  static constexpr std::string_view kClassName = "TLMDocTable";
  std::uint8_t ClassID() const override { return kClassID; }
  TLMDocTable();
  ~TLMDocTable() override;

  void SetDataModel(TLMDataModel* model) override;
  void Load(TBaseStream& stream) override;
  void Store(TBaseStream& stream) override;
  void Assign(const TLMPersistentObject& source) override;
  void Save(bool release) override;
  void ColumnInserted(int index) override;
  void ColumnDeleted(int index) override;
  std::unique_ptr<TLMDocTableIterator> CreateIterator() const override;
  TLMDocTableLine* AddLine() override;
  bool DeleteLine(TLMDocTableLine* line) override;
  void Clear() override;

  int LinesCount() const { return static_cast<int>(lines_.size()); }
  TLMDocTableLine* Line(int index) const;

 private:
  void FreeLines();
  std::vector<std::unique_ptr<TLMDocTableLine>> lines_;
};

}  // namespace ventrolo
