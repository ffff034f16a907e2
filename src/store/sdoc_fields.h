// The kinds of field descriptor: scalars, texts, bit sets and field objects (plain, references and the
// two containers). A descriptor reaches its field through a member pointer of the declaring class.
// Included by sdoc_object.h.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "base/numbers.h"
#include "containers/number_vector.h"

namespace ventrolo {

namespace sdoc_forms {

struct Boolean {
  static void Write(TBaseStream& s, bool v) { s.WriteBool(v); }
  static bool Read(TBaseStream& s) { return s.ReadBool(); }
  static std::string Text(bool v) { return std::string(BoolToXMLText(v)); }
};
struct Byte {
  static void Write(TBaseStream& s, std::uint8_t v) { s.WriteByte(v); }
  static std::uint8_t Read(TBaseStream& s) { return s.ReadByte(); }
  static std::string Text(std::uint8_t v) { return std::to_string(v); }
};
struct Int32 {
  static void Write(TBaseStream& s, std::int32_t v) { s.WriteLong(v); }
  static std::int32_t Read(TBaseStream& s) { return s.ReadLong(); }
  static std::string Text(std::int32_t v) { return std::to_string(v); }
};
std::string FloatText(double value);
struct Single {
  static void Write(TBaseStream& s, float v) { s.WriteSingle(v); }
  static float Read(TBaseStream& s) { return s.ReadSingle(); }
  static std::string Text(float v) { return FloatText(v); }
};
struct Double {
  static void Write(TBaseStream& s, double v) { s.WriteDouble(v); }
  static double Read(TBaseStream& s) { return s.ReadDouble(); }
  static std::string Text(double v) { return FloatText(v); }
};
/// Ten bytes in the stream, whatever the width in memory.
struct Extended {
  static void Write(TBaseStream& s, double v) { s.WriteExtended(v); }
  static double Read(TBaseStream& s) { return s.ReadExtended(); }
  static std::string Text(double v) { return FloatText(v); }
};
struct String {
  static void Write(TBaseStream& s, const std::string& v) { s.WriteStr(v); }
  static std::string Read(TBaseStream& s) { return s.ReadStr(); }
  static std::string Text(const std::string& v) { return v; }
};

}  // namespace sdoc_forms

/// A scalar or text field.
template <typename C, typename V, typename Form>
class TSDocValueInfo : public TSDocPropertyInfo {
 public:
  TSDocValueInfo(std::string name, V C::*field) : TSDocPropertyInfo(std::move(name)), field_(field) {}

  bool IsEqual(const TSDocCoreObject& a, const TSDocCoreObject& b, const TSDocPropertyInfo& other) const override {
    const auto* same = dynamic_cast<const TSDocValueInfo*>(&other);
    return TSDocPropertyInfo::IsEqual(a, b, other) && same != nullptr && Of(a) == same->Of(b);
  }
  std::int32_t Compare(const TSDocCoreObject& a, const TSDocCoreObject& b) const override {
    if constexpr (std::is_same_v<V, std::int32_t>) {
      return static_cast<std::int32_t>(static_cast<std::uint32_t>(Of(a)) - static_cast<std::uint32_t>(Of(b)));
    } else {
      return 0;
    }
  }
  void WriteField(TSDocCoreObject& object, TBaseStream& stream) const override { Form::Write(stream, Of(object)); }
  void ReadField(TSDocCoreObject& object, TBaseStream& stream) const override {
    V value = Form::Read(stream);
    if (stream.IsOK()) Of(object) = std::move(value);
  }
  void CopyDataFrom(TSDocCoreObject& target, const TSDocCoreObject& source,
                    const TSDocPropertyInfo& other) const override {
    if (const auto* same = dynamic_cast<const TSDocValueInfo*>(&other)) Of(target) = same->Of(source);
  }
  std::string GetText(const TSDocCoreObject& object) const override { return Form::Text(Of(object)); }
  bool GetValueForSort(const TSDocCoreObject& object, double& number, std::string& text) const override {
    if constexpr (std::is_same_v<V, std::string>) {
      text = Of(object);
    } else {
      number = static_cast<double>(Of(object));
    }
    return true;
  }

 private:
  V& Of(TSDocCoreObject& object) const { return static_cast<C&>(object).*field_; }
  const V& Of(const TSDocCoreObject& object) const { return static_cast<const C&>(object).*field_; }
  V C::*field_;
};

/// A bit set of N bytes: a value block of the size and the bytes as a sized value.
template <typename C, std::size_t N>
class TSDocSetInfo : public TSDocPropertyInfo {
 public:
  TSDocSetInfo(std::string name, std::array<std::uint8_t, N> C::*field)
      : TSDocPropertyInfo(std::move(name)), field_(field) {}

  void WriteField(TSDocCoreObject& object, TBaseStream& stream) const override {
    stream.BeginWriteEmptyHeader();
    stream.WriteLong(static_cast<std::int32_t>(N));
    stream.WriteSized(Of(object).data(), N);
    stream.EndWriteValueBlock();
  }
  void ReadField(TSDocCoreObject& object, TBaseStream& stream) const override {
    stream.BeginReadValueBlockEmpty();
    stream.ReadLong();
    std::array<std::uint8_t, N> value{};
    stream.ReadSized(value.data(), N);
    stream.EndReadBlock();
    if (stream.IsOK()) Of(object) = value;
  }
  void CopyDataFrom(TSDocCoreObject& target, const TSDocCoreObject& source,
                    const TSDocPropertyInfo& other) const override {
    if (const auto* same = dynamic_cast<const TSDocSetInfo*>(&other)) Of(target) = same->Of(source);
  }

 private:
  std::array<std::uint8_t, N>& Of(TSDocCoreObject& object) const { return static_cast<C&>(object).*field_; }
  const std::array<std::uint8_t, N>& Of(const TSDocCoreObject& object) const {
    return static_cast<const C&>(object).*field_;
  }
  std::array<std::uint8_t, N> C::*field_;
};

/// A vector of 10-byte floats that the object owns and that may be absent: a value block with an empty
/// header holding the vector's form, or nothing for no vector.
template <typename C>
class TSDocFloat80VectorInfo : public TSDocPropertyInfo {
 public:
  TSDocFloat80VectorInfo(std::string name, std::unique_ptr<TExtendedVector> C::*field, bool autoCreate)
      : TSDocPropertyInfo(std::move(name)), field_(field), autoCreate_(autoCreate) {}

  bool IsEqual(const TSDocCoreObject& a, const TSDocCoreObject& b, const TSDocPropertyInfo& other) const override {
    const auto* same = dynamic_cast<const TSDocFloat80VectorInfo*>(&other);
    if (!TSDocPropertyInfo::IsEqual(a, b, other) || !same) return false;
    const TExtendedVector* mine = Of(a).get();
    const TExtendedVector* theirs = same->Of(b).get();
    return (!mine && !theirs) || (mine && theirs && mine->Equals(*theirs));
  }
  void WriteField(TSDocCoreObject& object, TBaseStream& stream) const override {
    stream.BeginWriteEmptyHeader();
    if (Of(object)) Of(object)->Store(stream);
    stream.EndWriteValueBlock();
  }
  void ReadField(TSDocCoreObject& object, TBaseStream& stream) const override {
    stream.BeginReadValueBlockEmpty();
    if (stream.BlockHasMore()) {
      if (!Of(object)) Of(object) = std::make_unique<TExtendedVector>();
      Of(object)->Load(stream);
    } else {
      Of(object).reset();
    }
    stream.EndReadBlock();
  }
  void CopyDataFrom(TSDocCoreObject& target, const TSDocCoreObject& source,
                    const TSDocPropertyInfo& other) const override {
    const auto* same = dynamic_cast<const TSDocFloat80VectorInfo*>(&other);
    const TExtendedVector* from = same ? same->Of(source).get() : nullptr;
    Of(target) = from ? std::make_unique<TExtendedVector>(*from) : nullptr;
  }
  void AutoCreate(TSDocCoreObject& object) const override {
    if (autoCreate_ && !Of(object)) Of(object) = std::make_unique<TExtendedVector>();
  }
  void OwnerDestroyed(TSDocCoreObject& object) const override { Of(object).reset(); }

 private:
  std::unique_ptr<TExtendedVector>& Of(TSDocCoreObject& object) const { return static_cast<C&>(object).*field_; }
  const std::unique_ptr<TExtendedVector>& Of(const TSDocCoreObject& object) const {
    return static_cast<const C&>(object).*field_;
  }
  std::unique_ptr<TExtendedVector> C::*field_;
  bool autoCreate_;
};

/// A field that owns a field object: a plain one, a reference or one of the containers.
class TSDocFieldObjectInfoBase : public TSDocPropertyInfo {
 public:
  enum class Kind : std::uint8_t { Plain, Reference, FieldsContainer, ObjectsContainer };

  TSDocFieldObjectInfoBase(std::string name, Kind kind, const TSDocClass& fieldClass, bool autoCreate)
      : TSDocPropertyInfo(std::move(name)), kind_(kind), fieldClass_(fieldClass), autoCreate_(autoCreate) {}

  Kind FieldKind() const { return kind_; }
  const TSDocClass* FieldClass() const override { return &fieldClass_; }
  /// The class that a reference's targets must be.
  const TSDocClass* TargetClass = nullptr;
  /// Given to a new reference as its DataOwned.
  bool Owned = false;

  bool IsEqual(const TSDocCoreObject& a, const TSDocCoreObject& b, const TSDocPropertyInfo& other) const override;
  void WriteField(TSDocCoreObject& object, TBaseStream& stream) const override;
  void ReadField(TSDocCoreObject& object, TBaseStream& stream) const override;
  void CopyDataFrom(TSDocCoreObject& target, const TSDocCoreObject& source,
                    const TSDocPropertyInfo& other) const override;
  void AutoCreate(TSDocCoreObject& object) const override;
  void OwnerDestroyed(TSDocCoreObject& object) const override;
  void ChildDestroyed(TSDocCoreObject& object, const TSDocCoreObject* child) const override;

  /// Replaces the field's object; an object of another type raises ESDocError and the field keeps its own.
  virtual void Set(TSDocCoreObject& object, std::unique_ptr<TSDocCoreObject> value) const = 0;
  virtual std::unique_ptr<TSDocFieldObject> Take(TSDocCoreObject& object) const = 0;

 private:
  Kind kind_;
  const TSDocClass& fieldClass_;
  bool autoCreate_;
};

template <typename C, typename U>
class TSDocFieldObjectInfo : public TSDocFieldObjectInfoBase {
 public:
  TSDocFieldObjectInfo(std::string name, Kind kind, std::unique_ptr<U> C::*field, bool autoCreate)
      : TSDocFieldObjectInfoBase(std::move(name), kind, U::StaticClass(), autoCreate), field_(field) {}

  TSDocFieldObject* FieldObject(const TSDocCoreObject& object) const override {
    return (static_cast<const C&>(object).*field_).get();
  }
  void Set(TSDocCoreObject& object, std::unique_ptr<TSDocCoreObject> value) const override {
    U* typed = dynamic_cast<U*>(value.get());
    if (value && !typed)
      throw ESDocError("the field \"{}\" cannot hold an object of class {}", Name, value->Class().Name);
    value.release();
    (static_cast<C&>(object).*field_).reset(typed);
  }
  std::unique_ptr<TSDocFieldObject> Take(TSDocCoreObject& object) const override {
    return std::move(static_cast<C&>(object).*field_);
  }

 private:
  std::unique_ptr<U> C::*field_;
};

template <typename C>
TSDocPropertyInfo& TSDocObjectInfo::AddBoolean(std::string name, bool C::*field) {
  return AddProperty(std::make_unique<TSDocValueInfo<C, bool, sdoc_forms::Boolean>>(std::move(name), field));
}
template <typename C>
TSDocPropertyInfo& TSDocObjectInfo::AddByte(std::string name, std::uint8_t C::*field) {
  return AddProperty(std::make_unique<TSDocValueInfo<C, std::uint8_t, sdoc_forms::Byte>>(std::move(name), field));
}
template <typename C>
TSDocPropertyInfo& TSDocObjectInfo::AddInt32(std::string name, std::int32_t C::*field) {
  return AddProperty(std::make_unique<TSDocValueInfo<C, std::int32_t, sdoc_forms::Int32>>(std::move(name), field));
}
template <typename C>
TSDocPropertyInfo& TSDocObjectInfo::AddSingle(std::string name, float C::*field) {
  return AddProperty(std::make_unique<TSDocValueInfo<C, float, sdoc_forms::Single>>(std::move(name), field));
}
template <typename C>
TSDocPropertyInfo& TSDocObjectInfo::AddDouble(std::string name, double C::*field) {
  return AddProperty(std::make_unique<TSDocValueInfo<C, double, sdoc_forms::Double>>(std::move(name), field));
}
template <typename C>
TSDocPropertyInfo& TSDocObjectInfo::AddExtended(std::string name, double C::*field) {
  return AddProperty(std::make_unique<TSDocValueInfo<C, double, sdoc_forms::Extended>>(std::move(name), field));
}
template <typename C>
TSDocPropertyInfo& TSDocObjectInfo::AddString(std::string name, std::string C::*field) {
  return AddProperty(std::make_unique<TSDocValueInfo<C, std::string, sdoc_forms::String>>(std::move(name), field));
}
template <typename C, std::size_t N>
TSDocPropertyInfo& TSDocObjectInfo::AddSet(std::string name, std::array<std::uint8_t, N> C::*field) {
  return AddProperty(std::make_unique<TSDocSetInfo<C, N>>(std::move(name), field));
}
template <typename C>
TSDocPropertyInfo& TSDocObjectInfo::AddFloat80Vector(std::string name, std::unique_ptr<TExtendedVector> C::*field,
                                                     bool autoCreate) {
  return AddProperty(std::make_unique<TSDocFloat80VectorInfo<C>>(std::move(name), field, autoCreate));
}
template <typename C, typename U>
TSDocPropertyInfo& TSDocObjectInfo::AddFieldObject(std::string name, std::unique_ptr<U> C::*field, bool autoCreate) {
  return AddProperty(std::make_unique<TSDocFieldObjectInfo<C, U>>(
      std::move(name), TSDocFieldObjectInfoBase::Kind::Plain, field, autoCreate));
}
template <typename C>
TSDocPropertyInfo& TSDocObjectInfo::AddReference(std::string name, const TSDocClass& target,
                                                 std::unique_ptr<TSDocReference> C::*field, bool autoCreate,
                                                 bool owned) {
  auto info = std::make_unique<TSDocFieldObjectInfo<C, TSDocReference>>(
      std::move(name), TSDocFieldObjectInfoBase::Kind::Reference, field, autoCreate);
  info->TargetClass = &target;
  info->Owned = owned;
  return AddProperty(std::move(info));
}
template <typename C>
TSDocPropertyInfo& TSDocObjectInfo::AddFieldsContainer(std::string name,
                                                       std::unique_ptr<TSDocFieldsContainer> C::*field,
                                                       bool autoCreate) {
  return AddProperty(std::make_unique<TSDocFieldObjectInfo<C, TSDocFieldsContainer>>(
      std::move(name), TSDocFieldObjectInfoBase::Kind::FieldsContainer, field, autoCreate));
}
template <typename C>
TSDocPropertyInfo& TSDocObjectInfo::AddObjectsContainer(std::string name,
                                                        std::unique_ptr<TSDocObjectsContainer> C::*field,
                                                        bool autoCreate) {
  return AddProperty(std::make_unique<TSDocFieldObjectInfo<C, TSDocObjectsContainer>>(
      std::move(name), TSDocFieldObjectInfoBase::Kind::ObjectsContainer, field, autoCreate));
}

}  // namespace ventrolo

#include "store/sdoc_containers.h"
