#include <gtest/gtest.h>

#include <limits>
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

namespace ventrolo {
namespace {

/// Refuses every record that would make the file grow while it lives.
class DiskFull {
 public:
  DiskFull() : saved_(HoleStreamSwitches()) {
    HoleStreamSwitches().CheckDiskSpace = true;
    HoleStreamSwitches().DiskReserve = std::numeric_limits<std::int64_t>::max() / 2;
  }
  ~DiskFull() { HoleStreamSwitches() = saved_; }

 private:
  THoleStreamSwitches saved_;
};

// Numbers, class ids and file IDs of one container: a new container has no storage header until an
// object is stored, numbers start at 2, class ids at 1 and survive reopening, and a file ID copied for
// an owner outside the storage still names the file and the provider.
TEST(SDocStore, NumbersClassIdsAndFileIDsOfAContainer) {
  RegisterStore();
  const TempFolder folder;
  const std::string file = (folder / "ids.sdoc").string();
  {
    TSDocFileStorage store = TSDocFileStorage::Open(file, SDocMode::Create);
    ASSERT_TRUE(store.Commit());
    const std::string bytes = test::ReadFile(file);
    EXPECT_EQ(bytes.substr(15, 28), std::string("\x0eSDocCont v.2.0\x0d\0\0\0\0", 20) + std::string(8, '\xFF'));
    EXPECT_FALSE(store.Provider->Container().StorageHeaderLocation().IsSet());
    TSDocHoleStream& container = store.Provider->Container();
    EXPECT_EQ(container.NextObjNum(), 2);
    EXPECT_EQ(container.ClassNameID("TFirst"), 1);
    EXPECT_EQ(container.ClassNameID("TSecond"), 2);
    EXPECT_EQ(container.ClassNameID("TFirst"), 1);
    ASSERT_TRUE(store.Commit());
    EXPECT_TRUE(container.StorageHeaderLocation().IsSet());
  }
  TSDocFileStorage store = TSDocFileStorage::Open(file, SDocMode::Write);
  TSDocHoleStream& container = store.Provider->Container();
  std::string name;
  ASSERT_TRUE(container.ClassNameByID(2, name));
  EXPECT_EQ(name, "TSecond");
  EXPECT_FALSE(container.ClassNameByID(3, name));
  EXPECT_EQ(container.ClassNameID("TThird"), 3);
  EXPECT_EQ(container.NextObjNum(), 3);

  auto* object = store.Storage->NewObject<TSDocParameter>();
  auto named = TSDocObjectFileID::Create(object);
  named->ObjNum = 7;
  EXPECT_EQ(named->GetFileName(), file) << "an ID without a name takes its storage's";
  EXPECT_TRUE(store.Provider->OwnsID(*named));
  auto copy = named->CloneID(nullptr);
  auto& copied = dynamic_cast<TSDocObjectFileID&>(*copy);
  EXPECT_EQ(copied.ObjNum, 7);
  EXPECT_EQ(copied.GetFileName(), file);
  EXPECT_EQ(copied.GetProvider(), store.Provider);
  EXPECT_EQ(named->CompareSameProvider(copied), 0);

  auto other = TSDocObjectFileID::Create(nullptr, 7, file + "x", nullptr);
  auto higher = TSDocObjectFileID::Create(nullptr, 9, file, nullptr);
  EXPECT_GT(named->CompareSameProvider(*other), 0) << "by name first";
  EXPECT_GT(named->CompareSameProvider(*higher), 0) << "then by number";
  EXPECT_LT(higher->CompareSameProvider(*named), 0);
  EXPECT_FALSE(store.Provider->OwnsID(*other));
}

TEST(SDocStoreFaults, AStoreOrCommitThatCannotWriteKeepsTheOldRecordsAndSaysSo) {
  RegisterStore();
  const TempFolder folder;
  const std::string file = (folder / "full.sdoc").string();
  {
    TSDocFileStorage store = TSDocFileStorage::Open(file, SDocMode::Create);
    auto* parameter = store.Storage->NewObject<TSDocParameter>();
    parameter->Name = "kept";
    ASSERT_TRUE(store.Store(*parameter));
    ASSERT_TRUE(store.Commit());
    parameter->Name = std::string(5000, 'n');
    {
      const DiskFull full;
      EXPECT_FALSE(store.Store(*parameter));
      ASSERT_TRUE(store.Provider->Container().LoadObjectRecord(2)) << "the old record stays";
      store.Provider->Container().ResetBuffer();
      store.Provider->Container().SetCookie("note", std::string(3000, 'c'));
      ASSERT_TRUE(store.Provider->NewID(nullptr));  // the ID table changes
      EXPECT_FALSE(store.Commit());
      EXPECT_TRUE(store.Provider->Container().GetIDContainer()->Modified);
      EXPECT_TRUE(store.Provider->Container().IsModified());
    }
    parameter->Name = "changed";
    ASSERT_TRUE(store.Store(*parameter));
    ASSERT_TRUE(store.Commit());
  }
  TSDocFileStorage store = TSDocFileStorage::Open(file, SDocMode::Read);
  auto* parameter = dynamic_cast<TSDocParameter*>(store.Load(2));
  ASSERT_NE(parameter, nullptr);
  EXPECT_EQ(parameter->Name, "changed");
  std::string note;
  EXPECT_TRUE(store.Provider->Container().GetCookie("note", note));
  EXPECT_EQ(store.Provider->Container().GetIDContainer()->LastObjNum, 3);
  EXPECT_EQ(note.size(), 3000u);
}

TEST(SDocStoreFaults, AFailedStoreLeavesTheOldRecordReadable) {
  RegisterStore();
  const TempFolder folder;
  const std::string file = (folder / "old.sdoc").string();
  TSDocFileStorage store = TSDocFileStorage::Open(file, SDocMode::Create);
  auto* parameter = store.Storage->NewObject<TSDocParameter>();
  parameter->Name = "first";
  ASSERT_TRUE(store.Store(*parameter));
  TSDocHoleStream& container = store.Provider->Container();
  EXPECT_FALSE(container.StoreObjectRecord(2, [](TBaseStream&) { return false; }));
  ASSERT_TRUE(container.LoadObjectRecord(2));
  container.ResetBuffer();
  ASSERT_TRUE(store.Commit());
  EXPECT_TRUE(container.HasObject(2));
}

TEST(SDocStoreFaults, AModeThatCannotBeHadLeavesTheProviderAsItWas) {
  RegisterStore();
  const TempFolder folder;
  const std::string file = (folder / "mode.sdoc").string();
  { ASSERT_TRUE(TSDocFileStorage::Open(file, SDocMode::Create).Commit()); }
  TSDocFileStorage store = TSDocFileStorage::Open(file, SDocMode::Read);
  std::filesystem::remove(file);
  EXPECT_FALSE(store.Provider->SetMode(SDocMode::Write));
  EXPECT_EQ(store.Provider->Mode, SDocMode::Read);
  EXPECT_FALSE(store.Provider->CanAccess(SDocMode::Write));
  EXPECT_TRUE(store.Provider->CanAccess(SDocMode::Read));
}

TEST(SDocStoreFaults, AFileThatIsNoStoreIsRefusedByName) {
  RegisterStore();
  const TempFolder folder;
  const std::string file = (folder / "plain.hs").string();
  { ASSERT_TRUE(THoleStream::Open(file, HoleAccess::Create)->Close()); }
  try {
    TSDocFileStorage::Open(file, SDocMode::Read);
    ADD_FAILURE() << "opened";
  } catch (const EFail& failure) {
    EXPECT_NE(std::string(failure.what()).find(file), std::string::npos) << failure.what();
  }
}

}  // namespace
}  // namespace ventrolo
