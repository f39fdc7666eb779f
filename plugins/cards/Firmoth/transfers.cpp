#include "transfers.h"

#include <cstdio>
#include <string>

#include "cardrules.h"
#include "core/tevrand/stdlog.h"
#include "tabletext.h"

namespace firmoth {

bool TransfersToText(const TransferRows& rows, CString& text) {
    CString out;
    int n = 0;
    for (const sTransferRow& r : rows) {
        char number[16], sum[64];
        std::snprintf(number, sizeof number, "%d", ++n);
        std::snprintf(sum, sizeof sum, "%.2f", r.Sum.ToDouble());
        const bool ok = orn::tabletext::AppendCell(out, "tPP", number) && orn::tabletext::AppendCell(out, "tFIO1", r.FIO1) &&
                        orn::tabletext::AppendCell(out, "tRBS1", r.RBS1) && orn::tabletext::AppendCell(out, "tFIO2", r.FIO2) &&
                        orn::tabletext::AppendCell(out, "tRBS2", r.RBS2) && orn::tabletext::AppendCell(out, "tSUM", sum) &&
                        orn::tabletext::AppendCell(out, "tSUMSP", r.SumInWords) &&
                        orn::tabletext::AppendCell(out, "tISO", r.ISO);
        if (!ok) return false;
    }
    text = out;
    return true;
}

int TextToTransfers(const char* text, TransferRows& rows, CString& error, const char* tableCaption) {
    sTransferRow row;
    int step = 0;
    bool open = false;
    // Each known key has its step; a key met at another step spoils the text.
    const auto walk = orn::tabletext::Walk(
        text,
        [&](const std::string& key, const std::string& value) {
            const auto cut = [&](size_t size) { return CString(value.substr(0, size).c_str()); };
            if (key == "tPP") {
                if (open) return false;
                open = true;
                step = 1;
            } else if (key == "tFIO1") {
                if (step != 1) return false;
                row.FIO1 = cut(63), step = 2;
            } else if (key == "tRBS1") {
                if (step != 2) return false;
                row.RBS1 = cut(33), step = 3;
            } else if (key == "tFIO2") {
                if (step != 3) return false;
                row.FIO2 = cut(63), step = 4;
            } else if (key == "tRBS2") {
                if (step != 4) return false;
                row.RBS2 = cut(33), step = 5;
            } else if (key == "tSUM") {
                if (step != 5) return false;
                try {
                    row.Sum = Money(value.c_str());
                } catch (const MoneyStrError&) {
                    CStdLog::WriteToLog(1, "", "CReestrGrid::MakeVectorFromStr",
                                        "Ошибка при преобразовании параметра в тип Money");
                    return false;
                }
                step = 6;
            } else if (key == "tSUMSP") {
                if (step != 6) return false;
                row.SumInWords = cut(255), step = 7;
            } else if (key == "tISO") {
                if (step != 7 || !open) return false;
                row.ISO = cut(3);
                rows.push_back(row);
                open = false;
                step = 0;
            } else {
                ++step;
            }
            return true;
        },
        true);
    if (walk == orn::tabletext::WalkResult::Done && orn::cards::CellsEndWhole(text)) return 1;
    error.Format("Параметр \"%s\" (%s) - содержит неверную форматную строку.", tableCaption ? tableCaption : "",
                 "_Table");
    return 0;
}

} // namespace firmoth
