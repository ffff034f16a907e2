// Progress of long document operations. A progress object reports to a link; the link of the document
// manager passes every report on to an interface that another part of the program (or a caller of the
// manager) implements. An implementation may offer one of two extended interfaces, which the link asks for
// at every report, for finer values and for a flag.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace ventrolo {

/// The receiver of progress reports.
class TBaseProgressLink {
 public:
  virtual ~TBaseProgressLink() = default;
  /// The id of the new report; -1 when nobody listens.
  virtual std::int32_t Start(std::string_view caption) = 0;
  virtual bool Cancelled(std::int32_t id) = 0;
  virtual void SetFlag(std::int32_t id, std::uint8_t flag) = 0;
  virtual void End(std::int32_t id) = 0;
  virtual void Position(std::int32_t id, long double value) = 0;
  virtual void Texts(std::int32_t id, std::string_view text1, std::string_view text2) = 0;
  virtual void SecondValue(std::int32_t id, long double value) = 0;
  virtual void Text(std::int32_t id, std::string_view text) = 0;
};

/// The progress state of a running operation, reporting to its link when it has one.
class TProgressObject {
 public:
  void SetLink(TBaseProgressLink* link) { link_ = link; }
  TBaseProgressLink* Link() const { return link_; }

 private:
  TBaseProgressLink* link_ = nullptr;
};

/// The interface behind the link. Whole numbers only; a null text is an empty view with a null data().
class IBaseProgressLink {
 public:
  virtual ~IBaseProgressLink() = default;
  virtual std::int32_t Start(std::string_view caption) = 0;
  virtual void SetTexts(std::int32_t id, std::string_view text1, std::string_view text2) = 0;
  virtual void SetSecondValue(std::int32_t id, std::int32_t value) = 0;
  virtual void SetPosition(std::int32_t id, std::int32_t value) = 0;
  /// Not 0: cancelled.
  virtual std::int32_t Cancelled(std::int32_t id) = 0;
  virtual void SetText(std::int32_t id, std::string_view text) = 0;
  virtual void End(std::int32_t id) = 0;
};

/// The extended interface with a flag.
class IBaseProgressLink2 {
 public:
  virtual ~IBaseProgressLink2() = default;
  virtual void SetFlag(std::int32_t id, std::uint32_t flag) = 0;
};

/// The extended interface with full values and two texts.
class IBaseProgressLink3 {
 public:
  virtual ~IBaseProgressLink3() = default;
  virtual void SetTexts3(std::int32_t id, std::string_view text1, std::string_view text2) = 0;
  virtual void SetSecondValue3(std::int32_t id, long double value) = 0;
  virtual void SetPosition3(std::int32_t id, long double value) = 0;
};

/// Passes the reports on to the interface; whole-number values are rounded half away from zero (a value
/// beyond 32 bits raises EFail).
class TInterfaceProgressLink final : public TBaseProgressLink {
 public:
  explicit TInterfaceProgressLink(std::shared_ptr<IBaseProgressLink> link) : link_(std::move(link)) {}

  std::int32_t Start(std::string_view caption) override;
  bool Cancelled(std::int32_t id) override;
  void SetFlag(std::int32_t id, std::uint8_t flag) override;
  void End(std::int32_t id) override;
  void Position(std::int32_t id, long double value) override;
  void Texts(std::int32_t id, std::string_view text1, std::string_view text2) override;
  void SecondValue(std::int32_t id, long double value) override;
  void Text(std::int32_t id, std::string_view text) override;

 private:
  std::shared_ptr<IBaseProgressLink> link_;
};

}  // namespace ventrolo
