// What a tool tells the user while it works: how long the chain being drawn is, or what gesture the tool
// waits for. The window that holds the editor shows it, in its status line; an empty text clears it.
#pragma once

#include <string_view>

namespace ventrolo {

class IEditorHints {
 public:
  virtual ~IEditorHints() = default;
  virtual void ShowEditorHint(std::string_view text) = 0;
};

}  // namespace ventrolo
