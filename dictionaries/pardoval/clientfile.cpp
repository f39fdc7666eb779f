/*
 * Turns client records into TAB-separated text lines and back, and stores parsed lines in the
 * database. An import runs ParseClientFile first, which only cuts the text, and then
 * StoreClientFileRecords, which fills and adds one client at a time in a transaction inside the
 * caller's. Mode 0 means rouble clients, stored as type 800 with a purpose of type 803; the other
 * mode means currency clients of type 801. FillClientFileRecord and ClientExportLine must keep the
 * same field order, or an exported file no longer imports as it was.
 */
#include "clientfile.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "contentsfield.h"
#include "platform/marvosql/marvosql.h"
#include "namedtrans.h"

const char* const kClientHeaderBYR = "Наименование\tСчет\tМФО\tУНП\tЦБУ\tНазначение платежа";
const char* const kClientHeaderVAL =
    "Наименование\tСчет\tУНП\tИНН\tБанк\tКорреспондент\tКод банка корр-нта\tСчет "
    "банка корр-нта\tКод банка получ-ля";

namespace {

// The buffer starts zeroed, so a part that is not filled in comes back as an empty string.
std::string FilePart(sChoiceAnalytic& a, int n) {
    char buffer[sChoiceAnalytic::kContentsPartSize] = {};
    a.GetContentsPart(n, buffer, sizeof(buffer));
    return buffer;
}

// A longer name is cut to 249 bytes, with the terminator left by the memset; a null name is stored
// as an empty one.
void SetName(sChoiceAnalytic& a, const char* name) {
    std::memset(a.AnalyticName, 0, sizeof(a.AnalyticName));
    std::strncpy(a.AnalyticName, name ? name : "", 249);
}

std::string Format(const char* layout, ...) __attribute__((format(printf, 1, 2)));
// The first vsnprintf only measures, the second prints, so the result has no length limit. The
// argument list is copied because the measuring pass uses it up. A negative length, which means a
// layout error, gives an empty string.
std::string Format(const char* layout, ...) {
    va_list args;
    va_start(args, layout);
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, layout, copy);
    va_end(copy);
    std::string out(n > 0 ? n : 0, '\0');
    if (n > 0) std::vsnprintf(out.data(), out.size() + 1, layout, args);
    va_end(args);
    return out;
}

} // namespace

// A rouble line puts its name into both records and its account, UNP and ЦБУ into contents parts 1
// to 3. In a currency line field 2, the account, becomes AnalyticName, and the name in field 1
// goes to part 1. Fields the line lacks read as empty.
void FillClientFileRecord(const sClientFileRecord& record, int mode, sChoiceAnalytic& client,
                          sChoiceAnalytic& purpose) {
    auto field = [&](size_t n) { return record.Field(n); };
    if (mode == 0) {
        client.AnalyticType = 800;
        purpose.AnalyticType = 803;
        SetName(client, field(1));
        SetName(purpose, field(1));
        SetContentsFields(client, {field(2), field(4), field(5)});
        client.RelationAnType1 = 3;
        // Reading stops at the first character that is no digit: "153x" gives 153, and an empty
        // field gives 0.
        client.RelationAnCode1 = std::strtol(field(3), nullptr, 10);
        // The file writes a typed "/" as "~"; it is stored that way again.
        SetContentsField(purpose, 1, field(6));
    } else {
        client.AnalyticType = 801;
        SetName(client, field(2));
        SetContentsFields(client, {field(1), field(3), field(4), field(5), field(6), field(7), field(8), field(9)});
    }
}

// A rouble client without an open purpose ends with the TAB after its ЦБУ, which the parser reads
// back as five fields.
std::string ClientExportLine(int mode, sChoiceAnalytic& client, MarvoSql* sql) {
    std::string line;
    if (mode == 0) {
        line = std::string(client.AnalyticName) + "\t" + FilePart(client, 1) + "\t" +
               std::to_string(client.RelationAnCode1) + "\t" + FilePart(client, 2) + "\t" + FilePart(client, 3) +
               "\t";
        sChoiceAnalytic purpose;
        purpose.AnalyticType = 803;
        // A purpose has no link of its own: it is found by the client's code under type 803.
        purpose.AnalyticCode = client.AnalyticCode;
        if (purpose.Select(0, sql) == 1 && purpose.IsOpen) {
            // The stored "/" separators go; a "/" the user typed is kept as "~".
            std::string joined = std::string(purpose.Contents1) + purpose.Contents2 + purpose.Contents3;
            for (char ch : joined)
                if (ch != '/') line += ch;
        }
        return line;
    }
    line = FilePart(client, 1) + "\t" + client.AnalyticName + "\t";
    for (int n : {2, 3, 4, 5, 6, 7, 8})
        line += FilePart(client, n) + "\t";
    return line;
}

// Counts LF characters, so a lone LF counts like CR LF. Text after the last LF is not counted:
// "a\r\nb" gives 1.
long CountLineEnds(const std::string& text) {
    long n = 0;
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
        ++n;
    return n;
}

bool ParseClientFile(const std::string& text, int mode, std::vector<sClientFileRecord>& out,
                     const std::function<bool()>& stop) {
    // Lines end at CR LF or at LF alone; text after the last one is a last line. Each line is
    // read where it stands and kept as one text, its TABs made zeros.
    const std::string_view all(text);
    // One more than the line ends covers a last line without an LF, so the vector does not grow
    // while parsing.
    out.reserve(out.size() + static_cast<size_t>(CountLineEnds(text)) + 1);
    // The field that becomes AnalyticName. A line where it is empty is dropped without an error
    // message.
    const size_t key = mode == 0 ? 1 : 2;
    bool header = true;
    for (size_t pos = 0; pos < all.size();) {
        const size_t end = all.find('\n', pos);
        std::string_view line = all.substr(pos, end == std::string_view::npos ? end : end - pos);
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        pos = end == std::string_view::npos ? all.size() : end + 1;
        if (header) {
            header = false;
            continue;
        }
        if (stop && stop()) return false;
        sClientFileRecord record;
        record.text.assign(line);
        // A field ends at its TAB; after the last TAB, only a field that has text.
        bool keyEmpty = true;
        for (size_t at = 0, n = 1; at <= line.size(); ++n) {
            if (stop && stop()) return false;
            // The search runs over the original text while the zeros go into the record's copy;
            // the offsets are the same in both.
            const size_t tab = line.find('\t', at);
            const size_t end = tab == std::string_view::npos ? line.size() : tab;
            // "A\tB\t" gives starts 0 and 2 and leaves here with at = 4; "A\tB" takes B as field 2
            // and leaves at the later break. An empty line leaves at once with keyEmpty still
            // true.
            if (tab == std::string_view::npos && at == end) break;
            if (n == key) keyEmpty = end == at;
            // Fields past the ninth are not recorded, but their TABs still become zeros, so the
            // ninth ends where it should.
            if (n <= sClientFileRecord::kFields) record.starts[record.count++] = static_cast<uint32_t>(at);
            if (tab == std::string_view::npos) break;
            record.text[tab] = '\0';
            at = tab + 1;
        }
        if (keyEmpty) continue;
        out.push_back(std::move(record));
    }
    return true;
}

StoreOutcome StoreClientFileRecords(MarvoSql& sql, int mode, std::vector<sClientFileRecord>& records,
                                    sClientImportResult& result, const std::function<bool()>& stop) {
    const long type = mode == 0 ? 800 : 801;
    // The next free code is asked once: the caller's transaction keeps other
    // writers out, and only a stored client takes its code.
    long next = -1;
    for (const auto& line : records) {
        if (stop && stop()) return StoreOutcome::Stopped;
        // Filled afresh for each client: small enough to stay in the cache.
        struct {
            sChoiceAnalytic client;
            sChoiceAnalytic purpose;
        } r;
        FillClientFileRecord(line, mode, r.client, r.purpose);
        CNamedTransaction client(sql, "IMPORT_CLIENT");
        if (!client.IsOpen()) return StoreOutcome::Failed;
        r.client.AnalyticType = type;
        if (next < 0) next = r.client.GetAnCodeRet(&sql);
        if (next < 0) return StoreOutcome::Failed;
        const long code = next;
        r.client.AnalyticCode = code;
        // The first argument is 3000 plus the record's type: 3800 or 3801 here, 3803 for the
        // purpose.
        const long first = r.client.Add(3000.0 + type, &sql);
        // Stays 1 when no purpose is added, so a currency client passes the check below and a
        // refused rouble client reports its own code.
        long second = 1;
        if (mode == 0 && first == 1) {
            r.purpose.AnalyticType = 803;
            r.purpose.AnalyticCode = code;
            second = r.purpose.Add(3803, &sql);
        }
        if (first == 1 && second == 1) {
            if (client.Commit() != 1) return StoreOutcome::Failed;
            ++result.stored;
            // With 500 as the first code, three clients of which the second is refused get 500,
            // none and 501.
            ++next;
            continue;
        }
        client.Rollback();
        if (mode == 0) {
            // Clients refused with -506 get no error line of their own; their bank is noted once
            // and named in the closing message.
            if (first == -506) {
                bool known = false;
                for (long bank : result.unknownBanks)
                    known = known || bank == r.client.RelationAnCode1;
                if (!known) result.unknownBanks.push_back(r.client.RelationAnCode1);
                continue;
            }
            result.errors += Format(
                "Ошибка %ld см. запись: %s %s %ld %s %s %s\r\n", first != 1 ? first : second,
                r.client.AnalyticName, FilePart(r.client, 1).c_str(), static_cast<long>(r.client.RelationAnCode1),
                FilePart(r.client, 2).c_str(), FilePart(r.client, 3).c_str(), FilePart(r.purpose, 1).c_str());
        } else {
            result.errors +=
                Format("Ошибка %ld см. запись: %s %s %s %s %s %s %s %s %s\r\n", first,
                       FilePart(r.client, 1).c_str(), r.client.AnalyticName, FilePart(r.client, 2).c_str(),
                       FilePart(r.client, 3).c_str(), FilePart(r.client, 4).c_str(), FilePart(r.client, 5).c_str(),
                       FilePart(r.client, 6).c_str(), FilePart(r.client, 7).c_str(), FilePart(r.client, 8).c_str());
        }
    }
    if (!result.unknownBanks.empty()) {
        result.errors += "Записи со следующими МФО банка-получателя не были обработаны: ";
        for (size_t i = 0; i < result.unknownBanks.size(); ++i)
            result.errors += (i ? ", " : "") + std::to_string(result.unknownBanks[i]);
        result.errors += ".\r\n";
    }
    return StoreOutcome::Done;
}

// "list.txt" gives "list_Errors.txt". In "C:\a.b\list" the last dot belongs to a folder, so the
// suffix is appended to the end.
std::string ErrorFilePath(const std::string& path) {
    size_t dot = path.rfind('.');
    size_t slash = path.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + "_Errors";
    return path.substr(0, dot) + "_Errors" + path.substr(dot);
}
