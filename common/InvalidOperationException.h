#pragma once

#include <stdexcept>
#include <string>

// A call that the object's present state does not allow, for example setting
// a set-once value a second time. The message is the text the caller sees.
class InvalidOperationException : public std::logic_error {
public:
    explicit InvalidOperationException(const std::string& message) : std::logic_error(message) {}
};
