#include <gtest/gtest.h>

#include "owl/window.h"
#include "owl/window_handles.h"
#include "owl/window_styles.h"
#include "owl_fixture.h"
#include "platform/ui/controls.h"
#include "platform/ui/system_colours.h"

namespace ventrolo::test {
namespace {

using namespace ventrolo::ui;  // style bits and control options

TEST_F(OwlTest, AReadOnlyEditHasTheseBitsAndNoOthers) {
  Form form(nullptr);
  auto* edit = new Edit(&form);
  edit->SetParent(&form);
  edit->SetVisible(true);
  edit->SetReadOnly(true);
  WindowFrame style;
  StyleFromControl(edit, style);
  EXPECT_EQ(style, WindowFrame(FrameKind::Child, {FrameOption::Visible, FrameOption::TabStop}));
  EXPECT_TRUE(ControlOptionsOfControl(edit).edit.readOnly);
}

TEST_F(OwlTest, StylesAndOptionsBecomeProperties) {
  Form form(nullptr);
  auto* list = new ListBox(&form);
  list->SetParent(&form);
  list->SetTabWidth(3);
  list->SetSorted(true);
  FillProperty(list, WindowFrame(FrameKind::TopLevel, {FrameOption::Visible}));
  EXPECT_EQ(list->TabWidth(), 3);  // a frame style leaves the list's own properties alone
  EXPECT_TRUE(list->Sorted());
  ControlOptions options;
  options.list = {.sorted = false, .tabStops = true, .drawStyle = ListStyle::OwnerDrawFixed};
  ApplyControlOptions(list, options);
  EXPECT_EQ(list->TabWidth(), 10);
  EXPECT_FALSE(list->Sorted());
  EXPECT_EQ(list->DrawStyle(), ListStyle::OwnerDrawFixed);

  auto* text = new StaticText(&form);
  text->SetParent(&form);
  options.text = {.alignment = TextAlignment::Right, .noPrefix = true};
  ApplyControlOptions(text, options);
  EXPECT_EQ(text->Alignment(), TextAlignment::Right);
  EXPECT_FALSE(text->ShowAccelChar());

  auto* memo = new Memo(&form);
  memo->SetParent(&form);
  FillProperty(memo, WindowFrame(FrameKind::TopLevel, {FrameOption::Visible, FrameOption::VerticalScrollBar}));
  options.edit.autoHScroll = true;
  ApplyControlOptions(memo, options);
  EXPECT_EQ(memo->Bars(), ScrollBars::Vertical);
  EXPECT_FALSE(memo->WordWrap());
  FillProperty(memo, WindowFrame(FrameKind::TopLevel, {FrameOption::Visible}));
  EXPECT_EQ(memo->Bars(), ScrollBars::Vertical);  // no scroll bars in the frame: unchanged
  // Options taken from one control and given to another of its kind carry its properties over.
  auto* copy = new Memo(&form);
  ApplyControlOptions(copy, ControlOptionsOfControl(memo));
  EXPECT_FALSE(copy->WordWrap());
}

TEST_F(OwlTest, AChildStyleGivesAFormWithAParentNoBorder) {
  TWindow parent(nullptr, "p");
  auto* child = new TWindow(&parent, "c");
  child->SetIcons(kIconSystemMenu);
  FillProperty(child,
               WindowFrame(FrameKind::Child, {FrameOption::Visible, FrameOption::Border, FrameOption::MaximizeBox}));
  EXPECT_EQ(child->Parent(), &parent);
  EXPECT_EQ(child->Border(), BorderStyle::None);
  EXPECT_EQ(child->Icons(), kIconSystemMenu | kIconMaximize);
}

TEST_F(OwlTest, ClassBrushesFollowTheSystemColours) {
  Form form(nullptr);
  std::uintptr_t brush = kColourWindow + 1;
  NormaliseClassBrush(form, brush);
  EXPECT_EQ(brush, kColourWindow + 1u);
  EXPECT_EQ(form.Colour(), *SystemColour(kColourWindow));
  brush = SystemColourBrush(kColourButtonShadow);
  NormaliseClassBrush(form, brush);
  EXPECT_GE(brush, 1u);
  EXPECT_LE(brush, kColourButtonShadow + 1u);  // a lower index with the same colour wins
  EXPECT_EQ(form.Colour(), *SystemColour(kColourButtonShadow));
  brush = 0xDEAD00;  // no brush of this layer: left as it was
  NormaliseClassBrush(form, brush);
  EXPECT_EQ(brush, 0xDEAD00u);
}

TEST_F(OwlTest, ReplacingAControlKeepsItsPlace) {
  TWindow form(nullptr, "form");
  auto* first = new Edit(&form);
  first->SetParent(&form);
  auto* old = new Edit(&form);
  old->SetParent(&form);
  auto* last = new Edit(&form);
  last->SetParent(&form);
  auto* label = new StaticText(&form);
  label->SetParent(&form);
  label->SetFocusControl(old);
  form.SetActiveControl(old);
  auto* replacement = new Edit(&form);
  EXPECT_TRUE(CopyControlProperties(replacement, old));
  EXPECT_TRUE(ReplaceControl(&form, replacement, old));
  EXPECT_EQ(replacement->TabOrder(), 1);
  EXPECT_EQ(last->TabOrder(), 2);
  EXPECT_EQ(form.ActiveControl(), replacement);
  EXPECT_EQ(label->FocusControl(), replacement);
  EXPECT_EQ(FindLabelFor(&form, replacement), label);
  EXPECT_FALSE(ReplaceControl(nullptr, replacement, old));
  delete old;
}

TEST_F(OwlTest, OnlyWindowObjectsStandBehindTheirWindows) {
  TWindow parent(nullptr, "p");
  auto* edit = new Edit(&parent);
  edit->SetParent(&parent);
  EXPECT_FALSE(GetWindowHandle(edit));  // asking makes no window
  ASSERT_TRUE(parent.CreateElement());
  parent.Show();
  const WindowHandle window = edit->Handle();
  EXPECT_EQ(OWLObjectOfHandle(window), nullptr);
  EXPECT_EQ(OWLObjectOfHandle(parent.HandleIfAllocated()), &parent);
}

TEST_F(OwlTest, RestoringAMinimisedFormShowsItNormal) {
  TWindow window(nullptr, "w");
  ASSERT_TRUE(window.CreateElement());
  ShowWindowObject(&window, {.state = ui::ShowState::Minimized});
  ShowWindowObject(&window, {.state = ui::ShowState::Normal});
  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(window.State(), ui::WindowState::Normal);
}

}  // namespace
}  // namespace ventrolo::test
