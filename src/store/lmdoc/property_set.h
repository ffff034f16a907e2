// A property set: named, typed values (flexible values) in name order, which may hold further sets, so
// that sets nest into a tree. Besides the stored form of every model object it has an XML form with the
// root element "PropertySet", in which configurations are kept (docs/formats.md, "Spectroscopy
// documents").
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "store/lmdoc/lm_object.h"

namespace ventrolo {

namespace sys {
class XmlElement;
}

class TLMPropertySet;

class TLMPropertySetFlexibleValue final : public TLMFlexibleValue {
 public:
  TLMPropertySetFlexibleValue(TLMPropertySet* set, LMType type);
  /// A change of any property is a change of the whole set.
  void Changed() override;

 private:
  TLMPropertySet* set_;
};

class TLMPropertySet final : public TLMPersistentObject {
 public:
  static constexpr std::uint8_t kClassID = 15;
  static constexpr std::string_view kClassName = "TLMPropertySet";
  static constexpr std::string_view kRootElement = "PropertySet";
  std::uint8_t ClassID() const override { return kClassID; }

  /// The value under the name; a new Unknown value is put there first when there is none.
  TLMFlexibleValue& Property(std::string_view name);
  /// The nested set under the name, made when the value holds none; a value of a type that holds no
  /// object raises EValueCastException.
  TLMPropertySet& SubSet(std::string_view name);
  bool HasProperty(std::string_view name) const { return properties_.contains(std::string(name)); }
  /// Removes every property; one change notice when there were any.
  void Clear();
  int Count() const { return static_cast<int>(properties_.size()); }
  void ForEach(const std::function<void(const std::string&, TLMFlexibleValue&)>& action);
  std::string FirstThat(const std::function<bool(const std::string&, TLMFlexibleValue&)>& test);

  void Assign(const TLMPersistentObject& source) override;
  void Load(TBaseStream& stream) override;
  void Store(TBaseStream& stream) override;

  void WriteProperties(sys::XmlElement& element);
  /// Adds the properties that the children of the element describe (in one change notice); a value that
  /// its type cannot take raises, and the properties read before it stay.
  void ReadProperties(const sys::XmlElement& element);
  std::string SaveToXmlText();
  /// Replaces the content by the text's; a text that is no XML leaves the set empty and answers false.
  bool LoadFromXmlText(std::string_view text, std::string* error = nullptr);

 private:
  void ReadPropertiesAt(const sys::XmlElement& element, int depth);
  std::map<std::string, std::unique_ptr<TLMPropertySetFlexibleValue>> properties_;
};

}  // namespace ventrolo
