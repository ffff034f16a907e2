#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/button.h"
#include "platform/ui/control_content.h"
#include "platform/ui/desktop_metrics.h"
#include "platform/ui/form.h"
#include "platform/ui/window.h"
#include "platform/ui/window_ref.h"

namespace ventrolo::ui {
namespace {

TEST(WindowRef, NamesTheWidgetUntilItIsDestroyed) {
  Application::Initialize();
  EXPECT_FALSE(RefOfWidget(nullptr));
  EXPECT_EQ(WidgetOfRef(WindowRef()), nullptr);
  // A reference that the window layer did not make names no widget.
  EXPECT_EQ(WidgetOfRef(WindowRef(std::make_shared<WindowAnchor>())), nullptr);
  auto* widget = new QWidget;
  const WindowRef window = RefOfWidget(widget);
  ASSERT_TRUE(window);
  EXPECT_EQ(WidgetOfRef(window), widget);
  delete widget;
  EXPECT_EQ(WidgetOfRef(window), nullptr);
}

class WindowTest : public testing::Test {
 protected:
  void SetUp() override { app_ = &Application::Initialize(); }
  void TearDown() override { app_->ProcessMessages(); }

  static WindowHandle MakePopup() {
    WindowSpec spec;
    spec.frame = WindowFrame(FrameKind::Popup);
    return CreateWindow(spec);
  }

  /// A control of the kind, a child of the parent; a combo box drops down.
  static WindowHandle MakeChild(WindowHandle parent, WindowKind kind, int controlId = 0) {
    WindowSpec spec;
    spec.frame = WindowFrame(FrameKind::Child);
    spec.parent = parent;
    spec.kind = kind;
    spec.controlId = controlId;
    if (kind == WindowKind::ComboBox) spec.options.combo.form = ComboStyle::DropDown;
    return CreateWindow(spec);
  }

  Application* app_ = nullptr;
};

/// Keeps the commands delivered to the window it receives the events of; knows only command 5.
struct CommandRecorder : WindowEvents {
  bool CommandEvent(const TCommandEvent& event) override {
    ids.push_back(event.id);
    return event.id == 5;
  }
  std::vector<std::uint16_t> ids;
};

TEST_F(WindowTest, PostedCallsAndCommandsWaitForTheLoopAndSkipAWindowThatIsGone) {
  const WindowHandle kept = MakePopup();
  const WindowHandle gone = MakePopup();
  CommandRecorder keptCommands;
  CommandRecorder goneCommands;
  SetWindowEvents(kept, &keptCommands);
  SetWindowEvents(gone, &goneCommands);
  int calls = 0;
  EXPECT_TRUE(PostCall(kept, [&calls] { ++calls; }));
  EXPECT_TRUE(PostCall(gone, [&calls] { calls += 100; }));
  EXPECT_TRUE(PostCommand(kept, {6, CommandSource::Tool}));
  EXPECT_TRUE(PostCommand(gone, {6, CommandSource::Tool}));
  EXPECT_TRUE(DeliverEvent(kept, TCommandEvent{5}));
  EXPECT_FALSE(DeliverEvent(kept, TCommandEvent{0}));
  EXPECT_EQ(keptCommands.ids, std::vector<std::uint16_t>{5});
  DestroyWindow(gone);
  EXPECT_FALSE(PostCall(gone, [&calls] { calls += 100; }));
  app_->ProcessMessages();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(keptCommands.ids, (std::vector<std::uint16_t>{5, 6}));
  EXPECT_TRUE(goneCommands.ids.empty());
  DestroyWindow(kept);
}

/// Notes the state changes that a window's receiver hears of, as text.
class TStateRecorder : public WindowEvents {
 public:
  void EnableEvent(const TEnableEvent& event) override { seen.push_back(event.enabled ? "enabled" : "disabled"); }
  void ShowEvent(const TShowEvent& event) override { seen.push_back(event.shown ? "shown" : "hidden"); }
  void TextEvent(const TTextEvent& event) override { seen.push_back("text " + std::string(event.text)); }
  std::vector<std::string> seen;
};

TEST_F(WindowTest, EnablingShowingAndTextReachTheReceiverOnlyWhenTheyChangeSomething) {
  const WindowHandle window = MakePopup();
  TStateRecorder recorder;
  SetWindowEvents(window, &recorder);
  ShowWindow(window, {.activate = false});
  ShowWindow(window, {.activate = false});
  EnableWindow(window, false);
  EnableWindow(window, false);
  SetText(window, "Title");
  EnableWindow(window, true);
  HideWindow(window);
  HideWindow(window);
  EXPECT_EQ(recorder.seen, (std::vector<std::string>{"shown", "disabled", "text Title", "enabled", "hidden"}));
  EXPECT_EQ(TextOf(window), "Title");
  DestroyWindow(window);
}

TEST_F(WindowTest, ListAndComboItemsAnswerTheirCallsAndRefuseIndexesOutOfRange) {
  const WindowHandle parent = MakePopup();
  const WindowHandle list = MakeChild(parent, WindowKind::ListBox);
  const WindowHandle combo = MakeChild(parent, WindowKind::ComboBox);

  EXPECT_EQ(AddItem(list, "pyridine"), 0);
  EXPECT_EQ(InsertItem(list, 0, "benzene"), 0);
  EXPECT_EQ(InsertItem(list, -1, "anisole"), 2);
  EXPECT_EQ(InsertItem(list, 4, "phenol"), kListError);
  EXPECT_EQ(ItemText(list, 1), "pyridine");
  EXPECT_EQ(ItemText(list, 3), std::nullopt);
  EXPECT_EQ(CurrentItem(list), kListError);
  EXPECT_EQ(SetCurrentItem(list, 2), 2);
  EXPECT_EQ(CurrentItem(list), 2);
  EXPECT_EQ(SetCurrentItem(list, 7), kListError);
  EXPECT_EQ(CurrentItem(list), kListError);
  EXPECT_EQ(DeleteItem(list, 0), 2);
  EXPECT_EQ(DeleteItem(list, 2), kListError);

  for (const char* name : {"methanol", "Ethanol", "ethane"}) AddItem(combo, name);
  EXPECT_EQ(SelectItemByPrefix(combo, "eth", -1), 1);
  EXPECT_EQ(SelectItemByPrefix(combo, "eth", 1), 2);
  EXPECT_EQ(SelectItemByPrefix(combo, "eth", 2), 1);
  EXPECT_EQ(SelectItemByPrefix(combo, "prop", -1), kListError);
  ClearItems(combo);
  EXPECT_EQ(ItemCount(combo), 0);
  // A window of another kind holds no items.
  EXPECT_EQ(AddItem(parent, "x"), kListError);
  DestroyWindow(parent);
}

TEST_F(WindowTest, ASelectionFarIntoALongTextComesBackWhole) {
  const WindowHandle parent = MakePopup();
  const WindowHandle memo = MakeChild(parent, WindowKind::Memo);
  SetText(memo, std::string(70000, 'x'));
  SetSelection(memo, 69990, 69995);
  const TextSelection selection = SelectionOf(memo);
  EXPECT_EQ(selection.start, 69990);
  EXPECT_EQ(selection.end, 69995);
  DestroyWindow(memo);

  const WindowHandle combo = MakeChild(parent, WindowKind::ComboBox);
  SetText(combo, "methanol");
  SetSelection(combo, 2, -1);
  EXPECT_EQ(SelectionOf(combo).start, 2);
  EXPECT_EQ(SelectionOf(combo).end, 8);
  DestroyWindow(parent);
}

/// The top-level widget that shows the window's title.
QWidget* TopLevelTitled(const QString& title) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->windowTitle() == title) return widget;
  }
  return nullptr;
}

// What a top-level frame asks for reaches the window manager as window flags, at creation and on change.
TEST_F(WindowTest, TopLevelFramesBecomeWindowFlags) {
  const struct {
    WindowFrame frame;
    Qt::WindowFlags wanted;
    Qt::WindowFlags unwanted;
  } cases[] = {
      {WindowFrame(FrameKind::Popup), Qt::FramelessWindowHint, Qt::WindowTitleHint | Qt::WindowStaysOnTopHint},
      {WindowFrame(FrameKind::Popup, {FrameOption::Caption, FrameOption::SystemMenu}),
       Qt::WindowTitleHint | Qt::WindowCloseButtonHint, Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint},
      {WindowFrame(FrameKind::Popup, {FrameOption::DialogFrame, FrameOption::StayOnTop}),
       Qt::WindowTitleHint | Qt::WindowStaysOnTopHint, Qt::FramelessWindowHint},
      {WindowFrame(FrameKind::TopLevel, {FrameOption::Caption, FrameOption::SizableFrame, FrameOption::MaximizeBox}),
       Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint},
  };
  int index = 0;
  for (const auto& c : cases) {
    const std::string title = "frame " + std::to_string(index++);
    const WindowHandle window = CreateWindow({.frame = c.frame, .text = title});
    const QWidget* widget = TopLevelTitled(QString::fromStdString(title));
    ASSERT_NE(widget, nullptr) << title;
    EXPECT_EQ(widget->windowFlags() & c.wanted, c.wanted) << title;
    EXPECT_EQ(widget->windowFlags() & c.unwanted, Qt::WindowFlags()) << title;
    SetFrame(window, FrameOf(window).With(FrameOption::StayOnTop, !c.frame.Has(FrameOption::StayOnTop)));
    EXPECT_EQ(widget->windowFlags().testFlag(Qt::WindowStaysOnTopHint), !c.frame.Has(FrameOption::StayOnTop)) << title;
    DestroyWindow(window);
  }
}

TEST_F(WindowTest, AWindowDestroyedInItsOwnHandlerGoesAtOnce) {
  WindowSpec spec;
  spec.frame = WindowFrame(FrameKind::Popup, {FrameOption::Visible});
  const WindowHandle window = CreateWindow(spec);
  struct SelfDestroying : WindowEvents {
    explicit SelfDestroying(WindowHandle self) : window(self) {}
    bool CommandEvent(const TCommandEvent&) override {
      DestroyWindow(window);
      afterDestroy = IsWindow(window);
      return true;
    }
    WindowHandle window;
    bool afterDestroy = true;
  } events(window);
  SetWindowEvents(window, &events);
  EXPECT_TRUE(DeliverEvent(window, TCommandEvent{1}));
  EXPECT_FALSE(events.afterDestroy);
  EXPECT_FALSE(IsWindow(window));
}

TEST_F(WindowTest, DestroyingAParentDestroysItsChildrenFirst) {
  const WindowHandle parent = MakePopup();
  const WindowHandle child = MakeChild(parent, WindowKind::Button, 12);
  EXPECT_EQ(DialogItem(parent, 12), child);
  std::vector<WindowHandle> order;
  struct Witness : WindowEvents {
    Witness(WindowHandle watched, std::vector<WindowHandle>& seen) : window(watched), order(seen) {}
    void DestroyEvent() override { order.push_back(window); }
    WindowHandle window;
    std::vector<WindowHandle>& order;
  };
  Witness parentWitness(parent, order);
  Witness childWitness(child, order);
  SetWindowEvents(parent, &parentWitness);
  SetWindowEvents(child, &childWitness);
  DestroyWindow(parent);
  EXPECT_EQ(order, (std::vector<WindowHandle>{child, parent}));
  EXPECT_FALSE(IsWindow(child));
}

TEST_F(WindowTest, ControlTextGoesThroughTheCodePage) {
  const WindowHandle parent = MakePopup();
  const WindowHandle edit = MakeChild(parent, WindowKind::Edit);
  SetText(edit, "caf\xE9 \x80 5");
  EXPECT_EQ(TextOf(edit), "caf\xE9 \x80 5");
  DestroyWindow(parent);
}

TEST_F(WindowTest, AFormMakesItsWindowOnlyWhenShown) {
  auto* form = new Form(nullptr);
  auto* button = new Button(form);
  button->SetParent(form);
  EXPECT_FALSE(form->HandleAllocated());
  EXPECT_FALSE(button->HandleAllocated());
  form->Show();
  ASSERT_TRUE(form->HandleAllocated());
  EXPECT_TRUE(button->HandleAllocated());
  EXPECT_EQ(ParentOf(button->HandleIfAllocated()), form->HandleIfAllocated());
  EXPECT_EQ(ControlOfWindow(form->HandleIfAllocated()), form);
  delete form;
}

TEST_F(WindowTest, ClosingWithFreeDeletesTheFormOnceTheRequestIsHandled) {
  auto* form = new Form(nullptr);
  form->onClose = [](CloseAction& action) { action = CloseAction::Free; };
  form->Show();
  const WindowHandle window = form->HandleIfAllocated();
  RequestClose(window);
  EXPECT_TRUE(IsWindow(window));
  app_->ProcessMessages();
  EXPECT_FALSE(IsWindow(window));
  // A window without an object that decides is destroyed at once.
  const WindowHandle plain = MakePopup();
  RequestClose(plain);
  EXPECT_FALSE(IsWindow(plain));
}

TEST_F(WindowTest, ModalShowWithoutDialogsAnswersOkAndMakesNoWindow) {
  Form form(nullptr);
  NoDialogs = 1;
  EXPECT_EQ(form.ShowModal(), kModalOk);
  NoDialogs = 0;
  EXPECT_FALSE(form.HandleAllocated());
}

TEST_F(WindowTest, AutoClosePressesTheDefaultButtonThenTheOkButton) {
  struct Case {
    bool defaultButton;
    bool okButton;
    int expected;  // -1: cannot close
  };
  for (const Case& c : {Case{true, false, 1}, Case{false, true, 1}, Case{false, false, -1}}) {
    Form form(nullptr);
    form.SetText("Question");
    auto* button = new Button(&form);
    button->SetParent(&form);
    button->SetDefault(c.defaultButton);
    if (c.defaultButton || c.okButton) button->SetModalResult(kModalOk);
    AutoCloseForms = true;
    if (c.expected < 0) {
      EXPECT_THROW(form.ShowModal(), ECannotCloseForm);
    } else {
      EXPECT_EQ(form.ShowModal(), c.expected);
    }
    AutoCloseForms = false;
    EXPECT_FALSE(form.IsModal());
    EXPECT_FALSE(IsWindowVisible(form.Handle()));
  }
}

TEST_F(WindowTest, TheCheckGlyphIsMeasuredOnceAndStays) {
  const GlyphSize size = CheckBoxGlyphSize();
  EXPECT_GT(size.width, 0);
  EXPECT_GT(size.height, 0);
  EXPECT_EQ(CheckBoxGlyphSize().width, size.width);
}

TEST_F(WindowTest, AnIdleLoopSleeps) {
  constexpr int kTickMilliseconds = 100;
  constexpr int kTicks = 4;
  QTimer timer;
  int ticks = 0;
  QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
  timer.start(kTickMilliseconds);
  const std::clock_t cpuBefore = std::clock();
  while (ticks < kTicks) app_->HandleMessage();
  const double cpuSeconds = static_cast<double>(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
  EXPECT_LT(cpuSeconds, 0.1);
}

}  // namespace
}  // namespace ventrolo::ui
