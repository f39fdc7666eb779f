// A temporary folder for one test, removed with everything in it at the end.
#pragma once
#include <string>

#include "platform/win/cstring.h"

namespace test {

class TempDir {
public:
    // Under $TMPDIR (else /tmp); throws std::runtime_error when it cannot be made.
    explicit TempDir(const char* prefix = "orn-test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder as the operating system names it (UTF-8, "/").
    const std::string& native() const { return m_native; }
    // The folder as the system's text (CP1251, "/").
    CString path() const;
    // A path inside the folder; "\" in the relative part is taken as "/".
    CString path(const char* relative) const;
    std::string native(const char* relative) const;

    // Writes the bytes into the file (folders on the way are made); a link of
    // that name is replaced by the file, its target left alone.
    void write(const char* relative, const std::string& bytes) const;
    // The file's bytes; empty when it cannot be read.
    std::string read(const char* relative) const;
    bool exists(const char* relative) const;

private:
    std::string m_native;
};

} // namespace test
