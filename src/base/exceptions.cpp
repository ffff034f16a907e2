#include "base/exceptions.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace ventrolo {

namespace {

constexpr std::string_view kFailMessage = "Object of class {} could not be built or failed";
constexpr std::string_view kAbstractMessage = "Abstract call: class {} does not support {}";
constexpr std::string_view kAbstractClassMessage = "Abstract call in class {}";

}  // namespace

ECodedError::ECodedError(std::string_view what, int code, std::int64_t info)
    : EQORException(fmt::format("{} error {} (info {})", what, code, info)), code_(code), info_(info) {}

std::string ClassNameOf(const std::type_info& type) {
  int status = 0;
  const std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // Only the class's own name: drop namespaces and enclosing classes, keep template arguments.
  const auto templateStart = name.find('<');
  const auto lastScope = name.rfind("::", templateStart);
  if (lastScope != std::string::npos) name.erase(0, lastScope + 2);
  return name;
}

void RaiseFailForClass(std::string_view className) { throw EFail(fmt::format(fmt::runtime(kFailMessage), className)); }

void RaiseAbstractForClass(std::string_view className, std::string_view method) {
  if (method.empty()) throw EAbstract(fmt::format(fmt::runtime(kAbstractClassMessage), className));
  throw EAbstract(fmt::format(fmt::runtime(kAbstractMessage), className, method));
}

}  // namespace ventrolo
