// A folder of a benchmark's own for its databases and files.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <string>

namespace orn::bench {

// A new folder under base, else under $TMPDIR, else under /tmp (scripts/bench
// gives each benchmark a $TMPDIR of its run's own); empty when none could be
// made. The caller removes it.
inline std::string MakeTempFolder(const std::string& base = {}) {
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = !base.empty() ? base : tmp && *tmp ? tmp : "/tmp";
    folder += "/orn-bench-XXXXXX";
    return mkdtemp(folder.data()) ? folder : std::string();
}

} // namespace orn::bench
