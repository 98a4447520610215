#include "app/OutWriter.h"

// Each write runs on a copy of the action: the page may take the console over
// again while the write is being handed to it, which replaces the action, and
// the write in progress must finish on what it started with.
void OutWriter::Write(const std::string& text)
{
    if (auto action = AtWrite)
        action(text);
}

void OutWriter::WriteLine(const std::string& text)
{
    if (auto action = AtWriteLine)
        action(text);
}
