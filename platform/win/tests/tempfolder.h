// A temporary folder of a test, removed with everything in it at the end.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace orn::testing_files {

// Makes a uniquely named directory under the system's temporary path and owns it for as long as
// the object lives. The file helpers work on names joined to that one stored path, and copying is
// barred because two owners would each remove the same directory.
class TempFolder {
public:
    TempFolder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "orn-test-XXXXXX").string();
        // Replaces the six X's in place, so tmpl names the real directory once this call has
        // succeeded.
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        m_path = tmpl;
    }
    ~TempFolder() {
        std::error_code ec;
        // Gives the owner full access back, as entries of a write-protected folder cannot be
        // removed. Errors go to ec because a destructor must not throw.
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return m_path; }
    // The path of a name inside, "/"-separated.
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(*this / name, std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(*this / name, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(*this / name); }

private:
    std::string m_path;
};

} // namespace orn::testing_files
