#include "store/lmdoc/property_set.h"

#include "system/xml_dom.h"

namespace ventrolo {

namespace {

constexpr std::uint8_t kPropertiesTag = 0;
constexpr std::uint32_t kAnyChange = 0xFFFFFFFF;
constexpr std::string_view kTypePrefix = "lmdt_";
/// The smallest stored property: an empty name and a value of type Unknown.
constexpr std::int64_t kMinStoredProperty = 5;

bool HoldsObjects(LMType type) { return type == LMType::Object || type == LMType::ObjectRef; }

}  // namespace

TLMPropertySetFlexibleValue::TLMPropertySetFlexibleValue(TLMPropertySet* set, LMType type)
    : TLMFlexibleValue(type, true), set_(set) {}

void TLMPropertySetFlexibleValue::Changed() {
  if (set_) set_->DataChanged(kAnyChange);
}

TLMFlexibleValue& TLMPropertySet::Property(std::string_view name) {
  auto& slot = properties_[std::string(name)];
  if (!slot) slot = std::make_unique<TLMPropertySetFlexibleValue>(this, LMType::Unknown);
  return *slot;
}

TLMPropertySet& TLMPropertySet::SubSet(std::string_view name) {
  TLMFlexibleValue& value = Property(name);
  if (auto* set = dynamic_cast<TLMPropertySet*>(value.AsObject())) return *set;
  value.SetAsObject(NewLMObject<TLMPropertySet>(nullptr));
  return *static_cast<TLMPropertySet*>(value.AsObject());
}

void TLMPropertySet::Clear() {
  if (properties_.empty()) return;
  properties_.clear();
  DataChanged(kAnyChange);
}

void TLMPropertySet::ForEach(const std::function<void(const std::string&, TLMFlexibleValue&)>& action) {
  for (auto& [name, value] : properties_) action(name, *value);
}

std::string TLMPropertySet::FirstThat(const std::function<bool(const std::string&, TLMFlexibleValue&)>& test) {
  for (auto& [name, value] : properties_) {
    if (test(name, *value)) return name;
  }
  return {};
}

void TLMPropertySet::Assign(const TLMPersistentObject& source) {
  TLMPersistentObject::Assign(source);
  properties_.clear();
  const auto* from = dynamic_cast<const TLMPropertySet*>(&source);
  if (!from) return;
  for (const auto& [name, value] : from->properties_) {
    auto copy = std::make_unique<TLMPropertySetFlexibleValue>(this, value->ValueType());
    copy->CopyFrom(*value);
    properties_[name] = std::move(copy);
  }
}

void TLMPropertySet::Store(TBaseStream& stream) {
  stream.BeginWriteEmptyHeader();
  StoreName(stream);
  stream.BeginWriteBlock(kPropertiesTag);
  stream.WriteLong(Count());
  for (const auto& [name, value] : properties_) {
    stream.WriteStr(name);
    value->Store(stream, true);
  }
  stream.EndWriteBlock();
  stream.EndWriteValueBlock();
}

void TLMPropertySet::Load(TBaseStream& stream) {
  properties_.clear();
  stream.BeginReadValueBlockEmpty();
  LoadName(stream);
  stream.BeginReadBlock();
  const std::int32_t count = stream.ReadLong();
  if (stream.IsOK() && (count < 0 || count > (stream.GetSize() - stream.GetPos()) / kMinStoredProperty)) {
    stream.Error(kStreamBadData, count);
  }
  for (std::int32_t i = 0; i < count && stream.IsOK(); ++i) {
    std::string name = stream.ReadStr();
    auto value = std::make_unique<TLMPropertySetFlexibleValue>(this, LMType::Unknown);
    value->LoadFrom(stream, LMType::Unknown);
    if (stream.IsOK()) properties_[std::move(name)] = std::move(value);
  }
  stream.EndReadBlock();
  stream.EndReadBlock();
}

void TLMPropertySet::WriteProperties(sys::XmlElement& element) {
  for (auto& [name, value] : properties_) {
    sys::XmlElement& property = element.AppendChild("property");
    property.SetAttribute("Name", name);
    const std::string typeName = LMDataTypeName(static_cast<std::uint8_t>(value->ValueType()));
    property.SetAttribute("Type", typeName.size() > kTypePrefix.size() ? typeName.substr(kTypePrefix.size()) : "");
    if (!HoldsObjects(value->ValueType())) {
      property.SetAttribute("Value", value->AsString());
    } else if (auto* nested = dynamic_cast<TLMPropertySet*>(value->AsObject())) {
      nested->WriteProperties(property.AppendChild(std::string(kRootElement)));
    }
  }
}

void TLMPropertySet::ReadProperties(const sys::XmlElement& element) { ReadPropertiesAt(element, 0); }

void TLMPropertySet::ReadPropertiesAt(const sys::XmlElement& element, int depth) {
  if (depth > kMaxLMObjectDepth) throw ELMDocError("Property sets are nested more than {} deep", kMaxLMObjectDepth);
  BeginUpdate();
  try {
    for (const auto& child : element.Children()) {
      const std::string name = child->Attribute("Name");
      if (name.empty()) continue;
      const LMType type = LMDataTypeFromName(std::string(kTypePrefix) + child->Attribute("Type", "Unknown"));
      auto value = std::make_unique<TLMPropertySetFlexibleValue>(this, type);
      if (HoldsObjects(type)) {
        if (child->Children().size() == 1 && child->Children().front()->Name() == kRootElement) {
          auto nested = NewLMObject<TLMPropertySet>(nullptr);
          nested->ReadPropertiesAt(*child->Children().front(), depth + 1);
          value->SetAsObject(std::move(nested));
        }
      } else if (type == LMType::Char) {
        // A character is written as its own text; an empty text is the character 0.
        const std::string text = child->Attribute("Value");
        value->SetAsChar(text.empty() ? '\0' : text.front());
      } else {
        value->SetAsString(child->Attribute("Value"));
      }
      properties_[name] = std::move(value);
    }
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

std::string TLMPropertySet::SaveToXmlText() {
  sys::XmlElement root{std::string(kRootElement)};
  WriteProperties(root);
  return sys::WriteXml(root);
}

bool TLMPropertySet::LoadFromXmlText(std::string_view text, std::string* error) {
  BeginUpdate();
  Clear();
  bool read = false;
  try {
    if (std::optional<sys::XmlElement> root = sys::ParseXml(text, error)) {
      ReadProperties(*root);
      read = true;
    }
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
  return read;
}

}  // namespace ventrolo
