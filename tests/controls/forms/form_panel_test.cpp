#include "controls/forms/form_panel.h"

#include <gtest/gtest.h>

#include "controls/forms/form_check_box.h"
#include "platform/ui/application.h"
#include "platform/ui/desktop_metrics.h"
#include "platform/ui/form.h"
#include "platform/ui/window.h"

namespace ventrolo {
namespace {

/// A form control that counts the validity questions and answers as told.
class QueriedEdit : public ui::Edit, public TQORControl {
 public:
  explicit QueriedEdit(ui::Component* owner) : ui::Edit(owner) {}
  bool ValueIsValid() override {
    ++queries;
    return !invalid;
  }
  int queries = 0;
  bool invalid = false;
};

class FormPanelTest : public testing::Test {
 protected:
  void SetUp() override {
    ui::Application::Initialize();
    form_ = std::make_unique<ui::Form>(nullptr);
    form_->SetBounds({100, 100, 500, 400});
    panel_ = new TQORPanel(form_.get());
    panel_->SetParent(form_.get());
    panel_->SetBounds({10, 10, 210, 160});
    edit_ = new QueriedEdit(form_.get());
    edit_->SetParent(panel_);
    edit_->SetBounds({0, 0, 100, 22});
    edit_->SetAlignment(ui::Align::Top);
    form_->Show();
  }
  void TearDown() override {
    form_.reset();
    ui::Application::Instance()->ProcessMessages();
  }

  std::unique_ptr<ui::Form> form_;
  TQORPanel* panel_ = nullptr;
  QueriedEdit* edit_ = nullptr;
};

TEST_F(FormPanelTest, AGroupBoxKeepsItsAlignedControlsBelowTheCaption) {
  panel_->AlignControls();
  EXPECT_EQ(edit_->Bounds(), (TRect{0, 0, 200, 22}));
  panel_->SetText("Atoms");
  panel_->SetPanelStyle(TQORPanelStyle::psGroupBox);
  const TRect area = panel_->ClientArea();
  EXPECT_EQ(area.Top, panel_->CaptionHeight() + 2);
  EXPECT_EQ(area.Left, 2);
  EXPECT_EQ(area.Right, 198);
  EXPECT_EQ(edit_->Bounds(), (TRect{2, area.Top, 198, area.Top + 22}));
  // A wider panel gives its aligned controls the width.
  panel_->SetBounds({10, 10, 310, 160});
  EXPECT_EQ(edit_->Bounds().Right, 298);
  panel_->SetPanelStyle(TQORPanelStyle::psPanel);
  EXPECT_EQ(edit_->Bounds(), (TRect{0, 0, 300, 22}));
}

TEST_F(FormPanelTest, TheValidityQuestionReachesTheControlsInside) {
  EXPECT_TRUE(panel_->ValueIsValid());
  EXPECT_EQ(edit_->queries, 1);
  edit_->invalid = true;
  EXPECT_FALSE(panel_->ValueIsValid());
}

TEST_F(FormPanelTest, TheCaptionsMnemonicFocusesTheFirstControlOfAGroupBoxOnly) {
  panel_->SetText("&Atoms");
  ui::WinControl& panel = *panel_;
  EXPECT_FALSE(panel.DialogChar('a'));  // a plain panel ignores the key
  panel_->SetPanelStyle(TQORPanelStyle::psGroupBox);
  EXPECT_TRUE(panel.DialogChar('a'));
  EXPECT_FALSE(panel.DialogChar('b'));
}

TEST_F(FormPanelTest, AnAutoSizedCheckBoxGrowsWithItsCaption) {
  auto* box = new TQORCheckBox(form_.get());
  box->SetParent(form_.get());
  box->SetBounds({20, 200, 40, 220});
  box->SetText("Arom");
  box->HandleNeeded();
  EXPECT_EQ(box->Bounds().Width(), 20);  // no fitting without AutoSize
  box->SetAutoSize(true);
  const TRect first = box->Bounds();
  EXPECT_EQ(first.Left, 20);
  EXPECT_EQ(first.Top, 200);
  EXPECT_GT(first.Width(), ui::CheckBoxGlyphSize().width);
  box->SetText("Aromatic bonds drawn as circles");
  EXPECT_GT(box->Bounds().Width(), first.Width());
  EXPECT_EQ(box->Bounds().Left, 20);
}

}  // namespace
}  // namespace ventrolo
