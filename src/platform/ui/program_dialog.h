// The base of the program's own dialogs on Qt layouts. It names the dialog, makes
// its button box with the program's texts, checks the fields before OK closes it, answers F1 with the
// dialog's help, shows it in front with the keyboard and gives the keyboard back when it ends.
#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <functional>
#include <string>

class QLayout;
class QPushButton;

namespace ventrolo::ui {

class ProgramDialog : public QDialog {
 public:
  /// The owner is the window given, or the active one when none is.
  ProgramDialog(QWidget* owner, const QString& title, const QString& name);

  /// F1 and a Help button call it; without one F1 does nothing and no other help answers it.
  void SetHelp(std::function<void()> help) { help_ = std::move(help); }

  /// Runs the dialog modally; the keyboard goes back to the window that had it before.
  int Run();

 protected:
  /// The box of the standard buttons given, with the program's texts, made once the fields are; OK is the
  /// default. Every accepting button of the box, those added later too, goes through Validate; Help calls
  /// the help.
  QDialogButtonBox* MakeButtons(QDialogButtonBox::StandardButtons buttons);
  /// Makes the button the default one, which Return in an editable combo box presses too. Call it once
  /// the fields are made.
  void SetDefaultButton(QPushButton& button);
  /// The dialog keeps the size of its layout: it cannot be dragged smaller or larger.
  void SetFixedLayout(QLayout& layout);

  /// Asked when OK is pressed: false keeps the dialog open, with the field to be mended in focus.
  virtual bool Validate() { return true; }
  /// Validate, then close with OK.
  void TryAccept();
  /// For Validate: an error box with the text under the dialog's title, then the field takes the focus.
  void RefuseField(QWidget& field, const std::string& text);

  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  std::function<void()> help_;
};

}  // namespace ventrolo::ui
