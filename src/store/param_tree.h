// Trees of named settings: sections that hold parameters and further sections, and typed parameters (text,
// Boolean, integer, real) that each know their value, their default, an optional list or range of allowed
// values, and their text form. The nodes are stored objects, so a tree is written into a stored document
// like any other object; the settings objects keep the same trees in the settings (param_settings.h).
// Nodes live in a storage, which owns them: a section only links its children, in the order of their
// places.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "store/sdoc_storage.h"

namespace ventrolo {

class TBaseParamTreeObject : public TSDocObject {
 public:
  static const TSDocClass& StaticClass();
  static void DeclareFields(TSDocObjectInfo& info);
  const TSDocClass& Class() const override { return StaticClass(); }

  /// A new node of the same kind and settings in the storage, holding this one's value; its place is new.
  virtual TBaseParamTreeObject* CreateCopy(TSDocStorage& storage) const = 0;
  virtual void ResetToDefault() = 0;
  /// The present value becomes the default.
  virtual void MakeValueDefault() = 0;

  /// What a node made in code starts with (one made by the class factory keeps the plain values).
  void Begin(std::string_view name) {
    Name = name;
    Pos = -1;
    Visible = true;
  }

  std::string Name;
  std::int32_t Pos = 0;
  bool Visible = false;
};

class TBaseNamedParam : public TBaseParamTreeObject {
 public:
  static const TSDocClass& StaticClass();
  static void DeclareFields(TSDocObjectInfo& info);
  const TSDocClass& Class() const override { return StaticClass(); }

  virtual std::string GetAsText() const = 0;
  /// A text that the parameter refuses changes nothing.
  virtual void SetAsText(std::string_view text) = 0;
  virtual bool IsDefault() const = 0;
};

class TStrNamedParam final : public TBaseNamedParam {
 public:
  static const TSDocClass& StaticClass();
  static void DeclareFields(TSDocObjectInfo& info);
  const TSDocClass& Class() const override { return StaticClass(); }
  static std::unique_ptr<TStrNamedParam> Create(TSDocCoreObject* owner) { return Make<TStrNamedParam>(owner); }
  /// With allowed values the default is one of them (the first when the given one is not).
  static TStrNamedParam* New(TSDocStorage& storage, std::string_view name, std::string_view defaultValue,
                             std::vector<std::string> allowed = {});
  ~TStrNamedParam() override {
    DestroyObject();
    Destroy();
  }

  TBaseParamTreeObject* CreateCopy(TSDocStorage& storage) const override;
  void ResetToDefault() override { SetValue(Default); }
  void MakeValueDefault() override { Default = Value; }
  std::string GetAsText() const override { return Value; }
  void SetAsText(std::string_view text) override { SetValue(text); }
  bool IsDefault() const override;
  /// A text outside the allowed values resets to the default; a change of letter case alone is none.
  void SetValue(std::string_view value);

  std::string Value;
  std::string Default;
  std::vector<std::string> AllowedValues;
};

class TBoolNamedParam final : public TBaseNamedParam {
 public:
  static const TSDocClass& StaticClass();
  static void DeclareFields(TSDocObjectInfo& info);
  const TSDocClass& Class() const override { return StaticClass(); }
  static std::unique_ptr<TBoolNamedParam> Create(TSDocCoreObject* owner) { return Make<TBoolNamedParam>(owner); }
  static TBoolNamedParam* New(TSDocStorage& storage, std::string_view name, bool defaultValue);
  ~TBoolNamedParam() override {
    DestroyObject();
    Destroy();
  }

  TBaseParamTreeObject* CreateCopy(TSDocStorage& storage) const override;
  void ResetToDefault() override { SetValue(Default); }
  void MakeValueDefault() override { Default = Value; }
  /// "True" or "False".
  std::string GetAsText() const override;
  void SetAsText(std::string_view text) override;
  bool IsDefault() const override { return Value == Default; }
  void SetValue(bool value);

  bool Value = false;
  bool Default = false;
};

class TIntNamedParam final : public TBaseNamedParam {
 public:
  static const TSDocClass& StaticClass();
  static void DeclareFields(TSDocObjectInfo& info);
  const TSDocClass& Class() const override { return StaticClass(); }
  static std::unique_ptr<TIntNamedParam> Create(TSDocCoreObject* owner) { return Make<TIntNamedParam>(owner); }
  static TIntNamedParam* New(TSDocStorage& storage, std::string_view name, std::int32_t defaultValue);
  /// The default is brought into the range.
  static TIntNamedParam* New(TSDocStorage& storage, std::string_view name, std::int32_t defaultValue, std::int32_t min,
                             std::int32_t max);
  ~TIntNamedParam() override {
    DestroyObject();
    Destroy();
  }

  TBaseParamTreeObject* CreateCopy(TSDocStorage& storage) const override;
  void ResetToDefault() override { SetValue(Default); }
  void MakeValueDefault() override { Default = Value; }
  std::string GetAsText() const override;
  /// Only a whole 32-bit number changes the value.
  void SetAsText(std::string_view text) override;
  bool IsDefault() const override { return Value == Default; }
  /// With a range, a value outside it changes nothing.
  void SetValue(std::int32_t value);

  std::int32_t Value = 0;
  std::int32_t Default = 0;
  std::int32_t Min = 0;
  std::int32_t Max = 0;
  bool HasRange = false;
};

class TRealNamedParam final : public TBaseNamedParam {
 public:
  static const TSDocClass& StaticClass();
  static void DeclareFields(TSDocObjectInfo& info);
  const TSDocClass& Class() const override { return StaticClass(); }
  static std::unique_ptr<TRealNamedParam> Create(TSDocCoreObject* owner) { return Make<TRealNamedParam>(owner); }
  static TRealNamedParam* New(TSDocStorage& storage, std::string_view name, double defaultValue);
  static TRealNamedParam* New(TSDocStorage& storage, std::string_view name, double defaultValue, double min,
                              double max);
  ~TRealNamedParam() override {
    DestroyObject();
    Destroy();
  }

  TBaseParamTreeObject* CreateCopy(TSDocStorage& storage) const override;
  void ResetToDefault() override { SetValue(Default); }
  void MakeValueDefault() override { Default = Value; }
  /// Seven significant digits and "." in every locale; two values are equal when these texts are.
  std::string GetAsText() const override;
  /// Only a finite number changes the value.
  void SetAsText(std::string_view text) override;
  bool IsDefault() const override;
  void SetValue(double value);

  /// Stored as a 10-byte float.
  double Value = 0;
  double Default = 0;
  double Min = 0;
  double Max = 0;
  bool HasRange = false;
};

class TParamSection final : public TBaseParamTreeObject {
 public:
  static const TSDocClass& StaticClass();
  static void DeclareFields(TSDocObjectInfo& info);
  const TSDocClass& Class() const override { return StaticClass(); }
  static std::unique_ptr<TParamSection> Create(TSDocCoreObject* owner) { return Make<TParamSection>(owner); }
  static TParamSection* New(TSDocStorage& storage, std::string_view name);
  ~TParamSection() override {
    DestroyObject();
    Destroy();
  }

  TBaseParamTreeObject* CreateCopy(TSDocStorage& storage) const override;
  void ResetToDefault() override;
  void MakeValueDefault() override;
  /// Links the node behind the last child; null when it is linked already.
  TBaseParamTreeObject* AddChild(TBaseParamTreeObject* node);
  /// The children in the order of their places.
  std::vector<TBaseParamTreeObject*> SortedChildren();
  /// Links copies of the source's children, in their order, in place of its own; then its name.
  void CopyFrom(TParamSection& source, TSDocStorage& storage);

  std::unique_ptr<TSDocObjectsContainer> ChildNodes;

 private:
  TSDocObjectsContainer& Nodes();
  std::int32_t lastChildPos_ = -1;
};

/// Registers the classes of the trees with the store's class factory.
void RegisterParamTreeClasses();

}  // namespace ventrolo
