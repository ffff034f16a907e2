#include "app/host/automation_variant.h"

#include "app/host/com_stream.h"
#include "base/exceptions.h"
#include "base/mem_stream.h"
#include "system/code_page.h"

namespace ventrolo {
namespace {

constexpr const char* kUnsupportedType = "Unsupported type";
constexpr const char* kOnlyMemStreams = "Objects are not allowed except TMemStream";
/// Type codes above this one have no argument record.
constexpr auto kLastConvertibleType = VariantType::Unknown;

TAutoVariant ObjectToVariant(const TBaseObject* object) {
  const auto* memory = dynamic_cast<const TMemStream*>(object);
  if (!memory) throw EFail(kOnlyMemStreams);
  std::shared_ptr<IAutoObject> stream = MemStreamToIStream(*memory);
  return TAutoVariant::Unknown(std::move(stream));
}

TArgument UnknownToArgument(const std::shared_ptr<IAutoObject>& object) {
  if (auto* stream = dynamic_cast<IComStream*>(object.get())) {
    const std::uint64_t position = stream->Position();
    if (std::unique_ptr<TMemStream> memory = IStreamToMemStreamChecked(stream)) {
      return TArgument::OfObject(std::move(memory));
    }
    stream->Seek(position);
  }
  return TArgument::OfInterface(object);
}

}  // namespace

TAutoVariant TAutoVariant::MakeArray(Array elements, std::int32_t lowBound) {
  TAutoVariant array(VariantType::Array, std::move(elements));
  array.lowBound_ = lowBound;
  return array;
}

template <typename T>
const T& TAutoVariant::Get(const char* what) const {
  if (const T* value = std::get_if<T>(&value_)) return *value;
  throw EFail("The variant of type {} holds no {}", static_cast<int>(type_), what);
}

std::int32_t TAutoVariant::AsInteger() const { return Get<std::int32_t>("integer"); }
double TAutoVariant::AsDouble() const { return Get<double>("number"); }
std::int64_t TAutoVariant::AsCurrency() const { return Get<std::int64_t>("currency"); }
const std::u16string& TAutoVariant::AsString() const { return Get<std::u16string>("string"); }
bool TAutoVariant::AsBoolean() const { return Get<bool>("Boolean"); }
const std::shared_ptr<IAutoObject>& TAutoVariant::AsInterface() const {
  return Get<std::shared_ptr<IAutoObject>>("interface");
}
const TAutoVariant::Array& TAutoVariant::Elements() const { return Get<Array>("array"); }

TArgument TArgument::OfInteger(std::int32_t value) {
  TArgument argument;
  argument.Integer = value;
  return argument;
}

TArgument TArgument::OfBoolean(bool value) {
  TArgument argument;
  argument.Kind = ArgumentKind::Boolean;
  argument.Boolean = value;
  return argument;
}

TArgument TArgument::OfExtended(double value) {
  TArgument argument;
  argument.Kind = ArgumentKind::Extended;
  argument.Extended = value;
  return argument;
}

TArgument TArgument::OfString(std::string value) {
  TArgument argument;
  argument.Kind = ArgumentKind::String;
  argument.Text = std::move(value);
  return argument;
}

TArgument TArgument::OfWideString(std::u16string value) {
  TArgument argument;
  argument.Kind = ArgumentKind::WideString;
  argument.WideText = std::move(value);
  return argument;
}

TArgument TArgument::OfObject(std::unique_ptr<TBaseObject> object) {
  TArgument argument;
  argument.Kind = ArgumentKind::Object;
  argument.Object = std::move(object);
  return argument;
}

TArgument TArgument::OfInterface(std::shared_ptr<IAutoObject> object) {
  TArgument argument;
  argument.Kind = ArgumentKind::Interface;
  argument.Interface = std::move(object);
  return argument;
}

TAutoVariant ArgumentToVariant(const TArgument& argument) {
  switch (argument.Kind) {
    case ArgumentKind::Integer:
      return TAutoVariant::Integer(argument.Integer);
    case ArgumentKind::Boolean:
      return TAutoVariant::Boolean(argument.Boolean);
    case ArgumentKind::Extended:
      return TAutoVariant::Double(argument.Extended);
    case ArgumentKind::Char:
      return TAutoVariant::String(sys::Cp1252ToUtf16(argument.Text.substr(0, 1)));
    case ArgumentKind::WideChar:
      return TAutoVariant::String(argument.WideText.substr(0, 1));
    case ArgumentKind::ShortString:
    case ArgumentKind::PChar:
    case ArgumentKind::String:
      return TAutoVariant::String(sys::Cp1252ToUtf16(argument.Text));
    case ArgumentKind::PWideChar:
    case ArgumentKind::WideString:
      return TAutoVariant::String(argument.WideText);
    case ArgumentKind::Variant:
      return argument.Variant ? *argument.Variant : TAutoVariant();
    case ArgumentKind::Interface:
      return TAutoVariant::Unknown(argument.Interface);
    case ArgumentKind::Object:
      return ObjectToVariant(argument.Object.get());
    case ArgumentKind::Pointer:
    case ArgumentKind::Class:
    case ArgumentKind::Currency:
      break;
  }
  throw EFail(kUnsupportedType);
}

TAutoVariant ArgumentsToVariant(TArgumentList& arguments) {
  struct FreeObjectsAfter {
    TArgumentList& list;
    ~FreeObjectsAfter() {
      for (TArgument& argument : list) FreeArgumentObject(argument);
    }
  } freeObjects{arguments};
  if (arguments.empty()) return TAutoVariant::Integer(1);
  if (arguments.size() == 1) return ArgumentToVariant(arguments.front());
  TAutoVariant::Array elements;
  elements.reserve(arguments.size());
  for (const TArgument& argument : arguments) elements.push_back(ArgumentToVariant(argument));
  return TAutoVariant::MakeArray(std::move(elements));
}

TArgument VariantToArgument(const TAutoVariant& value) {
  if (static_cast<std::uint16_t>(value.Type()) > static_cast<std::uint16_t>(kLastConvertibleType)) {
    throw EFail(kUnsupportedType);
  }
  switch (value.Type()) {
    case VariantType::SmallInt:
    case VariantType::Integer:
      return TArgument::OfInteger(value.AsInteger());
    case VariantType::Single:
    case VariantType::Double:
      return TArgument::OfExtended(value.AsDouble());
    case VariantType::String:
      return TArgument::OfString(sys::Utf16ToCp1252(value.AsString()));
    case VariantType::Boolean:
      return TArgument::OfBoolean(value.AsBoolean());
    case VariantType::Dispatch:
      return TArgument::OfInterface(value.AsInterface());
    case VariantType::Unknown:
      return UnknownToArgument(value.AsInterface());
    default:
      throw EFail(kUnsupportedType);
  }
}

TArgumentList VariantToArguments(const TAutoVariant& value) {
  TArgumentList arguments;
  if (value.IsEmptyOrNull()) return arguments;
  if (!value.IsArray()) {
    arguments.push_back(VariantToArgument(value));
    return arguments;
  }
  arguments.reserve(value.Elements().size());
  for (const TAutoVariant& element : value.Elements()) arguments.push_back(VariantToArgument(element));
  return arguments;
}

void FreeArgument(TArgument& argument) {
  switch (argument.Kind) {
    case ArgumentKind::Extended:
    case ArgumentKind::Object:
    case ArgumentKind::String:
    case ArgumentKind::Variant:
    case ArgumentKind::Interface:
      argument = TArgument::OfInteger(0);
      break;
    default:
      break;
  }
}

void FreeArgumentObject(TArgument& argument) {
  if (argument.Kind == ArgumentKind::Object) argument = TArgument::OfInteger(0);
}

}  // namespace ventrolo
