#include <gtest/gtest.h>

#include "base/mem_stream.h"
#include "lmdoc_sample.h"
#include "store/register_store.h"
#include "support/sandbox.h"

namespace ventrolo {
namespace {

using test::TempFolder;

template <typename T>
std::unique_ptr<T> RoundTrip(T& object) {
  TMemStream stream;
  WriteLMObject(stream, &object);
  stream.SeekTo(0);
  std::unique_ptr<TLMPersistentObject> read = ReadLMObject(stream, object.Model());
  EXPECT_TRUE(stream.IsOK());
  EXPECT_EQ(stream.GetPos(), stream.GetSize());
  return std::unique_ptr<T>(dynamic_cast<T*>(read.release()));
}

TEST(LMDocObjects, AtomNumbersAreWrittenAsAscendingRanges) {
  RegisterStore();
  struct Case {
    std::vector<std::int32_t> numbers;
    std::string_view text;
  };
  for (const Case& c : {Case{{1, 2, 3, 7, 9}, "1-3,7,9"}, {{5, 3, 4, 10}, "3-5,10"}, {{1, 1, 2}, "1,1-2"}, {{}, ""}}) {
    auto atoms = NewLMObject<TLMDocAtomNumbers>(nullptr);
    atoms->SetCount(static_cast<int>(c.numbers.size()));
    for (std::size_t i = 0; i < c.numbers.size(); ++i) atoms->Numbers()->Put(static_cast<int>(i), c.numbers[i]);
    std::unique_ptr<TLMDocAtomNumbers> read = RoundTrip(*atoms);
    std::string text;
    read->GetText(text);
    EXPECT_EQ(text, c.text);
  }
}

TEST(LMDocObjects, TheUniformVectorIsFirstLastAndCount) {
  RegisterStore();
  auto vector = NewLMObject<TLMDocUniformVector>(nullptr);
  vector->SetCount(5);
  vector->SetValue(4, 8);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(vector->GetValue(i), 2.0 * i);
  vector->SetValue(2, 100);
  EXPECT_EQ(vector->GetValue(2), 4);
  vector->SetValue(4, 10);
  EXPECT_EQ(vector->GetValue(1), 2.5);
  TNumberVector<std::int32_t> integers;
  vector->CopyTo(integers);
  EXPECT_EQ(integers.GetCount(), 5);
  EXPECT_EQ(integers.Get(3), 0);
  // An empty vector has no first or last element to take.
  TNumberVector<double> empty;
  vector->CopyFrom(empty);
  EXPECT_EQ(vector->GetCount(), 0);
  EXPECT_EQ(vector->First(), 0);
  EXPECT_EQ(vector->Last(), 10);
}

TEST(LMDocObjects, StoredVectorsConvertBetweenFloatKinds) {
  RegisterStore();
  auto doubles = NewLMObject<TLMDocDoubleVector>(nullptr);
  doubles->SetName("lost");
  TNumberVector<double> source;
  source.Add(1.5);
  source.Add(0.1);
  doubles->CopyFrom(source);
  auto singles = NewLMObject<TLMDocSingleVector>(nullptr);
  singles->Assign(*doubles);
  EXPECT_EQ(singles->Values().Get(1), 0.1f);
  TExtendedVector wide;
  singles->CopyTo(wide);
  EXPECT_EQ(wide.Get(1), static_cast<double>(0.1f));
  TNumberVector<std::int16_t> integers;
  EXPECT_THROW(doubles->CopyTo(integers), EVectorError);
  std::unique_ptr<TLMDocDoubleVector> read = RoundTrip(*doubles);
  EXPECT_EQ(read->Name(), "");
  EXPECT_EQ(read->Values().Get(0), 1.5);
}

TEST(LMDocObjects, AMatrixWithoutCellsStoresItsNameAndGivesEmptyLines) {
  RegisterStore();
  auto matrix = NewLMObject<TLMDocMatrix>(nullptr);
  matrix->Matrix()->SetSize(3, 2);
  matrix->Matrix()->SetValue(2, 1, 7.5);
  TNumberVector<float> row;
  matrix->GetRow(1, row);
  EXPECT_EQ(row.GetCount(), 3);
  EXPECT_EQ(row.Get(2), 7.5f);
  auto empty = NewLMObject<TLMDocMatrix>(nullptr);
  auto none = NewLMObject<TLMDocAtomNumbers>(nullptr);
  empty->Assign(*none);
  ASSERT_EQ(empty->Matrix(), nullptr);
  empty->GetColumn(0, row);
  EXPECT_EQ(row.GetCount(), 0);
  empty->GetRow(0, row);
  EXPECT_EQ(row.GetCount(), 0);
  empty->SetName("Nothing");
  std::unique_ptr<TLMDocMatrix> read = RoundTrip(*empty);
  EXPECT_EQ(read->Name(), "Nothing");
  EXPECT_EQ(read->Matrix(), nullptr);
  empty->Assign(*matrix);
  EXPECT_EQ(empty->Matrix()->GetValue(2, 1), 7.5);
}

TEST(LMDocObjects, ParametersAreFoundByNameAndSubObjectsMadeOnce) {
  RegisterStore();
  auto document = NewLMObject<TLMDocument>(nullptr);
  TLMDocTableField* value = document->GetValue("Scans", true);
  EXPECT_EQ(value->ValueType(), LMType::Unknown);
  value->SetAsInteger(16);
  EXPECT_EQ(value->ValueType(), LMType::Integer);
  int index = -1;
  EXPECT_TRUE(document->FindRow("SCANS", index));
  EXPECT_EQ(index, 0);
  TLMDocParameters* parameters = document->GetParameters(true);
  ASSERT_NE(parameters, nullptr);
  EXPECT_EQ(document->GetParameters(true), parameters);
  EXPECT_EQ(document->GetParameters(false), parameters);
  // A parameter that was never set reads as nothing, not as a fault.
  EXPECT_EQ(AsIntegerOf(document->FindValue("Missing")), 0);
  EXPECT_EQ(AsStringOf(parameters->FindValue("Missing")), "");
  EXPECT_EQ(AsObjectOf(parameters->FindValue("Missing")), nullptr);
  document->SetValue("Other", LMType::ObjectRef, 0)->SetAsObject(NewLMObject<TLMDocMatrix>(document->Model()));
  EXPECT_THROW(document->GetSubObject("Other", false, TLMDocParameters::kClassID), EFail);
}

TEST(LMDocObjects, ACopiedReferenceHoldsANewObjectAndAMovedOneIsStoredInTheNewModel) {
  RegisterStore();
  TLMDocBinaryModel first;
  TLMDocBinaryModel second;
  auto table = NewLMObject<TLMDocParams>(&first);
  TLMDocTableField* field = table->SetValue("Child", LMType::ObjectRef, 0);
  field->SetAsObject(NewLMObject<TLMDocAtomNumbers>(&first));
  field->SaveHeldObject(true);
  auto* reference = static_cast<TLMPersistObjRef*>(field->ObjectSource());
  EXPECT_EQ(reference->OwnedObject(), nullptr);
  EXPECT_EQ(reference->Key().AsInteger(), 1);
  // Loaded again from the model on first use.
  ASSERT_NE(field->AsObject(), nullptr);
  EXPECT_FALSE(reference->Modified());
  auto copy = TLMFlexibleValue::CreateCopy(*field);
  EXPECT_EQ(static_cast<TLMPersistObjRef*>(copy->ObjectSource())->Key().ValueType(), LMType::Unknown);
  EXPECT_NE(copy->AsObject(), field->AsObject());
  // Moved to another model, the object loses its key and must be stored there.
  table->SetDataModel(&second);
  EXPECT_EQ(reference->Key().ValueType(), LMType::Unknown);
  EXPECT_TRUE(reference->Modified());
  field->SaveHeldObject(false);
  EXPECT_EQ(reference->Key().AsInteger(), 1);
  EXPECT_TRUE(second.GetStorage()->HasID(1));
}

TEST(LMDocObjects, ReferencesThatLeadInACircleEndInAClearError) {
  RegisterStore();
  TLMDocBinaryModel model;
  auto params = NewLMObject<TLMDocParams>(&model);
  TLMDocTableField* self = params->SetValue("Self", LMType::ObjectRef, 0);
  static_cast<TLMPersistObjRef*>(self->ObjectSource())->Key().SetAsInteger(1);
  TLMFlexibleValue key(LMType::Unknown, true);
  ASSERT_TRUE(model.StoreObject(key, params.get()));
  ASSERT_EQ(key.AsInteger(), 1);
  std::string text;
  EXPECT_THROW(params->GetText(text), ELMDocError);
  EXPECT_THROW(params->Clone(&model), ELMDocError);
  // The walk is over: an ordinary text is made again.
  auto plain = NewLMObject<TLMDocParams>(&model);
  plain->SetValue("a", LMType::Integer, 0)->SetAsInteger(1);
  plain->GetText(text);
  EXPECT_EQ(text, "(a=1;)");
}

TEST(LMDocObjects, AWholeDocumentSurvivesItsFile) {
  RegisterStore();
  const TempFolder folder;
  const auto file = folder / "sample.lmd";
  {
    auto model = std::make_unique<TLMDocBinaryModel>();
    model->SetStorage(TLMDocBinaryStorage::Open(file, HoleAccess::Create));
    auto document = NewLMObject<TLMDocument>(model.get());
    TLMDocument* made = document.get();
    model->SetRootObject(std::move(document));
    test::FillSampleDocument(*made, 4, 300, 200);
    ASSERT_TRUE(model->Commit());
  }
  auto model = TLMDocBinaryModel::OpenFile(file, HoleAccess::Browse);
  auto* document = dynamic_cast<TLMDocument*>(model->GetRootObject());
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->FindValue("Title")->AsString(), "Sample 4");
  EXPECT_EQ(document->FindValue("Char")->AsString(), "Q");
  EXPECT_FALSE(document->FindValue("Empty")->IsAssigned());
  EXPECT_EQ(document->GetParameters(false)->FindValue("nucleus")->AsString(), "13C");
  auto* matrix = dynamic_cast<TLMDocMatrix*>(document->GetSubObject("Raw Data", false, TLMDocMatrix::kClassID));
  ASSERT_NE(matrix, nullptr);
  ASSERT_EQ(matrix->Matrix()->Width(), 300);
  for (const auto& [x, y] : {std::pair{0, 0}, {299, 199}, {150, 17}}) {
    EXPECT_EQ(matrix->Matrix()->GetValue(x, y), test::SampleCell(x, y, 4));
  }
  auto* molecules =
      dynamic_cast<TLMDocMolecules*>(document->GetSubObject("Molecules", false, TLMDocMolecules::kClassID));
  ASSERT_NE(molecules, nullptr);
  ASSERT_EQ(molecules->LineCount(), 3);
  auto* molecule = dynamic_cast<TLMDocMolecule*>(molecules->LineAt(2)->FieldAt(molecules->RefColumnID())->AsObject());
  ASSERT_NE(molecule, nullptr);
  EXPECT_EQ(molecule->Name(), "Alcohol 3");
  EXPECT_EQ(molecule->Molecule()->Count(), 4);
  auto* settings = dynamic_cast<TLMPropertySet*>(document->GetSubObject("Settings", false, TLMPropertySet::kClassID));
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->SubSet("display").SubSet("axis").Property("mark").AsString(), "x");
}

}  // namespace
}  // namespace ventrolo
