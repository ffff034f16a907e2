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

std::vector<Choice> ChoicesOf(std::uint32_t flags) {
  switch (flags & mb::kButtonsMask) {
    case mb::kOkCancel:
      return {{mb::kIdOk, QMessageBox::Ok}, {mb::kIdCancel, QMessageBox::Cancel}};
    case mb::kAbortRetryIgnore:
      return {
          {mb::kIdAbort, QMessageBox::Abort}, {mb::kIdRetry, QMessageBox::Retry}, {mb::kIdIgnore, QMessageBox::Ignore}};
    case mb::kYesNoCancel:
      return {{mb::kIdYes, QMessageBox::Yes}, {mb::kIdNo, QMessageBox::No}, {mb::kIdCancel, QMessageBox::Cancel}};
    case mb::kYesNo:
      return {{mb::kIdYes, QMessageBox::Yes}, {mb::kIdNo, QMessageBox::No}};
    case mb::kRetryCancel:
      return {{mb::kIdRetry, QMessageBox::Retry}, {mb::kIdCancel, QMessageBox::Cancel}};
    default:
      return {{mb::kIdOk, QMessageBox::Ok}};
  }
}

QMessageBox::Icon IconOf(std::uint32_t flags) {
  switch (flags & mb::kIconMask) {
    case mb::kIconError:
      return QMessageBox::Critical;
    case mb::kIconQuestion:
      return QMessageBox::Question;
    case mb::kIconWarning:
      return QMessageBox::Warning;
    case mb::kIconInformation:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

}  // namespace

int SystemMessageBox(WindowHandle owner, std::string_view text, std::string_view caption, std::uint32_t flags) {
  if (!DialogsAllowed()) return QuietMessageBoxAnswer(flags);
  if (!DialogsAllowed()) return QuietMessageBoxAnswer(flags);
  const std::vector<Choice> choices = ChoicesOf(flags);
  std::size_t defaultIndex = 0;
  if ((flags & mb::kDefaultButtonMask) == mb::kDefaultButton2) defaultIndex = 1;
  if ((flags & mb::kDefaultButtonMask) == mb::kDefaultButton3) defaultIndex = 2;
  if (defaultIndex >= choices.size()) defaultIndex = 0;

  QWidget* parent = detail::WidgetOf(owner ? owner : ActiveWindow());
  QMessageBox box(IconOf(flags), detail::FromCodePage(caption), detail::FromCodePage(text), QMessageBox::NoButton,
                  parent ? parent->window() : nullptr);
  for (const Choice& choice : choices) box.addButton(choice.button);
  box.setDefaultButton(choices[defaultIndex].button);
  const std::vector<WindowHandle> disabled =
      (flags & (kBoxSystemModal | mb::kTaskModal)) ? DisableTaskWindows({}) : std::vector<WindowHandle>{};
  box.exec();
  EnableTaskWindows(disabled);
  const QAbstractButton* clicked = box.clickedButton();
  for (const Choice& choice : choices) {
    if (box.button(choice.button) == clicked) return choice.answer;
  }
  // Closed without a button: the cancel answer when there is one, else the default.
  for (const Choice& choice : choices) {
    if (choice.answer == mb::kIdCancel) return mb::kIdCancel;
  }
  return choices[defaultIndex].answer;
}

void InstallSystemMessageBox() {
  SetMessageBoxFunc([](WindowId owner, std::string_view text, std::string_view caption, std::uint32_t flags) {
    return SystemMessageBox(WindowOfId(owner), text, caption, flags);
  });
}

}  // namespace ventrolo::ui
