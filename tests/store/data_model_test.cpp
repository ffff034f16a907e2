#include "store/data_model.h"

#include <gtest/gtest.h>

#include "base/mem_stream.h"

namespace ventrolo {
namespace {

class TCountingLink : public TDataLink {
 public:
  struct Heard {
    std::uint8_t kind;
    std::uint32_t flags;
    TBaseDataObject* object;
  };
  void DataChanged(std::uint8_t kind, std::uint32_t flags, TBaseDataObject* object) override {
    heard.push_back({kind, flags, object});
  }
  std::vector<Heard> heard;
};

class TObject : public TBaseDataObject {};
class TSource : public TBaseDataSource {};

TEST(DataModel, ChangeNoticesAreHeldBackWhileUpdatesAreLocked) {
  TBaseDataModel model;
  auto* object = model.Add<TObject>();
  auto* source = model.Add<TSource>();
  TCountingLink link;
  SetLinkSource(link, source);
  source->SetDataObject(object);
  source->SetDataObject(object);  // the same object: no notice
  ASSERT_EQ(link.heard.size(), 2u);
  EXPECT_EQ(link.heard[1].kind, kLinkChanged);
  EXPECT_EQ(link.heard[1].object, object);

  link.heard.clear();
  object->BeginUpdate();
  object->BeginUpdate();
  object->DataChanged(256);
  object->Notify(kLinkChanged, 0, object);  // other kinds go through at once
  object->DataChanged(4096);
  object->EndUpdate();
  ASSERT_EQ(link.heard.size(), 1u);
  object->EndUpdate();
  ASSERT_EQ(link.heard.size(), 2u);
  EXPECT_EQ(link.heard[1].kind, kDataChanged);
  EXPECT_EQ(link.heard[1].flags, 256u | 4096u);
  EXPECT_EQ(object->PendingFlags(), 0u);
}

TEST(DataModel, ComponentsAreFoundByNameAndLinkedByNameAfterLoading) {
  TBaseDataModel model;
  auto* object = model.Add<TObject>();
  object->SetName("SPECTRUM");
  auto* source = model.Add<TSource>();
  source->SetName("view");
  source->SetDataObject(object);
  EXPECT_EQ(model.FindComponent("spectrum"), nullptr);
  model.IgnoreCase = true;
  EXPECT_EQ(model.FindComponent("spectrum"), object);

  TMemStream stream;
  object->Store(stream);
  source->Store(stream);
  auto* empty = model.Add<TSource>();
  empty->Store(stream);
  stream.SeekTo(0);
  TBaseDataModel loaded;
  loaded.IgnoreCase = true;
  auto* readObject = loaded.Add<TObject>();
  auto* readSource = loaded.Add<TSource>();
  auto* readEmpty = loaded.Add<TSource>();
  readObject->Load(stream);
  readSource->Load(stream);
  readEmpty->Load(stream);
  ASSERT_TRUE(stream.IsOK());
  EXPECT_EQ(readSource->DataObjectName(), "SPECTRUM");
  loaded.ForEach([](TBaseDataComponent& component) { component.ResolveLinks(); });
  EXPECT_EQ(readSource->GetDataObject(), readObject);
  EXPECT_EQ(readEmpty->GetDataObject(), nullptr);
  EXPECT_EQ(readSource->Name(), "view");
}

TEST(DataModel, DestroyingTheModelTellsTheLinksAndHeldReferencesRefuseDestruction) {
  TCountingLink link;
  {
    TBaseDataModel model;
    auto* object = model.Add<TObject>();
    auto* source = model.Add<TSource>();
    source->SetDataObject(object);
    SetLinkSource(link, source);
    link.heard.clear();
  }
  ASSERT_FALSE(link.heard.empty());
  EXPECT_EQ(link.heard.back().kind, kLinkChanged);
  EXPECT_EQ(link.heard.back().object, nullptr);
  EXPECT_EQ(link.Source(), nullptr);

  auto object = std::make_unique<TObject>();
  auto* provided = object->QueryInterface<TBaseDataComponent>();
  ASSERT_EQ(provided, object.get());
  EXPECT_THROW(FreeProvider(object), EInterfaceProviderObjectDestroyFail);
  ASSERT_TRUE(object);
  provided->Release();
  FreeProvider(object);
  EXPECT_FALSE(object);
}

TEST(DataModel, AnObjectFreedOnReleaseGoesWithItsLastReference) {
  struct TTracked : TObject {
    explicit TTracked(bool& gone) : gone_(gone) {}
    ~TTracked() override { gone_ = true; }
    bool& gone_;
  };
  bool gone = false;
  auto* object = new TTracked(gone);
  object->FreeOnRelease = true;
  object->AddRef();
  object->AddRef();
  EXPECT_EQ(object->Release(), 1);
  EXPECT_FALSE(gone);
  EXPECT_EQ(object->Release(), 0);
  EXPECT_TRUE(gone);
}

TEST(DataModel, TheSourceClassRoomDoubles) {
  ClearDataSourceClasses();
  RegisterDataSourceClass("TBaseDataSource");
  EXPECT_EQ(DataSourceClassRoom(), 16u);
  for (int i = 1; i < 17; ++i) RegisterDataSourceClass("kind " + std::to_string(i));
  EXPECT_EQ(DataSourceClasses().size(), 17u);
  EXPECT_EQ(DataSourceClassRoom(), 32u);
}

}  // namespace
}  // namespace ventrolo
