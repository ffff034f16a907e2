#include "controls/forms/input_history.h"

#include <algorithm>

#include "base/mem_stream.h"
#include "base/settings_values.h"
#include "base/strings.h"

namespace ventrolo {

namespace {

// The stored form: the text "hist" (16-bit length and characters), then a tag block whose content is the
// entries as lines ended by CR LF.
constexpr std::string_view kHistorySignature = "hist";
constexpr std::uint8_t kEntriesTag = 0;

bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

bool Holds(const std::vector<std::string>& list, std::string_view text) {
  return std::any_of(list.begin(), list.end(), [text](const std::string& s) { return SameText(s, text); });
}

}  // namespace

void TQORInputHistory::LoadList(std::string_view id, std::vector<std::string>& list) {
  if (id.empty()) return;
  TMemStream stream;
  if (!UserRegReadStrings(kUserHistoryKey, id, stream)) return;
  stream.SeekTo(0);
  if (stream.ReadStr() != kHistorySignature || !stream.IsOK()) return;
  if (stream.BeginReadBlock() != kEntriesTag || !stream.IsOK()) return;
  std::vector<std::string> entries;
  std::string line;
  while (stream.BlockHasMore() && stream.ReadLine(line)) entries.push_back(line);
  if (!stream.IsOK()) return;
  list.insert(list.end(), entries.begin(), entries.end());
}

void TQORInputHistory::Add(std::string_view id, std::string_view text) {
  if (id.empty() || IsBlank(text)) return;
  std::vector<std::string> entries;
  LoadList(id, entries);
  std::erase_if(entries, [text](const std::string& s) { return SameText(s, text); });
  entries.insert(entries.begin(), std::string(text));
  if (entries.size() > kMaxHistoryEntries) entries.resize(kMaxHistoryEntries);

  TMemStream stream;
  stream.WriteStr(kHistorySignature);
  stream.BeginWriteBlock(kEntriesTag);
  for (const std::string& entry : entries) stream.WriteLn(entry);
  stream.EndWriteBlock();
  stream.SeekTo(0);
  UserRegWriteStrings(kUserHistoryKey, id, stream);
}

std::string TQORInputHistory::GetLast(std::string_view id) {
  std::vector<std::string> entries;
  LoadInto(id, entries);
  return entries.empty() ? std::string() : entries.front();
}

void TQORInputHistory::LoadInto(std::string_view id, std::vector<std::string>& target) {
  std::vector<std::string> entries;
  LoadList(id, entries);
  for (const std::string& entry : entries)
    if (!entry.empty() && !Holds(target, entry)) target.push_back(entry);
}

}  // namespace ventrolo
