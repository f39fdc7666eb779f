// The attached-file table parameter ("_FTable"): items of key, "=", value and
// "~"; one row per file: FTFileName, FTFilePath, FTUser, further keys,
// FTEndAttach.
#pragma once
#include <vector>

#include "platform/win/cstring.h"

class MarvoSql;

struct sFTableField {
    CString Key;
    CString Value;
};

struct sFTableRow {
    CString Path; // the row's FTFilePath
    std::vector<sFTableField> Fields;

    // With replace set, an existing field of the key gets the value; else (or
    // when there is none) a field is appended.
    void SetField(const char* key, const char* value, int replace);
    // 1 with the value when the key is there, else 0 and an empty value.
    int GetField(const char* key, CString& value) const;
};

// Appends each complete row's file name (names set) or path; 1 when the whole
// value was read, 0 with the error text set.
int GetFTableFileList(const char* value, const char* name, const char* caption, std::vector<CString>& list,
                      CString& error, int names);
// The files an attached-file table names as a person reads them: their
// names without the folders they were taken from, joined by between; a
// value that does not read as a table (or names no file) as it is.
CString FTableShownNames(const CString& value, const char* between);
// Appends each complete row with all its keys; 1 or 0 as above.
int ParseFTable(const char* value, const char* name, const char* caption, std::vector<sFTableRow>& rows,
                CString& error);
// The rows' RealTXTPath values (textCopy set, rows without one passed over)
// or their paths. Answers 1.
int CollectFTablePaths(std::vector<CString>& list, const std::vector<sFTableRow>& rows, int textCopy);
inline int MakeFTableRealPath(std::vector<CString>& list, const std::vector<sFTableRow>& rows, int textCopy) {
    return CollectFTablePaths(list, rows, textCopy);
}

// Builds the table text for a list of files, copying each into the program's
// "TXT" folder; 1 when every file was written, else 0 with the error text. A
// different file of the same name in "TXT" is never overwritten: that is a
// failure with its own text (the same file again is no failure).
int MakeFTableText(CString& text, const char* name, const char* caption, const std::vector<CString>& paths,
                   CString& error);

// Whether a stored document other than the query (id) names the working copy
// of the program's "TXT" folder by that bare name, over every officer's
// documents: a copy is removed only where this answers false. A question
// that fails answers true, so that the copy stays.
bool CopyNamedElsewhere(MarvoSql& sql, long id, const CString& name);
