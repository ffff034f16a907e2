// A value edit with its box: typed text through the model, steps, Escape, and one report per change.
#include "controls/panel/value_edit_control.h"

#include <gtest/gtest.h>

#include "platform/ui/application.h"
#include "platform/ui/keys.h"
#include "platform/ui/window.h"

namespace ventrolo::test {
namespace {

class ValueEditControlTest : public ::testing::Test {
 protected:
  ValueEditControlTest() {
    ui::Application::Initialize();
    host = ui::CreateWindow(ui::WindowSpec{.text = "edit", .bounds = {0, 0, 200, 40}});
    model.SetValue(10.0f);
    edit = std::make_unique<TValueEditControl>(
        host, model,
        TValueEditControl::TCallbacks{.changed = [this] { ++changes; }, .finished = [this] { ++finished; }});
  }
  ~ValueEditControlTest() override {
    edit.reset();
    ui::DestroyWindow(host);
    ui::Application::Instance()->ProcessMessages();
  }
  void Type(std::string_view text, int key = ui::key::kReturn) {
    edit->Box().TypeText(text);
    edit->Box().PressKey({.key = key});
  }

  ui::WindowHandle host;
  TLengthValue model{LengthUnit::Mm, 0.0f, 100.0f, 0.5f};
  std::unique_ptr<TValueEditControl> edit;
  int changes = 0;
  int finished = 0;
};

TEST_F(ValueEditControlTest, TypedUnitsAreConvertedAndEachChangeIsToldOnce) {
  EXPECT_EQ(edit->Box().Text(), "10 mm");
  Type("2,5cm");
  EXPECT_EQ(edit->Box().Text(), "25 mm");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(finished, 1);
  Type("25.0 mm");
  EXPECT_EQ(edit->Box().Text(), "25 mm");
  EXPECT_EQ(changes, 1) << "the same value typed differently is no change";
  Type("wide");
  EXPECT_EQ(edit->Box().Text(), "25 mm");
  EXPECT_EQ(changes, 1);
  edit->Box().PressKey({.key = ui::key::kUp});
  EXPECT_EQ(edit->Box().Text(), "25.5 mm");
  EXPECT_EQ(changes, 2);
}

TEST_F(ValueEditControlTest, EscapeBringsBackTheAcceptedTextAndTheButtonStopsAtTheEnd) {
  Type("70", ui::key::kEscape);
  EXPECT_EQ(edit->Box().Text(), "10 mm");
  EXPECT_EQ(changes, 0);
  model.SetValue(99.5f);
  edit->ShowValue();
  edit->Box().PressUpDown(1);
  edit->Box().PressUpDown(1);
  edit->Box().ReleaseUpDown();
  EXPECT_EQ(edit->Box().Text(), "100 mm");
  EXPECT_EQ(changes, 2) << "one step reached the end, the release told it once more";
}

}  // namespace
}  // namespace ventrolo::test
