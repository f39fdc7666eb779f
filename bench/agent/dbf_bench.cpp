// 100,000 statement lines written to DBF through Delvoran (parsing the answer
// lines, writing under a temporary name and renaming) against the same records
// written with shapelib alone; prints both times and their ratio.
#include <shapefil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "outside/delvoran/delvoran.h"

using Clock = std::chrono::steady_clock;

int main(int argc, char** argv) {
    int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    auto dir = std::filesystem::temp_directory_path() / "orn-dbf-bench";
    std::filesystem::create_directories(dir);
    std::vector<std::string> texts;
    // The input lines are built before the clock starts, so string building counts in neither
    // time. For i = 0 the text is "Stmt=3012000000011;0;100,25;payment under contract 0".
    for (int i = 0; i < count; ++i)
        texts.push_back("Stmt=3012000000011;" + std::to_string(i) + ";" + std::to_string(100 + i) +
                        ",25;payment under contract " + std::to_string(i));
    auto start = Clock::now();
    // Sized up front so each text is parsed into its own slot; the shapelib pass below reuses
    // these parsed records and so bears no parsing cost.
    std::vector<delvoran::StatementLine> lines(count);
    for (int i = 0; i < count; ++i)
        delvoran::ParseLine(1, i + 1, texts[i], lines[i]);
    std::string error;
    bool ok = delvoran::WriteDbf((dir / "S0000001.dbf").string(), lines, error);
    double ours = std::chrono::duration<double, std::milli>(Clock::now() - start).count();

    start = Clock::now();
    // With the LDID/ prefix shapelib stores the number in the DBF header as the language driver
    // instead of writing a separate .cpg file.
    DBFHandle h = DBFCreateEx((dir / "raw.dbf").c_str(), "LDID/201");
    // The order of these calls fixes the field indices 0 to 6 that the writes below use.
    DBFAddField(h, "QUERYID", FTInteger, 10, 0);
    DBFAddField(h, "NUMLINE", FTInteger, 6, 0);
    DBFAddField(h, "ACCOUNT", FTString, 28, 0);
    DBFAddField(h, "DOCNUM", FTString, 20, 0);
    DBFAddField(h, "SUMMA", FTDouble, 19, 2);
    DBFAddField(h, "PURPOSE", FTString, 160, 0);
    DBFAddField(h, "LINE", FTString, 254, 0);
    for (int i = 0; i < count; ++i) {
        const auto& l = lines[i];
        DBFWriteIntegerAttribute(h, i, 0, 1);
        DBFWriteIntegerAttribute(h, i, 1, i + 1);
        DBFWriteStringAttribute(h, i, 2, l.account.c_str());
        DBFWriteStringAttribute(h, i, 3, l.docNum.c_str());
        // Whole kopecks become a value with two decimals: 10025 is written as 100.25.
        DBFWriteDoubleAttribute(h, i, 4, static_cast<double>(l.kopecks) / 100.0);
        DBFWriteStringAttribute(h, i, 5, l.purpose.c_str());
        DBFWriteStringAttribute(h, i, 6, l.line.c_str());
    }
    // Closing flushes the last record and the header, so it belongs inside the measured time.
    DBFClose(h);
    double raw = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::filesystem::remove_all(dir);
    std::printf("lines %d\nDelvoran: %.1f ms\nshapelib alone: %.1f ms\nratio: %.2f\n", count, ours, raw,
                raw > 0 ? ours / raw : 0.0);
    // Times here are in seconds, so 1500 ms prints as 1.500000.
    std::printf("RESULT dbf %d %.6f %.6f %.2f\n", count, ours / 1000, raw / 1000, raw > 0 ? ours / raw : 0.0);
    return ok ? 0 : 1;
}
