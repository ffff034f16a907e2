// A port that records the texts and filled bars painted on it, for tests of labels and charges.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/geometry.h"
#include "ports/port/graph_port.h"

namespace ventrolo::test {

class TTextPort : public TGraphPort {
 public:
  void TextOutDx(std::int32_t, std::int32_t, std::string_view text, std::span<const std::int32_t>) override {
    Texts.emplace_back(text);
  }
  void Rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) override {
    Bars.push_back({left, top, right, bottom});
  }
  std::vector<std::string> Texts;
  std::vector<TRect> Bars;
};

}  // namespace ventrolo::test
