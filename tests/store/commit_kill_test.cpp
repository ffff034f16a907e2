// A commit stopped at each of its writes, by SIGKILL or by a failed write, leaves a file that opens in its
// old or its new state; a failed write makes the commit answer false.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <map>

#include "store/hole_stream.h"
#include "store/record_signatures.h"
#include "support/sandbox.h"

namespace ventrolo {
namespace {

using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

enum class Stop { Kill, Fail };

/// A file stream that stops the process, or fails, at its nth write.
class TStoppingStream : public TBaseStream {
 public:
  TStoppingStream(std::unique_ptr<TDosStream> base, int stopAt, Stop stop)
      : base_(std::move(base)), stopAt_(stopAt), stop_(stop) {}
  TDosStream* Dos() const { return base_.get(); }

 protected:
  std::size_t DoRead(void* buffer, std::size_t count) override {
    const std::int64_t before = base_->GetPos();
    base_->Read(buffer, count);
    const std::size_t got = static_cast<std::size_t>(base_->GetPos() - before);
    base_->Reset();
    return got;
  }
  bool DoWrite(const void* buffer, std::size_t count) override {
    if (++writes_ == stopAt_) {
      if (stop_ == Stop::Kill) std::raise(SIGKILL);
      return false;
    }
    base_->Write(buffer, count);
    return base_->IsOK();
  }
  bool DoSeek(std::int64_t position) override {
    base_->SeekTo(position);
    return base_->IsOK();
  }
  bool DoTruncate() override {
    base_->Truncate();
    return base_->IsOK();
  }
  std::int64_t DoGetSize() const override { return base_->GetSize(); }
  std::int64_t DoGetPos() const override { return base_->GetPos(); }

 private:
  std::unique_ptr<TDosStream> base_;
  int writes_ = 0;
  int stopAt_;
  Stop stop_;
};

class TStoppingDepot : public THoleStreamFileDepot {
 public:
  TStoppingDepot(std::filesystem::path file, int stopAt, Stop stop)
      : THoleStreamFileDepot(std::move(file), HoleAccess::Write), stopAt_(stopAt), stop_(stop) {}

 protected:
  std::unique_ptr<TBaseStream> CreateStream(const std::filesystem::path& file, HoleAccess mode) override {
    auto stopping = std::make_unique<TStoppingStream>(
        std::make_unique<TDosStream>(file, mode == HoleAccess::Browse ? FileOpenMode::Read : FileOpenMode::ReadWrite),
        stopAt_, stop_);
    TDosStream* dos = stopping->Dos();
    return std::make_unique<TFlushStream>(std::move(stopping), dos);
  }

 private:
  int stopAt_;
  Stop stop_;
};

std::string Content(char c) { return std::string(60 + (c - 'a') * 3, c); }

/// Records named by the cookie "records" as position:letter pairs, and the state's name in "state".
void WriteState(THoleStream& stream, std::map<std::int32_t, std::pair<THole, char>>& records, const char* letters,
                const char* state) {
  for (const char* c = letters; *c; ++c) {
    stream.ResetBuffer();
    const std::string data = Content(*c);
    stream.Buffer().Write(data.data(), data.size());
    THole location;
    ASSERT_TRUE(stream.WriteRecord(location, 0, false));
    records[location.Pos] = {location, *c};
  }
  std::string list;
  for (const auto& [pos, record] : records) list += std::to_string(pos) + ":" + record.second + ",";
  stream.SetCookie("records", list);
  stream.SetCookie("state", state);
}

/// The state's name when every record that the file names reads back whole; a fault otherwise.
std::string StateOf(const std::filesystem::path& file) {
  auto stream = THoleStream::Open(file, HoleAccess::Browse);
  std::string state;
  std::string list;
  if (!stream->GetCookie("state", state) || !stream->GetCookie("records", list)) return "no cookies";
  for (std::size_t at = 0; at < list.size();) {
    const std::size_t colon = list.find(':', at);
    const auto pos = static_cast<std::int32_t>(std::stol(list.substr(at, colon - at)));
    TRecordHeader header;
    if (!stream->ReadRecord(pos, nullptr, 0, &header)) return "record at " + std::to_string(pos) + " unreadable";
    const std::string data(stream->Buffer().View().substr(0, static_cast<std::size_t>(header.DataSize)));
    if (data != Content(list[colon + 1])) return "record at " + std::to_string(pos) + " changed";
    at = colon + 3;
  }
  return state;
}

class CommitStop : public testing::TestWithParam<Stop> {};

TEST_P(CommitStop, EveryWriteOfACommitLeavesTheOldOrTheNewState) {
  const Stop stop = GetParam();
  const TempFolder folder;
  const auto file = folder / "state.hs";
  std::map<std::int32_t, std::pair<THole, char>> records;
  {
    auto stream = THoleStream::Open(file, HoleAccess::Create);
    WriteState(*stream, records, "abcdefgh", "old");
    // A committed free region, so that the new records and the new free list go into it.
    stream->ResetBuffer();
    stream->Buffer().WriteZeros(2000);
    THole pad;
    ASSERT_TRUE(stream->WriteRecord(pad, 0, false));
    ASSERT_TRUE(stream->Commit());
    ASSERT_TRUE(stream->FreeRecord(pad.Pos, pad.Size, 0, false));
    ASSERT_TRUE(stream->Close());
  }
  const std::string oldBytes = ReadFile(file);
  bool finished = false;
  int reachedNew = 0;
  int stops = 0;
  for (int stopAt = 1; !finished && stopAt < 200; ++stopAt, ++stops) {
    WriteFile(file, oldBytes);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int code = 3;
      try {
        auto stream = THoleStream::OpenOnDepot(std::make_unique<TStoppingDepot>(file, stopAt, stop));
        std::map<std::int32_t, std::pair<THole, char>> changed = records;
        for (auto at = changed.begin(); at != changed.end();) {
          if (at->second.second == 'b' || at->second.second == 'e' || at->second.second == 'f') {
            stream->FreeRecord(at->second.first.Pos, at->second.first.Size, 0, false);
            at = changed.erase(at);
          } else {
            ++at;
          }
        }
        WriteState(*stream, changed, "xyz", "new");
        code = stream->Commit() ? 0 : 2;
        stream->Close();
      } catch (...) {
        code = 4;
      }
      _exit(code);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) finished = true;
    if (stop == Stop::Fail && !finished) {
      EXPECT_TRUE(WIFEXITED(status) && (WEXITSTATUS(status) == 2 || WEXITSTATUS(status) == 4)) << "write " << stopAt;
    }
    const std::string state = StateOf(file);
    if (finished) {
      EXPECT_EQ(state, "new");
    } else {
      EXPECT_TRUE(state == "old" || state == "new") << "stopped at write " << stopAt << ": " << state;
      if (state == "new") ++reachedNew;
    }
  }
  EXPECT_TRUE(finished);
  {
    auto committed = THoleStream::Open(file, HoleAccess::Browse);
    EXPECT_LT(committed->HoleListLocation().End(), committed->GetStream()->GetSize())
        << "the new free list goes into the committed free region, not behind the old list";
  }
  EXPECT_GE(stops, 3) << "the commit should take several writes";
  if (stop == Stop::Fail) {
    EXPECT_EQ(reachedNew, 0) << "a failed commit must not reach the new state";
  }
}

INSTANTIATE_TEST_SUITE_P(Stops, CommitStop, testing::Values(Stop::Kill, Stop::Fail),
                         [](const auto& info) { return info.param == Stop::Kill ? "Kill" : "Fail"; });

}  // namespace
}  // namespace ventrolo
