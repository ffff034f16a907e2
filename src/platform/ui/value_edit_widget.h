// Inside the window layer: the widgets of a value edit, a line edit that reports Enter, Escape, the arrow
// keys and the document's keys, and the up-down button beside it. The property panel and the value edit
// box both build on them.
#pragma once

#include <QLineEdit>
#include <QWidget>
#include <functional>

#include "platform/ui/window_events.h"

class QKeyEvent;

namespace ventrolo::ui::detail {

/// The up-down button's width at 96 dpi; the widgets scale it by the screen's pixel ratio.
inline constexpr int kUpDownWidth = 15;

Modifiers ModifiersOf(Qt::KeyboardModifiers modifiers);
/// The key as the typed event of the window layer.
TKeyEvent KeyEventOf(const QKeyEvent& event);

/// The small button with an upper and a lower half beside a value edit.
class UpDownButton : public QWidget {
 public:
  UpDownButton(QWidget* parent, std::function<void(int)> pressed, std::function<void()> released);

  void Press(int direction);
  /// Lets the button go: also when it was disabled while held, so that a repeat always stops.
  void Release();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  std::function<void(int)> pressed_;
  std::function<void()> released_;
  int held_ = 0;
};

/// A line edit that tells its owner of Enter (once, also when the focus leaves after it), Escape, the arrow
/// keys and the keys meant for the document (Undo, Save); Copy, Cut, Paste and Select All stay with it.
/// Undo takes back the typing while the field holds an edit that was not entered, and goes to the document
/// once there is none.
class PanelLineEdit : public QLineEdit {
 public:
  struct Hooks {
    std::function<void()> enter;
    std::function<void()> escape;
    std::function<void()> tab;
    std::function<void(int)> step;
    std::function<void(const TKeyEvent&)> forward;
  };
  PanelLineEdit(QWidget* parent, Hooks hooks);

  /// While the focus leaves: an editable combo box then reports its text as chosen, which the owner must
  /// not take for a choice from the list (the edit itself commits what was typed).
  bool Leaving() const { return leaving_; }

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  bool UndoesTyping(const QKeyEvent& event) const;

  Hooks hooks_;
  bool leaving_ = false;
};

/// A line edit with its up-down button, side by side.
class ValueEditWidget : public QWidget {
 public:
  ValueEditWidget(QWidget* parent, PanelLineEdit::Hooks hooks, std::function<void(int)> pressed,
                  std::function<void()> released);
  PanelLineEdit* Edit() const { return edit_; }
  UpDownButton* Buttons() const { return upDown_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  PanelLineEdit* edit_;
  UpDownButton* upDown_;
};

}  // namespace ventrolo::ui::detail
