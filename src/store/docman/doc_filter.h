// A document filter: the unit through which the document manager reads, imports, saves, exports, acquires
// and sends spectroscopy documents. The manager picks filters by three masks: the document types a filter
// handles, its local types (sub-types) and its capability flags. A filter whose flags word is exactly
// kFilterGroup stands for several sub-filters of one name, one per document type, and answers a query
// with the best of them. Results are codes (doc_code), never exceptions.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "store/docman/managed_document.h"

namespace ventrolo {

class TBaseStream;
class TDocManager;
class TLMPropertySet;

/// The manager's result codes; the values are those that callers and peers see.
namespace doc_code {
inline constexpr std::uint16_t kOk = 0;
/// Not this filter's format: the next filter tries.
inline constexpr std::uint16_t kNotMine = 1;
inline constexpr std::uint16_t kReadError = 2;
/// The next filter tries, without a read error.
inline constexpr std::uint16_t kPassOn = 3;
inline constexpr std::uint16_t kNotFromFile = 4;
inline constexpr std::uint16_t kCannotCreate = 16;
inline constexpr std::uint16_t kFilterSpecific32 = 32;
inline constexpr std::uint16_t kRefused = 48;
inline constexpr std::uint16_t kAborted = 64;
inline constexpr std::uint16_t kCancelled = 0x1000;
inline constexpr std::uint16_t kNothingRead = 0x2000;
inline constexpr std::uint16_t kFilterSpecific4000 = 0x4000;
inline constexpr std::uint16_t kFilterSpecific8000 = 0x8000;
}  // namespace doc_code

/// Capability flags of a filter.
namespace filter_flag {
inline constexpr std::uint16_t kOpens = 0x0001;
inline constexpr std::uint16_t kImports = 0x0002;
inline constexpr std::uint16_t kAcquires = 0x0008;
inline constexpr std::uint16_t kSaves = 0x0010;
inline constexpr std::uint16_t kExports = 0x0020;
inline constexpr std::uint16_t kSends = 0x0080;
/// Compared for equality with the whole flags word, never as a bit.
inline constexpr std::uint16_t kGroup = 0x1000;
inline constexpr std::uint16_t kWithoutFile = 0x2000;
inline constexpr std::uint16_t kExternalProgram = 0x4000;
inline constexpr std::uint16_t kAlternativeVariant = 0x8000;
}  // namespace filter_flag

/// Every document type.
inline constexpr std::uint16_t kAllDocTypes = 0x87FF;
inline constexpr std::uint16_t kAllLocalDocTypes = 0xFFFF;

/// Answers the options questions of a filter; shared by filters of one module.
class IFilterOptions {
 public:
  virtual ~IFilterOptions() = default;
  virtual bool HasOptions(std::uint16_t kind) = 0;
  virtual bool EditOptions(std::uint16_t kind, class TBaseDocFilter& filter) = 0;
};

/// An auto-import configuration is a property set whose properties the filter chooses.
using TAutoImportConfig = TLMPropertySet;

class TBaseDocFilter {
 public:
  /// Names and masks of this length or more are refused (EFail).
  static constexpr std::size_t kMaxTextLength = 256;

  TBaseDocFilter(std::uint16_t flags, std::uint16_t docTypes, std::string_view name, std::string_view masks);
  virtual ~TBaseDocFilter();
  TBaseDocFilter(const TBaseDocFilter&) = delete;
  TBaseDocFilter& operator=(const TBaseDocFilter&) = delete;

  std::uint16_t GetDocTypes() const { return docTypes_; }
  std::uint16_t GetLocalDocTypes() const { return localDocTypes_; }
  void SetLocalDocTypes(std::uint16_t types) { localDocTypes_ = types; }
  std::uint16_t GetFlags() const { return flags_; }
  void SetFlags(std::uint16_t flags) { flags_ = flags; }
  bool IsGroup() const { return flags_ == filter_flag::kGroup; }
  bool HasFlag(std::uint16_t flag) const { return (flags_ & flag) != 0; }
  const std::string& GetName() const { return name_; }
  const std::string& GetMasks() const { return masks_; }
  std::uint16_t GetId() const { return id_; }
  /// Also gives every sub-filter the id.
  void SetId(std::uint16_t id);
  TDocManager* GetManager() const { return manager_; }
  void SetManager(TDocManager* manager) { manager_ = manager; }
  void AddAlias(std::string alias) { aliases_.push_back(std::move(alias)); }
  void SetOptionsHandler(std::shared_ptr<IFilterOptions> handler) { options_ = std::move(handler); }
  bool IsProbing() const { return probing_; }

  virtual std::unique_ptr<TAutoImportConfig> CreateAutoImportConfig();
  /// Whether a configuration made during detection is kept.
  virtual bool KeepAutoImportConfig(TAutoImportConfig& /*config*/) { return false; }
  /// Whether the current configuration stays when a test is given no configuration text.
  virtual bool UsesAutoImportConfig(TAutoImportConfig* /*config*/) { return false; }
  virtual std::uint16_t DetectAutoImportConfig(const std::filesystem::path& file,
                                               std::unique_ptr<TAutoImportConfig>& config);
  virtual bool HasOptions(std::uint16_t kind);
  virtual bool EditOptions(std::uint16_t kind);

  /// Reads through ReadStream; code 2 when the file cannot be opened.
  virtual TDocRef ReadFile(const std::filesystem::path& file, std::uint16_t& code);
  std::uint16_t ProbeFile(const std::filesystem::path& file);
  /// Writes through WriteStream beside the target, which is replaced only when the code is 0 and the
  /// stream reports no error; a stream error gives 16, and the old file stays in every failure.
  virtual std::uint16_t WriteFile(const std::filesystem::path& file, TManagedDocument& document);
  virtual TDocRef ReadStream(TBaseStream& stream, std::uint16_t& code);
  virtual std::uint16_t WriteStream(TBaseStream& stream, TManagedDocument& document);

  /// A configuration dialog; result 1: this filter has none.
  virtual std::unique_ptr<TAutoImportConfig> EditAutoImportConfig(std::uint16_t& result, std::string& configText);
  /// Which auto-import configuration fits the file, as XML text.
  virtual std::uint16_t TestAutoImportConfig(const std::filesystem::path& file, std::string& configText);

  /// A copy of the source becomes the configuration in force (none for null).
  void SetAutoImportConfig(const TAutoImportConfig* source);
  void ClearAutoImportConfig();
  TAutoImportConfig* GetAutoImportConfig() const { return autoImportConfig_.get(); }

  /// The name, or one of the aliases, without regard to case.
  bool MatchesName(std::string_view name) const;
  /// This filter, a group's best sub-filter, or null.
  TBaseDocFilter* MatchFilter(std::uint16_t docTypes, std::uint16_t localDocTypes, std::uint16_t flagMask);
  TBaseDocFilter* FindSubFilterByName(std::string_view name) const;
  /// Whether the manager's last chosen filter of the operation (a filter_flag of Open, Import, Save or
  /// Export) is this one; true without a manager.
  bool IsCurrentFilterFor(std::uint16_t kind) const;
  /// Whether the file name matches one of the masks (case ignored).
  bool MatchesFileMask(const std::filesystem::path& file) const;
  /// The file name with the filter's extension: unchanged when it has one of them, else the first
  /// appended (append) or put in place of its own.
  std::filesystem::path AdjustExtension(const std::filesystem::path& file, bool append) const;
  /// The extension of the first mask, without the dot; empty without masks.
  std::string GetDefaultExtension() const;

  /// A group takes the filter as a sub-filter (with the group's id).
  void AddSubFilter(std::unique_ptr<TBaseDocFilter> sub);
  const std::vector<std::unique_ptr<TBaseDocFilter>>& SubFilters() const { return subFilters_; }
  const std::vector<TBaseDocFilter*>& MatchedSubFilters() const { return matched_; }
  std::uint16_t DefaultSubType() const { return defaultSubType_; }

 private:
  void ReadDefaultSubfilters();
  void MoveDefaultSubFilterFirst();

  std::uint16_t docTypes_;
  std::uint16_t localDocTypes_ = 1;
  std::uint16_t flags_;
  std::string name_;
  std::string masks_;
  std::uint16_t id_ = 0;
  std::unique_ptr<TAutoImportConfig> autoImportConfig_;
  bool probing_ = false;
  std::uint16_t defaultSubType_ = 0;
  std::vector<std::string> aliases_;
  std::shared_ptr<IFilterOptions> options_;
  std::vector<std::unique_ptr<TBaseDocFilter>> subFilters_;
  std::vector<TBaseDocFilter*> matched_;
  TDocManager* manager_ = nullptr;
};

/// The masks of the extension rule: the extensions (lower case, without the dot) of the masks of the form
/// "*.ext", in order.
std::vector<std::string> MaskExtensions(std::string_view masks);

}  // namespace ventrolo
