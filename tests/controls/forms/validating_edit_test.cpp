#include "controls/forms/validating_edit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QToolButton>

#include "platform/ui/application.h"
#include "platform/ui/clipboard.h"

namespace ventrolo {
namespace {

struct UiStarted {
  UiStarted() { ui::Application::Initialize(); }
};

struct EditOnForm : UiStarted {
  EditOnForm() {
    edit = new TQOREdit(&form);
    edit->setGeometry(10, 10, 100, 22);
    edit->SetUpDownEnabled(true);  // installs a whole-number validator
    auto& range = static_cast<TQORLongRangeValidator&>(edit->Validator());
    range.MinValue = 0;
    range.MaxValue = 100;
    edit->onValidatorError = [this](TQORCustomEdit&) { ++errors; };
  }
  void Type(std::string_view keys) {
    for (char c : keys) {
      QKeyEvent event(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(c)));
      QApplication::sendEvent(edit, &event);
    }
  }
  void Press(int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(edit, &event);
  }
  void Leave() {
    QFocusEvent event(QEvent::FocusOut);
    QApplication::sendEvent(edit, &event);
  }

  QWidget form;
  TQOREdit* edit = nullptr;
  int errors = 0;
};

TEST(ValidatingEdit, RefusesLettersAndCorrectsOnLeaving) {
  EditOnForm f;
  EXPECT_EQ(f.edit->ValidatorType(), TQORValidatorType::vtLongRange);
  f.Type("5x0");
  EXPECT_EQ(f.errors, 1);
  EXPECT_EQ(f.edit->Text(), "50") << "the refused letter does not go in";
  f.Type("0");
  EXPECT_EQ(f.edit->Text(), "500");

  ui::SetClipboardText("1a");
  f.edit->Paste();
  EXPECT_EQ(f.edit->Text(), "500");
  EXPECT_EQ(f.errors, 2);

  f.Leave();
  EXPECT_EQ(f.edit->Text(), "100");
}

TEST(ValidatingEdit, WithoutCorrectionTheQueryFindsTheBadEdit) {
  EditOnForm f;
  f.edit->Validator().SuppressFill = false;
  f.edit->SetText("500");
  f.form.show();
  EXPECT_FALSE(AllValuesValid(f.form));
  EXPECT_EQ(f.edit->Text(), "500");
  EXPECT_GE(f.errors, 1);
  f.edit->SetText("50");
  EXPECT_TRUE(AllValuesValid(f.form));
}

TEST(ValidatingEdit, StepsByKeysAndButtonsButNotWhenReadOnly) {
  EditOnForm f;
  f.edit->SetText("99");
  int before = 0, after = 0;
  f.edit->onUpClick = [&](TQORCustomEdit&) { ++before; };
  f.edit->onAfterUpClick = [&](TQORCustomEdit&) { ++after; };
  f.Press(Qt::Key_Up);
  EXPECT_EQ(f.edit->Text(), "100");
  f.edit->UpClick();
  EXPECT_EQ(f.edit->Text(), "100");
  EXPECT_EQ(before, 2);
  EXPECT_EQ(after, 2);
  f.Press(Qt::Key_Down);
  EXPECT_EQ(f.edit->Text(), "99");
  f.edit->SetUpDownVisible(true);
  const QList<QToolButton*> buttons = f.edit->findChildren<QToolButton*>();
  ASSERT_EQ(buttons.size(), 2);
  buttons[1]->click();
  EXPECT_EQ(f.edit->Text(), "98") << "the lower button steps down";
  buttons[0]->click();
  EXPECT_EQ(f.edit->Text(), "99");
  EXPECT_EQ(before, 3);

  f.edit->setReadOnly(true);
  f.edit->UpClick();
  EXPECT_EQ(f.edit->Text(), "99");
  EXPECT_EQ(before, 3) << "a read-only edit does not step";
}

TEST(ValidatingEdit, UpDownOnlyTakesNoTyping) {
  EditOnForm f;
  f.edit->SetText("7");
  f.edit->SetUpDownOnly(true);
  f.Type("3");
  ui::SetClipboardText("4");
  f.edit->Paste();
  EXPECT_EQ(f.edit->Text(), "7");
  f.edit->DownClick();
  EXPECT_EQ(f.edit->Text(), "6");
}

TEST(ValidatingEdit, ButtonsNeedARangeValidator) {
  EditOnForm f;
  f.edit->SetValidatorType(TQORValidatorType::vtSimple);
  EXPECT_FALSE(f.edit->UpDownEnabled());
  f.edit->SetUpDownVisible(true);
  EXPECT_TRUE(f.edit->UpDownVisible());
  EXPECT_TRUE(f.edit->UpDownEnabled());
  EXPECT_EQ(f.edit->ValidatorType(), TQORValidatorType::vtLongRange);
  f.edit->SetValidatorType(TQORValidatorType::vtSimple);
  EXPECT_FALSE(f.edit->UpDownVisible());
  EXPECT_FALSE(f.edit->UpDownEnabled());
}

TEST(ValidatingEdit, StoredValidatorRoundTripsAndFallsBackToPlain) {
  EditOnForm f;
  const std::string stored = f.edit->WriteValidator();
  EXPECT_TRUE(stored.starts_with("ValidatorType=2\r\nSuppressFill=TRUE\r\n"));
  TQOREdit other;
  other.ReadValidator(stored);
  ASSERT_EQ(other.ValidatorType(), TQORValidatorType::vtLongRange);
  EXPECT_EQ(static_cast<TQORLongRangeValidator&>(other.Validator()).MaxValue, 100);
  other.ReadValidator("SuppressFill=TRUE\r\nCanBeEmpty=TRUE\r\n");
  EXPECT_EQ(other.ValidatorType(), TQORValidatorType::vtSimple);
}

TEST(ValidatingEdit, SettingAnInvalidTextPutsInTheDefault) {
  EditOnForm f;
  f.edit->SetValidatedText("42");
  f.edit->SetValidatedText("4x2");
  EXPECT_EQ(f.edit->Text(), "42");
}

}  // namespace
}  // namespace ventrolo
