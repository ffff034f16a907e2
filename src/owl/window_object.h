// What window objects ask of one another across the parent-child link: whether a child may close, its
// flags, style and control ID, the making of its window, and the child list
// that a window object keeps of its children. Window objects and wrapped controls implement it, so a child
// may be either; a plain control of the window layer does not, and WindowObjectOf answers null for it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "owl/owl_messages.h"
#include "platform/ui/control.h"

namespace ventrolo {

using ui::Control;

/// What the window class of a window object carries.
struct TWndClass {
  std::uintptr_t background = 0;
  std::string className;
};

/// How a control took a notice of its own: not at all, wholly, or so that its holder's handler for the
/// control's ID runs as well.
enum class NoticeAnswer : std::uint8_t { Ignored, Taken, TakenPassOn };

/// The two links by which an object sits in a circular child list.
struct TOwlLink {
  Control* lastChild = nullptr;
  Control* nextSibling = nullptr;
};

using ChildAction = std::function<void(Control* child)>;
using ChildTest = std::function<bool(Control* child)>;

class IWindowObject {
 public:
  virtual ~IWindowObject() = default;

  /// Whether the object and its children agree to close.
  virtual bool CanClose() = 0;
  virtual bool IsFlagSet(OwlFlags bits) const = 0;
  virtual ui::WindowFrame GetStyle() = 0;
  virtual std::int32_t GetControlId() const = 0;
  /// Makes the window and sets it up; false when no window came.
  virtual bool CreateElement() = 0;
  /// A notice of the object's own control, before its holder sees it.
  virtual NoticeAnswer Notified(const ui::TControlNotice& notice) = 0;

  // The circular child list of the object, and its own place in its parent's.
  virtual void AddChild(Control* child) = 0;
  virtual void RemoveChild(Control* child) = 0;
  virtual Control* ChildWithId(std::int32_t id) const = 0;
  virtual TOwlLink& Link() = 0;

  /// A sibling was replaced by adoption: an object that keeps a pointer to it (a label's focus control, a
  /// group's associated control) follows.
  virtual void SiblingReplaced(Control* old, Control* replacement);
};

inline void IWindowObject::SiblingReplaced(Control*, Control*) {}

/// The window object that the control is, or null for a plain control.
IWindowObject* WindowObjectOf(const Control* control);
/// A window object made by a form of the program (flag 64), which its parent deletes with itself.
bool IsFormObject(const Control* control);
/// A window object that its parent makes when it makes its own children (flag 4).
bool IsAutoCreated(const Control* control);
/// Makes the window object's window; `show` shows and paints it at once. False for a plain control or
/// when no window came.
bool CreateWindowObject(Control* control, bool show);
/// Moves the object from the child list of its parent (or owner) into that of the new parent.
void MoveToWindowObject(Control* control, Control* newParent);

}  // namespace ventrolo
