#include "store/docman/progress_link.h"

#include "base/numbers.h"

namespace ventrolo {

namespace {

/// Asked anew at every report, as the implementation may change what it offers.
template <typename Extended>
Extended* Offers(const std::shared_ptr<IBaseProgressLink>& link) {
  return dynamic_cast<Extended*>(link.get());
}

}  // namespace

std::int32_t TInterfaceProgressLink::Start(std::string_view caption) { return link_ ? link_->Start(caption) : -1; }

bool TInterfaceProgressLink::Cancelled(std::int32_t id) { return link_ && link_->Cancelled(id) != 0; }

void TInterfaceProgressLink::SetFlag(std::int32_t id, std::uint8_t flag) {
  if (auto* extended = Offers<IBaseProgressLink2>(link_)) extended->SetFlag(id, flag);
}

void TInterfaceProgressLink::End(std::int32_t id) {
  if (link_) link_->End(id);
}

void TInterfaceProgressLink::Position(std::int32_t id, long double value) {
  if (!link_) return;
  if (auto* extended = Offers<IBaseProgressLink3>(link_)) return extended->SetPosition3(id, value);
  link_->SetPosition(id, TrueRound(static_cast<double>(value)));
}

void TInterfaceProgressLink::Texts(std::int32_t id, std::string_view text1, std::string_view text2) {
  if (!link_) return;
  if (auto* extended = Offers<IBaseProgressLink3>(link_)) return extended->SetTexts3(id, text1, text2);
  link_->SetTexts(id, text1, std::string_view());
}

void TInterfaceProgressLink::SecondValue(std::int32_t id, long double value) {
  if (!link_) return;
  if (auto* extended = Offers<IBaseProgressLink3>(link_)) return extended->SetSecondValue3(id, value);
  link_->SetSecondValue(id, TrueRound(static_cast<double>(value)));
}

void TInterfaceProgressLink::Text(std::int32_t id, std::string_view text) {
  if (link_) link_->SetText(id, text);
}

}  // namespace ventrolo
