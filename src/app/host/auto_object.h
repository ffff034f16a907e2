// The root of what the family's interfaces hand around as an interface: a program's automation object,
// a call stream, an object that a program offers to late-bound callers.
#pragma once

namespace ventrolo {

class IAutoObject {
 public:
  virtual ~IAutoObject() = default;
};

}  // namespace ventrolo
