#include "base/registry_object.h"

#include <charconv>

#include "base/numbers.h"
#include "base/profile.h"
#include "base/settings.h"

namespace ventrolo {

namespace {

template <typename T>
T As(const TNLBaseRegistryObject::Value& value) {
  return std::holds_alternative<T>(value) ? std::get<T>(value) : T{};
}

std::string SingleText(float value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

}  // namespace

void TNLBaseRegistryObject::SetUpSection(std::string_view section, bool load) {
  keyPath_ = ProfileRegKeyPath(section);
  DeclareParams();
  if (load) LoadParams();
}

void TNLBaseRegistryObject::AddParam(std::string name, std::function<Value()> get,
                                     std::function<void(const Value&)> set) {
  Value reference = get();
  params_.push_back({std::move(name), std::move(get), std::move(set), std::move(reference)});
}

void TNLBaseRegistryObject::AddParam(std::string name, std::int32_t& field) {
  AddParam(
      std::move(name), [&field] { return Value(field); }, [&field](const Value& v) { field = As<std::int32_t>(v); });
}

void TNLBaseRegistryObject::AddParam(std::string name, std::uint32_t& field) {
  AddParam(
      std::move(name), [&field] { return Value(static_cast<std::int32_t>(field)); },
      [&field](const Value& v) { field = static_cast<std::uint32_t>(As<std::int32_t>(v)); });
}

void TNLBaseRegistryObject::AddParam(std::string name, std::uint8_t& field) {
  AddParam(
      std::move(name), [&field] { return Value(std::int32_t{field}); },
      [&field](const Value& v) { field = static_cast<std::uint8_t>(As<std::int32_t>(v)); });
}

void TNLBaseRegistryObject::AddParam(std::string name, std::uint16_t& field) {
  AddParam(
      std::move(name), [&field] { return Value(std::int32_t{field}); },
      [&field](const Value& v) { field = static_cast<std::uint16_t>(As<std::int32_t>(v)); });
}

void TNLBaseRegistryObject::AddParam(std::string name, float& field) {
  AddParam(
      std::move(name), [&field] { return Value(field); }, [&field](const Value& v) { field = As<float>(v); });
}

void TNLBaseRegistryObject::AddParam(std::string name, bool& field) {
  AddParam(
      std::move(name), [&field] { return Value(field); }, [&field](const Value& v) { field = As<bool>(v); });
}

void TNLBaseRegistryObject::AddParam(std::string name, std::string& field) {
  AddParam(
      std::move(name), [&field] { return Value(field); }, [&field](const Value& v) { field = As<std::string>(v); });
}

void TNLBaseRegistryObject::LoadParams() {
  for (Param& param : params_) {
    Value value = param.Get();
    if (auto* integer = std::get_if<std::int32_t>(&value)) {
      UserRegReadInt(keyPath_, param.Name, *integer);
    } else if (auto* flag = std::get_if<bool>(&value)) {
      UserRegReadBool(keyPath_, param.Name, *flag);
    } else if (auto* single = std::get_if<float>(&value)) {
      std::string text;
      if (UserRegReadStr(keyPath_, param.Name, text)) TextToSingle(text, *single);
    } else if (auto* text = std::get_if<std::string>(&value)) {
      UserRegReadStr(keyPath_, param.Name, *text);
    }
    param.Set(value);
    param.Reference = param.Get();
  }
}

void TNLBaseRegistryObject::Save() {
  if (NoStore || keyPath_.empty()) return;
  for (Param& param : params_) {
    Value value = param.Get();
    if (value == param.Reference) continue;
    if (const auto* integer = std::get_if<std::int32_t>(&value)) {
      UserRegWriteInt(keyPath_, param.Name, *integer);
    } else if (const auto* flag = std::get_if<bool>(&value)) {
      UserRegWriteBool(keyPath_, param.Name, *flag);
    } else if (const auto* single = std::get_if<float>(&value)) {
      UserRegWriteStr(keyPath_, param.Name, SingleText(*single));
    } else if (const auto* text = std::get_if<std::string>(&value)) {
      UserRegWriteStr(keyPath_, param.Name, *text);
    }
    param.Reference = std::move(value);
  }
}

}  // namespace ventrolo
