#pragma once

#include <stdexcept>
#include <string>

namespace orva {

// An input the solver cannot use. It carries the file and the line so that
// the user can go straight to the fault; line 0 means the file as a whole.
class InputError : public std::runtime_error {
public:
    InputError(const std::string& file, int line, const std::string& message)
        : std::runtime_error(format(file, line, message))
    {
    }
    explicit InputError(const std::string& message)
        : std::runtime_error(message)
    {
    }

private:
    static std::string format(const std::string& file, int line, const std::string& message)
    {
        std::string text = "file '" + file + "'";
        if (line > 0)
            text += ", line " + std::to_string(line);
        return text + ": " + message;
    }
};

} // namespace orva
