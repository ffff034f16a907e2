#include "owl/resource_boxes.h"

#include <gtest/gtest.h>

#include "base/prompt.h"
#include "owl_fixture.h"
#include "platform/ui/window_modality.h"

namespace ventrolo {
namespace {

class ResourceBoxTest : public test::OwlTest {};

TEST_F(ResourceBoxTest, TheArgumentReplacesEveryPlaceholderOfCaptionAndText) {
  std::string shownText;
  std::string shownCaption;
  std::uint32_t shownFlags = 0;
  const MessageBoxRoutine previous =
      SetMessageBoxFunc([&](WindowId, std::string_view text, std::string_view caption, std::uint32_t flags) {
        shownText = text;
        shownCaption = caption;
        shownFlags = flags;
        return mb::kIdOk;
      });
  ShowFileReadError("/data/benzene.mol");
  EXPECT_EQ(shownText, "The file \"/data/benzene.mol\" could not be read.");
  EXPECT_EQ(shownCaption, "File Error");
  EXPECT_EQ(shownFlags, mb::kIconError | mb::kTaskModal);
  ShowResWarning({}, "About %s", "%s and %s", "X");
  EXPECT_EQ(shownCaption, "About X");
  EXPECT_EQ(shownText, "X and X");
  SetMessageBoxFunc(previous);
}

TEST_F(ResourceBoxTest, ARadioGroupIsOneChoice) {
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
