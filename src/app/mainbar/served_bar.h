// The bar server through which a program changes its items on the family main bar. The host keeps one bar
// per program and every operation goes straight to the bar of the program concerned; a program id of 0
// always means the home program, the one that owns the server. Host failures never reach the callers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/host/host_com.h"

namespace ventrolo {

class IQORMainBarCom;
class TMainBar;
class TMainBars;

/// The least host version that keeps a bar of its own for each program.
inline constexpr std::uint32_t kHostVersionBarPerProgram = 0x10109;

class TAbstractBar {
 public:
  TAbstractBar(std::shared_ptr<IQORHostCom> host, std::int32_t homeProgramId)
      : HomeProgramId(homeProgramId), Host(std::move(host)) {}
  virtual ~TAbstractBar() = default;

  virtual void AddItem(std::int32_t id, const std::string& caption, const std::string& hint, std::int32_t helpContext,
                       std::int32_t programId) = 0;
  virtual void AddReference(std::int32_t owner, std::int32_t id, std::int32_t programId) = 0;
  virtual void SetItemVisible(std::int32_t id, bool visible, std::int32_t programId) = 0;
  virtual void ChangeItem(std::int32_t id, const std::string& caption, const std::string& hint,
                          std::int32_t helpContext, std::int32_t programId) = 0;
  virtual void RemoveItem(std::int32_t id, std::int32_t programId) = 0;
  virtual void SetItemMenu(std::int32_t id, const std::string& menu, std::int32_t programId) = 0;
  virtual void WriteAll(const TMainBars& bars) = 0;
  /// With `replace` the items of other programs leave the host bar first.
  virtual void WriteBar(std::int32_t programId, const TMainBar& bar, bool replace) = 0;
  /// A new bar owned by the caller; null when the host's bar cannot be read.
  virtual std::unique_ptr<TMainBar> ReadBar(std::int32_t programId) = 0;
  /// Hides every item of the program's bar, then shows those the given bar shows.
  virtual void ApplyVisibility(std::int32_t programId, std::unique_ptr<TMainBar> bar) = 0;
  virtual void SwitchTo(std::int32_t /*programId*/) {}

  const std::int32_t HomeProgramId;
  const std::shared_ptr<IQORHostCom> Host;
};

class THostServedBar : public TAbstractBar {
 public:
  using TAbstractBar::TAbstractBar;

  void AddItem(std::int32_t id, const std::string& caption, const std::string& hint, std::int32_t helpContext,
               std::int32_t programId) override;
  void AddReference(std::int32_t owner, std::int32_t id, std::int32_t programId) override;
  void SetItemVisible(std::int32_t id, bool visible, std::int32_t programId) override;
  void ChangeItem(std::int32_t id, const std::string& caption, const std::string& hint, std::int32_t helpContext,
                  std::int32_t programId) override;
  void RemoveItem(std::int32_t id, std::int32_t programId) override;
  void SetItemMenu(std::int32_t id, const std::string& menu, std::int32_t programId) override;
  void WriteAll(const TMainBars& bars) override;
  void WriteBar(std::int32_t programId, const TMainBar& bar, bool replace) override;
  std::unique_ptr<TMainBar> ReadBar(std::int32_t programId) override;
  void ApplyVisibility(std::int32_t programId, std::unique_ptr<TMainBar> bar) override;

 private:
  /// The host's bar of the program, asked again only when another program is named; null when the host
  /// has none.
  IQORMainBarCom* Connect(std::int32_t programId);
  template <typename Call>
  void OnBar(std::int32_t programId, Call&& call);

  std::int32_t connectedProgram_ = 0;
  std::shared_ptr<IQORMainBarCom> bar_;
};

/// The server for the host: one that keeps a bar for each program. A host that keeps only one bar for all
/// programs is not one this program can share a bar with: it gets no server, and the bar operations do
/// nothing. Null also when the host's version cannot be asked.
std::unique_ptr<TAbstractBar> CreateBarServer(std::shared_ptr<IQORHostCom> host, std::int32_t homeProgramId);

}  // namespace ventrolo
