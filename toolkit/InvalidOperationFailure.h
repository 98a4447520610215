#pragma once

#include <stdexcept>
#include <string>

// Raised when an operation is called with arguments it cannot work with.
class InvalidOperationFailure : public std::logic_error {
public:
    explicit InvalidOperationFailure(const std::string& message) : std::logic_error(message) {}
};
