#include "chem/molfile/text_file.h"

#include <algorithm>
#include <cstring>
#include <system_error>

#include <fmt/format.h>

#include "base/safe_file_stream.h"
#include "base/stream.h"
#include "base/strings.h"

namespace ventrolo {

namespace {

constexpr std::size_t kReadBlock = 64 * 1024;
constexpr std::size_t kWriteBlock = 64 * 1024;
/// The end-of-file mark of a text: nothing after it is read.
constexpr char kEndOfTextMark = 26;
/// Longer than any line of a structure or data file; a file with a longer one is damaged, or no text at all.
constexpr std::size_t kMaxLineLength = std::size_t{16} << 20;

bool HasLineEnd(const char* begin, const char* end) {
  return std::find_if(begin, end, [](char c) { return c == '\n' || c == '\r'; }) != end;
}

class StreamDevice : public TTextFile::Device {
 public:
  explicit StreamDevice(TBaseStream& stream) : stream_(stream) {}
  bool Read(char* buffer, std::size_t count, std::size_t& got) override {
    got = 0;
    if (!stream_.IsOK()) return false;
    const std::int64_t left = stream_.GetSize() - stream_.GetPos();
    if (left <= 0) return true;
    got = std::min(count, static_cast<std::size_t>(left));
    stream_.Read(buffer, got);
    return stream_.IsOK();
  }
  bool Write(const char* data, std::size_t count) override {
    stream_.Write(data, count);
    return stream_.IsOK();
  }

 private:
  TBaseStream& stream_;
};

class DiskDevice : public TTextFile::Device {
 public:
  explicit DiskDevice(std::FILE* file) : file_(file) {}
  ~DiskDevice() override {
    if (file_) std::fclose(file_);
  }
  bool Read(char* buffer, std::size_t count, std::size_t& got) override {
    if (!file_) return false;
    got = std::fread(buffer, 1, count, file_);
    return std::ferror(file_) == 0;
  }
  bool Write(const char* data, std::size_t count) override {
    return file_ && std::fwrite(data, 1, count, file_) == count;
  }
  bool Flush() override { return file_ && std::fflush(file_) == 0; }

 private:
  std::FILE* file_;
};

/// The content of a file being saved: the old file is replaced only when Close succeeds.
class SafeSaveDevice : public TTextFile::Device {
 public:
  explicit SafeSaveDevice(const std::filesystem::path& path) : stream_(path) {}
  bool IsOK() const { return stream_.IsOK(); }
  bool Read(char*, std::size_t, std::size_t& got) override {
    got = 0;
    return false;
  }
  bool Write(const char* data, std::size_t count) override {
    stream_.Write(data, count);
    return stream_.IsOK();
  }
  bool Close() override { return stream_.Close(); }
  std::string FailureText() const override { return stream_.FailureText(); }

 private:
  TSafeFileStream stream_;
};

/// Where a search for a mark line in a text stopped.
struct MarkLineSearch {
  bool Found = false;
  std::size_t Start = 0;  ///< found: where the mark line starts
  std::size_t End = 0;    ///< found: just past its line end; else where the search goes on once more text came
};

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

/// The first byte c from begin up to end, null when there is none.
const char* FindByte(const char* begin, const char* end, char c) {
  return static_cast<const char*>(std::memchr(begin, c, static_cast<std::size_t>(end - begin)));
}

/// The first line of the text, from `from` on, that holds the mark and then only blanks. The text starts
/// at the start of a line. With `whole`, nothing follows the text; otherwise a line that may still turn
/// out to be the mark, or whose CR may be followed by an LF not yet read, stops the search before it.
MarkLineSearch FindMarkLine(std::string_view text, std::string_view mark, std::size_t from, bool whole) {
  std::size_t at = from;
  while (at < text.size()) {
    const void* hit = std::memchr(text.data() + at, mark.front(), text.size() - at);
    if (!hit) break;
    at = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
    if (at > 0 && !IsLineEnd(text[at - 1])) {
      ++at;
      continue;
    }
    if (text.size() - at < mark.size()) return {.End = whole ? text.size() : at};
    std::size_t tail = at + mark.size();
    if (text.compare(at, mark.size(), mark) != 0) {
      ++at;
      continue;
    }
    while (tail < text.size() && IsBlankChar(text[tail]) && !IsLineEnd(text[tail])) ++tail;
    if (tail == text.size()) {
      if (whole) return {.Found = true, .Start = at, .End = tail};
      return {.End = at};
    }
    if (!IsLineEnd(text[tail])) {
      at = tail;
      continue;
    }
    if (text[tail] == '\r') {
      if (tail + 1 == text.size() && !whole) return {.End = at};
      if (tail + 1 < text.size() && text[tail + 1] == '\n') ++tail;
    }
    return {.Found = true, .Start = at, .End = tail + 1};
  }
  return {.End = text.size()};
}

/// The text up to the end of its last line that was read whole: a CR at its very end may still have
/// been the first half of a line end.
std::size_t WholeLinesEnd(std::string_view text) {
  std::size_t end = text.find_last_of("\r\n");
  if (end == std::string_view::npos) return 0;
  if (end + 1 == text.size() && text[end] == '\r') {
    end = end == 0 ? std::string_view::npos : text.find_last_of("\r\n", end - 1);
    if (end == std::string_view::npos) return 0;
  }
  return end + 1;
}

}  // namespace

TTextFile::TTextFile(std::unique_ptr<Device> device, LineEnd lineEnd) : device_(std::move(device)), lineEnd_(lineEnd) {
  if (!device_) result_ = TextIOResult::OpenError;
}

TTextFile::TTextFile(std::string text) : lineEnd_(LineEnd::Lf), text_(std::move(text)) { ReadFrom(text_); }

TTextFile::TTextFile(std::string_view text) : lineEnd_(LineEnd::Lf) { ReadFrom(text); }

void TTextFile::ReadFrom(std::string_view text) {
  data_ = text.data();
  inEnd_ = text.size();
  atEnd_ = true;
  onText_ = true;
  if (const char* mark = static_cast<const char*>(std::memchr(text.data(), kEndOfTextMark, text.size()))) {
    inEnd_ = static_cast<std::size_t>(mark - text.data());
  }
}

TTextFile::~TTextFile() { Flush(); }

std::unique_ptr<TTextFile> TTextFile::OnStream(TBaseStream& stream, LineEnd lineEnd) {
  return std::make_unique<TTextFile>(std::make_unique<StreamDevice>(stream), lineEnd);
}

std::unique_ptr<TTextFile> TTextFile::OpenRead(const std::filesystem::path& path) {
  // A device or a pipe never ends, or ends when another program chooses: only files are read.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    auto refused = std::make_unique<TTextFile>(std::unique_ptr<Device>());
    refused->readFailure_ = std::filesystem::exists(path, error) ? "it is no regular file" : "it does not exist";
    return refused;
  }
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return std::make_unique<TTextFile>(std::unique_ptr<Device>());
  return std::make_unique<TTextFile>(std::make_unique<DiskDevice>(file));
}

std::unique_ptr<TTextFile> TTextFile::Create(const std::filesystem::path& path, LineEnd lineEnd) {
  auto device = std::make_unique<SafeSaveDevice>(path);
  const bool opened = device->IsOK();
  auto file = std::make_unique<TTextFile>(std::move(device), lineEnd);
  if (!opened) file->result_ = TextIOResult::OpenError;
  return file;
}

std::unique_ptr<TTextFile> TTextFile::OnText(std::string text) {
  return std::unique_ptr<TTextFile>(new TTextFile(std::move(text)));
}

std::unique_ptr<TTextFile> TTextFile::OnView(std::string_view text) {
  return std::unique_ptr<TTextFile>(new TTextFile(text));
}

bool TTextFile::ReadMore() {
  if (atEnd_ || !device_ || result_ != TextIOResult::Ok) return false;
  // The bytes not yet read move to the front; the text of a line read before is overwritten, since
  // callers hold no view across reads.
  const std::size_t kept = inEnd_ - inPos_;
  if (in_.empty()) {
    in_.resize(kReadBlock);
  } else {
    if (inPos_ > 0) std::memmove(in_.data(), in_.data() + inPos_, kept);
    if (kept == in_.size()) {
      if (kept >= kMaxLineLength && !HasLineEnd(in_.data() + kept - kMaxLineLength, in_.data() + kept))
        return FailLineTooLong();
      in_.resize(in_.size() * 2);
    }
  }
  data_ = in_.data();
  inPos_ = 0;
  inEnd_ = kept;
  nextReturn_ = nullptr;
  std::size_t got = 0;
  if (!device_->Read(in_.data() + kept, in_.size() - kept, got)) {
    result_ = TextIOResult::ReadError;
    atEnd_ = true;
    return false;
  }
  if (got == 0) atEnd_ = true;
  if (const void* mark = std::memchr(in_.data() + kept, kEndOfTextMark, got)) {
    got = static_cast<std::size_t>(static_cast<const char*>(mark) - (in_.data() + kept));
    atEnd_ = true;
  }
  inEnd_ = kept + got;
  return got > 0;
}

std::string TTextFile::CannotOpenText(const std::filesystem::path& path, const TTextFile& file) {
  std::string text = fmt::format("The file {} cannot be opened", path.string());
  if (!file.readFailure_.empty()) text += ": " + file.readFailure_;
  return text;
}

bool TTextFile::FailLineTooLong() {
  result_ = TextIOResult::ReadError;
  readFailure_ = fmt::format("a line is longer than {} MB", kMaxLineLength >> 20);
  atEnd_ = true;
  return false;
}

bool TTextFile::ReadLine(std::string& line) {
  std::string_view view;
  const bool read = ReadLine(view);
  line.assign(view);
  return read;
}

bool TTextFile::ReadLine(std::string_view& line) {
  line = {};
  if (!Fill()) return false;
  // Most lines end in an LF within the bytes at hand, before the next CR.
  const char* begin = data_ + inPos_;
  const char* end = data_ + inEnd_;
  const char* newline = FindByte(begin, end, '\n');
  if (newline && newline < NextReturn(begin, end)) {
    line = std::string_view(begin, static_cast<std::size_t>(newline - begin));
    inPos_ += line.size() + 1;
    return result_ == TextIOResult::Ok;
  }
  return ReadLineToOtherEnd(line, newline);
}

const char* TTextFile::NextReturn(const char* begin, const char* end) {
  if (!nextReturn_ || nextReturn_ < begin) {
    const char* found = FindByte(begin, end, '\r');
    nextReturn_ = found ? found : end;
  }
  return nextReturn_;
}

bool TTextFile::ReadLineToOtherEnd(std::string_view& line, const char* newline) {
  bool spans = false;
  while (true) {
    const char* begin = data_ + inPos_;
    const char* end = data_ + inEnd_;
    const char* limit = newline ? newline : end;
    const char* stop = std::min(NextReturn(begin, end), limit);
    inPos_ += static_cast<std::size_t>(stop - begin);
    if (stop != end) {
      if (spans) {
        spanning_.append(begin, stop);
        line = spanning_;
      } else {
        line = std::string_view(begin, static_cast<std::size_t>(stop - begin));
      }
      const char ending = *stop;
      ++inPos_;
      // A CR LF pair may be split by the end of a block; the line's text stays valid across the refill
      // only when it was copied.
      if (ending == '\r' && inPos_ == inEnd_ && !spans && !onText_) {
        spanning_.assign(line);
        line = spanning_;
      }
      if (ending == '\r' && Fill() && data_[inPos_] == '\n') ++inPos_;
      break;
    }
    if (onText_) {
      // The last line of a text held whole, without a line end: it ends where the text does.
      line = std::string_view(begin, static_cast<std::size_t>(stop - begin));
      break;
    }
    if (spans) {
      spanning_.append(begin, stop);
    } else {
      spanning_.assign(begin, stop);
      spans = true;
    }
    if (spanning_.size() > kMaxLineLength) {
      FailLineTooLong();
      line = {};
      break;
    }
    if (!Fill()) {
      line = spanning_;
      break;
    }
    newline = FindByte(data_ + inPos_, data_ + inEnd_, '\n');
  }
  return result_ == TextIOResult::Ok;
}

bool TTextFile::ReadThroughMarkLine(std::string_view mark, std::string_view& text, std::size_t& markAt) {
  if (!Fill()) return false;
  MarkLineSearch search;
  // A text that runs over the end of the bytes at hand stays where it begins while more are read behind it.
  while (true) {
    const std::string_view rest(data_ + inPos_, inEnd_ - inPos_);
    search = FindMarkLine(rest, mark, search.End, atEnd_);
    if (search.Found) {
      text = rest.substr(0, search.End);
      inPos_ += search.End;
      markAt = search.Start;
      return true;
    }
    if (!ReadMore()) break;
  }
  std::string_view rest(data_ + inPos_, inEnd_ - inPos_);
  if (result_ != TextIOResult::Ok) rest = rest.substr(0, WholeLinesEnd(rest));
  search = FindMarkLine(rest, mark, std::min(search.End, rest.size()), true);
  text = rest;
  inPos_ = inEnd_;
  markAt = search.Found ? search.Start : rest.size();
  return !rest.empty();
}

void TTextFile::Write(std::string_view text) {
  if (result_ != TextIOResult::Ok) return;
  out_.append(text);
  if (out_.size() >= kWriteBlock) Flush();
}

void TTextFile::WriteLn(std::string_view text) {
  Write(text);
  Write(lineEnd_ == LineEnd::CrLf ? std::string_view("\r\n") : std::string_view("\n"));
}

bool TTextFile::Close() {
  const bool flushed = Flush();
  if (!device_) return flushed;
  if (!device_->Close()) result_ = TextIOResult::WriteError;
  return flushed && result_ == TextIOResult::Ok;
}

bool TTextFile::Flush() {
  if (out_.empty() || !device_) return result_ == TextIOResult::Ok;
  if (result_ == TextIOResult::Ok && !(device_->Write(out_.data(), out_.size()) && device_->Flush())) {
    result_ = TextIOResult::WriteError;
  }
  out_.clear();
  return result_ == TextIOResult::Ok;
}

}  // namespace ventrolo
