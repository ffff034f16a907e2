// The tips: short texts on how to work with the program, shown one at a time in a small window from the
// Help menu (and at start-up when the user asked for that). A tips file holds one tip a paragraph; lines
// that begin with "#" are comments. Without a file of its own the program shows the tips it ships with.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/control.h"

namespace ventrolo {

/// The settings section of the start-up switch, keyed by the program's settings name.
inline constexpr std::string_view kTipsSection = "TIPS";

/// The tips of the file; the shipped tips when it names none or cannot be read.
std::vector<std::string> LoadTips(const std::filesystem::path& file);
std::vector<std::string> ParseTips(std::string_view text);

/// Shows the tips of the file and keeps the user's start-up choice and the next tip under the key.
void ShowTipsFile(ui::Control* owner, const std::filesystem::path& file, std::string_view key);

/// The switch in the program's profile: 1 is true, anything else false.
bool ReadIniBool(std::string_view section, std::string_view key, bool defaultValue);
void WriteIniBool(std::string_view section, std::string_view key, bool value);

}  // namespace ventrolo
