#include <gtest/gtest.h>

#include <cstring>

#include "base/files.h"
#include "lmdoc_sample.h"
#include "store/record_signatures.h"
#include "store/register_store.h"
#include "support/sandbox.h"
#include "system/temp_files.h"

namespace ventrolo {
namespace {

using test::TempFolder;

/// A model on a new document file with a parameter table as its root.
std::unique_ptr<TLMDocBinaryModel> NewDocumentModel(const std::filesystem::path& file) {
  RegisterStore();
  auto model = std::make_unique<TLMDocBinaryModel>();
  model->SetStorage(TLMDocBinaryStorage::Open(file, HoleAccess::Create));
  return model;
}

TEST(LMDocStorage, TheHeaderEndsAtByte328AndKeepsTheRequiredVersion) {
  const TempFolder folder;
  const auto file = folder / "doc.lmd";
  {
    auto model = NewDocumentModel(file);
    model->GetStorage()->RequiredVersion = 8.5f;
    model->SetRootObject(NewLMObject<TLMDocParams>(model.get()));
    ASSERT_TRUE(model->Commit());
    EXPECT_EQ(model->GetStorage()->HeaderEnd(), TLMDocBinaryStorage::kHeaderEnd);
  }
  {
    auto model = TLMDocBinaryModel::OpenFile(file, HoleAccess::Write);
    TLMDocBinaryStorage& storage = *model->GetStorage();
    EXPECT_TRUE(storage.HeaderCurrent());
    EXPECT_EQ(storage.HeaderEnd(), 328);
    EXPECT_EQ(storage.RequiredVersion, 8.5f);
    EXPECT_EQ(storage.RefusalText, TLMDocBinaryStorage::kRefusalText);
    ASSERT_NE(dynamic_cast<TLMDocParams*>(model->GetRootObject()), nullptr);
    ASSERT_TRUE(model->Commit());
  }
  EXPECT_EQ(TLMDocBinaryModel::OpenFile(file, HoleAccess::Browse)->GetStorage()->RequiredVersion, 8.5f);
}

TEST(LMDocStorage, HandsOutIDsFromOneAndNeverAgainAndKeepsRecordsPlain) {
  const TempFolder folder;
  auto model = NewDocumentModel(folder / "ids.lmd");
  TLMDocBinaryStorage& storage = *model->GetStorage();
  auto table = NewLMObject<TLMDocTable>(model.get());
  TLMFlexibleValue first(LMType::Unknown, true);
  TLMFlexibleValue second(LMType::Unknown, true);
  ASSERT_TRUE(model->StoreObject(first, table.get()));
  ASSERT_TRUE(model->StoreObject(second, table.get()));
  EXPECT_EQ(first.AsInteger(), 1);
  EXPECT_EQ(second.AsInteger(), 2);
  TLMFlexibleValue missing(LMType::Integer, true);
  missing.SetAsInteger(99);
  EXPECT_FALSE(model->StoreObject(missing, table.get()));
  ASSERT_TRUE(model->StoreObject(first, nullptr));
  TLMFlexibleValue third(LMType::Unknown, true);
  ASSERT_TRUE(model->StoreObject(third, table.get()));
  EXPECT_EQ(third.AsInteger(), 3);
  // The root record takes its reserved ID and still moves the counter on.
  storage.ResetBuffer();
  storage.Buffer().WriteByte(0);
  std::int32_t root = kLMRootID;
  ASSERT_TRUE(storage.WriteNewObjectRecord(root, 0, true));
  EXPECT_EQ(root, kLMRootID);
  TLMFlexibleValue fourth(LMType::Unknown, true);
  ASSERT_TRUE(model->StoreObject(fourth, table.get()));
  EXPECT_EQ(fourth.AsInteger(), 5);
  EXPECT_FALSE(storage.GetCompressFlag());
  EXPECT_FALSE(storage.HasCompressedRecords());
}

TEST(LMDocStorage, AFailedIDTableWriteKeepsTheOldRecordAndTheChange) {
  const TempFolder folder;
  auto model = NewDocumentModel(folder / "fail.lmd");
  model->SetRootObject(NewLMObject<TLMDocParams>(model.get()));
  ASSERT_TRUE(model->Commit());
  TLMDocBinaryStorage& storage = *model->GetStorage();
  TLMDocBinaryStorageIDs& ids = *storage.IDs();
  const THole old = ids.Location;
  ids.Modified = true;
  storage.Suspended = true;
  EXPECT_FALSE(ids.Save(storage));
  EXPECT_TRUE(ids.Modified);
  EXPECT_EQ(ids.Location, old);
  storage.Suspended = false;
  EXPECT_TRUE(ids.Save(storage));
  EXPECT_FALSE(ids.Modified);
}

TEST(LMDocStorage, AGarbledFileIsRefusedNamingIt) {
  const TempFolder folder;
  const auto file = folder / "garbled.lmd";
  {
    auto model = NewDocumentModel(file);
    model->SetRootObject(NewLMObject<TLMDocParams>(model.get()));
    ASSERT_TRUE(model->Commit());
  }
  std::string bytes = test::ReadFile(file);
  std::int32_t idTable = 0;
  std::memcpy(&idTable, bytes.data() + 320, 4);
  // The tag, the kind, and the first byte of the ID table's data.
  for (const std::size_t at : {std::size_t{20}, std::size_t{310}, static_cast<std::size_t>(idTable) + 9}) {
    std::string damaged = bytes;
    damaged[at] ^= 0x5A;
    const auto copy = folder / "copy.lmd";
    test::WriteFile(copy, damaged);
    try {
      TLMDocBinaryModel::OpenFile(copy, HoleAccess::Browse);
      ADD_FAILURE() << "a damaged header at byte " << at << " was accepted";
    } catch (const EFail& error) {
      EXPECT_NE(std::string(error.what()).find("copy.lmd"), std::string::npos) << error.what();
    }
  }
}

TEST(LMDocStorage, TheTemporaryFileGoesWithTheModelAndATableMadeAloneOwnsItsModel) {
  RegisterStore();
  std::filesystem::path temp;
  {
    TLMDocBinaryModel model;
    ASSERT_NE(model.GetStorage(), nullptr);
    temp = model.TempFile();
    EXPECT_EQ(temp.parent_path(), sys::PrivateTempFolder());
    EXPECT_TRUE(std::filesystem::exists(temp));
  }
  EXPECT_FALSE(std::filesystem::exists(temp));
  {
    auto table = NewLMObject<TLMDocTable>(nullptr);
    ASSERT_NE(table->OwnModel(), nullptr);
    EXPECT_EQ(table->Model(), table->OwnModel());
    EXPECT_EQ(table->Model()->GetRootObject(), table.get());
    table->GetColumns().AddNamed("A", LMType::Integer, 0, 0);
    table->AddLine()->FieldAt(0)->SetAsInteger(4);
    auto* own = static_cast<TLMDocBinaryModel*>(table->OwnModel());
    ASSERT_NE(own->GetStorage(), nullptr);
    temp = own->TempFile();
    EXPECT_TRUE(std::filesystem::exists(temp));
  }
  // The table freed its model once, and the model its file; the sanitizers see any second free.
  EXPECT_FALSE(std::filesystem::exists(temp));
}

/// The bytes of a file of an older writer: its refusal text is not padded, and the ID table, a root
/// record, an object, the cookies, the record signatures and the free list all lie right behind the
/// shorter header, inside the 300 bytes that the full header needs.
std::string OlderDocumentBytes() {
  RegisterStore();
  TMemStream header;
  header.WriteShortStr(TLMDocBinaryStorage::kTag);
  header.WriteLong(-1);
  header.WriteLong(-1);
  header.WriteSingle(7.0f);
  header.WriteStr("Needs version %.2f");
  header.WriteStr(TLMDocBinaryStorage::kKind);
  const auto headerSize = static_cast<std::int32_t>(header.GetSize()) + 8;

  TMemStream memory;
  auto container = THoleStream::OpenOnDepot(std::make_unique<THoleStreamMemDepot>(&memory, HoleAccess::Create));
  // A record that holds the header's place: nothing names it, so it is never free.
  THole placeholder;
  container->ResetBuffer();
  container->Buffer().WriteZeros(static_cast<std::size_t>(headerSize - TRecordHeader::kSize));
  EXPECT_TRUE(container->WriteRecord(placeholder, 0, false));
  EXPECT_EQ(placeholder.Pos, THoleStream::kHeaderSize);

  TLMDocBinaryStorageIDs ids;
  auto params = NewLMObject<TLMDocParams>(nullptr);
  params->SetValue("Solvent", LMType::String, 0)->SetAsString("CDCl3");
  container->ResetBuffer();
  WriteLMObject(container->Buffer(), params.get());
  THole object;
  EXPECT_TRUE(container->WriteRecord(object, 0, false));
  ids.Items[1] = {1, 0, object};
  TLMFlexibleValue root(LMType::ObjectRef, true);
  static_cast<TLMPersistObjRef*>(root.ObjectSource())->Key().SetAsInteger(1);
  container->ResetBuffer();
  root.Store(container->Buffer(), true);
  THole rootRecord;
  EXPECT_TRUE(container->WriteRecord(rootRecord, 0, false));
  ids.Items[kLMRootID] = {kLMRootID, 0, rootRecord};
  ids.NextID = 3;
  container->ResetBuffer();
  ids.StoreRecord(container->Buffer());
  THole idTable;
  EXPECT_TRUE(container->WriteRecord(idTable, 0, false));
  container->SetCookie("Origin", "older writer");
  EXPECT_NE(container->GetRecSignatures(false, true), nullptr);
  EXPECT_TRUE(container->Close());
  container.reset();

  header.WriteLong(idTable.Pos);
  header.WriteLong(idTable.Size);
  std::string bytes = memory.ToString();
  bytes.replace(THoleStream::kHeaderSize, static_cast<std::size_t>(headerSize), header.ToString());
  return bytes;
}

TEST(LMDocStorage, ACommitMovesEveryRecordOutOfTheReserveOfAnOlderHeader) {
  const TempFolder folder;
  const auto file = folder / "older.lmd";
  test::WriteFile(file, OlderDocumentBytes());
  {
    auto model = TLMDocBinaryModel::OpenFile(file, HoleAccess::Write);
    TLMDocBinaryStorage& storage = *model->GetStorage();
    ASSERT_FALSE(storage.HeaderCurrent());
    EXPECT_EQ(storage.RefusalText, "Needs version %.2f");
    EXPECT_EQ(storage.RequiredVersion, 7.0f);
    // The reserve is kept: nothing in it is freed.
    const THole record = storage.IDs()->Items.at(1).Location;
    EXPECT_FALSE(storage.FreeRecord(record.Pos, record.Size, 0, false));
    ASSERT_TRUE(model->Commit());
  }
  auto model = TLMDocBinaryModel::OpenFile(file, HoleAccess::Browse);
  TLMDocBinaryStorage& storage = *model->GetStorage();
  EXPECT_TRUE(storage.HeaderCurrent());
  EXPECT_EQ(storage.HeaderEnd(), 328);
  EXPECT_EQ(storage.RequiredVersion, 7.0f);
  for (const auto& [id, item] : storage.IDs()->Items) EXPECT_GE(item.Location.Pos, 328) << id;
  EXPECT_GE(storage.IDs()->Location.Pos, 328);
  EXPECT_GE(storage.HoleListLocation().Pos, 328);
  EXPECT_GE(storage.Holes().Cookies().Pos, 328);
  EXPECT_GE(storage.Holes().Signatures().Pos, 328);
  for (const auto& [pos, size] : storage.Holes().ByPos()) EXPECT_GE(pos, 328);
  std::string origin;
  EXPECT_TRUE(storage.GetCookie("Origin", origin));
  EXPECT_EQ(origin, "older writer");
  auto* params = dynamic_cast<TLMDocParams*>(model->GetRootObject());
  ASSERT_NE(params, nullptr);
  ASSERT_NE(params->FindValue("Solvent"), nullptr);
  EXPECT_EQ(params->FindValue("Solvent")->AsString(), "CDCl3");
}

}  // namespace
}  // namespace ventrolo
