// The database server the tests run against when ORN_TEST_ENGINE says
// "postgresql": scripts/test starts one and names it in ORN_TEST_PG_HOST and
// ORN_TEST_PG_PORT. Without one a test program ends as skipped (77).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace test {

inline bool OnTestServerEngine() {
    const char* engine = std::getenv("ORN_TEST_ENGINE");
    return engine && std::strcmp(engine, "postgresql") == 0;
}

inline bool TestServerNamed() {
    const char* host = std::getenv("ORN_TEST_PG_HOST");
    const char* port = std::getenv("ORN_TEST_PG_PORT");
    return host && port && *port;
}

// Ends the program as skipped; no clean-up runs.
[[noreturn]] inline void SkipWithoutTestServer() {
    std::fprintf(stderr, "no database server for the tests (ORN_TEST_PG_PORT): skipped\n");
    std::_Exit(77);
}

} // namespace test
