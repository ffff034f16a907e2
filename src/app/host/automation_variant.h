// The values of late-bound calls between programs of the family. A caller packs its parameters into one
// automation variant (a single value, or an array of them); the receiving program turns that into a list of
// argument records for its main window and packs the records of the answer into a variant again. Texts of
// variants are UTF-16, as the family's interfaces carry them; argument strings are the program's code page.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/host/auto_object.h"
#include "base/base_object.h"

namespace ventrolo {

/// The type codes of automation variants; the values are those of the family's interfaces.
enum class VariantType : std::uint16_t {
  Empty = 0,
  Null = 1,
  SmallInt = 2,
  Integer = 3,
  Single = 4,
  Double = 5,
  Currency = 6,
  Date = 7,
  String = 8,
  Dispatch = 9,
  Error = 10,
  Boolean = 11,
  Variant = 12,
  Unknown = 13,
  Array = 0x2000,
};

class TAutoVariant {
 public:
  using Array = std::vector<TAutoVariant>;

  TAutoVariant() = default;
  static TAutoVariant Null() { return TAutoVariant(VariantType::Null, std::monostate{}); }
  static TAutoVariant SmallInt(std::int16_t value) { return {VariantType::SmallInt, std::int32_t{value}}; }
  static TAutoVariant Integer(std::int32_t value) { return {VariantType::Integer, value}; }
  static TAutoVariant Single(float value) { return {VariantType::Single, double{value}}; }
  static TAutoVariant Double(double value) { return {VariantType::Double, value}; }
  /// Currency counts ten-thousandths.
  static TAutoVariant Currency(std::int64_t value) { return {VariantType::Currency, value}; }
  /// Days since 30 December 1899.
  static TAutoVariant Date(double value) { return {VariantType::Date, value}; }
  static TAutoVariant String(std::u16string value) { return {VariantType::String, std::move(value)}; }
  static TAutoVariant Boolean(bool value) { return {VariantType::Boolean, value}; }
  static TAutoVariant Error(std::int32_t code) { return {VariantType::Error, code}; }
  static TAutoVariant Dispatch(std::shared_ptr<IAutoObject> value) { return {VariantType::Dispatch, std::move(value)}; }
  static TAutoVariant Unknown(std::shared_ptr<IAutoObject> value) { return {VariantType::Unknown, std::move(value)}; }
  /// A variant array of variants with its lower bound.
  static TAutoVariant MakeArray(Array elements, std::int32_t lowBound = 0);

  VariantType Type() const { return type_; }
  bool IsArray() const { return type_ == VariantType::Array; }
  bool IsEmptyOrNull() const { return type_ == VariantType::Empty || type_ == VariantType::Null; }

  /// The value as stored; each raises EFail for a variant of another type.
  std::int32_t AsInteger() const;
  double AsDouble() const;
  std::int64_t AsCurrency() const;
  const std::u16string& AsString() const;
  bool AsBoolean() const;
  const std::shared_ptr<IAutoObject>& AsInterface() const;
  const Array& Elements() const;
  std::int32_t LowBound() const { return lowBound_; }

  bool operator==(const TAutoVariant&) const = default;

 private:
  using Value = std::variant<std::monostate, std::int32_t, std::int64_t, double, bool, std::u16string,
                             std::shared_ptr<IAutoObject>, Array>;
  TAutoVariant(VariantType type, Value value) : type_(type), value_(std::move(value)) {}

  template <typename T>
  const T& Get(const char* what) const;

  VariantType type_ = VariantType::Empty;
  Value value_;
  std::int32_t lowBound_ = 0;
};

/// The kinds of argument records; the values are the family's.
enum class ArgumentKind : std::uint8_t {
  Integer = 0,
  Boolean = 1,
  Char = 2,
  Extended = 3,
  ShortString = 4,
  Pointer = 5,
  PChar = 6,
  Object = 7,
  Class = 8,
  WideChar = 9,
  PWideChar = 10,
  String = 11,
  Currency = 12,
  Variant = 13,
  Interface = 14,
  WideString = 15,
};

/// One element of a late-bound argument list. The record owns what it holds: an object, a string, a
/// variant or an interface goes with it.
struct TArgument {
  ArgumentKind Kind = ArgumentKind::Integer;
  std::int32_t Integer = 0;
  bool Boolean = false;
  double Extended = 0.0;
  std::int64_t Currency = 0;
  /// Kinds Char, ShortString, PChar and String, in the program's code page.
  std::string Text;
  /// Kinds WideChar, PWideChar and WideString.
  std::u16string WideText;
  std::unique_ptr<TBaseObject> Object;
  std::shared_ptr<IAutoObject> Interface;
  std::shared_ptr<TAutoVariant> Variant;

  static TArgument OfInteger(std::int32_t value);
  static TArgument OfBoolean(bool value);
  static TArgument OfExtended(double value);
  static TArgument OfString(std::string value);
  static TArgument OfWideString(std::u16string value);
  static TArgument OfObject(std::unique_ptr<TBaseObject> object);
  static TArgument OfInterface(std::shared_ptr<IAutoObject> object);
};
using TArgumentList = std::vector<TArgument>;

/// The variant of one record. Raises EFail "Objects are not allowed except TMemStream" for another object
/// and "Unsupported type" for pointers, classes and currency.
TAutoVariant ArgumentToVariant(const TArgument& argument);
/// The integer 1 for an empty list, the one element's variant for one record, else an array (0..n-1). The
/// objects of the list are freed afterwards and their records become integers 0: the memory streams now
/// travel inside the variant.
TAutoVariant ArgumentsToVariant(TArgumentList& arguments);
/// The record of one variant. Raises EFail "Unsupported type" for empty, null, currency, date, error and
/// nested variants and for any type code above 13. A stream that carries a memory stream becomes that
/// memory stream, owned by the record.
TArgument VariantToArgument(const TAutoVariant& value);
/// Nothing for an empty or null variant, one record per element of an array, else one record.
TArgumentList VariantToArguments(const TAutoVariant& value);

/// Frees what the record owns and makes it an integer 0.
void FreeArgument(TArgument& argument);
/// Frees the record's object only.
void FreeArgumentObject(TArgument& argument);

}  // namespace ventrolo
