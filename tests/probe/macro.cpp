#include <cstdio>
#include <thread>

#include "app/macro/macro_runner.h"
#include "commands.h"
#include "json_line.h"

namespace ventrolo::probe {

namespace {

constexpr auto kPoll = std::chrono::milliseconds(20);

void AddValue(JsonLine& line, const MacroValue& value) {
  std::visit(
      [&line](const auto& item) {
        using Item = std::decay_t<decltype(item)>;
        if constexpr (std::is_same_v<Item, std::monostate>) {
          line.Null("value");
        } else if constexpr (std::is_same_v<Item, std::int32_t>) {
          line.Int("value", item);
        } else if constexpr (std::is_same_v<Item, std::string>) {
          line.Utf8Text("value", item);
        } else if constexpr (std::is_same_v<Item, bool>) {
          line.Bool("value", item);
        } else {
          line.Number("value", item, 6);
        }
      },
      value);
}

}  // namespace

int Macro(std::span<const std::string_view> args) {
  TMarvolProgram program{std::filesystem::path(args.front())};
  std::vector<MacroValue> params;
  for (const std::string_view arg : args.subspan(1)) params.emplace_back(std::string(arg));
  if (!program.Run(params)) return Fail("the macro could not be started");
  while (program.IsRunning()) std::this_thread::sleep_for(kPoll);
  const TMacroResult& result = *program.Result();
  JsonLine line;
  line.Bool("failed", result.Failed()).Utf8Text("message", result.Message);
  AddValue(line, result.Value);
  line.Int("int1", result.Int1).Int("int2", result.Int2).Utf8Text("text", result.Text);
  std::printf("%s\n", line.Finish().c_str());
  return result.Failed() ? 1 : 0;
}

}  // namespace ventrolo::probe
