#pragma once

#include <stdexcept>
#include <string>

// Raised where an operation meets a case it was never written for.
class NotImplementedFailure : public std::logic_error {
public:
    explicit NotImplementedFailure(const std::string& message) : std::logic_error(message) {}
};
