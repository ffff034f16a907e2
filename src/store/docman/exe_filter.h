// Filters that hand a file to a converter program of the user's choice: on import the converter turns the
// user's file into one that a filter of the program reads; on export a filter of the program writes an
// intermediate file that the converter turns into the user's format. Each is described by a settings
// record under "Reride\Filters". The command template is split into arguments first, and each file name
// then goes into its argument whole: no shell ever sees it, and nothing in a name (a blank, a quote, a
// "%o") changes the arguments. Only a program given by an absolute path is run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "store/docman/doc_filter.h"

namespace ventrolo {

/// The settings key of the records, below the maker's branch.
inline constexpr std::string_view kExeFiltersKey = "Reride\\Filters";

/// The settings of one converter.
struct TExeFilterParameters {
  /// Always begins with "~".
  std::string Name;
  /// The converter program, or a macro file when its extension is "bas".
  std::filesystem::path FileName;
  /// The masks of the user's files, separated by ";".
  std::string Extension;
  std::uint16_t DocType = 0;
  bool AutoDetect = false;
  bool ExportSupport = false;
  /// The program's export filter that writes the intermediate file.
  std::string ExportFilter;
  std::string ExportFormat;
  bool ImportSupport = false;
  /// The program's filter that reads the converter's output.
  std::string ImportFilter;
  std::string ImportFormat;

  void Clear() { *this = TExeFilterParameters(); }
  /// Reads the record kept under the key name; the defaults where a value is missing.
  void Load(std::string_view keyName);
  void Save(std::string_view keyName) const;
  bool operator==(const TExeFilterParameters&) const = default;
};

using TExeFilterParamsColl = std::vector<TExeFilterParameters>;

/// Copies of the settings of every converter filter of the manager for the types.
TExeFilterParamsColl CollectExeFilterParams(TDocManager& manager, std::uint16_t docTypes);
/// A filter for each record, handed to the manager.
void RegisterAll(const TExeFilterParamsColl& records, TDocManager& manager);
/// Rewrites the whole settings key: each record under its name, a further record of a name already used
/// under that name with a number behind it, so that records of one name and different types all stay.
void SaveAll(const TExeFilterParamsColl& records);
/// The records kept in the settings, in the order of their keys.
TExeFilterParamsColl LoadAllExeFilterParams();
/// Replaces the converter filters of the manager by filters of the records.
void ReplaceExeFilters(TDocManager& manager, const TExeFilterParamsColl& records);

/// The arguments of a command template: the template split at blanks (double quotes group words and are
/// dropped), then the first "%i" (either case) replaced by the input name and the first "%o" by the output
/// name, inside the argument that holds it.
std::vector<std::string> BuildArguments(std::string_view format, std::string_view input, std::string_view output);

class TBaseExeFilter final : public TBaseDocFilter {
 public:
  explicit TBaseExeFilter(const TExeFilterParameters& params);

  const TExeFilterParameters& Params() const { return params_; }
  bool IsMacro() const { return isMacro_; }
  /// Runs the converter on the user's file and reads its output with the named filter.
  TDocRef ReadFile(const std::filesystem::path& file, std::uint16_t& code) override;
  /// Writes the intermediate file and runs the converter; an existing target is put back unless the
  /// export ends with code 0 and the converter wrote the target.
  std::uint16_t WriteFile(const std::filesystem::path& file, TManagedDocument& document) override;

 private:
  /// 0, 2 (not started, failed, or wrote an error) or 0x1000 (cancelled: the converter is stopped).
  std::uint16_t Run(const std::filesystem::path& userFile, const std::vector<std::string>& arguments);
  std::uint16_t RunProgram(const std::filesystem::path& userFile, const std::vector<std::string>& arguments);
  std::uint16_t RunMacro();
  void Fail(std::string_view text);

  TExeFilterParameters params_;
  bool isMacro_;
};

}  // namespace ventrolo
