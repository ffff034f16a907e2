// Root of the program's non-visual classes. It gives every such class a virtual destructor, the
// XML form (read and written only by classes that have one) and the 16-bit type id under which the
// stream-type registry puts and gets the object.
#pragma once

#include <cstdint>
#include <memory>

namespace ventrolo {

class TXmlElement;

/// 16-bit id of a streamable class; kNotStreamable for a class that streams cannot put or get.
using StreamTypeId = std::uint16_t;
inline constexpr StreamTypeId kNotStreamable = 0;

class TBaseObject {
 public:
  TBaseObject() = default;
  virtual ~TBaseObject() = default;

  /// Fills the object from its XML element. Classes without an XML form raise EAbstract.
  virtual void LoadXML(const TXmlElement& element);
  /// Writes the object's fields into an element that the caller has named.
  virtual void StoreXML(TXmlElement& element) const;
  /// The id under which the stream-type registry knows this class.
  virtual StreamTypeId ObjectTypeId() const { return kNotStreamable; }

 protected:
  TBaseObject(const TBaseObject&) = default;
  TBaseObject& operator=(const TBaseObject&) = default;
  TBaseObject(TBaseObject&&) = default;
  TBaseObject& operator=(TBaseObject&&) = default;
};

/// True when the object is an instance of T or of a descendant.
template <typename T, typename U>
bool ObjIs(const U* object) {
  return dynamic_cast<const T*>(object) != nullptr;
}

}  // namespace ventrolo
