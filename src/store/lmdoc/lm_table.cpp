#include "store/lmdoc/lm_table.h"

#include <algorithm>

#include "base/strings.h"
#include "store/lmdoc/lm_storage.h"

namespace ventrolo {

namespace {

constexpr std::uint8_t kDefaultFollows = 1;
/// The smallest stored column and line: a value block's header.
constexpr std::int64_t kMinStoredItem = 4;

bool CountFits(TBaseStream& stream, std::int32_t count) {
  if (count >= 0 && count <= (stream.GetSize() - stream.GetPos()) / kMinStoredItem + 1) return true;
  stream.Error(kStreamBadData, count);
  return false;
}

}  // namespace

// --- Fields and lines -------------------------------------------------------------------------------

TLMDocTableField::TLMDocTableField(TLMDocTableLine* line, LMType type, bool assigned, std::uint8_t classId)
    : TLMFlexibleValue(type, assigned), line_(line) {
  InitObjectClass(classId);
}

TLMDocTableField::TLMDocTableField(TLMDocTableLine* line, const TLMFlexibleValue& source)
    : TLMFlexibleValue(source.ValueType(), source.IsAssigned()), line_(line) {
  CopyFrom(source);
}

void TLMDocTableField::Changed() {
  if (line_ && line_->Table()) line_->Table()->DataChanged(kFieldChanged);
}

TLMDataModel* TLMDocTableField::GetModel() const { return line_ && line_->Table() ? line_->Table()->Model() : nullptr; }

TBaseDataObject* TLMDocTableField::GetOwner() const { return line_ ? line_->Table() : nullptr; }

TLMDocTableField* TLMDocTableLine::FieldAt(int index) const {
  return index >= 0 && index < Count() ? fields_[static_cast<std::size_t>(index)].get() : nullptr;
}

TLMDocTableField* TLMDocTableLine::Field(TLMDocTableColumn& column) const { return FieldAt(column.GetID()); }

void TLMDocTableLine::InsertField(int index, std::unique_ptr<TLMDocTableField> field) {
  index = std::clamp(index, 0, Count());
  fields_.insert(fields_.begin() + index, std::move(field));
}

void TLMDocTableLine::DeleteField(int index) {
  if (index >= 0 && index < Count()) fields_.erase(fields_.begin() + index);
}

void TLMDocTableLine::SetFieldsModel(TLMDataModel* model) {
  for (auto& field : fields_) field->SetObjectModel(model);
}

void TLMDocTableLine::SaveFields(bool release) {
  for (auto& field : fields_) field->SaveHeldObject(release);
}

void TLMDocTableLine::Store(TBaseStream& stream) const {
  TLMDocTableColumns& columns = table_->GetColumns();
  stream.BeginWriteEmptyHeader();
  for (int i = 0; i < columns.Count(); ++i) {
    TLMDocTableColumn* column = columns.At(i);
    if (TLMDocTableField* field = FieldAt(column->GetID()))
      field->Store(stream, column->ValueType() == LMType::Unknown);
  }
  stream.EndWriteValueBlock();
}

void TLMDocTableLine::Load(TBaseStream& stream) {
  TLMDocTableColumns& columns = table_->GetColumns();
  stream.BeginReadValueBlockEmpty();
  for (int i = 0; i < columns.Count() && stream.IsOK(); ++i) {
    const LMType type = columns.At(i)->ValueType();
    auto field = std::make_unique<TLMDocTableField>(this, type, true, 0);
    field->LoadFrom(stream, type);
    fields_.push_back(std::move(field));
  }
  stream.EndReadBlock();
}

// --- Columns ----------------------------------------------------------------------------------------

TLMDocTableColumn::TLMDocTableColumn(TLMDocTableColumns* columns, std::uint8_t classId, std::uint8_t flags, LMType type,
                                     std::string name)
    : columns_(columns), name_(std::move(name)), type_(type), flags_(flags), classId_(classId) {
  if ((flags_ & kColumnNumbering) != 0) DefaultValue().SetAsInteger(1);
}

TLMDocTableColumn::TLMDocTableColumn(TLMDocTableColumns* columns, const TLMDocTableColumn& source)
    : id_(source.id_),
      columns_(columns),
      name_(source.name_),
      type_(source.type_),
      flags_(source.flags_),
      classId_(source.classId_) {
  if (source.default_) default_ = TLMFlexibleValue::CreateCopy(*source.default_);
}

std::unique_ptr<TLMDocTableColumn> TLMDocTableColumn::Load(TLMDocTableColumns* columns, TBaseStream& stream) {
  std::uint8_t header = 0;
  stream.BeginReadValueBlock(&header, 1);
  std::string name = stream.ReadStr();
  const std::uint32_t type = stream.ReadCompactInt();
  std::uint8_t flags = 0;
  stream.ReadSized(&flags, 1);
  const std::uint32_t classId = stream.ReadCompactInt();
  if (stream.IsOK() && (type > 255 || !IsLMType(static_cast<std::uint8_t>(type)) || classId > 255)) {
    stream.Error(kStreamBadData, type);
  }
  std::unique_ptr<TLMDocTableColumn> column;
  if (stream.IsOK()) {
    // The constructor would start a numbering default: the stored one replaces it.
    column = std::make_unique<TLMDocTableColumn>(columns, static_cast<std::uint8_t>(classId), 0,
                                                 static_cast<LMType>(type), std::move(name));
    column->flags_ = flags;
    if ((header & kDefaultFollows) != 0) {
      column->default_ = TLMFlexibleValue::Load(stream, column->type_);
    }
  }
  stream.EndReadBlock();
  if (!stream.IsOK()) column.reset();
  return column;
}

void TLMDocTableColumn::Store(TBaseStream& stream) const {
  const std::uint8_t header = default_ ? kDefaultFollows : 0;
  stream.BeginWriteValueBlock(&header, 1);
  stream.WriteStr(name_);
  stream.WriteCompactInt(static_cast<std::uint8_t>(type_));
  stream.WriteSized(&flags_, 1);
  stream.WriteCompactInt(classId_);
  // A column without a type of its own keeps the default's type with it, so that a numbering default
  // (an Integer) comes back as one; the value's flags byte tells a reader that the type follows.
  if (default_) default_->Store(stream, type_ == LMType::Unknown);
  stream.EndWriteValueBlock();
}

int TLMDocTableColumn::GetID() {
  if (id_ == -1 && columns_) id_ = columns_->IndexOf(this);
  return id_;
}

TLMFlexibleValue& TLMDocTableColumn::DefaultValue() {
  if (!default_) {
    flags_ |= kColumnAssigned;
    default_ = TLMFlexibleValue::Create(type_, classId_, true);
  }
  return *default_;
}

std::unique_ptr<TLMDocTableField> TLMDocTableColumn::NewField(TLMDocTableLine* line) {
  if (!default_) {
    return std::make_unique<TLMDocTableField>(line, type_, (flags_ & kColumnAssigned) != 0, classId_);
  }
  auto field = std::make_unique<TLMDocTableField>(line, *default_);
  if ((flags_ & kColumnNumbering) != 0) default_->SetAsInteger(default_->AsInteger() + 1);
  return field;
}

TLMDocTableColumn* TLMDocTableColumns::Add(std::unique_ptr<TLMDocTableColumn> column, int index) {
  if (!column) return nullptr;
  if (TLMDocTableColumn* existing = FindByName(column->Name())) return existing;
  if (index < 0 || index > Count()) index = Count();
  TLMDocTableColumn* added = column.get();
  items_.insert(items_.begin() + index, std::move(column));
  if (table_) {
    table_->ColumnInserted(index);
    if (ITableObserver* observer = table_->Observer()) observer->ColumnAdded(added, true);
  }
  return added;
}

TLMDocTableColumn* TLMDocTableColumns::AddNamed(std::string name, LMType type, std::uint8_t flags, std::uint8_t classId,
                                                int index) {
  return Add(std::make_unique<TLMDocTableColumn>(this, classId, flags, type, std::move(name)), index);
}

bool TLMDocTableColumns::Remove(int index) {
  if (index < 0 || index >= Count()) return false;
  items_.erase(items_.begin() + index);
  if (table_) table_->ColumnDeleted(index);
  return true;
}

TLMDocTableColumn* TLMDocTableColumns::At(int index) const {
  return index >= 0 && index < Count() ? items_[static_cast<std::size_t>(index)].get() : nullptr;
}

TLMDocTableColumn* TLMDocTableColumns::FindByName(std::string_view name) const {
  for (const auto& column : items_) {
    if (SameText(column->Name(), name)) return column.get();
  }
  return nullptr;
}

void TLMDocTableColumns::ResetIDs() {
  for (auto& column : items_) column->ResetID();
}

int TLMDocTableColumns::IndexOf(const TLMDocTableColumn* column) const {
  for (int i = 0; i < Count(); ++i) {
    if (items_[static_cast<std::size_t>(i)].get() == column) return i;
  }
  return -1;
}

void TLMDocTableColumns::Store(TBaseStream& stream) const {
  stream.BeginWriteEmptyHeader();
  stream.WriteLong(Count());
  for (const auto& column : items_) column->Store(stream);
  stream.EndWriteValueBlock();
}

void TLMDocTableColumns::Load(TBaseStream& stream) {
  stream.BeginReadValueBlockEmpty();
  const std::int32_t count = stream.ReadLong();
  if (stream.IsOK() && CountFits(stream, count)) {
    for (std::int32_t i = 0; i < count && stream.IsOK(); ++i) {
      if (auto column = TLMDocTableColumn::Load(this, stream)) Add(std::move(column));
    }
  }
  stream.EndReadBlock();
}

// --- The abstract table -----------------------------------------------------------------------------

TLMBaseDocTable::TLMBaseDocTable() { SetName("Table"); }

TLMBaseDocTable::~TLMBaseDocTable() = default;

std::unique_ptr<TLMDataModel> TLMBaseDocTable::DefaultModel() { return std::make_unique<TLMDocBinaryModel>(); }

void TLMBaseDocTable::SetObserver(std::unique_ptr<ITableObserver> observer) {
  if (observer.get() != observer_.get()) observer_ = std::move(observer);
  TellObserver();
}

void TLMBaseDocTable::TellObserver() {
  if (!observer_) return;
  observer_->SetTable(this);
  observer_->ColumnAdded(nullptr, true);
  TLMDocTableColumns& columns = GetColumns();
  for (int i = 0; i < columns.Count(); ++i) observer_->ColumnAdded(columns.At(i), true);
}

void TLMBaseDocTable::SetColumns(std::unique_ptr<TLMDocTableColumns> columns) {
  if (columns.get() != columns_.get()) columns_ = std::move(columns);
}

TLMDocTableColumns& TLMBaseDocTable::GetColumns() {
  if (!columns_) columns_ = std::make_unique<TLMDocTableColumns>(this);
  return *columns_;
}

int TLMBaseDocTable::LineCount() {
  if (!iterator_) iterator_ = CreateIterator();
  return iterator_->Count();
}

TLMDocTableLine* TLMBaseDocTable::LineAt(int index) {
  if (!iterator_) iterator_ = CreateIterator();
  return iterator_->LineAt(index);
}

TLMDocTableLine* TLMBaseDocTable::AddLine() { throw ELMDocError("Lines cannot be added to the table \"{}\"", Name()); }

bool TLMBaseDocTable::DeleteLine(TLMDocTableLine*) {
  throw ELMDocError("Lines cannot be deleted from the table \"{}\"", Name());
}

void TLMBaseDocTable::Clear() { throw ELMDocError("The table \"{}\" cannot be cleared", Name()); }

// --- The table in memory ----------------------------------------------------------------------------

namespace {

class TLMMemoryDocTableIterator final : public TLMDocTableIterator {
 public:
  explicit TLMMemoryDocTableIterator(const TLMDocTable* table) : table_(table) {}
  bool AtEnd() const override { return Count() <= index_; }
  TLMDocTableLine* Current() const override { return LineAt(index_); }
  int Count() const override { return table_->LinesCount(); }
  TLMDocTableLine* LineAt(int index) const override { return table_->Line(index); }
  void First() override { index_ = 0; }
  void Next() override { ++index_; }

 private:
  const TLMDocTable* table_;
  int index_ = 0;
};

}  // namespace

TLMDocTable::TLMDocTable() = default;

TLMDocTable::~TLMDocTable() = default;

TLMDocTableLine* TLMDocTable::Line(int index) const {
  return index >= 0 && index < LinesCount() ? lines_[static_cast<std::size_t>(index)].get() : nullptr;
}

void TLMDocTable::FreeLines() { lines_.clear(); }

void TLMDocTable::SetDataModel(TLMDataModel* model) {
  if (model != Model()) {
    for (auto& line : lines_) line->SetFieldsModel(model);
  }
  TLMDocObject::SetDataModel(model);
}

void TLMDocTable::Store(TBaseStream& stream) {
  stream.BeginWriteEmptyHeader();
  StoreName(stream);
  GetColumns().Store(stream);
  stream.WriteLong(LineCount());
  for (auto& line : lines_) line->Store(stream);
  stream.EndWriteValueBlock();
}

void TLMDocTable::Load(TBaseStream& stream) {
  FreeLines();
  SetColumns(nullptr);
  stream.BeginReadValueBlockEmpty();
  LoadName(stream);
  GetColumns().Load(stream);
  TellObserver();
  const std::int32_t count = stream.ReadLong();
  if (stream.IsOK() && CountFits(stream, count)) {
    lines_.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count && stream.IsOK(); ++i) {
      auto line = std::make_unique<TLMDocTableLine>(this);
      line->Load(stream);
      lines_.push_back(std::move(line));
    }
  }
  stream.EndReadBlock();
}

void TLMDocTable::Assign(const TLMPersistentObject& source) {
  const auto* table = dynamic_cast<const TLMBaseDocTable*>(&source);
  if (!table) throw EFail("A {} cannot be assigned to a table", LMClassName(source.ClassID()));
  auto& from = const_cast<TLMBaseDocTable&>(*table);
  FreeLines();
  SetColumns(nullptr);
  TLMDocObject::Assign(source);
  TLMDocTableColumns& sourceColumns = from.GetColumns();
  SetColumns(std::make_unique<TLMDocTableColumns>(this));
  for (int i = 0; i < sourceColumns.Count(); ++i) {
    GetColumns().Add(std::make_unique<TLMDocTableColumn>(&GetColumns(), *sourceColumns.At(i)));
  }
  GetColumns().ResetIDs();
  TellObserver();
  std::unique_ptr<TLMDocTableIterator> iterator = from.CreateIterator();
  for (iterator->First(); !iterator->AtEnd(); iterator->Next()) {
    TLMDocTableLine* sourceLine = iterator->Current();
    auto line = std::make_unique<TLMDocTableLine>(this);
    for (int i = 0; i < sourceLine->Count(); ++i) {
      line->AppendField(std::make_unique<TLMDocTableField>(line.get(), *sourceLine->FieldAt(i)));
    }
    lines_.push_back(std::move(line));
  }
}

void TLMDocTable::Save(bool release) {
  for (auto& line : lines_) line->SaveFields(release);
  TLMDocObject::Save(release);
}

void TLMDocTable::ColumnInserted(int index) {
  TLMDocTableColumns& columns = GetColumns();
  columns.ResetIDs();
  TLMDocTableColumn* column = columns.At(index);
  for (auto& line : lines_) line->InsertField(index, column->NewField(line.get()));
  DataChanged(kColumnInserted);
}

void TLMDocTable::ColumnDeleted(int index) {
  GetColumns().ResetIDs();
  for (auto& line : lines_) line->DeleteField(index);
  DataChanged(kColumnDeleted);
}

std::unique_ptr<TLMDocTableIterator> TLMDocTable::CreateIterator() const {
  return std::make_unique<TLMMemoryDocTableIterator>(this);
}

TLMDocTableLine* TLMDocTable::AddLine() {
  TLMDocTableColumns& columns = GetColumns();
  auto line = std::make_unique<TLMDocTableLine>(this);
  for (int i = 0; i < columns.Count(); ++i) line->AppendField(columns.At(i)->NewField(line.get()));
  TLMDocTableLine* added = line.get();
  lines_.push_back(std::move(line));
  DataChanged(kLineAdded);
  return added;
}

bool TLMDocTable::DeleteLine(TLMDocTableLine* line) {
  if (lines_.empty()) return false;
  const auto found = std::find_if(lines_.begin(), lines_.end(), [&](const auto& own) { return own.get() == line; });
  if (found == lines_.end()) return false;
  lines_.erase(found);
  DataChanged(kLineDeleted);
  return true;
}

void TLMDocTable::Clear() {
  FreeLines();
  DataChanged(kLineDeleted);
}

}  // namespace ventrolo
