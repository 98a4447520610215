#include "app/OutWriter.h"

void OutWriter::Write(const std::string& text)
{
    if (AtWrite)
        AtWrite(text);
}

void OutWriter::WriteLine(const std::string& text)
{
    if (AtWriteLine)
        AtWriteLine(text);
}
