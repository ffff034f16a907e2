#include "base/resource_messages.h"

#include <gtest/gtest.h>

#include <string>

namespace ventrolo {
namespace {

struct ShownBox {
  WindowRef owner = WindowRef();
  std::string text;
  std::string caption;
  std::uint32_t flags = 0;
};

/// Records the box shown last and answers OK; no main window but the one it names while it stands.
class RecordedBoxes {
 public:
  RecordedBoxes() {
    previousBox_ = SetMessageBoxFunc(
        [this](WindowRef owner, std::string_view text, std::string_view caption, std::uint32_t flags) {
          shown = {owner, std::string(text), std::string(caption), flags};
          return mb::kIdOk;
        });
    previousMain_ = SetMainWindowFunc({});
  }
  ~RecordedBoxes() {
    SetMessageBoxFunc(previousBox_);
    SetMainWindowFunc(previousMain_);
  }
  void NameMainWindow(WindowRef window, std::string title) {
    SetMainWindowFunc([window, title] { return TMainWindowInfo{window, title}; });
  }

  ShownBox shown;

 private:
  MessageBoxRoutine previousBox_;
  MainWindowRoutine previousMain_;
};

TEST(ResourceMessages, TheArgumentReplacesEveryPlaceholderOfCaptionAndText) {
  RecordedBoxes boxes;
  ShowFileReadError("/data/benzene.mol");
  EXPECT_EQ(boxes.shown.text, "The file \"/data/benzene.mol\" could not be read.");
  EXPECT_EQ(boxes.shown.caption, "File Error");
  EXPECT_EQ(boxes.shown.flags, mb::kIconError | mb::kTaskModal);
  EXPECT_EQ(boxes.shown.owner, WindowRef());
  ShowResWarning("About %s", "%s and %s", "X");
  EXPECT_EQ(boxes.shown.caption, "About X");
  EXPECT_EQ(boxes.shown.text, "X and X");
}

TEST(ResourceMessages, TheMainWindowOwnsTheReportsAndTitlesTheQuestions) {
  RecordedBoxes boxes;
  const WindowRef main(std::make_shared<WindowAnchor>());
  EXPECT_EQ(MainWindowCaption(), "");
  boxes.NameMainWindow(main, "Ventrolo - noname01.vt2");
  ShowFileWriteError("out.png");
  EXPECT_EQ(boxes.shown.owner, main);
  EXPECT_EQ(MainWindowCaption(), "Ventrolo");
  EXPECT_TRUE(AppMessageBox("Saved %s", TextOrResId("out.png"), mb::kIconInformation));
  EXPECT_EQ(boxes.shown.caption, "Ventrolo");
  EXPECT_EQ(boxes.shown.text, "Saved out.png");
  // A title that opens with its hyphen names no program; one without any stands whole.
  boxes.NameMainWindow(main, "- untitled");
  EXPECT_EQ(MainWindowCaption(), "");
  boxes.NameMainWindow(main, "Ventrolo");
  EXPECT_EQ(MainWindowCaption(), "Ventrolo");
}

}  // namespace
}  // namespace ventrolo
