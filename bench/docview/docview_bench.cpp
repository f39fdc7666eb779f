// Fills and prints 1,000 payment orders' field lists to files through
// ParseDocShowArrayToFile, then writes the same filled texts directly, and
// prints both times and their ratio. Run by hand: build/bin/bench_docview [orders]
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "docview/feldrin.h"
#include "platform/win/codepage.h"
#include "platform/win/path.h"

namespace {

using Clock = std::chrono::steady_clock;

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
    orn::path::SetProgramFolder(orn::path::FromNative(dir.string()));

    auto start = Clock::now();
    for (int i = 0; i < orders; ++i) {
        std::string path = orn::path::FromNative((dir / "out1" / (std::to_string(i) + ".txt")).string()).GetString();
        ParseDocShowArrayToFile(Order(i), path.data(), nullptr);
    }
    double viaViewer = std::chrono::duration<double>(Clock::now() - start).count();

    // The same filled texts, written directly.
    std::string filled;
    {
        std::ifstream in(dir / "out1" / "0.txt", std::ios::binary);
        filled.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    start = Clock::now();
    for (int i = 0; i < orders; ++i) {
        std::ofstream out(dir / "out2" / (std::to_string(i) + ".txt"), std::ios::binary | std::ios::app);
        std::string text = Cp866ToCp1251(filled);
        out << Cp1251ToCp866(text);
    }
    double direct = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("%d orders: through ParseDocShowArrayToFile %.3f s (%.1f us an order), written directly %.3f s "
                "(%.1f us an order), ratio %.1f\n",
                orders, viaViewer, viaViewer * 1e6 / orders, direct, direct * 1e6 / orders,
                direct > 0 ? viaViewer / direct : 0.0);
    orn::path::SetProgramFolder(CString());
    fs::remove_all(dir);
    return 0;
}
