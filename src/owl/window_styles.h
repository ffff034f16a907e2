// Window frames and control properties kept in step. A window object carries a frame description, but the window behind
// it is a form or control of the window layer, set through properties: these routines read a frame from the properties,
// apply a frame or a kind's control options to them, and let a window object take the place of a control that stood on
// a form (adoption).
#pragma once

#include <cstdint>

#include "owl/owl_messages.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace ventrolo {

/// The frame that the control's properties amount to.
void StyleFromControl(const ui::Control* control, ui::WindowFrame& style);
/// Sets the control's properties from the frame.
void FillProperty(ui::Control* control, const ui::WindowFrame& style);
/// Sets the properties of the control's kind from the options (those of other kinds are not consulted).
void ApplyControlOptions(ui::Control* control, const ui::ControlOptions& options);
/// The options that the properties of the control's kind amount to.
ui::ControlOptions ControlOptionsOfControl(const ui::Control* control);
/// A window object's new frame, kept in `style` and given to the control's properties.
void ChangeStyle(ui::Control* control, ui::WindowFrame& style, const ui::WindowFrame& newStyle);
/// The frame with its visible option, or its disabled option, as the control now is.
ui::WindowFrame StyleShowingVisibility(ui::WindowFrame style, const ui::Control& control);
ui::WindowFrame StyleShowingEnabling(ui::WindowFrame style, const ui::Control& control);
/// Makes the form's background follow a window-class brush (0, a system colour index + 1 up to 50, or a
/// brush handle), and turns a system colour's brush into its index + 1.
void NormaliseClassBrush(ui::Form& form, std::uintptr_t& brush);
/// Bounds, enabling, visibility, tab stop, help context, alignment, state and style sets, hint.
bool CopyControlProperties(ui::Control* target, const ui::Control* source);
/// Puts the new control in the old one's place: child list, controls, tab order, active control, label.
bool ReplaceControl(ui::Control* owner, ui::Control* newControl, ui::Control* oldControl);
ui::StaticText* FindLabelFor(ui::Control* owner, const ui::Control* control);

/// Adoption: when the parent has a control with the ID, copies its properties to the adopter and puts
/// the adopter in its place, answering the control (which the caller frees once it has taken over its
/// text and style); nullptr when there is none.
ui::Control* AdoptControl(ui::Control* parent, ui::Control* adopter, std::int32_t id);
/// The frame of a control: its own answer when it answers requests, else the frame of its properties.
ui::WindowFrame StyleOfControl(ui::Control* control);

}  // namespace ventrolo
