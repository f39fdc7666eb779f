// The folders a module's own library search path (its ELF run path) sends
// the loader to, and whether another user may put a library there: the
// loader runs what it finds there before the system's libraries.
//
// Paths are native (UTF-8); the texts answered are CP1251.
#pragma once
#include <string>
#include <vector>

namespace orn::runpath {

// The module file's run path (DT_RUNPATH, else DT_RPATH) as written, empty
// where it has none. False where the file is not an ELF object of this
// process's class that can be read.
bool Read(const std::string& nativeFile, std::string& runPath);

// The run path's folders, $ORIGIN (or ${ORIGIN}) put as the folder the
// module is loaded from (a real path: no links), each made plain ("a/.."
// taken away). None where there is no run path; an empty entry of a run
// path with entries is the working folder (".").
std::vector<std::string> Folders(const std::string& runPath, const std::string& origin);

// Empty where no other user may put a library in the folder (nor make it,
// where it is not there); otherwise why not, naming it.
std::string FolderFault(const std::string& folder);

// Empty where every folder of the module's run path is one no other user
// may put a library in; otherwise the first at fault and why.
std::string Fault(const std::string& nativeModule);

} // namespace orn::runpath
