// What the register's dialog tests share: the dialog's numbers and the bytes
// of a module built for the tests, put into an installation in place of its link.
#pragma once
#include <fstream>
#include <iterator>
#include <string>

#include "../resource.h"

namespace lastova_test {

inline std::string ReadBytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace lastova_test
