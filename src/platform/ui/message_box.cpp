#include "platform/ui/message_box.h"

#include <QMessageBox>
#include <QPushButton>
#include <vector>

#include "platform/ui/dispatch_guard.h"
#include "platform/ui/form.h"
#include "platform/ui/text_codec.h"
#include "platform/ui/window_record.h"

namespace ventrolo::ui {
namespace {

struct Choice {
  int answer;
  QMessageBox::StandardButton button;
};

std::vector<Choice> ChoicesOf(BoxFlags flags) {
  switch (flags & kBoxButtonsMask) {
    case kBoxOkCancel:
      return {{kAnswerOk, QMessageBox::Ok}, {kAnswerCancel, QMessageBox::Cancel}};
    case kBoxAbortRetryIgnore:
      return {
          {kAnswerAbort, QMessageBox::Abort}, {kAnswerRetry, QMessageBox::Retry}, {kAnswerIgnore, QMessageBox::Ignore}};
    case kBoxYesNoCancel:
      return {{kAnswerYes, QMessageBox::Yes}, {kAnswerNo, QMessageBox::No}, {kAnswerCancel, QMessageBox::Cancel}};
    case kBoxYesNo:
      return {{kAnswerYes, QMessageBox::Yes}, {kAnswerNo, QMessageBox::No}};
    case kBoxRetryCancel:
      return {{kAnswerRetry, QMessageBox::Retry}, {kAnswerCancel, QMessageBox::Cancel}};
    default:
      return {{kAnswerOk, QMessageBox::Ok}};
  }
}

QMessageBox::Icon IconOf(BoxFlags flags) {
  switch (flags & kBoxIconMask) {
    case kBoxIconError:
      return QMessageBox::Critical;
    case kBoxIconQuestion:
      return QMessageBox::Question;
    case kBoxIconWarning:
      return QMessageBox::Warning;
    case kBoxIconInformation:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

}  // namespace

int SystemMessageBox(WindowHandle owner, std::string_view text, std::string_view caption, BoxFlags flags) {
  const std::vector<Choice> choices = ChoicesOf(flags);
  std::size_t defaultIndex = 0;
  if ((flags & kBoxDefaultMask) == kBoxDefaultButton2) defaultIndex = 1;
  if ((flags & kBoxDefaultMask) == kBoxDefaultButton3) defaultIndex = 2;
  if (defaultIndex >= choices.size()) defaultIndex = 0;
  if (!DialogsAllowed()) return choices[defaultIndex].answer;

  QWidget* parent = detail::WidgetOf(owner ? owner : ActiveWindow());
  QMessageBox box(IconOf(flags), detail::FromCodePage(caption), detail::FromCodePage(text), QMessageBox::NoButton,
                  parent ? parent->window() : nullptr);
  for (const Choice& choice : choices) box.addButton(choice.button);
  box.setDefaultButton(choices[defaultIndex].button);
  const std::vector<WindowHandle> disabled =
      (flags & (kBoxSystemModal | kBoxTaskModal)) ? DisableTaskWindows({}) : std::vector<WindowHandle>{};
  box.exec();
  EnableTaskWindows(disabled);
  const QAbstractButton* clicked = box.clickedButton();
  for (const Choice& choice : choices) {
    if (box.button(choice.button) == clicked) return choice.answer;
  }
  // Closed without a button: the cancel answer when there is one, else the default.
  for (const Choice& choice : choices) {
    if (choice.answer == kAnswerCancel) return kAnswerCancel;
  }
  return choices[defaultIndex].answer;
}

}  // namespace ventrolo::ui
