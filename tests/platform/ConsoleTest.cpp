/*
 * Follows text from Console to whichever output is installed. The default output gathers writes
 * until a WriteLine ends the line, then hands the whole line to a sink, which the fixture points
 * at its own list. The console's state is shared by the program, so it is reset around each test.
 */
#include "platform/Console.h"

#include <gtest/gtest.h>

class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Console::Reset();
        Console::SetDefaultLineSink([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override
    {
        Console::Reset();
        // The sink holds a pointer to this fixture and must not outlive it.
        Console::SetDefaultLineSink(nullptr);
    }

    // An output that keeps each call as it came.
    struct CallLog : ConsoleOutput {
        void Write(const std::string& text) override { Calls.push_back("write " + text); }
        void WriteLine(const std::string& text) override { Calls.push_back("line " + text); }
        std::vector<std::string> Calls;
    };

    std::vector<std::string> lines;
};

TEST_F(ConsoleTest, DefaultOutputEmitsGatheredWritesWithTheNextWriteLineAsOneLine)
{
    Console::Write("adding card infos... ");
    // An empty write adds nothing to the line, whereas the empty WriteLine below still gives a
    // line of its own.
    Console::Write("");
    Console::Write("{ x = 1 }");
    EXPECT_TRUE(lines.empty());
    Console::WriteLine(" done");
    Console::WriteLine("--- tessaline ---");
    Console::WriteLine("");
    EXPECT_EQ(lines, (std::vector<std::string>{"adding card infos... { x = 1 } done", "--- tessaline ---", ""}));
}

TEST_F(ConsoleTest, OutputCanBeReplacedAndPutBack)
{
    auto log = std::make_shared<CallLog>();
    // Left unfinished on purpose: the default output keeps this text while another is installed,
    // and it comes out joined to "after" once the default is back.
    Console::Write("before ");
    Console::SetOut(log);
    Console::Write("a");
    Console::WriteLine("b");
    EXPECT_EQ(log->Calls, (std::vector<std::string>{"write a", "line b"}));
    EXPECT_TRUE(lines.empty());

    Console::SetOut(nullptr);
    Console::WriteLine("after");
    EXPECT_EQ(lines, (std::vector<std::string>{"before after"}));
    EXPECT_EQ(Console::Out(), Console::DefaultOut());
}

TEST_F(ConsoleTest, AnOutputMayReplaceItselfWhileWriting)
{
    struct OneShot : ConsoleOutput {
        void Write(const std::string&) override {}
        void WriteLine(const std::string& text) override
        {
            // The console held the only reference to this object, whose call is still running
            // here. The next line must reach the default output and not come back to this one.
            Console::SetOut(nullptr);
            Console::WriteLine("forwarded " + text);
        }
    };
    Console::SetOut(std::make_shared<OneShot>());
    Console::WriteLine("x");
    EXPECT_EQ(lines, (std::vector<std::string>{"forwarded x"}));
}

TEST_F(ConsoleTest, GatheringOutputHandsEachWholeLineToItsSink)
{
    std::vector<std::string> got;
    LineGatheringOutput out([&](const std::string& line) { got.push_back(line); });
    out.Write("1");
    out.Write("2");
    out.WriteLine("3");
    out.WriteLine("4");
    EXPECT_EQ(got, (std::vector<std::string>{"123", "4"}));
}

TEST_F(ConsoleTest, AnEmptySinkGoesBackToStandardOutput)
{
    // Takes out the sink that SetUp installed, so the line goes to standard output with a newline
    // added.
    Console::SetDefaultLineSink(nullptr);
    ::testing::internal::CaptureStdout();
    Console::Write("{ sandboxType = ");
    Console::WriteLine("application }");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "{ sandboxType = application }\n");
}
