// An environment variable as it stands, and put back as it stood.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace test {

inline std::optional<std::string> Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
}

// Sets the variable to the value, or removes it when there is none.
inline void PutEnv(const char* name, const std::optional<std::string>& value) {
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

} // namespace test
