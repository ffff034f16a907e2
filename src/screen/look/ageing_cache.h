// Which entry a bounded cache drops. An ager keeps an age for each key it was told of, growing with every
// use, and names the key of the smallest or the largest age: by the moment of the last use
// (TAccessTimeAge) or by the number of uses (TUseCountAge). Keys are the cache's own (a colour, a name),
// kept in their order, so that of equal ages the lowest key is named.
#pragma once

#include <chrono>
#include <map>
#include <optional>

namespace ventrolo {

template <typename Key>
class TAccessTimeAge {
 public:
  virtual ~TAccessTimeAge() = default;

  /// Notes a use of the key.
  void Touch(const Key& key) { Stamp(ages_[key]); }
  /// Forgets the key; nothing for one never touched.
  void Remove(const Key& key) { ages_.erase(key); }
  /// The key of the smallest age; the first of equal ones. Nothing when empty.
  std::optional<Key> Oldest() const { return Extreme(false); }
  std::optional<Key> Newest() const { return Extreme(true); }
  std::size_t Count() const { return ages_.size(); }
  std::optional<double> AgeOf(const Key& key) const {
    const auto found = ages_.find(key);
    return found == ages_.end() ? std::nullopt : std::optional<double>(found->second);
  }

 protected:
  /// The moment of the use, as days; a new key starts at 0.
  virtual void Stamp(double& age) {
    age = std::chrono::duration<double, std::ratio<86400>>(std::chrono::system_clock::now().time_since_epoch()).count();
  }

 private:
  std::optional<Key> Extreme(bool largest) const {
    std::optional<Key> found;
    double best = 0;
    for (const auto& [key, age] : ages_) {
      if (!found || (largest ? age > best : age < best)) {
        found = key;
        best = age;
      }
    }
    return found;
  }

  std::map<Key, double> ages_;
};

template <typename Key>
class TUseCountAge : public TAccessTimeAge<Key> {
 protected:
  void Stamp(double& age) override { age += 1.0; }
};

}  // namespace ventrolo
