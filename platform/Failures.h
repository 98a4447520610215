#pragma once

#include <functional>
#include <string>

// Failures the program gets over: each is said in one line, naming what was
// being done and what failed, and the program goes on. The line goes to the
// backend's error output (standard error on the desktop, the browser
// console's errors on the web), never through the diagnostic console, whose
// output may be the very thing that failed.
class Failures {
public:
    // Inside a catch block: says "where: what" of the failure being handled.
    static void Report(const std::string& where);
    // The message of the failure being handled; "unknown failure" for one
    // that carries none.
    static std::string Current();
    // Where the lines go; an empty sink goes back to standard error.
    static void SetSink(std::function<void(const std::string&)> sink);
};
