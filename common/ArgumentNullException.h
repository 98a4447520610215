#pragma once

#include <stdexcept>
#include <string>

// A required argument was null. The message is the name of that argument
// ("array", "action", "deck"), available again through ParamName().
class ArgumentNullException : public std::invalid_argument {
public:
    explicit ArgumentNullException(const std::string& paramName)
        : std::invalid_argument(paramName), paramName_(paramName)
    {}
    const std::string& ParamName() const { return paramName_; }

private:
    std::string paramName_;
};
