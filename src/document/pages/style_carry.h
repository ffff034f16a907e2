// Styles carried into a picture by a copy of many objects. Equal styles are one per picture, so each copied
// object would search the target's styles for its own; a copy of a large molecule shares a few styles among
// thousands of atoms and bonds, and the carry searches once per source style and counts the other uses.
// The source styles must stay as they are while the carry lives (one copy operation); the carry holds a
// reference of its own to each style it found, so none goes while it lives.
#pragma once

#include <unordered_map>

namespace ventrolo {

class TGraphStyle;
class TPicture;

class TStyleCarry {
 public:
  /// Into the target picture; with none, nothing is taken.
  explicit TStyleCarry(TPicture* target) : target_(target) {}
  ~TStyleCarry();
  TStyleCarry(const TStyleCarry&) = delete;
  TStyleCarry& operator=(const TStyleCarry&) = delete;

  /// One more reference to the target's style equal to the given one, as TPicture::AddStyleAs answers it.
  template <class S>
  S* Take(const S& style) {
    return dynamic_cast<S*>(Take(static_cast<const TGraphStyle&>(style)));
  }
  TGraphStyle* Take(const TGraphStyle& style);

 private:
  TPicture* target_;
  /// Source style to the target's held style.
  std::unordered_map<const TGraphStyle*, TGraphStyle*> held_;
};

}  // namespace ventrolo
