#include "store/param_tree.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/numbers.h"
#include "base/strings.h"

namespace ventrolo {

namespace {

/// The version of every class's fields; "Visible" is read only from streams of this format level on.
constexpr std::uint8_t kFieldsVersion = 10;
constexpr std::uint8_t kVisibleVersion = 15;

/// The general form with seven significant digits, "." always.
std::string RealText(double value) { return fmt::format("{:.7g}", value); }

template <typename T>
const TSDocClass& AbstractClass(std::string_view name, const TSDocClass& parent) {
  static const TSDocClass sdocClass{std::string(name), &parent, nullptr, &T::DeclareFields};
  return sdocClass;
}

template <typename T>
T* Adopted(TSDocStorage& storage) {
  return static_cast<T*>(storage.Adopt(T::Create(&storage)));
}

template <typename P, typename V>
P* NewParam(TSDocStorage& storage, std::string_view name, V defaultValue) {
  auto* param = Adopted<P>(storage);
  param->Begin(name);
  param->Default = defaultValue;
  param->ResetToDefault();
  return param;
}

/// The default is brought into the range first.
template <typename P, typename V>
P* NewRangedParam(TSDocStorage& storage, std::string_view name, V defaultValue, V min, V max) {
  auto* param = Adopted<P>(storage);
  param->Begin(name);
  param->HasRange = true;
  param->Min = min;
  param->Max = max;
  param->Default = std::max(min, std::min(max, defaultValue));
  param->ResetToDefault();
  return param;
}

/// A copy made with the source's settings takes its value and visibility as they are.
template <typename P>
P* WithValueOf(P* copy, const P& source) {
  copy->Value = source.Value;
  copy->Visible = source.Visible;
  return copy;
}

template <typename P>
P* RangedCopy(TSDocStorage& storage, const P& source) {
  return WithValueOf(source.HasRange ? P::New(storage, source.Name, source.Default, source.Min, source.Max)
                                     : P::New(storage, source.Name, source.Default),
                     source);
}

}  // namespace

// --- Common -------------------------------------------------------------------------------------------

const TSDocClass& TBaseParamTreeObject::StaticClass() {
  return AbstractClass<TBaseParamTreeObject>("TBaseParamTreeObject", TSDocObject::StaticClass());
}

void TBaseParamTreeObject::DeclareFields(TSDocObjectInfo& info) {
  info.SetVersion(kFieldsVersion);
  info.AddString("Name", &TBaseParamTreeObject::Name);
  info.AddInt32("Pos", &TBaseParamTreeObject::Pos);
  info.AddBoolean("Visible", &TBaseParamTreeObject::Visible).Version = kVisibleVersion;
}

const TSDocClass& TBaseNamedParam::StaticClass() {
  return AbstractClass<TBaseNamedParam>("TBaseNamedParam", TBaseParamTreeObject::StaticClass());
}

void TBaseNamedParam::DeclareFields(TSDocObjectInfo& info) { info.SetVersion(kFieldsVersion); }

// --- Texts ------------------------------------------------------------------------------------------

const TSDocClass& TStrNamedParam::StaticClass() {
  return SDocClassOf<TStrNamedParam, TBaseNamedParam>("TStrNamedParam");
}

void TStrNamedParam::DeclareFields(TSDocObjectInfo& info) {
  info.SetVersion(kFieldsVersion);
  info.AddString("Value", &TStrNamedParam::Value);
}

TStrNamedParam* TStrNamedParam::New(TSDocStorage& storage, std::string_view name, std::string_view defaultValue,
                                    std::vector<std::string> allowed) {
  auto* param = Adopted<TStrNamedParam>(storage);
  param->Begin(name);
  param->AllowedValues = std::move(allowed);
  param->Default = defaultValue;
  if (!param->AllowedValues.empty()) {
    const auto listed = std::find_if(param->AllowedValues.begin(), param->AllowedValues.end(),
                                     [&](const std::string& value) { return SameText(value, defaultValue); });
    param->Default = listed != param->AllowedValues.end() ? *listed : param->AllowedValues.front();
  }
  param->ResetToDefault();
  return param;
}

TBaseParamTreeObject* TStrNamedParam::CreateCopy(TSDocStorage& storage) const {
  return WithValueOf(New(storage, Name, Default, AllowedValues), *this);
}

bool TStrNamedParam::IsDefault() const { return SameText(Value, Default); }

void TStrNamedParam::SetValue(std::string_view value) {
  if (!AllowedValues.empty() && std::none_of(AllowedValues.begin(), AllowedValues.end(),
                                             [&](const std::string& allowed) { return SameText(allowed, value); })) {
    if (!SameText(Value, Default)) {
      Value = Default;
      SetModified();
    }
    return;
  }
  if (SameText(Value, value)) return;
  Value = value;
  SetModified();
}

// --- Booleans -----------------------------------------------------------------------------------------

const TSDocClass& TBoolNamedParam::StaticClass() {
  return SDocClassOf<TBoolNamedParam, TBaseNamedParam>("TBoolNamedParam");
}

void TBoolNamedParam::DeclareFields(TSDocObjectInfo& info) {
  info.SetVersion(kFieldsVersion);
  info.AddBoolean("Value", &TBoolNamedParam::Value);
}

TBoolNamedParam* TBoolNamedParam::New(TSDocStorage& storage, std::string_view name, bool defaultValue) {
  return NewParam<TBoolNamedParam>(storage, name, defaultValue);
}

TBaseParamTreeObject* TBoolNamedParam::CreateCopy(TSDocStorage& storage) const {
  return WithValueOf(New(storage, Name, Default), *this);
}

std::string TBoolNamedParam::GetAsText() const { return std::string(BoolToXMLText(Value)); }

void TBoolNamedParam::SetAsText(std::string_view text) { SetValue(XMLTextToBool(text)); }

void TBoolNamedParam::SetValue(bool value) {
  if (value == Value) return;
  Value = value;
  SetModified();
}

// --- Integers -----------------------------------------------------------------------------------------

const TSDocClass& TIntNamedParam::StaticClass() {
  return SDocClassOf<TIntNamedParam, TBaseNamedParam>("TIntNamedParam");
}

void TIntNamedParam::DeclareFields(TSDocObjectInfo& info) {
  info.SetVersion(kFieldsVersion);
  info.AddInt32("Value", &TIntNamedParam::Value);
}

TIntNamedParam* TIntNamedParam::New(TSDocStorage& storage, std::string_view name, std::int32_t defaultValue) {
  return NewParam<TIntNamedParam>(storage, name, defaultValue);
}

TIntNamedParam* TIntNamedParam::New(TSDocStorage& storage, std::string_view name, std::int32_t defaultValue,
                                    std::int32_t min, std::int32_t max) {
  return NewRangedParam<TIntNamedParam>(storage, name, defaultValue, min, max);
}

TBaseParamTreeObject* TIntNamedParam::CreateCopy(TSDocStorage& storage) const { return RangedCopy(storage, *this); }

std::string TIntNamedParam::GetAsText() const { return IntToText(Value); }

void TIntNamedParam::SetAsText(std::string_view text) {
  std::int32_t value = 0;
  if (TextToInt(TrimView(text), value)) SetValue(value);
}

void TIntNamedParam::SetValue(std::int32_t value) {
  if (value == Value) return;
  if (HasRange && (value < Min || value > Max)) return;
  Value = value;
  SetModified();
}

// --- Reals --------------------------------------------------------------------------------------------

const TSDocClass& TRealNamedParam::StaticClass() {
  return SDocClassOf<TRealNamedParam, TBaseNamedParam>("TRealNamedParam");
}

void TRealNamedParam::DeclareFields(TSDocObjectInfo& info) {
  info.SetVersion(kFieldsVersion);
  info.AddExtended("Value", &TRealNamedParam::Value);
}

TRealNamedParam* TRealNamedParam::New(TSDocStorage& storage, std::string_view name, double defaultValue) {
  return NewParam<TRealNamedParam>(storage, name, defaultValue);
}

TRealNamedParam* TRealNamedParam::New(TSDocStorage& storage, std::string_view name, double defaultValue, double min,
                                      double max) {
  return NewRangedParam<TRealNamedParam>(storage, name, defaultValue, min, max);
}

TBaseParamTreeObject* TRealNamedParam::CreateCopy(TSDocStorage& storage) const { return RangedCopy(storage, *this); }

std::string TRealNamedParam::GetAsText() const { return RealText(Value); }

void TRealNamedParam::SetAsText(std::string_view text) {
  double value = 0;
  if (TextToDouble(TrimView(text), value) && std::isfinite(value)) SetValue(value);
}

bool TRealNamedParam::IsDefault() const { return RealText(Default) == RealText(Value); }

void TRealNamedParam::SetValue(double value) {
  if (RealText(value) == RealText(Value)) return;
  if (HasRange && (value < Min || value > Max)) return;
  Value = value;
  SetModified();
}

// --- Sections -----------------------------------------------------------------------------------------

const TSDocClass& TParamSection::StaticClass() {
  return SDocClassOf<TParamSection, TBaseParamTreeObject>("TParamSection");
}

void TParamSection::DeclareFields(TSDocObjectInfo& info) {
  info.SetVersion(kFieldsVersion);
  info.AddObjectsContainer("Children", &TParamSection::ChildNodes, false);
}

TParamSection* TParamSection::New(TSDocStorage& storage, std::string_view name) {
  auto* section = Adopted<TParamSection>(storage);
  section->Begin(name);
  return section;
}

TSDocObjectsContainer& TParamSection::Nodes() {
  if (!ChildNodes) {
    ChildNodes = TSDocObjectsContainer::Create(this);
    ChildNodes->UseChildRefs = false;
    lastChildPos_ = -1;
  }
  return *ChildNodes;
}

TBaseParamTreeObject* TParamSection::AddChild(TBaseParamTreeObject* node) {
  if (!node || !Nodes().AddObject(node)) return nullptr;
  node->Pos = ++lastChildPos_;
  node->SetModified();
  return node;
}

std::vector<TBaseParamTreeObject*> TParamSection::SortedChildren() {
  std::vector<TBaseParamTreeObject*> children;
  if (!ChildNodes) return children;
  for (int i = 0; i < ChildNodes->Count(); ++i) {
    if (auto* child = dynamic_cast<TBaseParamTreeObject*>(ChildNodes->ObjectAt(i))) children.push_back(child);
  }
  std::stable_sort(children.begin(), children.end(), [](const auto* a, const auto* b) { return a->Pos < b->Pos; });
  return children;
}

void TParamSection::ResetToDefault() {
  for (TBaseParamTreeObject* child : SortedChildren()) child->ResetToDefault();
}

void TParamSection::MakeValueDefault() {
  for (TBaseParamTreeObject* child : SortedChildren()) child->MakeValueDefault();
}

TBaseParamTreeObject* TParamSection::CreateCopy(TSDocStorage& storage) const {
  TParamSection* copy = New(storage, Name);
  copy->CopyFrom(const_cast<TParamSection&>(*this), storage);
  return copy;
}

void TParamSection::CopyFrom(TParamSection& source, TSDocStorage& storage) {
  const std::vector<TBaseParamTreeObject*> children = source.SortedChildren();
  for (TBaseParamTreeObject* old : SortedChildren()) Nodes().RemoveObject(old);
  lastChildPos_ = -1;
  for (TBaseParamTreeObject* child : children) AddChild(child->CreateCopy(storage));
  Visible = source.Visible;
  Name = source.Name;
}

void RegisterParamTreeClasses() {
  for (const TSDocClass* sdocClass :
       {&TStrNamedParam::StaticClass(), &TBoolNamedParam::StaticClass(), &TIntNamedParam::StaticClass(),
        &TRealNamedParam::StaticClass(), &TParamSection::StaticClass()}) {
    RegisterSDocClass(*sdocClass);
  }
}

}  // namespace ventrolo
