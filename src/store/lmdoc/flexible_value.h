// The typed value of the spectroscopy document model: a number, a character, a text, a date, an owned
// object or a reference to an object kept in the model. Table fields and property values are flexible
// values. A value converts between these forms (a failed conversion raises EValueCastException) and has
// a stream form whose size field lets a reader skip what it does not know (docs/formats.md, "Spectroscopy
// documents").
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/exceptions.h"
#include "base/stream.h"

namespace ventrolo {

class TLMDataModel;
class TLMPersistentObject;
class TBaseDataObject;
class TOwnedDataSource;

/// The value type codes; they are stored.
enum class LMType : std::uint8_t {
  Unknown = 0,
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Word = 4,
  Int16 = 5,
  Integer = 6,
  DWord = 7,
  Single = 8,
  Double = 9,
  Date = 10,
  Extended = 12,
  String = 18,
  Object = 19,
  ObjectRef = 20,
};

class EFlexibleValueException : public EQORException {
 public:
  using EQORException::EQORException;
};
class EValueCastException : public EFlexibleValueException {
 public:
  using EFlexibleValueException::EFlexibleValueException;
};

/// Whether a type code is one of the table's.
bool IsLMType(std::uint8_t code);
/// "lmdt_Integer" and so on; the text is left as it was for an unused code.
void LMDataTypeName(std::uint8_t code, std::string& text);
std::string LMDataTypeName(std::uint8_t code);
/// The type of a name, without regard to case; Unknown for any other text.
LMType LMDataTypeFromName(std::string_view name);
/// The bytes of a type's own storage (4 for the text and the holders); 0 for unused codes.
int LMDataTypeSize(std::uint8_t code);

class TLMFlexibleValue {
 public:
  /// A value with its own storage: zeros, an empty text or an empty holder (made on first use, when the
  /// derived value that answers GetModel is whole).
  TLMFlexibleValue(LMType type, bool assigned);
  /// A plain value; one of an object type with a class id starts holding a new object of that class.
  /// Derived values call InitObjectClass at the end of their own constructors.
  static std::unique_ptr<TLMFlexibleValue> Create(LMType type, std::uint8_t classId, bool assigned);
  TLMFlexibleValue(const TLMFlexibleValue&) = delete;
  TLMFlexibleValue& operator=(const TLMFlexibleValue&) = delete;
  virtual ~TLMFlexibleValue();

  /// A copy of source's type, state and content into this (new) value; an object is copied into a new
  /// object of this value's model, and a reference becomes a reference to that copy under no key.
  void CopyFrom(const TLMFlexibleValue& source);
  static std::unique_ptr<TLMFlexibleValue> CreateCopy(const TLMFlexibleValue& source);
  /// Reads the stream form into a new value; the type is defaultType when the stream carries none.
  static std::unique_ptr<TLMFlexibleValue> Load(TBaseStream& stream, LMType defaultType);
  /// Reads the stream form into this value, which a derived class has just made.
  void LoadFrom(TBaseStream& stream, LMType defaultType);
  void Store(TBaseStream& stream, bool withType) const;

  LMType ValueType() const { return type_; }
  /// A new type gets new storage (zeros, an empty text, an empty holder); the state stays.
  void SetValueType(LMType type);
  bool IsAssigned() const { return assigned_; }
  void SetAssigned(bool assigned) { assigned_ = assigned; }

  float AsSingle() const;
  double AsDouble() const;
  std::int32_t AsInteger() const;
  std::uint16_t AsWord() const;
  std::string AsString() const;
  /// The held object, loaded through a reference when needed; null for Unknown.
  TLMPersistentObject* AsObject();
  void SetAsInteger(std::int32_t value);
  void SetAsWord(std::uint16_t value);
  void SetAsString(std::string_view text);
  void SetAsDouble(double value);
  /// A Char value (an Unknown one becomes Char).
  void SetAsChar(char value);
  /// Takes the object (the previous one is freed).
  void SetAsObject(std::unique_ptr<TLMPersistentObject> object);

  /// For the object types: the holder, made on first use; null for other types.
  TOwnedDataSource* ObjectSource();
  std::uint8_t ObjectClassID();
  /// Makes a new object of the class registered under id (none for an unknown id) unless the value
  /// already holds one of that class; a value of another type becomes an Object value first.
  void SetObjectClassID(std::uint8_t id);
  /// For a reference: stores the held object in the model (and lets go of it with release).
  void SaveHeldObject(bool release);
  void SetObjectModel(TLMDataModel* model);

  /// Called after every successful change.
  virtual void Changed() {}
  /// The model in which held objects live.
  virtual TLMDataModel* GetModel() const { return nullptr; }
  /// The data object told when a held object changes.
  virtual TBaseDataObject* GetOwner() const { return nullptr; }

  /// The raw bytes of the number types (ten for Extended, which holds its value as a double here).
  const std::array<std::uint8_t, 10>& Bytes() const { return bytes_; }

 protected:
  void InitObjectClass(std::uint8_t classId);

 private:
  [[noreturn]] void CastFail(std::string_view form) const;
  /// The value of a whole-number kind (Unknown as 0, Boolean as 0 or 1); none for the other kinds.
  std::optional<std::int64_t> WholeNumber() const;
  void MakeStorage();
  void FreeStorage();
  template <typename T>
  T Get() const;
  template <typename T>
  void Put(T value);
  void SetChanged();
  void ReadPayload(TBaseStream& stream);
  void WritePayload(TBaseStream& stream) const;
  bool SetNumberText(std::string_view text);

  LMType type_ = LMType::Unknown;
  bool assigned_ = true;
  std::array<std::uint8_t, 10> bytes_{};
  std::string text_;
  std::unique_ptr<TOwnedDataSource> holder_;
};

/// The readers for a value that may be missing (a parameter that was never set): 0, the empty text or
/// null for no value.
float AsSingleOf(const TLMFlexibleValue* value);
std::int32_t AsIntegerOf(const TLMFlexibleValue* value);
std::uint16_t AsWordOf(const TLMFlexibleValue* value);
std::string AsStringOf(const TLMFlexibleValue* value);
TLMPersistentObject* AsObjectOf(TLMFlexibleValue* value);

/// The date-time text of a value of type Date ("2024-05-17 13:45:00"; the time is left out when 0) and
/// its reader, which takes the same forms.
std::string LMDateText(double dateTime);
bool LMTextToDate(std::string_view text, double& dateTime);

}  // namespace ventrolo
