// Help for the windows of the program: the one call that opens help for a window through the help engine of
// the prompt interface, in the help files and context of base/help_files.h. Help buttons and F1 open it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "base/help_files.h"
#include "platform/ui/control.h"

namespace ventrolo {

/// Commands of the help engine.
inline constexpr std::uint32_t kHelpContext = 1;
inline constexpr std::uint32_t kHelpQuit = 4;
inline constexpr std::uint32_t kHelpContents = 11;
inline constexpr std::uint32_t kHelpKeyword = 0x101;

/// Context 0 opens the contents, -1 the keyword search.
inline constexpr std::int32_t kHelpContextContents = 0;
inline constexpr std::int32_t kHelpContextSearch = -1;

bool ShowHelp(const ui::Control* window, const std::filesystem::path& file, std::int32_t context,
              std::string_view windowName = {});
bool ShowContextHelp(const ui::Control* window, std::int32_t context, std::string_view windowName = {});
bool ShowCurrentHelp();
/// False when the veto says no, when the file is empty for any command but quit, or when the engine fails.
bool CallWinHelp(const ui::Control* window, const std::filesystem::path& file, std::uint32_t command,
                 std::uintptr_t data, std::string_view windowName = {});

/// Consulted before every help call when set; false vetoes it.
void SetWinHelpVeto(std::function<bool()> veto);

}  // namespace ventrolo
