#include <gtest/gtest.h>

#include "store/register_store.h"
#include "store/sdoc_parameters.h"

namespace ventrolo {
namespace {

/// A fields container of parameter values with the given integers, in that order.
std::unique_ptr<TSDocFieldsContainer> Values(std::initializer_list<std::int32_t> numbers) {
  auto container = TSDocFieldsContainer::Create(nullptr);
  for (const std::int32_t number : numbers) {
    std::unique_ptr<TSDocFieldObject> value = TSDocParameterVariant::Create(nullptr);
    static_cast<TSDocParameterVariant&>(*value).IntValue = number;
    container->AddItem(value);
  }
  return container;
}

std::int32_t ValueAt(TSDocContainerIndex& cursor) {
  auto* value = dynamic_cast<TSDocParameterVariant*>(cursor.GetCurrent());
  return value ? value->IntValue : -1;
}

TEST(SDocContainers, AnIteratorThatDeletesAsItGoesVisitsEveryItemOnce) {
  RegisterStore();
  auto container = Values({10, 20, 30, 40});
  std::vector<std::int32_t> seen;
  auto iterator = container->CreateIterator();
  while (iterator->IsValid()) {
    if (iterator->GetCurrent()) seen.push_back(ValueAt(*iterator));
    if (seen.back() == 20) container->DeleteItem(container->At(iterator->Position));
    iterator->Next();
  }
  EXPECT_EQ(seen, (std::vector<std::int32_t>{10, 20, 30, 40}));
  EXPECT_EQ(container->Count(), 3);
  EXPECT_FALSE(iterator->First()) << "an iterator past the end stays there";

  auto single = container->CreateCursor(2, true);
  EXPECT_EQ(ValueAt(*single), 40);
  container->DeleteItem(container->At(0));
  EXPECT_EQ(single->Position, 1);
  EXPECT_EQ(ValueAt(*single), 40);
  EXPECT_TRUE(container->DeleteAt(*single));
  EXPECT_EQ(container->Count(), 1);
  EXPECT_FALSE(single->IsValid());
  auto all = container->CreateIterator();
  EXPECT_TRUE(container->DeleteAt(*all));
  EXPECT_EQ(container->Count(), 0);
}

TEST(SDocContainers, ASortIndexWalksByTheFieldAndForgetsItsPlaceOnAChange) {
  RegisterStore();
  auto container = Values({3, 1, 2});
  auto sorted = container->CreateSortIndex("IntValue");
  std::vector<std::int32_t> walked;
  for (bool more = sorted->IsValid(); more; more = sorted->Next()) walked.push_back(ValueAt(*sorted));
  EXPECT_EQ(walked, (std::vector<std::int32_t>{1, 2, 3}));
  sorted->First();
  std::unique_ptr<TSDocFieldObject> another = TSDocParameterVariant::Create(nullptr);
  container->AddItem(another);
  EXPECT_EQ(sorted->GetCurrent(), nullptr);
  EXPECT_THROW(container->CreateSortIndex("NoSuchField"), ESDocContainer);
  EXPECT_FALSE(TSDocFieldsContainer::Create(nullptr)->CreateSortIndex("IntValue")->IsValid());

  // Cursors of a container that goes are cut loose.
  auto cursor = container->CreateIterator();
  container.reset();
  EXPECT_FALSE(cursor->IsValid());
  EXPECT_EQ(cursor->GetCurrent(), nullptr);
}

TEST(SDocContainers, ObjectsAreSortedByAFieldOfTheirTargets) {
  RegisterStore();
  auto storage = TSDocStorage::Create(nullptr);
  auto* list = storage->NewObject<TSDocBaseParameters>();
  for (const char* name : {"gamma", "alpha", "beta"}) {
    auto* parameter = storage->NewObject<TSDocParameter>();
    parameter->Name = name;
    EXPECT_TRUE(list->ParamsList->AddObject(parameter));
    EXPECT_FALSE(list->ParamsList->AddObject(parameter)) << "one link per object";
  }
  auto sorted = list->ParamsList->CreateSortIndex("Name");
  std::vector<std::string> names;
  sorted->ForEach([&](TSDocCoreObject* object) { names.push_back(static_cast<TSDocParameter*>(object)->Name); });
  EXPECT_EQ(names, (std::vector<std::string>{"alpha", "beta", "gamma"}));
}

}  // namespace
}  // namespace ventrolo
