// Fills and prints 1,000 payment orders' field lists to a file through
// ParseDocShowArrayToFile, then writes the same filled texts directly, and
// prints both times and their ratio; the last line is
// "RESULT docview <orders> <viewer s> <direct s> <ratio>" for scripts/bench.
// Run by hand: build/bin/bench_docview [orders]
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/stopwatch.h"
#include "docview/feldrin.h"
#include "platform/win/codepage.h"
#include "platform/win/path.h"

namespace {

const char* const kForm = "ПЛАТЕЖНОЕ ПОРУЧЕНИЕ N <001  >          <222 DATE    >\r\n"
                          "Сумма <$004           > (<099                                      >)\r\n"
                          "Плательщик: <NAME1                              >\r\n"
                          "Счет плательщика: <ACC1              >  Банк: <012      >\r\n"
                          "Получатель: <NAME2                              >\r\n"
                          "Счет получателя: <ACC2              >  Банк: <017      >\r\n"
                          "Назначение платежа: <NaznText                                        >\r\n"
                          "                    <NaznText                                        >\r\n"
                          "*\r\n"
                          "КОРЕШОК N <001  > на сумму <$004           >\r\n";

CDocShowArray* Order(int n) {
    auto* l = new CDocShowArray;
    char number[16];
    std::snprintf(number, sizeof number, "%d", n);
    l->Add("-01", "BENCH");
    l->Add("001", number);
    l->Add("DATE", "17.12.2026");
    l->Add("004", "1250.75");
    l->Add("NAME1", "ООО \"Ромашка\"");
    l->Add("ACC1", "3012000001234");
    l->Add("NAME2", "ОАО \"Василек\" г. Минск");
    l->Add("ACC2", "3012000005678");
    l->Add("NaznText", "ОПЛАТА ПО ДОГОВОРУ 5 ОТ 01.12.2026 ЗА ПОСТАВЛЕННЫЕ ТОВАРЫ, В ТОМ ЧИСЛЕ НДС 20%");
    return l;
}

} // namespace

int main(int argc, char** argv) {
    const int orders = argc > 1 ? std::atoi(argv[1]) : 1000;
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("docview_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir / "forms");
    fs::create_directories(dir / "out1");
    fs::create_directories(dir / "out2");
    std::ofstream(dir / "forms" / "forms.ini") << "[forms]\nBENCH=bench.txt\n";
    std::ofstream(dir / "forms" / "bench.txt", std::ios::binary) << kForm;
    // The table captions and options the program installs beside its forms,
    // read by every print as a real installation's are.
    std::error_code none;
    const fs::path installed = fs::read_symlink("/proc/self/exe", none).parent_path() / "forms" / "tables.ini";
    if (fs::exists(installed, none)) fs::copy_file(installed, dir / "forms" / "tables.ini", none);
    // Installed forms are old files in an old folder: printing keeps them read
    // while they stay unchanged.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const char* form : {"forms.ini", "bench.txt", "tables.ini"})
        if (fs::exists(dir / "forms" / form, none)) fs::last_write_time(dir / "forms" / form, old);
    fs::last_write_time(dir / "forms", old);
    orn::path::SetProgramFolder(orn::path::FromNative(dir.string()));

    // The first order alone gives the filled text to write directly; the
    // batch then goes to one file, each order appended as printing to a file
    // appends. (An order a file would time the folder's lookup in any case of
    // a name, a listing of the folder that grows with each order.)
    std::string first = orn::path::FromNative((dir / "first.txt").string()).GetString();
    ParseDocShowArrayToFile(Order(0), first.data(), nullptr);
    std::string filled;
    {
        std::ifstream in(dir / "first.txt", std::ios::binary);
        filled.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string batch = orn::path::FromNative((dir / "out1" / "orders.txt").string()).GetString();
    orn::bench::Stopwatch watch;
    for (int i = 0; i < orders; ++i)
        ParseDocShowArrayToFile(Order(i), batch.data(), nullptr);
    const orn::bench::Span viewer = watch.Stop();
    const double viaViewer = viewer.wall;

    // The same filled texts, written directly.
    orn::bench::Stopwatch directWatch;
    for (int i = 0; i < orders; ++i) {
        std::ofstream out(dir / "out2" / "orders.txt", std::ios::binary | std::ios::app);
        std::string text = Cp866ToCp1251(filled);
        out << Cp1251ToCp866(text);
    }
    const orn::bench::Span written = directWatch.Stop();
    const double direct = written.wall;
    // Both ways must have written as much text (the orders differ only in their numbers' digits).
    const bool same = fs::file_size(dir / "out1" / "orders.txt") == fs::file_size(dir / "out2" / "orders.txt");
    if (!same) std::fprintf(stderr, "the printed orders are not as long as the text written directly\n");
    std::printf(
        "%d orders: through ParseDocShowArrayToFile %.3f s (%.1f us an order, processor %.1f), written "
        "directly %.3f s (%.1f us an order, processor %.1f), ratio %.1f\n",
        orders, viaViewer, viaViewer * 1e6 / orders, viewer.cpu * 1e6 / orders, direct, direct * 1e6 / orders,
        written.cpu * 1e6 / orders, direct > 0 ? viaViewer / direct : 0.0);
    std::printf("RESULT docview %d %.6f %.6f %.2f\n", orders, viaViewer, direct, direct > 0 ? viaViewer / direct : 0.0);
    orn::path::SetProgramFolder(CString());
    fs::remove_all(dir);
    return same ? 0 : 1;
}
