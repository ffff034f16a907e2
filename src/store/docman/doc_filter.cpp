#include "store/docman/doc_filter.h"

#include <algorithm>

#include "base/buf_stream.h"
#include "base/exceptions.h"
#include "base/file_masks.h"
#include "base/safe_file_stream.h"
#include "base/settings.h"
#include "base/strings.h"
#include "store/docman/doc_manager.h"
#include "store/lmdoc/property_set.h"

namespace ventrolo {

namespace {

constexpr std::size_t kReadBufferSize = 4096;
constexpr std::string_view kDefSubfiltersKey = "\\DefSubfilters";

std::string CheckedText(std::string_view text, std::string_view what) {
  if (text.size() >= TBaseDocFilter::kMaxTextLength) {
    throw EFail("The filter {} of {} characters is longer than {} characters", what, text.size(),
                TBaseDocFilter::kMaxTextLength - 1);
  }
  return std::string(text);
}

}  // namespace

TBaseDocFilter::TBaseDocFilter(std::uint16_t flags, std::uint16_t docTypes, std::string_view name,
                               std::string_view masks)
    : docTypes_(docTypes), flags_(flags), name_(CheckedText(name, "name")), masks_(CheckedText(masks, "mask")) {}

TBaseDocFilter::~TBaseDocFilter() = default;

void TBaseDocFilter::SetId(std::uint16_t id) {
  id_ = id;
  for (auto& sub : subFilters_) sub->SetId(id);
}

std::unique_ptr<TAutoImportConfig> TBaseDocFilter::CreateAutoImportConfig() {
  return NewLMObject<TLMPropertySet>(nullptr);
}

std::uint16_t TBaseDocFilter::DetectAutoImportConfig(const std::filesystem::path& file,
                                                     std::unique_ptr<TAutoImportConfig>& config) {
  const std::uint16_t code = ProbeFile(file);
  if (code != doc_code::kOk) return code;
  if (!config) {
    config = CreateAutoImportConfig();
    if (config && !KeepAutoImportConfig(*config)) config.reset();
  }
  return doc_code::kOk;
}

bool TBaseDocFilter::HasOptions(std::uint16_t kind) { return options_ && options_->HasOptions(kind); }

bool TBaseDocFilter::EditOptions(std::uint16_t kind) {
  if (!options_) return true;
  if (manager_ && (!manager_->IsInteractive() || (manager_->GetOptions() & doc_manager_option::kNoOptionDialogs)))
    return true;
  return options_->EditOptions(kind, *this);
}

TDocRef TBaseDocFilter::ReadFile(const std::filesystem::path& file, std::uint16_t& code) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    code = doc_code::kReadError;
    return nullptr;
  }
  TBufStream stream(file, FileOpenMode::Read, kReadBufferSize);
  if (!stream.IsOK()) {
    code = doc_code::kReadError;
    return nullptr;
  }
  return ReadStream(stream, code);
}

std::uint16_t TBaseDocFilter::ProbeFile(const std::filesystem::path& file) {
  probing_ = true;
  std::uint16_t code = doc_code::kOk;
  try {
    ReadFile(file, code);
  } catch (...) {
    probing_ = false;
    throw;
  }
  probing_ = false;
  return code;
}

std::uint16_t TBaseDocFilter::WriteFile(const std::filesystem::path& file, TManagedDocument& document) {
  TSafeFileStream stream(file);
  if (!stream.IsOK()) return doc_code::kCannotCreate;
  const std::uint16_t code = WriteStream(stream, document);
  if (code != doc_code::kOk) return code;  // the stream goes without Close: the old file stays
  if (!stream.IsOK() || !stream.Close()) return doc_code::kCannotCreate;
  return doc_code::kOk;
}

TDocRef TBaseDocFilter::ReadStream(TBaseStream& /*stream*/, std::uint16_t& code) {
  code = doc_code::kNotMine;
  return nullptr;
}

std::uint16_t TBaseDocFilter::WriteStream(TBaseStream& /*stream*/, TManagedDocument& /*document*/) {
  return doc_code::kOk;
}

std::unique_ptr<TAutoImportConfig> TBaseDocFilter::EditAutoImportConfig(std::uint16_t& result,
                                                                        std::string& /*configText*/) {
  result = 1;
  return nullptr;
}

std::uint16_t TBaseDocFilter::TestAutoImportConfig(const std::filesystem::path& file, std::string& configText) {
  std::string saved;
  if (autoImportConfig_) {
    saved = autoImportConfig_->SaveToXmlText();
  } else {
    autoImportConfig_ = CreateAutoImportConfig();
  }
  if (!configText.empty()) {
    if (autoImportConfig_) autoImportConfig_->LoadFromXmlText(configText);
  } else if (!UsesAutoImportConfig(autoImportConfig_.get())) {
    ClearAutoImportConfig();
  }
  std::uint16_t code = doc_code::kNotMine;
  try {
    std::unique_ptr<TAutoImportConfig> config;
    code = DetectAutoImportConfig(file, config);
    if (config) configText = config->SaveToXmlText();
  } catch (const std::exception&) {
    code = doc_code::kNotMine;
  }
  if (saved.empty()) {
    ClearAutoImportConfig();
  } else {
    if (!autoImportConfig_) autoImportConfig_ = CreateAutoImportConfig();
    autoImportConfig_->LoadFromXmlText(saved);
  }
  return code;
}

void TBaseDocFilter::SetAutoImportConfig(const TAutoImportConfig* source) {
  if (source == autoImportConfig_.get()) return;
  autoImportConfig_.reset();
  if (!source) return;
  autoImportConfig_ = CreateAutoImportConfig();
  if (autoImportConfig_) autoImportConfig_->Assign(*source);
}

void TBaseDocFilter::ClearAutoImportConfig() { autoImportConfig_.reset(); }

bool TBaseDocFilter::MatchesName(std::string_view name) const {
  if (SameText(name_, name)) return true;
  return std::any_of(aliases_.begin(), aliases_.end(), [&](const std::string& alias) { return SameText(alias, name); });
}

TBaseDocFilter* TBaseDocFilter::MatchFilter(std::uint16_t docTypes, std::uint16_t localDocTypes,
                                            std::uint16_t flagMask) {
  const auto matches = [&](const TBaseDocFilter& filter) {
    return (filter.docTypes_ & docTypes) != 0 && (filter.localDocTypes_ & localDocTypes) != 0 &&
           (filter.flags_ & flagMask) != 0;
  };
  if (!IsGroup()) return matches(*this) ? this : nullptr;
  bool first = true;
  for (auto& sub : subFilters_) {
    if (!matches(*sub)) continue;
    if (first) matched_.clear();
    first = false;
    matched_.push_back(sub.get());
  }
  return first ? nullptr : matched_.front();
}

TBaseDocFilter* TBaseDocFilter::FindSubFilterByName(std::string_view name) const {
  if (!IsGroup()) return nullptr;
  for (TBaseDocFilter* sub : matched_) {
    if (sub->MatchesName(name)) return sub;
  }
  return nullptr;
}

bool TBaseDocFilter::IsCurrentFilterFor(std::uint16_t kind) const {
  if (!manager_) return true;
  return id_ == manager_->RememberedFilterId(kind);
}

bool TBaseDocFilter::MatchesFileMask(const std::filesystem::path& file) const {
  return !masks_.empty() && MaskListMatches(file.filename().string(), masks_);
}

std::vector<std::string> MaskExtensions(std::string_view masks) {
  std::vector<std::string> extensions;
  std::size_t start = 0;
  while (start < masks.size()) {
    const std::size_t end = std::min(masks.find_first_of(" ;", start), masks.size());
    const std::string_view token = masks.substr(start, end - start);
    start = end + 1;
    const std::size_t dot = token.find('.');
    if (dot != 1 || token[0] != '*') continue;
    const std::string_view extension = token.substr(2);
    if (extension.find('*') != std::string_view::npos) continue;
    extensions.push_back(LowStr(extension));
  }
  return extensions;
}

std::filesystem::path TBaseDocFilter::AdjustExtension(const std::filesystem::path& file, bool append) const {
  const std::vector<std::string> extensions = MaskExtensions(masks_);
  if (extensions.empty()) return file;
  std::string own = file.extension().string();
  if (!own.empty()) own = LowStr(own.substr(1));
  if (!own.empty() && std::find(extensions.begin(), extensions.end(), own) != extensions.end()) return file;
  const std::string& wanted = extensions.front();
  // The mask "*.*" counts with the extension "*", which every name has.
  if (wanted.empty()) return file;
  std::filesystem::path result = file;
  if (append && !own.empty()) return result += "." + wanted;
  return result.replace_extension(wanted);
}

std::string TBaseDocFilter::GetDefaultExtension() const {
  const std::string_view first = std::string_view(masks_).substr(0, masks_.find(';'));
  const std::size_t dot = first.rfind('.');
  return dot == std::string_view::npos ? std::string() : std::string(TrimView(first.substr(dot + 1)));
}

void TBaseDocFilter::AddSubFilter(std::unique_ptr<TBaseDocFilter> sub) {
  if (!sub) return;
  sub->SetId(id_);
  TBaseDocFilter* raw = sub.get();
  if (std::find(matched_.begin(), matched_.end(), raw) == matched_.end()) matched_.push_back(raw);
  subFilters_.push_back(std::move(sub));
  ReadDefaultSubfilters();
  MoveDefaultSubFilterFirst();
}

void TBaseDocFilter::ReadDefaultSubfilters() {
  defaultSubType_ = 0;
  if (!manager_ || manager_->RegistryKey().empty()) return;
  defaultSubType_ = static_cast<std::uint16_t>(
      UserRegReadDWordDef(manager_->RegistryKey() + std::string(kDefSubfiltersKey), name_, 0));
}

void TBaseDocFilter::MoveDefaultSubFilterFirst() {
  if (defaultSubType_ == 0) return;
  const auto isDefault = [&](const TBaseDocFilter* sub) { return sub->docTypes_ == defaultSubType_; };
  auto inMatched = std::find_if(matched_.begin(), matched_.end(), isDefault);
  if (inMatched != matched_.end()) std::rotate(matched_.begin(), inMatched, inMatched + 1);
  auto inSubs = std::find_if(subFilters_.begin(), subFilters_.end(),
                             [&](const std::unique_ptr<TBaseDocFilter>& sub) { return isDefault(sub.get()); });
  if (inSubs != subFilters_.end()) std::rotate(subFilters_.begin(), inSubs, inSubs + 1);
}

}  // namespace ventrolo
