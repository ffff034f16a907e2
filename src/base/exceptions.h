// The program's exception tree. Streams and collections report through their own error operation and
// raise only when asked to (see TBaseStream::Error and TColl::Error); everything else raises EFail.
#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace ventrolo {

/// Root of the program's exceptions.
class EQORException : public std::exception {
 public:
  explicit EQORException(std::string message) : message_(std::move(message)) {}
  /// The formatting constructor: fmt syntax, at least one argument.
  template <typename Arg, typename... Args>
  EQORException(fmt::format_string<Arg, Args...> format, Arg&& arg, Args&&... args)
      : message_(fmt::format(format, std::forward<Arg>(arg), std::forward<Args>(args)...)) {}

  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& Message() const noexcept { return message_; }

 private:
  std::string message_;
};

/// A failed operation or construction; the one most code raises and catches.
class EFail : public EQORException {
 public:
  using EQORException::EQORException;
};

/// An error of an object with an error operation: its negative code and what the failing operation added.
class ECodedError : public EQORException {
 public:
  ECodedError(std::string_view what, int code, std::int64_t info);
  int Code() const noexcept { return code_; }
  std::int64_t Info() const noexcept { return info_; }

 private:
  int code_;
  std::int64_t info_;
};

/// A collection error (negative code, -1 = bad index) raised when the collection's raise switch is on.
class EColl : public ECodedError {
 public:
  EColl(int code, std::int64_t info) : ECodedError("Collection", code, info) {}
};

/// A stream error (negative code, see stream_errors.h) raised when the stream's raise switch is on.
class EBaseStream : public ECodedError {
 public:
  EBaseStream(int code, std::int64_t info) : ECodedError("Stream", code, info) {}
};

/// An operation that a class does not support was called.
class EAbstract : public EQORException {
 public:
  using EQORException::EQORException;
};

/// A vector operation failed; the message is "Class <name>: <what>".
class EVectorError : public EQORException {
 public:
  using EQORException::EQORException;
};

/// A text does not fit a caller's fixed buffer. Deliberately outside the EQORException tree: it marks a
/// programming fault, not a failure that the model recovers from.
class EPCharError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The class name of an object's dynamic type, without namespaces ("TMolecule").
std::string ClassNameOf(const std::type_info& type);

template <typename T>
std::string ClassNameOf(const T& object) {
  return ClassNameOf(typeid(object));
}

[[noreturn]] void RaiseFailForClass(std::string_view className);
[[noreturn]] void RaiseAbstractForClass(std::string_view className, std::string_view method);

/// Raises EFail with the standard failure message naming the object's class. Raised inside a
/// constructor, the half-built object is destroyed as usual.
template <typename T>
requires std::is_class_v<T>
[[noreturn]] void RaiseFail(const T& object) { RaiseFailForClass(ClassNameOf(object)); }

/// Raises EAbstract naming the object's class and the operation that it does not support.
template <typename T>
requires std::is_class_v<T>
[[noreturn]] void RaiseAbstract(const T& object, std::string_view method) {
  RaiseAbstractForClass(ClassNameOf(object), method);
}

/// Raises EAbstract naming only the object's class.
template <typename T>
requires std::is_class_v<T>
[[noreturn]] void RaiseObjAbstractCall(const T& object) { RaiseAbstractForClass(ClassNameOf(object), {}); }

}  // namespace ventrolo
