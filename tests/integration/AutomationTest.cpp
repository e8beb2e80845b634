// The automation script reader and runner on their own: what a line means, the errors that name
// their line, and reading as the script runs (a stream that never ends is no problem).
#include "app/automation/Automation.h"
#include "app/automation/ScriptReader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace {

using app::Automation;
using app::CommandResult;
using app::ScriptLine;
using app::ScriptReader;

// Every line of `text` the reader gives, as "number:command arg arg", then "end" or the error.
std::vector<std::string> ReadAll(const std::string& text) {
  std::istringstream in(text);
  ScriptReader reader(in);
  std::vector<std::string> out;
  // The guard ends the loop after 100 reads, so a reader that never reports the end fails the
  // comparison with a list lacking "end" instead of hanging the test.
  for (int guard = 0; guard < 100; ++guard) {
    ScriptLine line;
    std::string error;
    const ScriptReader::Status status = reader.Next(line, error);
    if (status == ScriptReader::Status::End) {
      out.push_back("end");
      break;
    }
    // An error is final here: in the over-long line case the "dump" after it is not expected in
    // the list.
    if (status == ScriptReader::Status::Error) {
      out.push_back(error);
      break;
    }
    // One space goes between words whatever stood in the text, so "pointer  10\t20 down" comes out
    // as "1:pointer 10 20 down".
    std::string words = std::to_string(line.lineNumber) + ":" + line.command;
    for (const std::string& a : line.args) words += " " + a;
    out.push_back(words);
  }
  return out;
}

TEST(ScriptReader, LinesWordsAndComments) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
  };
  // "wait " is 5 bytes, so this line is 5 over the limit, while the case at the limit takes 5 off
  // its digits to hit it exactly, line end not counted. The expected message spells out 4096 and
  // has to follow the constant.
  const std::string longLine = "wait " + std::string(ScriptReader::kMaxLineBytes, '1');
  // A hex escape swallows every hex digit after it. "\xBFwait" works because w is not one;
  // "\xBFdump" would read the d as part of the escape.
  const Case cases[] = {
      {"words at spaces and tabs", "pointer  10\t20 down\n", {"1:pointer 10 20 down", "end"}},
      {"a trailing comment", "wait 5 # let it settle\ndump# not a comment start\n",
       {"1:wait 5", "2:dump# not a comment start", "end"}},
      {"blank and comment lines are skipped but counted", "\n   \n# note\nquit\n", {"4:quit", "end"}},
      {"a byte-order mark at the start", "\xEF\xBB\xBFwait 1\n", {"1:wait 1", "end"}},
      {"a byte-order mark later is a word", "dump\n\xEF\xBB\xBFwait 1\n", {"1:dump", "2:\xEF\xBB\xBFwait 1", "end"}},
      {"Windows line ends", "wait 1\r\ndump\r\n", {"1:wait 1", "2:dump", "end"}},
      {"no line end at the end", "dump", {"1:dump", "end"}},
      {"empty", "", {"end"}},
      {"a line at the limit", "wait " + std::string(ScriptReader::kMaxLineBytes - 5, '1') + "\n",
       {"1:wait " + std::string(ScriptReader::kMaxLineBytes - 5, '1'), "end"}},
      {"a line over the limit", "dump\n" + longLine + "\ndump\n",
       {"1:dump", "Script line 2 is longer than 4096 bytes."}},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadAll(c.text), c.lines) << c.name;
}

// A stream of "wait 1" lines without end: a reader that took the whole script first would never
// return; this one reads a line only when the one before has run.
class EndlessWaits : public std::streambuf {
 protected:
  // Called whenever the 7 bytes are used up: the read area is set back to the start of the same
  // array, its terminating zero left out, and end of file is never returned.
  int_type underflow() override {
    setg(_line, _line, _line + sizeof _line - 1);
    return traits_type::to_int_type(_line[0]);
  }

 private:
  char _line[8] = "wait 1\n";
};

class AutomationTest : public ::testing::Test {
 protected:
  AutomationTest() {
    // The first function checks the arguments and returns an empty string when they are fine; the
    // second dereferences the parsed count unchecked and so relies on that check.
    automation.AddCommand(
        "wait", [](const std::vector<std::string>& a) -> std::string { return a.size() == 1 && app::ParseCount(a[0]) ? "" : "expects N"; },
        [](const std::vector<std::string>& a) { return CommandResult::Wait(*app::ParseCount(a[0])); });
    automation.AddCommand(
        "mark", nullptr, [this](const std::vector<std::string>& a) {
          marks.push_back(a.empty() ? "" : a[0]);
          return CommandResult::Continue();
        });
    // The action does nothing: this command is here for its check, which has to turn down nan, inf
    // and values too large for a float.
    automation.AddCommand(
        "pointer",
        [](const std::vector<std::string>& a) -> std::string {
          return a.size() == 2 && app::ParseFloat(a[0]) && app::ParseFloat(a[1]) ? "" : "expects X Y";
        },
        [](const std::vector<std::string>&) { return CommandResult::Continue(); });
  }
  Automation automation;
  std::vector<std::string> marks;
};

TEST_F(AutomationTest, AScriptIsReadAsItRuns) {
  // The buffer comes before the stream, which only points to it. Both have to outlive every Step,
  // as lines are read while the script runs.
  EndlessWaits endless;
  std::istream in(&endless);
  automation.UseStream(in);
  for (int frame = 0; frame < 1000; ++frame) ASSERT_EQ(automation.Step().kind, CommandResult::Kind::WaitFrames);
  EXPECT_FALSE(automation.Finished());
}

TEST_F(AutomationTest, CommandsRunUntilOneWaitsAndTheEndOfTheInputEndsTheScript) {
  // A wait of N takes N steps, and the step after the last of them goes on with the script: "wait
  // 2" holds the first two, the third runs on to "wait 1", the fourth reaches the end.
  automation.UseText("mark a\nwait 2\nmark b\nmark c\nwait 0\nwait 1\nmark d\n");
  EXPECT_EQ(automation.Step().kind, CommandResult::Kind::WaitFrames);  // a, then the first waited frame
  EXPECT_EQ(marks, std::vector<std::string>{"a"});
  EXPECT_EQ(automation.Step().kind, CommandResult::Kind::WaitFrames);  // the second
  EXPECT_EQ(automation.Step().kind, CommandResult::Kind::WaitFrames);  // b, c, "wait 0" waits nothing, then wait 1
  // The extra parentheses keep the macro from splitting its arguments at the commas inside the
  // braces.
  EXPECT_EQ(marks, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(automation.Step().kind, CommandResult::Kind::Continue);  // d, then the end
  EXPECT_EQ(marks.back(), "d");
  EXPECT_TRUE(automation.Finished());
  EXPECT_EQ(automation.Step().kind, CommandResult::Kind::Continue) << "after the end the game goes on";
}

TEST_F(AutomationTest, ABadLineEndsTheScriptNamingTheLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  // 1e39 is past the largest float, about 3.4e38, and the long row of nines past 64 bits. In the
  // last case each control byte shows as a question mark; the literal is split because two
  // question marks and a quote in a row would form a trigraph.
  const Case cases[] = {
      {"mark\nfly 3\n", "Script line 2: unknown command 'fly'."},
      {"pointer nan nan\n", "Script line 1: pointer: expects X Y"},
      {"pointer inf -inf\n", "Script line 1: pointer: expects X Y"},
      {"pointer 1e39 0\n", "Script line 1: pointer: expects X Y"},
      {"wait -1\n", "Script line 1: wait: expects N"},
      {"wait 99999999999999999999999\n", "Script line 1: wait: expects N"},
      {"\x01\x02 x\n", "Script line 1: unknown command '?" "?'."},
  };
  for (const Case& c : cases) {
    automation.UseText(c.text);
    const CommandResult r = automation.Step();
    EXPECT_EQ(r.kind, CommandResult::Kind::BadScript) << c.text;
    EXPECT_EQ(r.message, c.message) << c.text;
    EXPECT_TRUE(automation.Finished());
  }
}

}  // namespace
