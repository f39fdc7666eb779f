// Reads the last field of tagged texts whose fields are broken every few fields, at growing
// sizes, printing the time of one read and its time per 64 KB: the text grows, the time per
// 64 KB stays (it grew with the square of the length when each resume walked to the end).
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
    double last = 0;
    bool found = true;
    for (size_t size = 64 * 1024; size <= largest; size *= 2) {
        CTextExchange te(BrokenText(size).c_str());
        CString value;
        const auto start = Clock::now();
        const long r = te.GetNeedField("Last", value);
        last = std::chrono::duration<double>(Clock::now() - start).count();
        found = found && r == 0 && value == "ok";
        std::printf("%6zu KB: one read %9.3f ms, %6.3f ms a 64 KB (%s)\n", size / 1024, last * 1000,
                    last * 1000 * 65536 / static_cast<double>(size), r == 0 ? "found" : "not found");
    }
    std::printf("RESULT textexchange %zu %.6f - -\n", largest / 1024, last);
    return found ? 0 : 1;
}
