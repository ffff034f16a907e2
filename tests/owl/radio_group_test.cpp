#include "owl/radio_group.h"

#include <gtest/gtest.h>

#include "owl_fixture.h"

namespace ventrolo {
namespace {

class RadioGroupTest : public test::OwlTest {};

TEST_F(RadioGroupTest, ARadioGroupIsOneChoice) {
  TWindow dialog(nullptr, "Radios");
  dialog.Handle();
  for (int id = 10; id < 13; ++id) {
    ui::WindowSpec spec;
    spec.kind = ui::WindowKind::Button;
    spec.frame = ui::WindowFrame(ui::FrameKind::Child, {ui::FrameOption::Visible});
    spec.options.button = ui::ButtonType::Radio;
    spec.parent = dialog.Handle();
    spec.controlId = id;
    ui::CreateWindow(spec);
  }
  TRadioGroup group(&dialog);
  for (int id = 10; id < 13; ++id) group.Add(id);
  EXPECT_EQ(group.GetSelected(), -1);
  group.SetSelected(3);
  EXPECT_EQ(group.GetSelected(), -1);
  EXPECT_TRUE(group.SelectID(12));
  EXPECT_EQ(group.GetSelected(), 2);
  group.SetSelected(0);
  EXPECT_EQ(group.GetSelected(), 0);
  EXPECT_FALSE(group.SelectID(99));
}

}  // namespace
}  // namespace ventrolo
