#pragma once

#include <stdexcept>
#include <string>

// Raised when an argument is of a kind the operation does not handle.
class NotSupportedException : public std::logic_error {
public:
    explicit NotSupportedException(const std::string& message = "") : std::logic_error(message) {}
};
