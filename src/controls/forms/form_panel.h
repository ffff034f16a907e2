// The panel of the forms. It passes the validate query on to the controls it holds, and it can look like a
// group box: a frame with the caption in its top edge, whose mnemonic takes the focus to the first control
// inside. Controls aligned to an edge or to the client fill the client area, below the caption.
#pragma once

#include <cstdint>

#include "controls/forms/validating_edit.h"
#include "platform/ui/check_controls.h"

namespace ventrolo {

enum class TQORPanelStyle : std::uint8_t { psPanel, psGroupBox };

class TQORCustomPanel : public ui::Panel, public TQORControl {
 public:
  explicit TQORCustomPanel(ui::Component* owner);

  static const ui::MessageClass& StaticClass();
  const ui::MessageClass& Class() const override { return StaticClass(); }

  TQORPanelStyle PanelStyle() const { return panelStyle_; }
  /// Repaints and aligns the controls again for the new client area.
  void SetPanelStyle(TQORPanelStyle style);
  /// A disabled group-box panel draws its caption embossed.
  bool EmbossDisabledCaption = false;

  /// The area that aligned controls fill: all of it for a plain panel, below the caption for a group box.
  TRect ClientArea() const;
  /// Places the aligned controls in the client area: edges first, in child order, then the client ones.
  void AlignControls();
  /// The height of the caption's text in the panel's font.
  std::int32_t CaptionHeight() const;

 protected:
  void TextChanged() override;
  void BoundsChanged() override;
  void EnabledChanged() override;

 public:
  /// A panel's value is valid when the values of the form controls inside it are.
  bool ValueIsValid() override;

 private:
  bool DialogChar(char character) override;
  void PaintEvent(const ui::TPaintEvent& event) override;
  void PaintGroupBox();

  TQORPanelStyle panelStyle_ = TQORPanelStyle::psPanel;
};

class TQORPanel : public TQORCustomPanel {
 public:
  using TQORCustomPanel::TQORCustomPanel;
};

}  // namespace ventrolo
