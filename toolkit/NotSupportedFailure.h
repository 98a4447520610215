#pragma once

#include <stdexcept>
#include <string>

// Raised when an argument is of a kind the operation does not handle.
class NotSupportedFailure : public std::logic_error {
public:
    explicit NotSupportedFailure(const std::string& message = "") : std::logic_error(message) {}
};
