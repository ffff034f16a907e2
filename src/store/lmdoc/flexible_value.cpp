#include "store/lmdoc/flexible_value.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/dates.h"
#include "base/numbers.h"
#include "base/real_formats.h"
#include "base/strings.h"
#include "store/lmdoc/lm_object.h"

namespace ventrolo {

namespace {

constexpr std::uint8_t kWithTypeFlag = 1;
constexpr std::uint8_t kUnassignedFlag = 2;
/// 1 January of the year 1 and the day after 31 December 9999, in those days.
constexpr double kFirstDay = -693593.0;
constexpr double kLastDay = 2958466.0;

struct TypeEntry {
  LMType type;
  std::string_view name;
};
/// In the order in which names are matched.
constexpr TypeEntry kTypeNames[] = {
    {LMType::Unknown, "lmdt_Unknown"},     {LMType::Boolean, "lmdt_Boolean"}, {LMType::Byte, "lmdt_Byte"},
    {LMType::Char, "lmdt_Char"},           {LMType::Word, "lmdt_Word"},       {LMType::Int16, "lmdt_Int16"},
    {LMType::Integer, "lmdt_Integer"},     {LMType::DWord, "lmdt_DWord"},     {LMType::Single, "lmdt_Single"},
    {LMType::Double, "lmdt_Double"},       {LMType::String, "lmdt_String"},   {LMType::Object, "lmdt_Object"},
    {LMType::ObjectRef, "lmdt_ObjectRef"}, {LMType::Date, "lmdt_Date"},       {LMType::Extended, "lmdt_Extended"},
};

bool IsNumberType(LMType type) { return type >= LMType::Boolean && type <= LMType::Extended; }
bool IsObjectType(LMType type) { return type == LMType::Object || type == LMType::ObjectRef; }
/// Types whose size field is one byte: their payload is at most ten bytes.
bool HasSmallSize(LMType type) { return !IsObjectType(type) && type != LMType::String; }

}  // namespace

bool IsLMType(std::uint8_t code) { return code <= 10 || code == 12 || code == 18 || code == 19 || code == 20; }

void LMDataTypeName(std::uint8_t code, std::string& text) {
  for (const TypeEntry& entry : kTypeNames) {
    if (static_cast<std::uint8_t>(entry.type) == code) {
      text = entry.name;
      return;
    }
  }
}

std::string LMDataTypeName(std::uint8_t code) {
  std::string text;
  LMDataTypeName(code, text);
  return text;
}

LMType LMDataTypeFromName(std::string_view name) {
  for (const TypeEntry& entry : kTypeNames) {
    if (SameText(entry.name, name)) return entry.type;
  }
  return LMType::Unknown;
}

int LMDataTypeSize(std::uint8_t code) {
  switch (code) {
    case 1:
    case 2:
    case 3:
      return 1;
    case 4:
    case 5:
      return 2;
    case 6:
    case 7:
    case 8:
    case 18:
    case 19:
    case 20:
      return 4;
    case 9:
    case 10:
      return 8;
    case 12:
      return 10;
    default:
      return 0;
  }
}

std::string LMDateText(double dateTime) {
  // Outside the years 1 to 9999 a day number names no date: it is shown as the number it is.
  if (!std::isfinite(dateTime) || dateTime < kFirstDay || dateTime >= kLastDay)
    return FloatToTextPrec(-1, -1, dateTime);
  const double days = std::floor(dateTime);
  std::int64_t seconds = std::llround((dateTime - days) * 86400.0);
  std::int64_t dayCount = static_cast<std::int64_t>(days);
  if (seconds >= 86400) {
    seconds -= 86400;
    ++dayCount;
  }
  int year = 0, month = 0, day = 0;
  CivilFromDays(dayCount - static_cast<std::int64_t>(kDateTimeUnixEpochDays), year, month, day);
  std::string text = fmt::format("{:04}-{:02}-{:02}", year, month, day);
  if (seconds != 0) text += fmt::format(" {:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

bool LMTextToDate(std::string_view text, double& dateTime) {
  const std::string trimmed = TrimStr(text);
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  char tail = 0;
  const int read =
      std::sscanf(trimmed.c_str(), "%d-%d-%d %d:%d:%d%c", &year, &month, &day, &hour, &minute, &second, &tail);
  if ((read != 3 && read != 5 && read != 6) || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 ||
      hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
    return false;
  }
  const std::int64_t days = DaysFromCivil(year, month, day);
  dateTime = static_cast<double>(days) + kDateTimeUnixEpochDays + (hour * 3600 + minute * 60 + second) / 86400.0;
  return true;
}

float AsSingleOf(const TLMFlexibleValue* value) { return value ? value->AsSingle() : 0; }
std::int32_t AsIntegerOf(const TLMFlexibleValue* value) { return value ? value->AsInteger() : 0; }
std::uint16_t AsWordOf(const TLMFlexibleValue* value) { return value ? value->AsWord() : 0; }
std::string AsStringOf(const TLMFlexibleValue* value) { return value ? value->AsString() : std::string(); }
TLMPersistentObject* AsObjectOf(TLMFlexibleValue* value) { return value ? value->AsObject() : nullptr; }

// --- Storage ----------------------------------------------------------------------------------------

TLMFlexibleValue::TLMFlexibleValue(LMType type, bool assigned) : type_(type), assigned_(assigned) { MakeStorage(); }

std::unique_ptr<TLMFlexibleValue> TLMFlexibleValue::Create(LMType type, std::uint8_t classId, bool assigned) {
  auto value = std::make_unique<TLMFlexibleValue>(type, assigned);
  value->InitObjectClass(classId);
  return value;
}

TLMFlexibleValue::~TLMFlexibleValue() = default;

void TLMFlexibleValue::InitObjectClass(std::uint8_t classId) {
  if (classId != 0 && IsObjectType(type_)) SetObjectClassID(classId);
}

void TLMFlexibleValue::MakeStorage() {
  if (!IsLMType(static_cast<std::uint8_t>(type_))) {
    throw EValueCastException("Cannot make the storage of a value of the unknown type {}", static_cast<int>(type_));
  }
  bytes_.fill(0);
  text_.clear();
  holder_.reset();
}

void TLMFlexibleValue::FreeStorage() {
  if (!IsLMType(static_cast<std::uint8_t>(type_))) {
    throw EValueCastException("Cannot free the storage of a value of the unknown type {}", static_cast<int>(type_));
  }
  holder_.reset();
  text_.clear();
  bytes_.fill(0);
}

void TLMFlexibleValue::SetValueType(LMType type) {
  if (type == type_) return;
  FreeStorage();
  type_ = type;
  MakeStorage();
}

TOwnedDataSource* TLMFlexibleValue::ObjectSource() {
  if (!IsObjectType(type_)) return nullptr;
  if (!holder_) {
    holder_ = type_ == LMType::Object ? std::make_unique<TOwnedDataSource>(GetModel(), GetOwner())
                                      : std::make_unique<TLMPersistObjRef>(GetModel(), GetOwner());
  }
  return holder_.get();
}

template <typename T>
T TLMFlexibleValue::Get() const {
  T value;
  std::memcpy(&value, bytes_.data(), sizeof(T));
  return value;
}

template <typename T>
void TLMFlexibleValue::Put(T value) {
  std::memcpy(bytes_.data(), &value, sizeof(T));
}

void TLMFlexibleValue::SetChanged() {
  assigned_ = true;
  Changed();
}

void TLMFlexibleValue::CastFail(std::string_view form) const {
  std::string name;
  LMDataTypeName(static_cast<std::uint8_t>(type_), name);
  throw EValueCastException("A value of the type \"{}\" cannot be had as {}", name, form);
}

// --- Readers ----------------------------------------------------------------------------------------

std::optional<std::int64_t> TLMFlexibleValue::WholeNumber() const {
  switch (type_) {
    case LMType::Unknown:
      return 0;
    case LMType::Boolean:
      return bytes_[0] != 0 ? 1 : 0;
    case LMType::Byte:
      return bytes_[0];
    case LMType::Word:
      return Get<std::uint16_t>();
    case LMType::Int16:
      return Get<std::int16_t>();
    case LMType::Integer:
      return Get<std::int32_t>();
    case LMType::DWord:
      return Get<std::uint32_t>();
    default:
      return std::nullopt;
  }
}

double TLMFlexibleValue::AsDouble() const {
  if (const auto whole = WholeNumber()) return static_cast<double>(*whole);
  switch (type_) {
    case LMType::Single:
      return Get<float>();
    case LMType::Double:
    case LMType::Date:
      return Get<double>();
    case LMType::Extended: {
      Extended80Bytes raw;
      std::memcpy(raw.data(), bytes_.data(), raw.size());
      return Extended80ToDouble(raw);
    }
    case LMType::String: {
      double value = 0;
      if (!TextToDouble(text_, value)) CastFail("Float");
      return value;
    }
    default:
      CastFail("Double");
  }
}

float TLMFlexibleValue::AsSingle() const {
  if (type_ == LMType::String) {
    float value = 0;
    if (!TextToSingle(text_, value)) CastFail("Float");
    return value;
  }
  return static_cast<float>(AsDouble());
}

std::int32_t TLMFlexibleValue::AsInteger() const {
  // A double word above the largest integer wraps, as its bits read as one.
  if (const auto whole = WholeNumber()) return static_cast<std::int32_t>(*whole);
  switch (type_) {
    case LMType::Single:
    case LMType::Double:
    case LMType::Date:
    case LMType::Extended:
      return TrueRound(AsDouble());
    case LMType::String: {
      std::int32_t value = 0;
      if (!TextToInt(text_, value)) CastFail("Integer");
      return value;
    }
    default:
      CastFail("Integer");
  }
}

std::uint16_t TLMFlexibleValue::AsWord() const {
  // The wider kinds give their low word.
  if (const auto whole = WholeNumber()) return static_cast<std::uint16_t>(*whole);
  if (type_ != LMType::String) CastFail("Word");
  std::uint16_t value = 0;
  if (!TextToWord(text_, value)) CastFail("Word");
  return value;
}

std::string TLMFlexibleValue::AsString() const {
  switch (type_) {
    case LMType::Unknown:
      return {};
    case LMType::Boolean:
      return bytes_[0] != 0 ? "TRUE" : "FALSE";
    case LMType::Char:
      return std::string(1, static_cast<char>(bytes_[0]));
    case LMType::Byte:
    case LMType::Word:
    case LMType::Int16:
    case LMType::Integer:
    case LMType::DWord:
      return IntToText(AsInteger());
    case LMType::Single:
    case LMType::Double:
    case LMType::Extended:
      return FloatToTextPrec(-1, -1, AsDouble());
    case LMType::Date:
      return LMDateText(Get<double>());
    case LMType::String:
      return text_;
    case LMType::Object:
    case LMType::ObjectRef: {
      const TLMWalkStep step("text");
      auto* self = const_cast<TLMFlexibleValue*>(this);
      TLMPersistentObject* object = self->AsObject();
      std::string text;
      if (object) object->GetText(text);
      return text;
    }
  }
  return {};
}

TLMPersistentObject* TLMFlexibleValue::AsObject() {
  if (type_ == LMType::Unknown) return nullptr;
  if (!IsObjectType(type_)) CastFail("Object");
  return ObjectSource()->Object();
}

// --- Writers ----------------------------------------------------------------------------------------

void TLMFlexibleValue::SetAsInteger(std::int32_t value) {
  if (type_ == LMType::Unknown) SetValueType(LMType::Integer);
  switch (type_) {
    case LMType::Boolean:
      bytes_[0] = value != 0 ? 1 : 0;
      break;
    case LMType::Byte:
      bytes_[0] = static_cast<std::uint8_t>(value);
      break;
    case LMType::Word:
    case LMType::Int16:
      Put(static_cast<std::uint16_t>(value));
      break;
    case LMType::Integer:
    case LMType::DWord:
      Put(value);
      break;
    case LMType::Single:
      Put(static_cast<float>(value));
      break;
    case LMType::Double:
    case LMType::Date:
      Put(static_cast<double>(value));
      break;
    case LMType::Extended:
      SetAsDouble(value);
      return;
    case LMType::String:
      text_ = IntToText(value);
      break;
    default:
      CastFail("Integer");
  }
  SetChanged();
}

void TLMFlexibleValue::SetAsWord(std::uint16_t value) {
  if (type_ == LMType::Unknown) SetValueType(LMType::Word);
  // A word is written as the integer it is, but into no floating kind other than a date.
  switch (type_) {
    case LMType::Boolean:
    case LMType::Byte:
    case LMType::Word:
    case LMType::Int16:
    case LMType::Integer:
    case LMType::DWord:
    case LMType::Date:
    case LMType::String:
      SetAsInteger(value);
      return;
    default:
      CastFail("Word");
  }
}

void TLMFlexibleValue::SetAsDouble(double value) {
  if (type_ == LMType::Unknown) SetValueType(LMType::Double);
  switch (type_) {
    case LMType::Single:
      Put(static_cast<float>(value));
      break;
    case LMType::Double:
    case LMType::Date:
      Put(value);
      break;
    case LMType::Extended: {
      const Extended80Bytes raw = DoubleToExtended80(value);
      std::memcpy(bytes_.data(), raw.data(), raw.size());
      break;
    }
    case LMType::String:
      text_ = FloatToTextPrec(-1, -1, value);
      break;
    default:
      SetAsInteger(TrueRound(value));
      return;
  }
  SetChanged();
}

bool TLMFlexibleValue::SetNumberText(std::string_view text) {
  // Reads the text with the parser of the value's kind and keeps what it gives.
  const auto take = [&]<typename T>(T value, bool parsed) {
    if (parsed) Put(value);
    return parsed;
  };
  std::uint8_t byte = 0;
  std::uint16_t word = 0;
  std::int16_t small = 0;
  std::int32_t integer = 0;
  float single = 0;
  double real = 0;
  switch (type_) {
    case LMType::Byte:
      return TextToByte(text, byte) && take(byte, true);
    case LMType::Word:
      return TextToWord(text, word) && take(word, true);
    case LMType::Int16:
      return TextToSmallInt(text, small) && take(small, true);
    case LMType::Integer:
      return TextToInt(text, integer) && take(integer, true);
    case LMType::Single:
      return TextToSingle(text, single, DecimalComma::Yes) && take(single, true);
    case LMType::Double:
      return TextToDouble(text, real, DecimalComma::Yes) && take(real, true);
    case LMType::Date:
      return LMTextToDate(text, real) && take(real, true);
    case LMType::DWord: {
      // Any 64-bit number, of which the low 32 bits are kept.
      std::int64_t wide = 0;
      const std::string trimmed = TrimStr(text);
      const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), wide);
      if (error != std::errc() || end != trimmed.data() + trimmed.size() || trimmed.empty()) return false;
      return take(static_cast<std::uint32_t>(wide), true);
    }
    case LMType::Extended: {
      long double extended = 0;
      if (!TextToExtended(text, extended, DecimalComma::Yes)) return false;
      const Extended80Bytes raw = DoubleToExtended80(static_cast<double>(extended));
      std::memcpy(bytes_.data(), raw.data(), raw.size());
      return true;
    }
    default:
      return false;
  }
}

void TLMFlexibleValue::SetAsString(std::string_view text) {
  if (type_ == LMType::Unknown) SetValueType(LMType::String);
  switch (type_) {
    case LMType::Boolean: {
      std::int32_t number = 0;
      bytes_[0] = UpperAscii(text) == "TRUE" || (TextToIntHex(text, number) && number != 0) ? 1 : 0;
      break;
    }
    case LMType::String:
      text_ = text;
      break;
    case LMType::Char:
    case LMType::Object:
    case LMType::ObjectRef:
      CastFail("String");
    default:
      if (!IsNumberType(type_) || !SetNumberText(text)) CastFail("String");
  }
  SetChanged();
}

void TLMFlexibleValue::SetAsChar(char value) {
  if (type_ == LMType::Unknown) SetValueType(LMType::Char);
  if (type_ != LMType::Char) CastFail("Char");
  bytes_[0] = static_cast<std::uint8_t>(value);
  SetChanged();
}

void TLMFlexibleValue::SetAsObject(std::unique_ptr<TLMPersistentObject> object) {
  if (type_ == LMType::Unknown) SetValueType(LMType::Object);
  if (!IsObjectType(type_)) CastFail("Object");
  ObjectSource()->SetObject(std::move(object));
  SetChanged();
}

std::uint8_t TLMFlexibleValue::ObjectClassID() {
  if (!IsObjectType(type_)) return 0;
  TLMPersistentObject* object = ObjectSource()->Object();
  return object ? object->ClassID() : 0;
}

void TLMFlexibleValue::SetObjectClassID(std::uint8_t id) {
  if (ObjectClassID() == id && IsObjectType(type_)) return;
  if (!IsObjectType(type_)) {
    FreeStorage();
    type_ = LMType::Object;
    MakeStorage();
  }
  SetAsObject(CreateLMObject(id, GetModel()));
}

void TLMFlexibleValue::SaveHeldObject(bool release) {
  if (type_ == LMType::ObjectRef && holder_) {
    // The object's own Save reaches the objects it refers to before it reaches this reference.
    if (TLMPersistentObject* object = holder_->OwnedObject()) object->Save(release);
  }
}

void TLMFlexibleValue::SetObjectModel(TLMDataModel* model) {
  if (IsObjectType(type_) && holder_) holder_->SetModelDeep(model);
}

// --- Copies and the stream form ---------------------------------------------------------------------

void TLMFlexibleValue::CopyFrom(const TLMFlexibleValue& source) {
  const TLMWalkStep step("copy");
  SetValueType(source.type_);
  assigned_ = source.assigned_;
  bytes_ = source.bytes_;
  text_ = source.text_;
  if (IsObjectType(type_) && source.holder_) {
    if (TLMPersistentObject* object = source.holder_->Object()) {
      ObjectSource()->SetObject(object->Clone(GetModel()));
    }
  }
}

std::unique_ptr<TLMFlexibleValue> TLMFlexibleValue::CreateCopy(const TLMFlexibleValue& source) {
  auto value = std::make_unique<TLMFlexibleValue>(source.type_, source.assigned_);
  value->CopyFrom(source);
  return value;
}

std::unique_ptr<TLMFlexibleValue> TLMFlexibleValue::Load(TBaseStream& stream, LMType defaultType) {
  auto value = std::make_unique<TLMFlexibleValue>(LMType::Unknown, true);
  value->LoadFrom(stream, defaultType);
  return value;
}

void TLMFlexibleValue::LoadFrom(TBaseStream& stream, LMType defaultType) {
  const std::uint8_t flags = stream.ReadByte();
  LMType type = defaultType;
  if ((flags & kWithTypeFlag) != 0) {
    const std::uint32_t code = stream.ReadCompactInt();
    if (!stream.IsOK()) return;
    if (code > 255 || !IsLMType(static_cast<std::uint8_t>(code))) {
      stream.Error(kStreamBadData, static_cast<std::int64_t>(code));
      return;
    }
    type = static_cast<LMType>(code);
  }
  SetValueType(type);
  assigned_ = (flags & kUnassignedFlag) == 0;
  const std::int64_t start = stream.GetPos();
  const std::int64_t fieldSize = HasSmallSize(type) ? 1 : 4;
  const std::int64_t size = HasSmallSize(type) ? stream.ReadByte() : stream.ReadDWord();
  if (!stream.IsOK()) return;
  if (size < fieldSize || start + size > stream.GetSize()) {
    stream.Error(kStreamBadData, start);
    return;
  }
  ReadPayload(stream);
  if (stream.GetPos() > start + size) stream.Error(kStreamBadData, start);
  if (stream.IsOK()) stream.SeekTo(start + size);
}

void TLMFlexibleValue::ReadPayload(TBaseStream& stream) {
  const int width = LMDataTypeSize(static_cast<std::uint8_t>(type_));
  switch (type_) {
    case LMType::Unknown:
      break;
    case LMType::Boolean:
      bytes_[0] = stream.ReadByte() != 0 ? 1 : 0;
      break;
    case LMType::String:
      text_ = stream.ReadStr();
      break;
    case LMType::Object: {
      const bool assigned = assigned_;
      SetAsObject(ReadLMObject(stream, GetModel()));
      assigned_ = assigned;
      break;
    }
    case LMType::ObjectRef: {
      auto reference = std::make_unique<TLMPersistObjRef>(GetModel(), GetOwner());
      reference->LoadForm(stream);
      holder_ = std::move(reference);
      break;
    }
    default:
      stream.Read(bytes_.data(), static_cast<std::size_t>(width));
      break;
  }
}

void TLMFlexibleValue::WritePayload(TBaseStream& stream) const {
  switch (type_) {
    case LMType::Unknown:
      break;
    case LMType::String:
      stream.WriteStr(text_);
      break;
    case LMType::Object:
      WriteLMObject(stream, holder_ ? holder_->OwnedObject() : nullptr);
      break;
    case LMType::ObjectRef: {
      auto* self = const_cast<TLMFlexibleValue*>(this);
      static_cast<TLMPersistObjRef*>(self->ObjectSource())->StoreForm(stream);
      break;
    }
    default:
      stream.Write(bytes_.data(), static_cast<std::size_t>(LMDataTypeSize(static_cast<std::uint8_t>(type_))));
  }
}

void TLMFlexibleValue::Store(TBaseStream& stream, bool withType) const {
  std::uint8_t flags = 0;
  if (withType) flags |= kWithTypeFlag;
  if (!assigned_) flags |= kUnassignedFlag;
  stream.WriteByte(flags);
  if (withType) stream.WriteCompactInt(static_cast<std::uint8_t>(type_));
  const std::int64_t start = stream.GetPos();
  if (HasSmallSize(type_)) {
    stream.WriteByte(0);
  } else {
    stream.WriteDWord(0);
  }
  WritePayload(stream);
  const std::int64_t end = stream.GetPos();
  stream.SeekTo(start);
  if (HasSmallSize(type_)) {
    stream.WriteByte(static_cast<std::uint8_t>(end - start));
  } else {
    stream.WriteDWord(static_cast<std::uint32_t>(end - start));
  }
  stream.SeekTo(end);
}

}  // namespace ventrolo
