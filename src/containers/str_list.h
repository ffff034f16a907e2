// A vector of texts, with the vector's count, sorting and stream form.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "containers/vector.h"

namespace ventrolo {

class TStrLst : public TSortableVector {
 public:
  explicit TStrLst(int count = 0) { SetCount(count); }

  VectorKind Kind() const override { return VectorKind::Text; }
  /// Texts have no fixed size; the stream form gives each its 16-bit length.
  std::size_t ElementSize() const override { return 0; }
  int GetCount() const override { return static_cast<int>(texts_.size()); }
  /// New entries are empty.
  void SetCount(int count) override;
  void DeleteAt(int index) override;
  void Exchange(int a, int b) override;

  const std::string& GetStr(int index) const;
  void PutStr(int index, std::string_view text);
  int Add(std::string_view text);

 protected:
  int CompareAt(int a, int b) const override;
  void StoreElements(TBaseStream& stream) const override;
  bool LoadElements(TBaseStream& stream, int count, bool sparse) override;

 private:
  std::vector<std::string> texts_;
};

}  // namespace ventrolo
