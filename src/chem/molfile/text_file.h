// The line-oriented text file that every reader and writer of the molfile family works on: read a line,
// write a text, end a line, the end-of-file test and the result of the last input or output. It reads
// from a program stream or from a file on disk in blocks of its own, so that a file of any size is read
// in constant memory, and it accepts CR LF, LF and a lone CR as line ends. A byte 26 ends the text, as
// the end-of-file mark of text held in memory does.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ventrolo {

class TBaseStream;

/// The bytes that end a written line.
enum class LineEnd : std::uint8_t { Lf, CrLf };

/// The result of the last input or output, as callers test it.
enum class TextIOResult : std::uint8_t { Ok = 0, ReadError, WriteError, OpenError };

class TTextFile {
 public:
  /// Where the bytes come from or go to.
  class Device {
   public:
    virtual ~Device() = default;
    /// Up to `count` bytes; 0 at the end. False on a read error.
    virtual bool Read(char* buffer, std::size_t count, std::size_t& got) = 0;
    virtual bool Write(const char* data, std::size_t count) = 0;
    virtual bool Flush() { return true; }
    /// Ends the output: a file being saved takes its new content only here. False when that fails.
    virtual bool Close() { return Flush(); }
    /// Why the output failed, for the user; empty when the device cannot tell.
    virtual std::string FailureText() const { return {}; }
  };

  explicit TTextFile(std::unique_ptr<Device> device, LineEnd lineEnd = LineEnd::Lf);
  ~TTextFile();
  TTextFile(const TTextFile&) = delete;
  TTextFile& operator=(const TTextFile&) = delete;

  /// A text file over a stream that the caller owns and keeps open while the text file is used.
  static std::unique_ptr<TTextFile> OnStream(TBaseStream& stream, LineEnd lineEnd = LineEnd::Lf);
  /// A text file reading the file at the path; IOResult tells OpenError when it cannot be opened.
  static std::unique_ptr<TTextFile> OpenRead(const std::filesystem::path& path);
  /// A new content for the file at the path, saved safely: it replaces an old file only on Close, and a
  /// text file that fails or goes without Close leaves the old one as it was.
  static std::unique_ptr<TTextFile> Create(const std::filesystem::path& path, LineEnd lineEnd = LineEnd::Lf);
  /// A text file reading its own copy of a text.
  static std::unique_ptr<TTextFile> OnText(std::string text);
  /// A text file reading a text that the caller keeps, unchanged, while the text file is used.
  static std::unique_ptr<TTextFile> OnView(std::string_view text);

  /// The next line without its end. False, with whatever was read in `line`, at the end of the text or
  /// on a read error (IOResult tells which).
  bool ReadLine(std::string& line);
  /// The same without a copy where it can: the view holds until the next read.
  bool ReadLine(std::string_view& line);
  /// The text from the next line up to and including the next line that holds `mark` (not empty) followed
  /// by nothing but blanks, with its line end, as it stands in the file; `markAt` tells where that line
  /// starts, or the text's size when the text ends first. Lines are found by their ends alone, so that a
  /// long run of them costs one search for the mark, and the text is viewed where it lies in the bytes
  /// read; the view holds until the next read. False when not a character was left to read. On a read
  /// error the text holds the whole lines read before it.
  bool ReadThroughMarkLine(std::string_view mark, std::string_view& text, std::size_t& markAt);
  /// No character is left to read.
  bool Eof() { return !Fill(); }
  void Write(std::string_view text);
  /// The text, then the line end.
  void WriteLn(std::string_view text = {});
  /// Hands buffered output to the device; false on a write error.
  bool Flush();
  /// Flushes and ends the output (a created file takes its place now); false on a write error.
  bool Close();
  /// Why writing failed, where the device can tell: the path, the reason and whether an old file stays.
  std::string FailureText() const { return device_ ? device_->FailureText() : std::string(); }
  TextIOResult IOResult() const { return result_; }
  /// Why reading stopped early or the file was not opened, where this text file can tell; empty otherwise.
  const std::string& ReadFailureText() const { return readFailure_; }
  /// "The file … cannot be opened", with the reason where it is known.
  static std::string CannotOpenText(const std::filesystem::path& path, const TTextFile& file);
  /// The views that ReadLine gives stay valid as long as the text file: it reads a text held whole.
  bool KeepsLines() const { return onText_; }

 private:
  /// Makes at least one byte available; false at the end or on an error.
  bool Fill() { return inPos_ < inEnd_ || ReadMore(); }
  /// Reads more bytes behind those not yet read, which move to the front of the buffer (it grows when they
  /// fill it); false when none came, at the end or on an error.
  bool ReadMore();
  /// Ends reading with a read error for a line beyond the length any real file holds; false.
  bool FailLineTooLong();
  /// The first CR from begin on, the end when there is none; one search serves every line before it.
  const char* NextReturn(const char* begin, const char* end);
  /// ReadLine for a line that ends in a CR, runs over the end of the bytes at hand or ends the text; the
  /// first LF from the read position is given, null when there is none in the bytes at hand.
  bool ReadLineToOtherEnd(std::string_view& line, const char* newline);

  /// Reads from the text directly; no device.
  explicit TTextFile(std::string text);
  explicit TTextFile(std::string_view text);
  void ReadFrom(std::string_view text);

  std::unique_ptr<Device> device_;
  LineEnd lineEnd_;
  std::vector<char> in_;
  std::string text_;            ///< the text of a text file made from one
  const char* data_ = nullptr;  ///< the bytes being read: in_ or text_
  std::string spanning_;        ///< a line that runs over the end of a block
  std::size_t inPos_ = 0;
  std::size_t inEnd_ = 0;
  /// The first CR at or after the read position, the end of the bytes when there is none; null when not
  /// yet searched for in these bytes. Most files hold none, and then one search serves every line.
  const char* nextReturn_ = nullptr;
  bool atEnd_ = false;
  bool onText_ = false;
  std::string out_;
  TextIOResult result_ = TextIOResult::Ok;
  std::string readFailure_;
};

}  // namespace ventrolo
