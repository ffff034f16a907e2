// Named-record files and string databases: their exact layout under inserts and deletes, refusals, and
// files that are not theirs.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "base/exceptions.h"
#include "base/mem_stream.h"
#include "base/named_records.h"
#include "base/prompt.h"
#include "base/resource_messages.h"
#include "base/string_db.h"
#include "support/sandbox.h"

namespace ventrolo::test {
namespace {

/// A record whose bytes are its text.
class TTextRec : public TBaseObject {
 public:
  std::string Text;
};

class TTextList : public TNamedRecordsDB {
 public:
  using TNamedRecordsDB::TNamedRecordsDB;

 protected:
  bool ReadData(TBaseStream& stream, TBaseObject& target) override {
    auto& rec = dynamic_cast<TTextRec&>(target);
    ReadSection(stream);
    rec.Text.resize(stream.GetSize() - stream.GetPos());
    stream.Read(rec.Text.data(), rec.Text.size());
    SkipSection(stream);
    return true;
  }
  void WriteData(TBaseStream& stream, const TBaseObject& source) override {
    const auto& rec = dynamic_cast<const TTextRec&>(source);
    BeginSection(stream);
    stream.Write(rec.Text.data(), rec.Text.size());
    EndSection(stream);
  }
};

/// A list whose records cannot be read or written: its reader and writer raise.
class TRaisingList : public TTextList {
 public:
  using TTextList::TTextList;

 protected:
  bool ReadData(TBaseStream&, TBaseObject&) override { RaiseFail(*this); }
  void WriteData(TBaseStream&, const TBaseObject&) override { RaiseFail(*this); }
};

std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TTextRec Text(std::string text) {
  TTextRec rec;
  rec.Text = std::move(text);
  return rec;
}

std::string ReadText(TTextList& list, std::int32_t index) {
  TTextRec rec;
  EXPECT_TRUE(list.ReadRecord(index, rec));
  return rec.Text;
}

TEST(NamedRecords, KeepTheLayoutThroughInsertsAndDeletes) {
  const TempFolder folder;
  const auto file = folder / "styles.vt";
  ASSERT_TRUE(CreateNamedRecordsFile(file));
  EXPECT_EQ(Bytes(file), std::string("(C) QOR VA\0\0", 12));
  TTextList list(file, false);
  ASSERT_TRUE(list.Load());
  ASSERT_EQ(list.AppendRecord("second", Text("bb")), 0);
  std::string bytes = Bytes(file);
  ASSERT_EQ(bytes.size(), 12u + 56u + 4u);
  EXPECT_EQ(bytes.substr(12, 6), "second");
  EXPECT_EQ(bytes[12 + 49], '\0');
  EXPECT_EQ(bytes.substr(68), std::string("\x02\x00"
                                          "bb",
                                          4))
      << "the record at offset 68";
  // In front of the first: its DataPos moves by the new record's size, in the file too.
  ASSERT_EQ(list.InsertRecord(0, std::string(60, 'n'), Text("aaa")), 0);
  EXPECT_EQ(list.At(1)->DataPos, 5u);
  bytes = Bytes(file);
  EXPECT_EQ(static_cast<unsigned char>(bytes[62 + 56]), 5);
  EXPECT_EQ(list.At(0)->TrimmedName(), std::string(49, 'n'));

  TTextList again(file, true);
  ASSERT_TRUE(again.Load());
  EXPECT_EQ(again.IndexOfName("  SECOND "), 1);
  EXPECT_EQ(ReadText(again, 0), "aaa");
  EXPECT_EQ(ReadText(again, 1), "bb");
  EXPECT_EQ(again.InsertRecord(0, "x", Text("x")), -1) << "a read-only list refuses edits";
  EXPECT_FALSE(again.DeleteRecord(0));

  EXPECT_TRUE(list.ReplaceRecord(1, Text("bbbbbb")));
  EXPECT_EQ(ReadText(list, 1), "bbbbbb");
  EXPECT_EQ(list.At(1)->TrimmedName(), "second");
  // A shorter record in front moves the one behind it down, in the file as well.
  EXPECT_TRUE(list.ReplaceRecord(0, Text("a")));
  EXPECT_EQ(list.At(1)->DataPos, 3u);
  {
    TTextList reread(file, true);
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(ReadText(reread, 0), "a");
    EXPECT_EQ(ReadText(reread, 1), "bbbbbb");
    EXPECT_EQ(reread.At(0)->TrimmedName(), std::string(49, 'n'));
  }
  EXPECT_EQ(Bytes(file).size(), 12u + 2 * 56u + 3u + 8u);
  EXPECT_EQ(list.InsertRecord(0, " \t", Text("x")), -1) << "a blank name";
  EXPECT_EQ(list.InsertRecord(5, "x", Text("x")), -1);
  EXPECT_TRUE(list.DeleteRecord(0));
  EXPECT_TRUE(list.DeleteRecord(0));
  EXPECT_EQ(Bytes(file).size(), 12u);

  // Two loads give every entry twice.
  ASSERT_EQ(list.AppendRecord("one", Text("1")), 0);
  TTextList twice(file, true);
  ASSERT_TRUE(twice.Load());
  ASSERT_TRUE(twice.Load());
  EXPECT_EQ(twice.Count(), 2);
}

TEST(NamedRecords, AFileThatIsNotOneDoesNotLoad) {
  const TempFolder folder;
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {{"magic", std::string("(C) QOX VA\0\0", 12)},
                        {"version mark", std::string("(C) QOR XA\0\0", 12)},
                        {"short", "(C) QOR"}};
  for (const Case& c : cases) {
    const auto file = folder / c.name;
    std::ofstream(file, std::ios::binary) << c.bytes;
    TTextList list(file, true);
    EXPECT_FALSE(list.Load()) << c.name;
  }
  // Any version character is read.
  std::ofstream(folder / "later.vt", std::ios::binary) << std::string("(C) QOR VZ\0\0", 12);
  TTextList later(folder / "later.vt", true);
  EXPECT_TRUE(later.Load());
  TTextList missing(folder / "missing.vt", true);
  EXPECT_FALSE(missing.Load());
  // A count beyond the file keeps the entries that are there.
  const auto file = folder / "cut.vt";
  ASSERT_TRUE(CreateNamedRecordsFile(file));
  {
    TTextList list(file, false);
    ASSERT_TRUE(list.Load());
    list.AppendRecord("a", Text("a"));
  }
  std::string bytes = Bytes(file);
  bytes[10] = 9;
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  TTextList cut(file, true);
  EXPECT_TRUE(cut.Load());
  EXPECT_EQ(cut.Count(), 0) << "the one entry now points into the index";
}

TEST(NamedRecords, ADamagedEntryLeavesTheOthersReadableAndTheFileUntouched) {
  const TempFolder folder;
  const auto file = folder / "damaged.vt";
  ASSERT_TRUE(CreateNamedRecordsFile(file));
  {
    TTextList list(file, false);
    ASSERT_TRUE(list.Load());
    for (const char* name : {"first", "second", "third"}) ASSERT_GE(list.AppendRecord(name, Text(name)), 0);
  }
  // The second entry's record is said to reach far past the end of the file.
  std::string bytes = Bytes(file);
  bytes[12 + 56 + 54] = 0x7F;
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  TTextList list(file, false);
  ASSERT_TRUE(list.Load());
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(ReadText(list, 0), "first");
  EXPECT_EQ(ReadText(list, 1), "third") << "the data area still begins behind all three entries";
  EXPECT_EQ(list.AppendRecord("fourth", Text("fourth")), -1);
  EXPECT_FALSE(list.DeleteRecord(0));
  EXPECT_FALSE(list.ReplaceRecord(1, Text("x")));
  EXPECT_EQ(Bytes(file), bytes);
}

TEST(NamedRecords, ARecordThatRaisesShowsTheFileErrorOverTheMainWindow) {
  const TempFolder folder;
  const auto file = folder / "styles.vt";
  ASSERT_TRUE(CreateNamedRecordsFile(file));
  {
    TTextList list(file, false);
    ASSERT_TRUE(list.Load());
    ASSERT_EQ(list.AppendRecord("one", Text("one")), 0);
  }
  const std::string bytes = Bytes(file);
  const WindowRef kMainWindow(std::make_shared<WindowAnchor>());
  const MainWindowRoutine previousMain = SetMainWindowFunc([kMainWindow] {
    return TMainWindowInfo{kMainWindow, "Ventrolo"};
  });
  std::vector<std::string> boxes;
  const MessageBoxRoutine previousBox =
      SetMessageBoxFunc([&](WindowRef owner, std::string_view text, std::string_view, std::uint32_t flags) {
        EXPECT_EQ(owner, kMainWindow);
        EXPECT_EQ(flags & mb::kIconMask, mb::kIconError);
        boxes.emplace_back(text);
        return mb::kIdOk;
      });
  TRaisingList list(file, false);
  ASSERT_TRUE(list.Load());
  TTextRec rec;
  EXPECT_FALSE(list.ReadRecord(0, rec));
  EXPECT_EQ(list.AppendRecord("two", Text("two")), -1);
  EXPECT_FALSE(list.ReplaceRecord(0, Text("uno"))) << "the old record stays when the new one cannot be made";
  SetMessageBoxFunc(previousBox);
  SetMainWindowFunc(previousMain);
  EXPECT_EQ(boxes, std::vector<std::string>(3, "The file \"styles.vt\" could not be read or written."));
  EXPECT_EQ(Bytes(file), bytes);
  EXPECT_EQ(list.Count(), 1);
}

// A file that does not open for writing refuses edits without a box; a write that fails once the file is
// open shows the file error box, which names the file without its folder. Root may write anything, so
// the checks run as an unprivileged user.
TEST(NamedRecords, AFileThatCannotBeOpenedForWritingRefusesQuietly) {
  const TempFolder folder;
  const auto locked = folder / "locked";
  const auto sealed = folder / "sealed";
  std::filesystem::create_directories(locked);
  std::filesystem::create_directories(sealed);
  for (const auto& file : {locked / "list.vt", sealed / "list.vt"}) ASSERT_TRUE(CreateNamedRecordsFile(file));
  std::ofstream(locked / "words.db", std::ios::binary) << std::string("\x03one", 4);
  ::chmod(folder.Path().c_str(), 0777);
  ::chmod(locked.c_str(), 0777);
  ::chmod((locked / "list.vt").c_str(), 0444);
  ::chmod((locked / "words.db").c_str(), 0444);
  ::chmod((sealed / "list.vt").c_str(), 0666);
  ::chmod(sealed.c_str(), 0555);
  const std::string lockedBytes = Bytes(locked / "list.vt");
  const pid_t pid = fork();
  if (pid == 0) {
    constexpr uid_t kNobody = 65534;
    if (::geteuid() == 0 &&
        (::setresgid(kNobody, kNobody, kNobody) != 0 || ::setresuid(kNobody, kNobody, kNobody) != 0))
      _exit(9);
    const WindowRef kMainWindow(std::make_shared<WindowAnchor>());
    SetMainWindowFunc([kMainWindow] { return TMainWindowInfo{kMainWindow, "Ventrolo"}; });
    std::vector<std::string> boxes;
    SetMessageBoxFunc([&](WindowRef owner, std::string_view text, std::string_view caption, std::uint32_t) {
      boxes.push_back(std::string(caption) + "|" + std::string(text) + (owner == kMainWindow ? "" : "|no owner"));
      return mb::kIdOk;
    });
    TTextList readOnly(locked / "list.vt", false);
    if (!readOnly.Load()) _exit(1);
    if (readOnly.AppendRecord("one", Text("one")) != -1 || !boxes.empty()) _exit(2);
    try {
      TStringDB words("words.db", false, false, locked);
      _exit(3);
    } catch (const EFail&) {
    }
    // A database made read-only after it was opened refuses edits instead of being replaced.
    TStringDB fresh("fresh.db", false, false, locked);
    if (!fresh.Add("one") || ::chmod((locked / "fresh.db").c_str(), 0444) != 0) _exit(6);
    if (fresh.Add("two") || fresh.Delete("one") || fresh.InsertAtIndex(0, "x") || fresh.DeleteAtIndex(0)) _exit(7);
    TTextList unsaveable(sealed / "list.vt", false);
    if (!unsaveable.Load() || unsaveable.AppendRecord("one", Text("one")) != -1) _exit(4);
    if (boxes != std::vector<std::string>{"File Error|The file \"list.vt\" could not be read or written."}) _exit(5);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ::chmod(sealed.c_str(), 0777);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0)
      << "1 no load, 2 an edit or a box on a locked file, 3 a locked database opened, "
         "4 an edit in a sealed folder, 5 not the one file error box over the main window, "
         "6 no fresh database, 7 an edit of a database made read-only, 9 no user";
  EXPECT_EQ(Bytes(locked / "list.vt"), lockedBytes);
  EXPECT_EQ(Bytes(locked / "words.db"), std::string("\x03one", 4)) << "a locked database is not emptied";
  EXPECT_EQ(Bytes(locked / "fresh.db"), std::string("\x03one", 4));
}

TEST(StringDB, KeepsSortedRecordsInOrder) {
  const TempFolder folder;
  TStringDB db("words.db", true, false, folder.Path());
  for (const char* word : {"pear", "apple", "zucchini", "fig"}) EXPECT_TRUE(db.Add(word));
  std::vector<std::string> words;
  db.ForEachString([&](const std::string& word) { words.push_back(word); });
  EXPECT_EQ(words, (std::vector<std::string>{"apple", "fig", "pear", "zucchini"}));
  const std::string before = Bytes(db.FileName());
  EXPECT_TRUE(db.Add("fig"));
  EXPECT_EQ(Bytes(db.FileName()), before);
  std::int64_t pos = 0;
  EXPECT_TRUE(db.Find("fig", pos));
  EXPECT_EQ(pos, 6);
  EXPECT_FALSE(db.Find("kiwi", pos));
  EXPECT_EQ(pos, 10) << "where kiwi belongs: at pear";
  EXPECT_FALSE(db.InsertAtIndex(0, "x"));
  EXPECT_TRUE(db.Delete("fig"));
  EXPECT_EQ(db.Count(), 3);
  EXPECT_FALSE(db.Add(std::string(256, 'x')));

  TStringDB list("list.db", false, false, folder.Path());
  EXPECT_TRUE(list.InsertAtIndex(0, "b"));
  EXPECT_TRUE(list.InsertAtIndex(0, "a"));
  EXPECT_TRUE(list.InsertAtIndex(9, "c"));
  EXPECT_EQ(list.PosOfIndex(2), 4);
  EXPECT_TRUE(list.DeleteAtIndex(1));
  EXPECT_FALSE(list.DeleteAtIndex(2));
  EXPECT_THROW(TStringDB(folder / "absent.db", false, true), EFail);
}

}  // namespace
}  // namespace ventrolo::test
