#include "chem/molfile/text_file.h"

#include <algorithm>
#include <cstring>

#include "base/stream.h"

namespace ventrolo {

namespace {

constexpr std::size_t kReadBlock = 64 * 1024;
constexpr std::size_t kWriteBlock = 64 * 1024;
/// The end-of-file mark of a text: nothing after it is read.
constexpr char kEndOfTextMark = 26;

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

class TextDevice : public TTextFile::Device {
 public:
  explicit TextDevice(std::string_view text) : text_(text) {}
  bool Read(char* buffer, std::size_t count, std::size_t& got) override {
    got = std::min(count, text_.size() - pos_);
    std::memcpy(buffer, text_.data() + pos_, got);
    pos_ += got;
    return true;
  }
  bool Write(const char*, std::size_t) override { return false; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

TTextFile::TTextFile(std::unique_ptr<Device> device, LineEnd lineEnd) : device_(std::move(device)), lineEnd_(lineEnd) {
  if (!device_) result_ = TextIOResult::OpenError;
}

TTextFile::~TTextFile() { Flush(); }

std::unique_ptr<TTextFile> TTextFile::OnStream(TBaseStream& stream, LineEnd lineEnd) {
  return std::make_unique<TTextFile>(std::make_unique<StreamDevice>(stream), lineEnd);
}

std::unique_ptr<TTextFile> TTextFile::OpenRead(const std::filesystem::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return std::make_unique<TTextFile>(nullptr);
  return std::make_unique<TTextFile>(std::make_unique<DiskDevice>(file));
}

std::unique_ptr<TTextFile> TTextFile::Create(const std::filesystem::path& path, LineEnd lineEnd) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return std::make_unique<TTextFile>(nullptr, lineEnd);
  return std::make_unique<TTextFile>(std::make_unique<DiskDevice>(file), lineEnd);
}

std::unique_ptr<TTextFile> TTextFile::OnText(std::string_view text) {
  return std::make_unique<TTextFile>(std::make_unique<TextDevice>(text));
}

bool TTextFile::Fill() {
  if (inPos_ < inEnd_) return true;
  if (atEnd_ || !device_ || result_ != TextIOResult::Ok) return false;
  if (in_.empty()) in_.resize(kReadBlock);
  std::size_t got = 0;
  if (!device_->Read(in_.data(), in_.size(), got)) {
    result_ = TextIOResult::ReadError;
    atEnd_ = true;
    return false;
  }
  inPos_ = 0;
  inEnd_ = got;
  if (const auto mark = std::find(in_.begin(), in_.begin() + static_cast<std::ptrdiff_t>(got), kEndOfTextMark);
      mark != in_.begin() + static_cast<std::ptrdiff_t>(got)) {
    inEnd_ = static_cast<std::size_t>(mark - in_.begin());
    atEnd_ = true;
  }
  if (got == 0) atEnd_ = true;
  return inPos_ < inEnd_;
}

bool TTextFile::Eof() { return !Fill(); }

bool TTextFile::ReadLine(std::string& line) {
  line.clear();
  if (!Fill()) return false;
  while (true) {
    const char* begin = in_.data() + inPos_;
    const char* end = in_.data() + inEnd_;
    const char* stop = std::find_if(begin, end, [](char c) { return c == '\n' || c == '\r'; });
    line.append(begin, stop);
    inPos_ += static_cast<std::size_t>(stop - begin);
    if (stop != end) {
      const char ending = *stop;
      ++inPos_;
      if (ending == '\r' && Fill() && in_[inPos_] == '\n') ++inPos_;
      break;
    }
    if (!Fill()) break;
  }
  ++lineNumber_;
  return result_ == TextIOResult::Ok;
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

bool TTextFile::Flush() {
  if (out_.empty() || !device_) return result_ == TextIOResult::Ok;
  if (result_ == TextIOResult::Ok && !(device_->Write(out_.data(), out_.size()) && device_->Flush())) {
    result_ = TextIOResult::WriteError;
  }
  out_.clear();
  return result_ == TextIOResult::Ok;
}

}  // namespace ventrolo
