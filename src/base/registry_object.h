// A settings object whose fields are bound to named values of one section of the program's private
// profile, kept in the settings tree. Each declared parameter remembers the value last read or written as
// its reference, and Save writes only the parameters whose field differs from it. A parameter keeps the
// address of its field, so a settings object is never copied or moved: a copy is a new object that
// declares its own parameters.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ventrolo {

class TNLBaseRegistryObject {
 public:
  /// Integers (bytes and words among them) and Booleans are 32-bit values, Singles and texts are texts.
  using Value = std::variant<std::int32_t, float, bool, std::string>;

  TNLBaseRegistryObject() = default;
  virtual ~TNLBaseRegistryObject() = default;
  TNLBaseRegistryObject(const TNLBaseRegistryObject&) = delete;
  TNLBaseRegistryObject& operator=(const TNLBaseRegistryObject&) = delete;

  /// Binds the object to the section of "ZOZOREV32.INI", declares the parameters and, when asked, reads
  /// them, each with its field's present value as default.
  void SetUpSection(std::string_view section, bool load);
  /// Takes the key path of another object.
  void AssignKey(const TNLBaseRegistryObject& source) { keyPath_ = source.keyPath_; }
  const std::string& KeyPath() const { return keyPath_; }
  /// Forgets every parameter: later changes are not saved.
  void DropParams() { params_.clear(); }
  int ParamCount() const { return static_cast<int>(params_.size()); }
  /// Writes the changed parameters.
  void Save();

  /// While set, Save writes nothing.
  bool NoStore = false;

 protected:
  /// Declares the parameters through AddParam; the base forgets them.
  virtual void DeclareParams() { DropParams(); }

  void AddParam(std::string name, std::int32_t& field);
  void AddParam(std::string name, std::uint8_t& field);
  void AddParam(std::string name, std::uint16_t& field);
  void AddParam(std::string name, std::uint32_t& field);
  void AddParam(std::string name, float& field);
  void AddParam(std::string name, bool& field);
  void AddParam(std::string name, std::string& field);
  /// A value that is not a field of its own, such as two fields packed in one integer.
  void AddParam(std::string name, std::function<Value()> get, std::function<void(const Value&)> set);

 private:
  struct Param {
    std::string Name;
    std::function<Value()> Get;
    std::function<void(const Value&)> Set;
    Value Reference;
  };
  void LoadParams();

  std::string keyPath_;
  std::vector<Param> params_;
};

}  // namespace ventrolo
