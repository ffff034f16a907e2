#include "app/macro/recorded_macro.h"

#include <gtest/gtest.h>

namespace ventrolo {
namespace {

TEST(RecordedMacro, WritesOneLuaLinePerCommandWithItsFilesQuoted) {
  EXPECT_EQ(LuaQuoted("a\"b\\c\n1\x7f"), "\"a\\\"b\\\\c\\0101\\127\"");
  TMacroRecorder recorder;
  recorder.Record(*MakeRecordedCommand(macro_cmd::kOpen, "/d/a.mol"));
  recorder.Record(*MakeRecordedCommand(macro_cmd::kSaveAs, "/d/b \"1\".vt2"));
  recorder.Record(*MakeRecordedCommand(macro_cmd::kExport, "/d/c.xyz", "Drawing exchange files"));
  recorder.Record(*MakeRecordedCommand(macro_cmd::kOpen, "/d/e.vt2"));
  recorder.Record(*MakeRecordedCommand("Rotate"));
  recorder.Record(*MakeRecordedCommand(macro_cmd::kSave));
  const std::string text = RecordedMacroText(recorder.Commands());
  const std::string body = text.substr(text.find("local doc\n"));
  EXPECT_EQ(body,
            "local doc\n"
            "doc = ventrolo.open(arg[1] or \"/d/a.mol\")\n"
            "doc:save_as(\"/d/b \\\"1\\\".vt2\")\n"
            "doc:export(\"/d/c.xyz\", \"Drawing exchange files\")\n"
            "doc = ventrolo.open(\"/d/e.vt2\")\n"
            "-- not replayed: \"Rotate\"\n"
            "doc:save()\n"
            "ventrolo.message(\"5 recorded commands replayed\")\n");
  TMacroRecorder one;
  one.Record(*MakeRecordedCommand(macro_cmd::kSave));
  EXPECT_NE(RecordedMacroText(one.Commands()).find("\"1 recorded command replayed\""), std::string::npos);
}

}  // namespace
}  // namespace ventrolo
