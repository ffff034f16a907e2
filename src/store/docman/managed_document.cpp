#include "store/docman/managed_document.h"

#include "store/docman/files_origin.h"
#include "store/lmdoc/macro_command.h"
#include "system/system_info.h"

namespace ventrolo {

namespace {

/// The flags of the change notice that follows a change of a name or of the source path.
constexpr std::uint32_t kNamesChangedNotice = 1;

constexpr std::string_view kDocTypeParam = "DocType";
constexpr std::string_view kLocalDocTypeParam = "LocalDocType";
constexpr std::string_view kMinPackVersionParam = "MinPackVersion";
constexpr std::string_view kVersionErrorParam = "VersionError";

TLMDocTableField* Parameter(TManagedDocument& doc, std::string_view name, bool create) {
  TLMDocParameters* parameters = doc.Root().GetParameters(create);
  return parameters ? parameters->GetValue(name, create) : nullptr;
}

void SetWordParameter(TManagedDocument& doc, std::string_view name, std::uint16_t value) {
  TLMDocTableField* field = Parameter(doc, name, true);
  if (!field) return;
  if (field->ValueType() == LMType::Unknown) field->SetValueType(LMType::Word);
  field->SetAsWord(value);
}

template <typename Change>
void ForChain(TManagedDocument& doc, Change change) {
  for (TManagedDocument* member : DocChain(doc)) change(*member);
}

}  // namespace

TManagedDocument::TManagedDocument(std::unique_ptr<TLMDocBinaryModel> model, TLMDocument* root)
    : model_(std::move(model)), root_(root) {}

TManagedDocument::~TManagedDocument() {
  // A long chain is let go one member at a time, not by a recursion as deep as the chain.
  TDocRef next = std::move(NextDocument);
  while (next && next.use_count() == 1) next = std::move(next->NextDocument);
}

TDocRef TManagedDocument::Create() {
  auto model = std::make_unique<TLMDocBinaryModel>();
  auto root = NewLMObject<TLMDocument>(model.get());
  TLMDocument* made = root.get();
  model->SetRootObject(std::move(root));
  return TDocRef(new TManagedDocument(std::move(model), made));
}

TDocRef TManagedDocument::Adopt(std::unique_ptr<TLMDocBinaryModel> model) {
  if (!model) return nullptr;
  auto* root = dynamic_cast<TLMDocument*>(model->GetRootObject());
  if (!root) return nullptr;
  return TDocRef(new TManagedDocument(std::move(model), root));
}

std::vector<TManagedDocument*> DocChain(TManagedDocument& doc) {
  std::vector<TManagedDocument*> chain;
  for (TManagedDocument* member = &doc; member; member = member->NextDocument.get()) {
    // A chain that leads back into itself is walked once.
    if (std::find(chain.begin(), chain.end(), member) != chain.end()) break;
    chain.push_back(member);
  }
  return chain;
}

void SetDocFileName(TManagedDocument& doc, const std::filesystem::path& name) {
  doc.FileName = name;
  doc.Root().DataChanged(kNamesChangedNotice);
}

void SetDocFileNameAll(TManagedDocument& doc, const std::filesystem::path& name) {
  ForChain(doc, [&](TManagedDocument& member) {
    member.Root().BeginUpdate();
    member.SourcePath = name;
    SetDocFileName(member, name);
    member.Root().EndUpdate();
  });
}

void SetDocSourcePath(TManagedDocument& doc, const std::filesystem::path& path) {
  ForChain(doc, [&](TManagedDocument& member) {
    member.SourcePath = path;
    if (member.FileName.empty() && !path.empty()) member.FileName = path;
    // The document's own name is stored in it; a path of this machine does not go into the file.
    member.Root().DataChanged(kNamesChangedNotice);
  });
}

void SetDocMode(TManagedDocument& doc, DocMode mode) {
  ForChain(doc, [&](TManagedDocument& member) { member.Mode = mode; });
}

void SetDocFilterId(TManagedDocument& doc, std::uint32_t id) {
  ForChain(doc, [&](TManagedDocument& member) { member.FilterId = id; });
}

void SetDocConnected(TManagedDocument& doc, bool connected) {
  ForChain(doc, [&](TManagedDocument& member) { member.Connected = connected; });
}

void SetNextDocument(TManagedDocument& doc, TDocRef next) {
  // The new successor is taken before the old one goes, so that linking the same document again keeps it.
  TDocRef old = std::move(doc.NextDocument);
  doc.NextDocument = std::move(next);
}

void THistoryMark::Undo() {
  for (TManagedDocument* doc : added_) {
    if (doc->History) doc->History->RemoveLast();
  }
  added_.clear();
}

THistoryMark AddDocHistoryEntry(TManagedDocument& doc, const TMacroCommandInfo& command) {
  THistoryMark mark;
  const std::string user = sys::LoginName();
  ForChain(doc, [&](TManagedDocument& member) {
    try {
      if (!member.History) member.History = std::make_unique<TDocHistory>();
    } catch (const std::exception&) {
      return;
    }
    const std::size_t before = member.History->Items().size();
    member.History->SetUser(user);
    member.History->Add(command);
    if (member.History->Items().size() > before) mark.added_.push_back(&member);
  });
  return mark;
}

std::uint16_t GetDocType(TManagedDocument& doc) {
  // Asking for the type adds nothing to a document that has none.
  TLMDocTableField* field = Parameter(doc, kDocTypeParam, false);
  const std::uint16_t value = field ? field->AsWord() : 0;
  if (value != 0) return value;
  if (doc.CachedDocType == 0) return 0;
  SetDocType(doc, doc.CachedDocType);
  return doc.CachedDocType;
}

void SetDocType(TManagedDocument& doc, std::uint16_t type) {
  doc.CachedDocType = type;
  SetWordParameter(doc, kDocTypeParam, type);
}

std::uint16_t GetLocalDocType(TManagedDocument& doc) {
  if (TLMDocTableField* field = Parameter(doc, kLocalDocTypeParam, false)) return field->AsWord();
  SetLocalDocType(doc, 1);
  return 1;
}

void SetLocalDocType(TManagedDocument& doc, std::uint16_t type) { SetWordParameter(doc, kLocalDocTypeParam, type); }

float GetMinPackVersion(TManagedDocument& doc) {
  TLMDocTableField* field = Parameter(doc, kMinPackVersionParam, false);
  return field ? field->AsSingle() : 0.0f;
}

std::string GetVersionError(TManagedDocument& doc) {
  TLMDocTableField* field = Parameter(doc, kVersionErrorParam, false);
  return field ? field->AsString() : std::string();
}

}  // namespace ventrolo
