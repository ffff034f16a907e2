// The export options of the picture formats: the resolution in dots per inch, chosen from a list of the
// usual values or typed. The list offers the standard values up to the format's largest; a resolution
// that is not among them stands at the top.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "owl/base_dialogs.h"

namespace ventrolo {

/// Screens, fax and printers, ascending.
inline constexpr std::array<std::int32_t, 15> kStandardResolutions{72,  75,  96,  100, 120, 144, 150, 200,
                                                                   240, 300, 360, 400, 600, 720, 1200};

/// The entries of the list for the current resolution and the largest one offered (0: no limit).
std::vector<std::string> ResolutionChoices(std::int32_t current, std::int32_t maxResolution);

class TResolutionDialog : public TDLLDialog {
 public:
  /// The caption is the prefix followed by " Export options".
  TResolutionDialog(ui::WindowHandle parent, std::int32_t& resolution, std::string_view prefix,
                    std::int32_t maxResolution);

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  void SetupWindow() override;
  /// The list and the current value into the combo box, or a typed number above 0 back into the resolution
  /// and the stored setting.
  std::size_t TransferData(std::uint16_t direction) override;

 private:
  std::int32_t& resolution_;
  std::string caption_;
  std::int32_t maxResolution_;
};

}  // namespace ventrolo
