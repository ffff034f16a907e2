// The file types that the program opens, kept pointing at it in the user's desktop: each declared extension
// has a MIME type (the program's own, with a glob for the extension, unless the declaration names one), the
// program's desktop entry lists them, and the user's default-application list names the entry for them.
// Nothing here changes the desktop on its own: an install run, an uninstall run or the user's command does.
//
// One declared extension is a TFileExtensionRegItem; the process's processor holds them sorted by extension
// and keeps, per program, which extensions were its own and which another program had at the last look.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace ventrolo {

/// States of an item; one at a time, masks combine them.
namespace assoc {
inline constexpr std::uint8_t kUnexamined = 0;
inline constexpr std::uint8_t kOwn = 1;
inline constexpr std::uint8_t kFree = 2;
inline constexpr std::uint8_t kForeignSeen = 4;
inline constexpr std::uint8_t kForeignNew = 8;
/// The declaration's kind that claims the extension without asking.
inline constexpr std::uint8_t kAutoRegisterKind = 0x10;
inline constexpr std::uint8_t kOptional = 0x20;
/// ApplyAll's masks: register what is the program's or free; remove the program's.
inline constexpr std::uint8_t kApplyOwnAndFree = kOwn | kFree;
inline constexpr std::uint8_t kApplyRemove = 0;
}  // namespace assoc

struct TFileExtensionRegItem {
  /// Lower case, without dot.
  std::string Ext;
  std::string Description;
  std::int32_t IconIndex = 0;
  /// The MIME type; empty: the processor's own type for the extension.
  std::string ProgId;
  std::uint8_t State = assoc::kUnexamined;
  /// The program that opens the extension now; empty for none.
  std::filesystem::path Program;
  /// Extra arguments of the open command, before the documents.
  std::string Params;
  bool AutoRegister = false;
  bool WasNative = false;
};

/// Where the desktop's files are and how its database is refreshed; tests point it at private folders.
struct TDesktopPlaces {
  std::filesystem::path DataHome;
  std::filesystem::path ConfigHome;
  /// The file name of the program's desktop entry, "ventrolo.desktop".
  std::string DesktopId;
  /// Runs update-mime-database after the MIME package changed.
  bool RefreshMimeDatabase = true;
};

/// The user's places (XDG folders of the environment) with the program's desktop entry.
TDesktopPlaces UserDesktopPlaces();

/// What the user chose in the question of the interactive check.
struct TAssociationAnswer {
  /// 6 take back the checked ones, 7 leave them, 2 cancel.
  int Result = 2;
  /// One flag per offered item: take it back.
  std::vector<bool> Checked;
  bool PerformCheck = true;
};
/// Asks which of the offered items (foreign or optional) the program takes back; they come checked as the
/// question should show them first.
using AssociationQuestion = std::function<TAssociationAnswer(std::span<const TFileExtensionRegItem* const> offered,
                                                             const std::vector<bool>& checked, bool performCheck)>;

class TFileExtensionsProcessor {
 public:
  TFileExtensionsProcessor(std::filesystem::path exePath, TDesktopPlaces places);

  /// Declares an extension (the text after the last dot, lower-cased); one declared already is left as it is.
  /// Kind 0, AutoRegister or Optional examine it at once.
  TFileExtensionRegItem& AddExtension(std::string_view ext, std::string_view description, std::int32_t iconIndex,
                                      std::string_view progId, std::uint8_t kind);
  void AddNativeProgram(const std::filesystem::path& path);

  void CheckItem(TFileExtensionRegItem& item);
  void CheckAll();
  int CountByState(std::uint8_t mask) const;
  /// Registers every item with a state bit in the mask; with mask 0 removes the program's associations.
  /// True when every registration worked.
  bool ApplyAll(std::uint8_t mask);
  void LoadStates();
  void SaveStates();
  bool CannotWrite() const;
  /// The interactive check asks always; the automatic one only about extensions taken since the last look.
  void Check(bool interactive);
  /// Removes the desktop entry, the MIME package and the icon that an install run wrote.
  void RemoveProgramEntries();

  /// The description of a declared extension, given with or without a dot or a name before it.
  std::string GetDescription(std::string_view ext) const;
  /// The program's own MIME type for an item.
  std::string MimeType(const TFileExtensionRegItem& item) const;
  /// The program that opens files of the item's type now; empty for none.
  std::filesystem::path ExtensionProgram(const TFileExtensionRegItem& item) const;

  std::span<const std::unique_ptr<TFileExtensionRegItem>> Items() const { return items_; }
  TFileExtensionRegItem* Find(std::string_view ext);
  const std::filesystem::path& ExePath() const { return exePath_; }
  const TDesktopPlaces& Places() const { return places_; }
  /// Asks in place of the file types dialog (tests answer here).
  void SetQuestion(AssociationQuestion question) { question_ = std::move(question); }

 private:
  bool RegisterItem(const TFileExtensionRegItem& item);
  bool UnregisterItem(const TFileExtensionRegItem& item);
  bool WriteDesktopEntry() const;
  bool WriteMimePackage() const;
  std::string StateKey() const;
  std::filesystem::path IconFile() const;

  std::vector<std::unique_ptr<TFileExtensionRegItem>> items_;
  std::vector<std::string> nativePrograms_;
  std::filesystem::path exePath_;
  TDesktopPlaces places_;
  AssociationQuestion question_;
};

/// The process's processor, made on first use for the program's own file and the user's places.
TFileExtensionsProcessor& FileExtensions();
/// Replaces the process's processor (tests give private places).
void SetFileExtensions(std::unique_ptr<TFileExtensionsProcessor> processor);

/// Declares an extension of the program.
void RegisterFileExtension(std::string_view ext, std::string_view description, bool autoRegister,
                           std::string_view progId = {}, std::int32_t iconId = 0);

/// How CheckFileAssociations runs.
enum class AssocCheck { Install = 0, Automatic = 1, Interactive = 2 };
void CheckFileAssociations(AssocCheck mode);
/// The uninstall run: the program's associations and its desktop entry go.
void UnregisterFileExtensions();

/// The install ("INSTALL", "INSTALL0") and uninstall ("UNINSTALL") runs of the command line; true when the
/// command line held one, which ends the run.
bool RunSetupSwitches(std::span<const std::string> arguments);

}  // namespace ventrolo
