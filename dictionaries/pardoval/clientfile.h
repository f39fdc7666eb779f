// The text file of the regular clients (export and import): CP1251, CR LF,
// fields separated by TAB, a header line first. Rouble lines: name, account,
// bank code, UNP, ЦБУ, purpose. Currency lines: nine fields, each followed by
// a TAB (their purposes travel neither way).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/ostrevan/choiceanalytic.h"

class MarvoSql;

// One client line as the file gives it: the line in one text, its TABs made
// zeros, and where its first fields (as many as a line of either kind has)
// begin. The analytic records are filled from them only when the client is
// stored, one at a time, so that a large file is not held as thousands of them.
struct sClientFileRecord {
    static constexpr size_t kFields = 9;
    std::string text;
    uint32_t starts[kFields] = {};
    size_t count = 0;
    // Field n (from 1), up to a zero the line itself held; empty where the line has none.
    const char* Field(size_t n) const { return n >= 1 && n <= count ? text.c_str() + starts[n - 1] : ""; }
};

extern const char* const kClientHeaderBYR;
extern const char* const kClientHeaderVAL;

// The export line of one client (without its line end); a rouble line reads
// the purpose on the connection.
std::string ClientExportLine(int mode, sChoiceAnalytic& client, MarvoSql* sql);

// Splits the file text into records; the first line is skipped as the header.
// stop is asked before each line and field; false when it said stop.
bool ParseClientFile(const std::string& text, int mode, std::vector<sClientFileRecord>& out,
                     const std::function<bool()>& stop);
// The client (and, rouble, its purpose) of a record as they are stored; the
// records come value-initialized and their codes are left to the caller.
void FillClientFileRecord(const sClientFileRecord& record, int mode, sChoiceAnalytic& client,
                          sChoiceAnalytic& purpose);
// The number of CR LF pairs of the text.
long CountLineEnds(const std::string& text);

struct sClientImportResult {
    long stored = 0;
    std::string errors;             // the error file's text (CP1251, CR LF)
    std::vector<long> unknownBanks; // rouble bank codes the database does not know
};

enum class StoreOutcome { Done, Stopped, Failed };

// Stores the records on the connection inside the caller's transaction (which
// must be open: the new codes are counted from the first one asked): each
// client whole or not at all (a refused client leaves no part behind and gets
// its error line). A failed code look-up fails the whole import.
StoreOutcome StoreClientFileRecords(MarvoSql& sql, int mode, std::vector<sClientFileRecord>& records,
                                    sClientImportResult& result, const std::function<bool()>& stop);

// The error file of an import file: "_Errors" before the last ".", or appended.
std::string ErrorFilePath(const std::string& path);
