#include <gtest/gtest.h>

#include "store/register_store.h"
#include "store/sdoc_file_provider.h"
#include "store/sdoc_parameters.h"
#include "support/sandbox.h"

namespace ventrolo {
namespace {

using test::TempFolder;

/// A graph of n parameters under one list, each but the first the child of the one before it.
std::vector<TSDocParameter*> MakeGraph(TSDocFileStorage& store, int n) {
  auto* list = store.Storage->NewObject<TSDocBaseParameters>();
  EXPECT_TRUE(store.Store(*list));
  std::vector<TSDocParameter*> made;
  for (int i = 0; i < n; ++i) {
    auto* parameter = store.Storage->NewObject<TSDocParameter>();
    parameter->Name = "p" + std::to_string(i);
    parameter->Variant = TSDocParameterVariant::Create(parameter);
    parameter->Variant->IntValue = i * 7 - 3000;
    parameter->Variant->FloatValue = i / 8.0;
    parameter->Variant->StringValue = std::string(static_cast<std::size_t>(i % 17), 'x');
    made.push_back(parameter);
  }
  for (TSDocParameter* parameter : made) EXPECT_TRUE(store.Store(*parameter));
  for (std::size_t i = 1; i < made.size(); ++i) made[i]->SetParent(made[i - 1]);
  for (TSDocParameter* parameter : made) list->ParamsList->AddObject(parameter);
  EXPECT_TRUE(store.Store(*list));
  for (TSDocParameter* parameter : made) EXPECT_TRUE(store.Store(*parameter));
  return made;
}

TEST(SDocStore, AGraphOfAThousandObjectsSurvivesReopening) {
  RegisterStore();
  const TempFolder folder;
  const std::string file = (folder / "graph.sdoc").string();
  {
    TSDocFileStorage store = TSDocFileStorage::Open(file, SDocMode::Create);
    MakeGraph(store, 1000);
    ASSERT_TRUE(store.Commit());
  }
  TSDocFileStorage store = TSDocFileStorage::Open(file, SDocMode::Write);
  auto* list = dynamic_cast<TSDocBaseParameters*>(store.Load(2));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->ParamsList->Count(), 1000);
  TSDocReference* link = list->ParamsList->Links().LinkAt(999);
  ASSERT_NE(link, nullptr);
  ASSERT_NE(link->GetDataID(), nullptr);
  auto* lastId = dynamic_cast<TSDocObjectFileID*>(link->GetDataID());
  ASSERT_NE(lastId, nullptr);
  EXPECT_EQ(lastId->ObjNum, 1002);
  EXPECT_EQ(lastId->GetFileName(), file);
  auto* last = dynamic_cast<TSDocParameter*>(list->ParamsList->ObjectAt(999));
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->Name, "p999");
  EXPECT_EQ(last->Variant->IntValue, 999 * 7 - 3000);
  EXPECT_DOUBLE_EQ(last->Variant->FloatValue, 999 / 8.0);
  auto* parent = dynamic_cast<TSDocParameter*>(last->GetParent());
  ASSERT_NE(parent, nullptr);
  EXPECT_EQ(parent->Name, "p998");
  EXPECT_TRUE(parent->Children().Contains(last));

  // Numbers are never reused, also after deletion.
  auto* id = dynamic_cast<TSDocObjectFileID*>(last->ObjectID());
  ASSERT_NE(id, nullptr);
  const std::int32_t deleted = id->ObjNum;
  EXPECT_TRUE(store.Provider->DeleteObject(*id));
  auto fresh = store.Provider->NewID(nullptr);
  EXPECT_GT(dynamic_cast<TSDocObjectFileID&>(*fresh).ObjNum, deleted);
  EXPECT_EQ(dynamic_cast<TSDocObjectFileID&>(*fresh).ObjNum, 1003);
}

TEST(SDocStore, AReferencePointedElsewhereNamesItsNewTargetAfterSaving) {
  RegisterStore();
  const TempFolder folder;
  const std::string file = (folder / "retarget.sdoc").string();
  {
    TSDocFileStorage store = TSDocFileStorage::Open(file, SDocMode::Create);
    auto* document = store.Storage->NewObject<TTempSDocBaseDocument>();
    auto* first = store.Storage->NewObject<TSDocBaseParameters>();
    auto* second = store.Storage->NewObject<TSDocBaseParameters>();
    ASSERT_TRUE(document->Params && document->Params->DataOwned);
    ASSERT_TRUE(store.Store(*first) && store.Store(*second));
    document->Params->SetTarget(first);
    ASSERT_TRUE(store.Store(*document));
    document->Params->SetTarget(second);
    EXPECT_TRUE(document->IsModified());
    ASSERT_TRUE(store.Store(*document));
    ASSERT_TRUE(store.Commit());
  }
  TSDocFileStorage store = TSDocFileStorage::Open(file, SDocMode::Read);
  auto* document = dynamic_cast<TTempSDocBaseDocument*>(store.Load(4));
  ASSERT_NE(document, nullptr);
  auto* target = document->Params->GetTarget();
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(dynamic_cast<TSDocObjectFileID&>(*target->ObjectID()).ObjNum, 3);
}

TEST(SDocStore, MemoryContainersAreFoundOnlyByARegisteredName) {
  RegisterStore();
  TMemStream memory;
  {
    const TMemContainerName name(memory);
    TSDocFileStorage store = TSDocFileStorage::Open(name.Name(), SDocMode::Create);
    auto* parameter = store.Storage->NewObject<TSDocParameter>();
    parameter->Name = "in memory";
    ASSERT_TRUE(store.Store(*parameter));
    ASSERT_TRUE(store.Commit());
    EXPECT_EQ(ParseMemStreamName(name.Name()), &memory);
  }
  EXPECT_GT(memory.GetSize(), TSDocHoleStream::kHeaderEnd);
  EXPECT_EQ(ParseMemStreamName("TMemStream:1x"), nullptr);
  EXPECT_EQ(ParseMemStreamName("TMemStream:" + std::to_string(reinterpret_cast<std::uintptr_t>(&memory))), nullptr);
}

TEST(SDocStore, AnIDTableThatCannotBeReadIsNeverWrittenOver) {
  RegisterStore();
  const TempFolder folder;
  const std::string file = (folder / "table.sdoc").string();
  std::int32_t tablePos = 0;
  {
    TSDocFileStorage store = TSDocFileStorage::Open(file, SDocMode::Create);
    auto* parameter = store.Storage->NewObject<TSDocParameter>();
    ASSERT_TRUE(store.Store(*parameter));
    ASSERT_TRUE(store.Commit());
    tablePos = store.Provider->Container().GetIDContainer()->Location.Pos;
  }
  std::string bytes = test::ReadFile(file);
  bytes[static_cast<std::size_t>(tablePos) + 9] ^= 0x5A;  // the table's first data byte
  test::WriteFile(file, bytes);
  TSDocFileStorage store = TSDocFileStorage::Open(file, SDocMode::Write);
  EXPECT_EQ(store.Load(2), nullptr);
  auto* parameter = store.Storage->NewObject<TSDocParameter>();
  EXPECT_FALSE(store.Store(*parameter));
  EXPECT_TRUE(store.Commit());
  EXPECT_EQ(test::ReadFile(file).substr(static_cast<std::size_t>(tablePos), 40),
            bytes.substr(static_cast<std::size_t>(tablePos), 40));
}

}  // namespace
}  // namespace ventrolo
