// The program message's number and the command ids of the frame: what the main window, the tool windows
// and the main bar ask of one another, and the frame's own commands. The values are the family's and stay as they are.
#pragma once

#include <cstdint>

namespace ventrolo {

/// The family's program message; its content is a TProgramMessage (app/host/program_message.h).
inline constexpr std::uint32_t kMsgProgram = 0x56A;

/// The frame's commands.
namespace cmd {
inline constexpr std::uint16_t kFirstProgram = 3400;
inline constexpr std::uint16_t kLastProgram = 3499;
inline constexpr std::uint16_t kHelpContents = 11200;
inline constexpr std::uint16_t kHelpOnHelp = 11201;
inline constexpr std::uint16_t kHelpTopic = 11202;
inline constexpr std::uint16_t kRemovedHelpItem = 11203;
inline constexpr std::uint16_t kAbout = 11204;
inline constexpr std::uint16_t kBugSettings = 11206;
inline constexpr std::uint16_t kTips = 11207;
inline constexpr std::uint16_t kWebSite = 11209;
inline constexpr std::uint16_t kAssociations = 11210;
inline constexpr std::uint16_t kBugReport = 11212;
inline constexpr std::uint16_t kResetAnswers = 11213;
inline constexpr std::uint16_t kFirstMail = 11214;
inline constexpr std::uint16_t kLastMail = 11223;
inline constexpr std::uint16_t kSettingsFile = 11227;
inline constexpr std::uint16_t kFirstHelpDocument = 11601;
inline constexpr std::uint16_t kLastHelpDocument = 11651;
}  // namespace cmd

/// Help contexts that the frame gives command ranges.
inline constexpr std::uint16_t kHelpProgramsMenu = 1018;
inline constexpr std::uint16_t kHelpMailCommands = 2142;
/// The topic that the removed help item still shows.
inline constexpr std::int32_t kHelpTopicRemovedItem = 265;

/// The dynamic command range: the menu command B and the item commands B+1 .. B+N, clear of every other
/// command of the program.
inline constexpr std::uint16_t kDynamicBaseId = 20000;
inline constexpr std::uint16_t kDynamicCount = 100;
inline constexpr std::uint16_t DynamicBaseId() { return kDynamicBaseId; }
inline constexpr std::uint16_t DynamicFirstId() { return kDynamicBaseId + 1; }
inline constexpr std::uint16_t DynamicLastId() { return kDynamicBaseId + kDynamicCount; }
/// Whether the dynamic range is in use; off until a program part that fills it switches it on.
bool DynamicCommandsOn();
void SetDynamicCommandsOn(bool on);

}  // namespace ventrolo
