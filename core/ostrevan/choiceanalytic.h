// The record of one analytic code, as the dictionaries of this library keep
// it. Banks (type 3) and currencies (type 4) are analytic codes; the shared
// plug-in library builds its analytic-code choices on this same record.
#pragma once
#include <cstddef>
#include <vector>

#include "platform/win/types.h"

class MarvoSql;

struct sChoiceAnalytic {
    BYTE IsOpen = 1;
    char AnalyticName[251] = {};
    LONG AnalyticType = 0;
    LONG AnalyticCode = 0;
    char Measure[12] = {};
    double Price = 0;
    double Quantity = 0;
    LONG RelationAnType1 = 0, RelationAnCode1 = 0;
    LONG RelationAnType2 = 0, RelationAnCode2 = 0;
    LONG RelationAnType3 = 0, RelationAnCode3 = 0;
    LONG RelationAnType4 = 0, RelationAnCode4 = 0;
    LONG RelationAnType5 = 0, RelationAnCode5 = 0;
    char Contents1[252] = {};
    char Contents2[252] = {};
    char Contents3[252] = {};
    LONG Reserved1 = 0;
    LONG Reserved2 = 0;
    char Field01[256] = {}, Field02[256] = {}, Field03[256] = {}, Field04[256] = {}, Field05[256] = {};
    char Field06[256] = {}, Field07[256] = {}, Field08[256] = {}, Field09[256] = {}, Field10[256] = {};

    // The longest content part: the three pieces joined, plus the terminator.
    static constexpr size_t kContentsPartSize = 3 * 251 + 1;

    // A new code: open, every other value 0 or empty.
    sChoiceAnalytic() = default;
    // With fixedLinks set: open, the first four links of types 11 to 14.
    explicit sChoiceAnalytic(bool fixedLinks);
    // Every value from the name to the two further longs; Field01 to Field10 stay empty.
    sChoiceAnalytic(const char* name, LONG type, LONG code, const char* measure, double price,
                    double quantity, BYTE isOpen, LONG relType1, LONG relCode1, LONG relType2, LONG relCode2,
                    LONG relType3, LONG relCode3, LONG relType4, LONG relCode4, LONG relType5, LONG relCode5,
                    const char* contents1, const char* contents2, const char* contents3, LONG reserved1,
                    LONG reserved2);

    // Reads the code given by AnalyticType and AnalyticCode (task 0: the
    // client's own dictionary). A null connection means MainConnection.
    // Answers the procedure's return value; a missing code leaves the record.
    // found (when given) tells whether a row was read.
    long Select(double task, MarvoSql* connection, bool* found = nullptr);

    // Part n (from 1) of the "/"-separated contents; "~" stands for "/".
    // The buffer must hold kContentsPartSize bytes; the sized form cuts to fit.
    char* GetContentsPart(int n, char* buffer);
    char* GetContentsPart(int n, char* buffer, size_t size);

    // Update or insert the code (task 0: "AnalyticsClChange"/"AnalyticsClAdd",
    // else "S_AnalyticsChange"/"S_AnalyticsAdd" with @Task). Answer the
    // procedure's return value.
    long Change(double task, MarvoSql* connection);
    long Add(double task, MarvoSql* connection);
    // Reads the code and stores it closed; a code that cannot be read is
    // answered with the read's result and left alone.
    long Close(double task, MarvoSql* connection);
    // The number "AnCodeRet" gives for the type (the next free code); the
    // return value when the procedure fails.
    long GetAnCodeRet(MarvoSql* connection);
    // 1 when every field the filter sets agrees with this record (numbers
    // equal, texts equal ignoring case).
    int Match(const sChoiceAnalytic& filter) const;
};

// The open mark and the name of one code of the client's dictionary, read
// together with others by ReadClientCodes.
struct sCodeState {
    LONG AnalyticType = 0;
    LONG AnalyticCode = 0;
    bool Found = false; // stored
    BYTE IsOpen = 0;
    char AnalyticName[251] = {}; // as sChoiceAnalytic::Select reads it
};

// Reads up to three codes (type and code of each given) in one read of the
// database; the rest of each is filled from its row, a code not stored is
// left not found. Answers the procedure's return value (-1 when it could not
// be sent). Codes read from the embedded database are kept, and answered
// without a read (with 1), while nothing has been committed to the database
// since (MarvoSql::DataMark): a check that asks for the same switches order
// after order reads them once.
long ReadClientCodes(MarvoSql& sql, sCodeState* codes, size_t count);

// The name record of one analytic code: its code, its name and five numbers
// kept as they come (the first is the parent code of a hierarchy).
struct sAnalytic {
    LONG AnalyticCode = 0;
    char Name[512] = {};
    LONG Values[5] = {};
};

// Sends "GetAnalyticName" for the type on sql and appends the name records it
// gives to list. False when the procedure could not be sent.
bool ReadAnalyticNames(MarvoSql& sql, long type, std::vector<sAnalytic>& list);
// The same for one code of the type: whether the type has it (a check that
// asks of one code reads one row, not the whole dictionary).
bool HasAnalyticCode(MarvoSql& sql, long type, long code);

// Appends the open codes of a type (emptied first when clear is set). A null
// connection means MainConnection. Answers the procedure's return value.
long LoadChoiceAnalytics(std::vector<sChoiceAnalytic>& list, long type, MarvoSql* connection, int clear);
