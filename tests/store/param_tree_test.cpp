// Parameter trees: the rules of each kind of parameter, the places of a section's children, copies, the
// stored form, and the layout of a tree in the settings.
#include <gtest/gtest.h>

#include "base/mem_stream.h"
#include "base/settings.h"
#include "store/param_settings.h"
#include "store/register_store.h"

namespace ventrolo {
namespace {

class ParamTrees : public ::testing::Test {
 protected:
  void SetUp() override { RegisterStore(); }
  std::unique_ptr<TSDocStorage> storage_ = TSDocStorage::Create(nullptr);
};

TEST_F(ParamTrees, EachKindKeepsItsRules) {
  TStrNamedParam* level = TStrNamedParam::New(*storage_, "Level", "Medium", {"Low", "High"});
  EXPECT_EQ(level->Default, "Low");
  EXPECT_EQ(level->Value, "Low");
  level->SetValue("high");
  EXPECT_EQ(level->Value, "high");
  level->ClearModified();
  level->SetValue("HIGH");
  EXPECT_EQ(level->Value, "high");
  EXPECT_FALSE(level->IsModified());
  level->SetValue("Other");
  EXPECT_EQ(level->Value, "Low");

  TIntNamedParam* count = TIntNamedParam::New(*storage_, "Count", 50, 1, 10);
  EXPECT_EQ(count->Value, 10);
  count->SetValue(11);
  EXPECT_EQ(count->Value, 10);
  count->SetValue(3);
  EXPECT_EQ(count->Value, 3);
  count->SetAsText(" 7 ");
  EXPECT_EQ(count->Value, 7);
  count->SetAsText("seven");
  EXPECT_EQ(count->Value, 7);
  TIntNamedParam* free = TIntNamedParam::New(*storage_, "Free", 0);
  free->SetValue(-123456);
  EXPECT_EQ(free->GetAsText(), "-123456");

  TRealNamedParam* width = TRealNamedParam::New(*storage_, "Width", 1.5);
  width->ClearModified();
  width->SetValue(1.50000001);
  EXPECT_EQ(width->Value, 1.5);
  EXPECT_FALSE(width->IsModified());
  width->SetAsText("2.25e3");
  EXPECT_EQ(width->GetAsText(), "2250");
  width->SetAsText("inf");
  EXPECT_EQ(width->Value, 2250);
  EXPECT_FALSE(width->IsDefault());

  TBoolNamedParam* flag = TBoolNamedParam::New(*storage_, "Flag", false);
  flag->SetAsText("TRUE");
  EXPECT_EQ(flag->GetAsText(), "True");
  flag->SetAsText("yes");
  EXPECT_FALSE(flag->Value);
}

TEST_F(ParamTrees, SectionsPlaceTheirChildrenAndCopyThemInOrder) {
  TParamSection* section = TParamSection::New(*storage_, "Display");
  TBaseParamTreeObject* a = section->AddChild(TIntNamedParam::New(*storage_, "A", 1));
  TBaseParamTreeObject* b = section->AddChild(TStrNamedParam::New(*storage_, "B", "x"));
  TBaseParamTreeObject* c = section->AddChild(TBoolNamedParam::New(*storage_, "C", true));
  EXPECT_EQ(a->Pos, 0);
  EXPECT_EQ(b->Pos, 1);
  EXPECT_EQ(c->Pos, 2);
  EXPECT_EQ(section->AddChild(b), nullptr);
  static_cast<TIntNamedParam*>(a)->SetValue(9);
  auto* copy = static_cast<TParamSection*>(section->CreateCopy(*storage_));
  const std::vector<TBaseParamTreeObject*> copied = copy->SortedChildren();
  ASSERT_EQ(copied.size(), 3u);
  EXPECT_EQ(copied[0]->Name, "A");
  EXPECT_EQ(static_cast<TIntNamedParam*>(copied[0])->Value, 9);
  EXPECT_EQ(copied[2]->Pos, 2);
  EXPECT_NE(copied[0], a);
  section->ResetToDefault();
  EXPECT_EQ(static_cast<TIntNamedParam*>(a)->Value, 1);
}

TEST_F(ParamTrees, AParameterReadsBackFromItsStoredForm) {
  TRealNamedParam* made = TRealNamedParam::New(*storage_, "Shift", 0.0);
  made->SetValue(7.0 / 3.0);
  TMemStream stream;
  SDocWriteObject(nullptr, made, stream);
  stream.SeekTo(0);
  std::unique_ptr<TSDocCoreObject> read = SDocReadObject(nullptr, nullptr, stream);
  auto* back = dynamic_cast<TRealNamedParam*>(read.get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Name, "Shift");
  EXPECT_EQ(back->Value, 7.0 / 3.0);
  EXPECT_TRUE(back->Visible);
}

TEST_F(ParamTrees, LiveInTheSettingsAsKeysAndTextValues) {
  T1DBaseParams settings;
  settings.DefaultRootKey = "Tests\\Trees";
  settings.SetSubKey("Run");
  EXPECT_EQ(settings.SubKey, "\\Run");
  settings.SetRootKey("A\\B\\");
  EXPECT_EQ(settings.RootKey, "A\\B");
  settings.RootKey.clear();
  EXPECT_EQ(settings.GetFullKey(), "Tests\\Trees\\Run");

  TSDocStorage& storage = settings.Storage();
  auto* p = static_cast<TIntNamedParam*>(settings.Params().AddChild(TIntNamedParam::New(storage, "P", 4)));
  auto* s = static_cast<TParamSection*>(settings.Params().AddChild(TParamSection::New(storage, "S")));
  auto* q = static_cast<TRealNamedParam*>(s->AddChild(TRealNamedParam::New(storage, "Q", 0.5, 0, 1)));
  p->SetValue(12);
  q->SetValue(0.25);
  settings.SaveToRegistry();
  EXPECT_EQ(UserRegReadStrDef("Tests\\Trees\\Run", "P", ""), "12");
  EXPECT_EQ(UserRegReadStrDef("Tests\\Trees\\Run\\S", "Q", ""), "0.25");

  UserRegWriteStr("Tests\\Trees\\Run\\S", "Q", "7");  // out of range: the default stays
  settings.LoadFromRegistry();
  EXPECT_EQ(p->Value, 12);
  EXPECT_EQ(q->Value, 0.5);
  settings.Save("Elsewhere");
  EXPECT_EQ(UserRegReadStrDef("Elsewhere", "P", ""), "12");
  EXPECT_EQ(settings.GetFullKey(), "Tests\\Trees\\Run");
}

}  // namespace
}  // namespace ventrolo
