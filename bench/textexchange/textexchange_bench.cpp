// Reads the last field of tagged texts whose fields are broken every few fields, at growing
// sizes, printing the time of one read: it grows with the text, not with its square.
// Run by hand: build/bin/bench_textexchange [largest size in KB]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/tevrand/textexchange.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string BrokenText(size_t bytes) {
    std::string text;
    for (int i = 0; text.size() < bytes; ++i) {
        CTextExchange field;
        const std::string name = "F" + std::to_string(i), value = "value " + std::to_string(i);
        field.AddField(name.c_str(), value.c_str());
        text += field.GetDataBuffer().GetString();
        if (i % 10 == 5) text += "Broken\r\n99\r\nab\r\n";
    }
    text += "Last\r\n2\r\nok\r\n";
    return text;
}

} // namespace

int main(int argc, char** argv) {
    const size_t largest = (argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1024) * 1024;
    for (size_t size = 64 * 1024; size <= largest; size *= 2) {
        CTextExchange te(BrokenText(size).c_str());
        CString value;
        const auto start = Clock::now();
        const long r = te.GetNeedField("Last", value);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        std::printf("%6zu KB: one read %8.2f ms (%s)\n", size / 1024, ms, r == 0 ? "found" : "not found");
        std::printf("RESULT textexchange %zu %.6f\n", size, ms / 1000);
    }
    return 0;
}
