// Parameter trees kept in the settings from one run to the next: each section is a key, each parameter a
// text value named after it that holds its text form. A walker visits a tree with the key paths; the
// settings reader and writer stand on it; a settings object owns a tree and knows where it lives.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "store/param_tree.h"

namespace ventrolo {

class TParamsIOManager {
 public:
  using SectionAction = std::function<void(TParamSection&, const std::string&)>;
  using ParamAction = std::function<void(TBaseNamedParam&, const std::string&)>;

  virtual ~TParamsIOManager() = default;
  /// The parent's path, "\" when it has one, and the section's name.
  static std::string MakeKeyPath(const TParamSection& section, std::string_view parentPath);
  /// The node with its path, then a section's children in the order of their places, one level deeper.
  void Walk(TBaseParamTreeObject& node, const std::string& path, const SectionAction& sectionAction,
            const ParamAction& paramAction);
  void WalkParams(TBaseParamTreeObject& node, const std::string& path, const ParamAction& paramAction) {
    Walk(node, path, nullptr, paramAction);
  }
};

/// Reads and writes the parameters below the maker's branch of the user's settings.
class TParamsRegManager : public TParamsIOManager {
 public:
  /// A value that exists goes through the parameter's text form (which may refuse it).
  void ReadParam(TBaseNamedParam& param, const std::string& path);
  void WriteParam(TBaseNamedParam& param, const std::string& path);
  static void LoadParams(TParamSection& section, std::string_view key);
  static void SaveParams(TParamSection& section, std::string_view key);
};

/// Where a settings object lives: a root key (or the default one of the kind) and a key below it.
class TLumetaDBBaseParams {
 public:
  virtual ~TLumetaDBBaseParams() = default;
  virtual void InitDefaults() {}
  const std::string& GetRootKey() const { return RootKey.empty() ? DefaultRootKey : RootKey; }
  std::string GetFullKey() const { return GetRootKey() + SubKey; }
  /// Without one trailing "\".
  void SetRootKey(std::string_view key);
  /// With a "\" in front when it is not empty.
  void SetSubKey(std::string_view key);

  std::string RootKey;
  std::string SubKey;
  std::string DefaultRootKey;
};

/// A settings object with its tree, whose nodes its own storage keeps.
class TLumetaBaseParams : public TLumetaDBBaseParams {
 public:
  TLumetaBaseParams();
  ~TLumetaBaseParams() override;
  /// Every parameter back to its default.
  void InitDefaults() override;
  /// The defaults, then what the settings hold.
  void LoadFromRegistry();
  void SaveToRegistry();
  TParamSection& Params() { return *params_; }
  TSDocStorage& Storage() { return *storage_; }

 private:
  std::unique_ptr<TSDocStorage> storage_;
  TParamSection* params_;
};

/// A settings object that loads and saves under a root key given for the call.
class T1DBaseParams : public TLumetaBaseParams {
 public:
  /// An empty root key reads and writes where the object lives; another reads that key itself, and the
  /// object's place is the same afterwards.
  virtual void Load(std::string_view rootKey);
  virtual void Save(std::string_view rootKey);

 private:
  void AtRoot(std::string_view rootKey, const std::function<void()>& work);
};

}  // namespace ventrolo
