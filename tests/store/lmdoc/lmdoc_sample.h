// A spectroscopy document with every kind of value, table and object, for the tests, the probe and the
// fuzz seeds: parameters of every flexible type (one unassigned), user data, a table with a numbering
// column and one of mixed types, the three vector kinds, a matrix, molecules by reference, atom numbers
// and property sets nested three deep.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "base/mem_stream.h"
#include "chem/molecule/bond_code.h"
#include "chem/molecule/molecule.h"
#include "store/lmdoc/lm_doc_objects.h"
#include "store/lmdoc/lm_storage.h"
#include "store/lmdoc/property_set.h"

namespace ventrolo::test {

/// The cell (x, y) of the sample matrix.
inline double SampleCell(int x, int y, int seed) { return std::sin(x * 0.37 + seed) * 100.0 + y * 0.25 - x; }

inline std::unique_ptr<TMolecule> SampleMolecule(int carbons) {
  auto molecule = std::make_unique<TMolecule>();
  for (int i = 0; i < carbons; ++i) molecule->AddAtom("C");
  molecule->AddAtom("O");
  for (int a = 1; a <= carbons; ++a) molecule->SetBondCode(a, a + 1, BondWrite::Replace, bond_code::kChainSingle);
  return molecule;
}

/// Fills the document, which lives in model.
inline void FillSampleDocument(TLMDocument& document, int seed, int columns, int rows, int blockSize = 128) {
  TLMDataModel* model = document.Model();
  document.SetValue("Title", LMType::String, 0)->SetAsString("Sample " + std::to_string(seed));
  document.SetValue("Flag", LMType::Boolean, 0)->SetAsString("true");
  document.SetValue("Byte", LMType::Byte, 0)->SetAsInteger(200 + seed % 50);
  document.SetValue("Char", LMType::Char, 0)->SetAsChar('Q');
  document.SetValue("Word", LMType::Word, 0)->SetAsInteger(65000);
  document.SetValue("Int16", LMType::Int16, 0)->SetAsInteger(-1234 - seed);
  document.SetValue("Integer", LMType::Integer, 0)->SetAsInteger(-70000 * (seed + 1));
  document.SetValue("DWord", LMType::DWord, 0)->SetAsString("4294967295");
  document.SetValue("Single", LMType::Single, 0)->SetAsDouble(1.25 + seed);
  document.SetValue("Double", LMType::Double, 0)->SetAsDouble(1.0 / 3.0 + seed);
  document.SetValue("Date", LMType::Date, 0)->SetAsString("2024-05-17 13:45:00");
  document.SetValue("Extended", LMType::Extended, 0)->SetAsDouble(2.718281828459045 * (seed + 1));
  document.SetValue("Empty", LMType::Integer, 0)->SetAssigned(false);
  document.SetValue("Nothing", LMType::Unknown, 0);

  TLMDocParameters* parameters = document.GetParameters(true);
  parameters->SetValue("Nucleus", LMType::String, 0)->SetAsString("13C");
  parameters->SetValue("Frequency", LMType::Double, 0)->SetAsDouble(100.6);

  auto* user = static_cast<TLMDocUserData*>(document.GetSubObject("User Data", true, TLMDocUserData::kClassID));
  user->SetValue("Operator", LMType::String, 0)->SetAsString("A. Chemist");
  user->Line(0)->Field(*user->FlagsColumn())->SetAsInteger(3);

  auto* table = static_cast<TLMDocTable*>(document.GetSubObject("Peaks", true, TLMDocTable::kClassID));
  table->GetColumns().AddNamed("No", LMType::Unknown, kColumnOwn | kColumnNumbering, 0);
  table->GetColumns().AddNamed("Shift", LMType::Double, kColumnOwn | kColumnAssigned, 0);
  table->GetColumns().AddNamed("Note", LMType::Unknown, kColumnOwn, 0);
  for (int i = 0; i < 5; ++i) {
    TLMDocTableLine* line = table->AddLine();
    line->FieldAt(1)->SetAsDouble(10.5 * i + seed);
    if (i % 2 == 0) {
      line->FieldAt(2)->SetAsString("peak " + std::to_string(i));
    } else {
      line->FieldAt(2)->SetAsInteger(i * 100);
    }
  }

  auto* doubles = static_cast<TLMDocVector*>(document.GetSubObject("X", true, TLMDocDoubleVector::kClassID));
  auto* singles = static_cast<TLMDocVector*>(document.GetSubObject("Y", true, TLMDocSingleVector::kClassID));
  auto* uniform = static_cast<TLMDocVector*>(document.GetSubObject("Axis", true, TLMDocUniformVector::kClassID));
  doubles->SetCount(64);
  singles->SetCount(64);
  for (int i = 0; i < 64; ++i) {
    doubles->SetValue(i, std::cos(i + seed) * 1e3);
    singles->SetValue(i, i * 0.5f - seed);
  }
  uniform->SetCount(1024);
  uniform->SetValue(0, -2.0);
  uniform->SetValue(1023, 12.0 + seed);

  auto* matrix = static_cast<TLMDocMatrix*>(document.GetSubObject("Raw Data", true, TLMDocMatrix::kClassID));
  matrix->Matrix()->SetBlockSize(blockSize, blockSize);
  matrix->Matrix()->SetSize(columns, rows);
  for (int x = 0; x < columns; ++x) {
    for (int y = 0; y < rows; ++y) matrix->Matrix()->SetValue(x, y, SampleCell(x, y, seed));
  }

  auto* molecules = static_cast<TLMDocMolecules*>(document.GetSubObject("Molecules", true, TLMDocMolecules::kClassID));
  for (int i = 0; i < 3; ++i) {
    TLMDocTableLine* line = molecules->AddLine();
    auto molecule = NewLMObject<TLMDocMolecule>(model);
    molecule->SetName("Alcohol " + std::to_string(i + 1));
    molecule->SetMolecule(SampleMolecule(i + 1));
    line->FieldAt(molecules->RefColumnID())->SetAsObject(std::move(molecule));
  }

  auto* atoms = static_cast<TLMDocAtomNumbers*>(document.GetSubObject("Atoms", true, TLMDocAtomNumbers::kClassID));
  atoms->SetCount(5);
  const int numbers[] = {1, 2, 3, 7, 9};
  for (int i = 0; i < 5; ++i) atoms->Numbers()->Put(i, numbers[i]);

  auto* settings = static_cast<TLMPropertySet*>(document.GetSubObject("Settings", true, TLMPropertySet::kClassID));
  settings->Property("width").SetAsInteger(5 + seed);
  settings->Property("mode").SetAsString("auto");
  TLMPropertySet& display = settings->SubSet("display");
  display.Property("colour").SetAsString("blue");
  TLMPropertySet& axis = display.SubSet("axis");
  axis.Property("reversed").SetValueType(LMType::Boolean);
  axis.Property("reversed").SetAsString("TRUE");
  axis.Property("mark").SetAsChar('x');
}

}  // namespace ventrolo::test

namespace ventrolo::test {

/// Reads every value and every object that a document holds, loading each reference, as far down as the
/// readers go and up to a number of objects: references may lead in a circle, or many to one object.
inline void ReadWholeLMObject(TLMPersistentObject* object, int depth = 0) {
  thread_local int visited = 0;
  if (depth == 0) visited = 0;
  if (!object || depth > kMaxLMObjectDepth || ++visited > 2000) return;
  std::string text;
  object->GetText(text);
  const auto readValue = [&](TLMFlexibleValue& value) {
    if (value.ValueType() == LMType::Object || value.ValueType() == LMType::ObjectRef) {
      ReadWholeLMObject(value.AsObject(), depth + 1);
    } else {
      text = value.AsString();
    }
  };
  if (auto* table = dynamic_cast<TLMBaseDocTable*>(object)) {
    for (int i = 0; i < table->LineCount(); ++i) {
      TLMDocTableLine* line = table->LineAt(i);
      for (int k = 0; k < line->Count(); ++k) readValue(*line->FieldAt(k));
    }
  } else if (auto* vector = dynamic_cast<TLMDocVector*>(object)) {
    for (int i = 0; i < std::min(vector->GetCount(), 1 << 16); ++i) vector->GetValue(i);
  } else if (auto* matrix = dynamic_cast<TLMDocMatrix*>(object)) {
    if (TDoubleStreamMatrix* cells = matrix->Matrix()) {
      for (int x = 0; x < std::min(cells->Width(), 256); ++x) cells->GetValue(x, x % std::max(cells->Height(), 1));
    }
  } else if (auto* set = dynamic_cast<TLMPropertySet*>(object)) {
    set->ForEach([&](const std::string&, TLMFlexibleValue& value) { readValue(value); });
  }
}

/// Opens the bytes as a document and reads all of it.
inline void ReadWholeLMDocument(std::string_view bytes) {
  TMemStream memory(bytes);
  auto model = std::make_unique<TLMDocBinaryModel>();
  model->SetStorage(
      TLMDocBinaryStorage::OpenOnDepot(std::make_unique<THoleStreamMemDepot>(&memory, HoleAccess::Browse)));
  ReadWholeLMObject(model->GetRootObject());
}

/// The bytes of a small sample document.
inline std::string SmallLMDocumentBytes(int seed) {
  TMemStream memory;
  {
    auto model = std::make_unique<TLMDocBinaryModel>();
    model->SetStorage(
        TLMDocBinaryStorage::OpenOnDepot(std::make_unique<THoleStreamMemDepot>(&memory, HoleAccess::Create)));
    auto document = NewLMObject<TLMDocument>(model.get());
    TLMDocument* made = document.get();
    model->SetRootObject(std::move(document));
    FillSampleDocument(*made, seed, 5, 3, 4);
    model->Commit();
  }
  return memory.ToString();
}

}  // namespace ventrolo::test
