#pragma once

#include <map>
#include <string>

namespace orva {

// Computation settings: "name value" lines, the value possibly empty.
class ParFile {
public:
    ParFile() = default;
    ParFile(const std::string& path, const std::string& shown);

    std::size_t size() const { return _values.size(); }
    // A duration "DDD:HH:MM:SS" or a number of seconds.
    double duration(const std::string& name, double fallback) const;
    double number(const std::string& name, double fallback) const;
    std::string text(const std::string& name) const;
    // Refuses the value of `name`, at its line when the file gives it.
    [[noreturn]] void fail(const std::string& name, const std::string& message) const;

private:
    struct Entry {
        std::string value;
        int line = 0;
    };
    std::string _shown;
    std::map<std::string, Entry> _values;
};

} // namespace orva
