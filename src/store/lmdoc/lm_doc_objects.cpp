#include "store/lmdoc/lm_doc_objects.h"

#include <algorithm>

#include "base/strings.h"
#include "store/float_vectors.h"
#include "store/lmdoc/property_set.h"

namespace ventrolo {

namespace {

constexpr std::uint8_t kContentFollows = 1;
constexpr std::uint32_t kAnyChange = 0xFFFFFFFF;

}  // namespace

void TLMDocVector::Fill(double value) {
  for (int i = 0; i < GetCount(); ++i) SetValue(i, value);
}

// --- Stored vectors ---------------------------------------------------------------------------------

template <typename T, std::uint8_t kId>
void TLMDocStoredVector<T, kId>::SetValue(int index, double value) {
  values_.Put(index, static_cast<T>(value));
  DataChanged(kAnyChange);
}

template <typename T, std::uint8_t kId>
void TLMDocStoredVector<T, kId>::Fill(double value) {
  values_.Fill(static_cast<T>(value));
  DataChanged(kAnyChange);
}

template <typename T, std::uint8_t kId>
void TLMDocStoredVector<T, kId>::CopyTo(TVector& vector) const {
  if constexpr (std::is_same_v<T, float>) {
    AssignFromSingleVector(vector, values_);
  } else {
    AssignFromDoubleVector(vector, values_);
  }
}

template <typename T, std::uint8_t kId>
void TLMDocStoredVector<T, kId>::CopyFrom(const TVector& vector) {
  if constexpr (std::is_same_v<T, float>) {
    AssignSingleVectorFrom(values_, vector);
  } else {
    AssignDoubleVectorFrom(values_, vector);
  }
  DataChanged(kAnyChange);
}

template <typename T, std::uint8_t kId>
void TLMDocStoredVector<T, kId>::Assign(const TLMPersistentObject& source) {
  TLMDocObject::Assign(source);
  if (const auto* vector = dynamic_cast<const TLMDocVector*>(&source)) {
    if (const auto* stored = dynamic_cast<const TLMDocStoredVector*>(vector)) {
      values_.Assign(stored->values_);
    } else {
      // A uniform vector (or another kind) gives its values one by one.
      values_.SetCount(vector->GetCount());
      for (int i = 0; i < vector->GetCount(); ++i) values_.Put(i, static_cast<T>(vector->GetValue(i)));
    }
    if constexpr (std::is_same_v<T, double>) DataChanged(kAnyChange);
  }
}

template <typename T, std::uint8_t kId>
void TLMDocStoredVector<T, kId>::Store(TBaseStream& stream) {
  stream.BeginWriteEmptyHeader();
  values_.Store(stream);
  stream.EndWriteValueBlock();
}

template <typename T, std::uint8_t kId>
void TLMDocStoredVector<T, kId>::Load(TBaseStream& stream) {
  stream.BeginReadValueBlockEmpty();
  TNumberVector<T> loaded;
  loaded.Load(stream);
  if (stream.IsOK()) values_.Assign(loaded);
  stream.EndReadBlock();
}

template class TLMDocStoredVector<double, 2>;
template class TLMDocStoredVector<float, 3>;

// --- The uniform vector -----------------------------------------------------------------------------

double TLMDocUniformVector::GetValue(int index) const { return count_ > 1 ? first_ + Step() * index : first_; }

void TLMDocUniformVector::SetValue(int index, double value) {
  if (index == 0) {
    first_ = value;
  } else if (index == count_ - 1) {
    last_ = value;
  }
  DataChanged(kAnyChange);
}

void TLMDocUniformVector::SetCount(int count) {
  count_ = count;
  DataChanged(kAnyChange);
}

void TLMDocUniformVector::Fill(double value) {
  first_ = last_ = value;
  DataChanged(kAnyChange);
}

void TLMDocUniformVector::CopyTo(TVector& vector) const {
  vector.SetCount(count_);
  if (auto* single = dynamic_cast<TNumberVector<float>*>(&vector)) {
    single->FillLinear(static_cast<float>(first_), static_cast<float>(Step()));
  } else if (auto* twice = dynamic_cast<TNumberVector<double>*>(&vector)) {
    twice->FillLinear(first_, Step());
  } else if (auto* extended = dynamic_cast<TExtendedVector*>(&vector)) {
    extended->FillLinear(first_, Step());
  }
}

void TLMDocUniformVector::CopyFrom(const TVector& vector) {
  count_ = vector.GetCount();
  // An empty vector has no first and last element: they stay as they are.
  if (count_ > 0) {
    if (const auto* single = dynamic_cast<const TNumberVector<float>*>(&vector)) {
      first_ = single->Get(0);
      last_ = single->Get(count_ - 1);
    } else if (const auto* twice = dynamic_cast<const TNumberVector<double>*>(&vector)) {
      first_ = twice->Get(0);
      last_ = twice->Get(count_ - 1);
    } else if (const auto* extended = dynamic_cast<const TExtendedVector*>(&vector)) {
      first_ = extended->Get(0);
      last_ = extended->Get(count_ - 1);
    }
  }
  DataChanged(kAnyChange);
}

void TLMDocUniformVector::Assign(const TLMPersistentObject& source) {
  TLMDocObject::Assign(source);
  if (const auto* vector = dynamic_cast<const TLMDocVector*>(&source)) {
    count_ = vector->GetCount();
    if (count_ > 0) {
      first_ = vector->GetValue(0);
      last_ = vector->GetValue(count_ - 1);
    }
  }
}

void TLMDocUniformVector::Store(TBaseStream& stream) {
  stream.BeginWriteEmptyHeader();
  stream.WriteLong(count_);
  stream.WriteDouble(first_);
  stream.WriteDouble(last_);
  stream.EndWriteValueBlock();
}

void TLMDocUniformVector::Load(TBaseStream& stream) {
  stream.BeginReadValueBlockEmpty();
  const std::int32_t count = stream.ReadLong();
  const double first = stream.ReadDouble();
  const double last = stream.ReadDouble();
  stream.EndReadBlock();
  if (!stream.IsOK()) return;
  if (count < 0) {
    stream.Error(kStreamBadData, count);
    return;
  }
  count_ = count;
  first_ = first;
  last_ = last;
}

// --- The matrix -------------------------------------------------------------------------------------

TLMDocMatrix::TLMDocMatrix() : matrix_(std::make_unique<TDoubleStreamMatrix>()) { SetName("Raw Data"); }

TDoubleStreamMatrix& TLMDocMatrix::MakeMatrix() {
  if (!matrix_) matrix_ = std::make_unique<TDoubleStreamMatrix>();
  return *matrix_;
}

void TLMDocMatrix::GetColumn(int x, TVector& vector) {
  TNumberVector<double> column(matrix_ ? matrix_->Height() : 0);
  for (int y = 0; y < column.GetCount(); ++y) column.Put(y, matrix_->GetValue(x, y));
  AssignFromDoubleVector(vector, column);
}

void TLMDocMatrix::GetRow(int y, TVector& vector) {
  TNumberVector<double> row(matrix_ ? matrix_->Width() : 0);
  for (int x = 0; x < row.GetCount(); ++x) row.Put(x, matrix_->GetValue(x, y));
  AssignFromDoubleVector(vector, row);
}

void TLMDocMatrix::Assign(const TLMPersistentObject& source) {
  TLMDocObject::Assign(source);
  const auto* from = dynamic_cast<const TLMDocMatrix*>(&source);
  if (!from || !from->matrix_) {
    matrix_.reset();
    return;
  }
  TDoubleStreamMatrix& own = MakeMatrix();
  TDoubleStreamMatrix& other = *from->matrix_;
  if (&own == &other) return;
  own.SetSize(other.Width(), other.Height());
  for (int x = 0; x < other.Width(); ++x) {
    for (int y = 0; y < other.Height(); ++y) own.SetValue(x, y, other.GetValue(x, y));
  }
}

void TLMDocMatrix::Store(TBaseStream& stream) {
  const std::uint8_t header = matrix_ ? kContentFollows : 0;
  stream.BeginWriteValueBlock(&header, 1);
  StoreName(stream);
  if (matrix_) matrix_->Store(stream);
  stream.EndWriteValueBlock();
}

void TLMDocMatrix::Load(TBaseStream& stream) {
  matrix_.reset();
  std::uint8_t header = 0;
  stream.BeginReadValueBlock(&header, 1);
  LoadName(stream);
  if ((header & kContentFollows) != 0 && stream.IsOK()) {
    auto matrix = std::make_unique<TDoubleStreamMatrix>();
    matrix->Load(stream);
    if (stream.IsOK()) matrix_ = std::move(matrix);
  }
  stream.EndReadBlock();
}

// --- The molecule and the atom numbers --------------------------------------------------------------

TLMDocMolecule::TLMDocMolecule() { SetName("Empty Molecule"); }

void TLMDocMolecule::SetMolecule(std::unique_ptr<TMolecule> molecule) {
  molecule_ = std::move(molecule);
  DataChanged(kAnyChange);
}

void TLMDocMolecule::Assign(const TLMPersistentObject& source) {
  molecule_.reset();
  TLMDocObject::Assign(source);
  const auto* from = dynamic_cast<const TLMDocMolecule*>(&source);
  if (from && from->molecule_) molecule_ = TMolecule::CreateCopy(*from->molecule_);
}

void TLMDocMolecule::Store(TBaseStream& stream) {
  const std::uint8_t header = molecule_ ? kContentFollows : 0;
  stream.BeginWriteValueBlock(&header, 1);
  StoreName(stream);
  if (molecule_) molecule_->StoreToStream(stream, true);
  stream.EndWriteValueBlock();
}

void TLMDocMolecule::Load(TBaseStream& stream) {
  molecule_.reset();
  std::uint8_t header = 0;
  stream.BeginReadValueBlock(&header, 1);
  LoadName(stream);
  if ((header & kContentFollows) != 0 && stream.IsOK()) {
    auto molecule = std::make_unique<TMolecule>();
    if (molecule->LoadFromStream(stream)) molecule_ = std::move(molecule);
  }
  stream.EndReadBlock();
}

void TLMDocAtomNumbers::SetCount(int count) {
  if (count < 0) {
    numbers_.reset();
  } else if (!numbers_) {
    numbers_ = std::make_unique<TNumberVector<std::int32_t>>(count, 0);
  } else {
    numbers_->SetCount(count);
  }
}

void TLMDocAtomNumbers::Assign(const TLMPersistentObject& source) {
  TLMDocObject::Assign(source);
  const auto* from = dynamic_cast<const TLMDocAtomNumbers*>(&source);
  if (from && from->numbers_) {
    SetCount(from->numbers_->GetCount());
    numbers_->Assign(*from->numbers_);
  } else {
    SetCount(-1);
  }
}

void TLMDocAtomNumbers::GetText(std::string& text) const {
  text.clear();
  if (!numbers_ || numbers_->GetCount() == 0) return;
  std::vector<std::int32_t> sorted;
  for (int i = 0; i < numbers_->GetCount(); ++i) sorted.push_back(numbers_->Get(i));
  std::sort(sorted.begin(), sorted.end());
  const auto writeRange = [&](std::int32_t first, std::int32_t last) {
    text += std::to_string(first);
    if (last != first) text += "-" + std::to_string(last);
  };
  std::int32_t first = sorted.front();
  std::int32_t last = first;
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    if (static_cast<std::int64_t>(sorted[i]) == static_cast<std::int64_t>(last) + 1) {
      last = sorted[i];
      continue;
    }
    writeRange(first, last);
    text += ",";
    first = last = sorted[i];
  }
  writeRange(first, last);
}

void TLMDocAtomNumbers::Store(TBaseStream& stream) {
  StoreName(stream);
  const std::uint8_t header = numbers_ ? kContentFollows : 0;
  stream.BeginWriteValueBlock(&header, 1);
  if (numbers_) numbers_->Store(stream);
  stream.EndWriteValueBlock();
}

void TLMDocAtomNumbers::Load(TBaseStream& stream) {
  LoadName(stream);
  std::uint8_t header = 0;
  stream.BeginReadValueBlock(&header, 1);
  if ((header & kContentFollows) != 0) {
    auto numbers = std::make_unique<TNumberVector<std::int32_t>>();
    numbers->Load(stream);
    numbers_ = stream.IsOK() ? std::move(numbers) : nullptr;
  } else {
    numbers_.reset();
  }
  stream.EndReadBlock();
}

// --- Name/value tables ------------------------------------------------------------------------------

TLMDocParams::TLMDocParams() { SetName("Named Properties"); }

void TLMDocParams::Init() {
  nameColumn_ = GetColumns().AddNamed("Name", LMType::String, kColumnOwn, 0);
  valueColumn_ = GetColumns().AddNamed("Value", LMType::Unknown, kColumnOwn, 0);
}

void TLMDocParams::FindColumns() {
  nameColumn_ = GetColumns().FindByName("Name");
  valueColumn_ = GetColumns().FindByName("Value");
}

void TLMDocParams::Assign(const TLMPersistentObject& source) {
  TLMDocTable::Assign(source);
  FindColumns();
}

void TLMDocParams::Load(TBaseStream& stream) {
  TLMDocTable::Load(stream);
  FindColumns();
}

void TLMDocParams::ColumnInserted(int index) {
  TLMDocTable::ColumnInserted(index);
  FindColumns();
}

void TLMDocParams::ColumnDeleted(int index) {
  TLMDocTable::ColumnDeleted(index);
  FindColumns();
}

void TLMDocParams::GetText(std::string& text) const {
  text = "(";
  if (nameColumn_ && valueColumn_) {
    for (int i = 0; i < LinesCount(); ++i) {
      TLMDocTableLine* line = Line(i);
      text += line->Field(*nameColumn_)->AsString() + "=" + line->Field(*valueColumn_)->AsString() + ";";
    }
  }
  text += ")";
}

bool TLMDocParams::FindRow(std::string_view name, int& index) {
  index = -1;
  if (!nameColumn_) return false;
  std::unique_ptr<TLMDocTableIterator> iterator = CreateIterator();
  int position = 0;
  for (iterator->First(); !iterator->AtEnd(); iterator->Next(), ++position) {
    if (SameText(iterator->Current()->Field(*nameColumn_)->AsString(), name)) {
      index = position;
      return true;
    }
  }
  return false;
}

TLMDocTableField* TLMDocParams::SetValue(std::string_view name, LMType type, std::uint8_t classId) {
  int index = -1;
  if (FindRow(name, index)) return ValueAt(index);
  if (!nameColumn_ || !valueColumn_) return nullptr;
  TLMDocTableLine* line = AddLine();
  line->Field(*nameColumn_)->SetAsString(name);
  TLMDocTableField* value = line->Field(*valueColumn_);
  value->SetValueType(type);
  if (type == LMType::Object || type == LMType::ObjectRef) value->SetObjectClassID(classId);
  return value;
}

TLMDocTableField* TLMDocParams::FindValue(std::string_view name) {
  int index = -1;
  return FindRow(name, index) ? ValueAt(index) : nullptr;
}

TLMDocTableField* TLMDocParams::GetValue(std::string_view name, bool create) {
  return create ? SetValue(name, LMType::Unknown, 0) : FindValue(name);
}

TLMDocTableField* TLMDocParams::ValueAt(int index) {
  TLMDocTableLine* line = Line(index);
  return line && valueColumn_ ? line->Field(*valueColumn_) : nullptr;
}

TLMPersistentObject* TLMDocParams::GetSubObject(std::string_view name, bool create, std::uint8_t classId) {
  TLMDocTableField* value = FindValue(name);
  if (!value && create) {
    BeginUpdate();
    try {
      value = SetValue(name, LMType::ObjectRef, 0);
      if (value) value->SetAsObject(CreateLMObject(classId, Model()));
    } catch (...) {
      EndUpdate();
      throw;
    }
    EndUpdate();
  }
  if (!value) return nullptr;
  TLMPersistentObject* object = value->AsObject();
  if (object && object->ClassID() != classId) {
    throw EFail("The value \"{}\" holds a {}, not a {}", name, LMClassName(object->ClassID()), LMClassName(classId));
  }
  return object;
}

TLMDocParameters* TLMDocParams::GetParameters(bool create) {
  return static_cast<TLMDocParameters*>(GetSubObject("Parameters", create, TLMDocParameters::kClassID));
}

void TLMDocUserData::Init() {
  TLMDocParams::Init();
  flagsColumn_ = GetColumns().AddNamed("Flags", LMType::Word, kColumnOwn, 0);
}

void TLMDocUserData::FindColumns() {
  TLMDocParams::FindColumns();
  flagsColumn_ = GetColumns().FindByName("Flags");
}

template <std::uint8_t kId>
void TLMDocRefTable<kId>::Init() {
  GetColumns().AddNamed(std::string(kRefColumn), LMType::ObjectRef, kColumnOwn, 0);
  FindColumn();
}

template <std::uint8_t kId>
void TLMDocRefTable<kId>::FindColumn() {
  TLMDocTableColumn* column = GetColumns().FindByName(kRefColumn);
  refColumnID_ = column ? column->GetID() : -1;
}

template <std::uint8_t kId>
void TLMDocRefTable<kId>::Load(TBaseStream& stream) {
  TLMDocTable::Load(stream);
  FindColumn();
}

template <std::uint8_t kId>
void TLMDocRefTable<kId>::ColumnInserted(int index) {
  TLMDocTable::ColumnInserted(index);
  FindColumn();
}

template <std::uint8_t kId>
void TLMDocRefTable<kId>::ColumnDeleted(int index) {
  TLMDocTable::ColumnDeleted(index);
  FindColumn();
}

template class TLMDocRefTable<10>;
template class TLMDocRefTable<13>;

void RegisterLMDocClasses() {
  RegisterLMClass<TLMDocTable>();
  RegisterLMClass<TLMDocDoubleVector>();
  RegisterLMClass<TLMDocSingleVector>();
  RegisterLMClass<TLMDocUniformVector>();
  RegisterLMClass<TLMDocMatrix>();
  RegisterLMClass<TLMDocParams>();
  RegisterLMClass<TLMDocParameters>();
  RegisterLMClass<TLMDocUserData>();
  RegisterLMClass<TLMDocMolecule>();
  RegisterLMClass<TLMDocMolecules>();
  RegisterLMClass<TLMDocTables>();
  RegisterLMClass<TLMDocuments>();
  RegisterLMClass<TLMDocument>();
  RegisterLMClass<TLMDocAtomNumbers>();
  RegisterLMClass<TLMPropertySet>();
}

}  // namespace ventrolo
