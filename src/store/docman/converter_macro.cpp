#include "store/docman/converter_macro.h"

#include <utility>

namespace ventrolo {
namespace {

ConverterMacroMaker& Maker() {
  static ConverterMacroMaker maker;
  return maker;
}

}  // namespace

void SetConverterMacroMaker(ConverterMacroMaker maker) { Maker() = std::move(maker); }

std::unique_ptr<IConverterMacro> MakeConverterMacro(const std::filesystem::path& macroFile) {
  return Maker() ? Maker()(macroFile) : nullptr;
}

}  // namespace ventrolo
