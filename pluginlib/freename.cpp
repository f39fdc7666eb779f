/*
 * Finds a path at which nothing exists by trying numbered names; it creates nothing, so the answer
 * holds only for the moment of the check.
 */
#include "freename.h"

#include <filesystem>
#include <string>

#include "platform/win/path.h"

namespace {

// A path whose status cannot be read counts as taken.
bool Taken(const CString& path) {
    std::error_code error;
    // A dangling link is there too: writing through it would land elsewhere.
    return std::filesystem::symlink_status(orn::path::NativeString(path), error).type() !=
           std::filesystem::file_type::not_found;
}

} // namespace

CString FreeFileName(const CString& path) {
    if (!Taken(path)) return path;
    const std::string s = path.str();
    const size_t slash = s.find_last_of("\\/");
    const size_t nameFrom = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = s.rfind('.');
    // A dot that opens the name starts no extension: "/a.b/.cfg" becomes "/a.b/.cfg(2)".
    if (dot == std::string::npos || dot <= nameFrom) dot = s.size();
    const std::string stem = s.substr(0, dot), extension = s.substr(dot);
    for (int n = 2; n < 10000; ++n) {
        const CString candidate((stem + "(" + std::to_string(n) + ")" + extension).c_str());
        if (!Taken(candidate)) return candidate;
    }
    return CString();
}
