// The export library's runs: the text run of the agent's text export, the
// query text and XML files and the Statements XML layout.
#pragma once
#include "platform/win/collections.h"
#include "platform/win/cstring.h"

class CMarkup;
class CDocShowArray;
class CStatement;
class CStatementLine;
class CCurrencyStatement;
namespace CLIENT_SQUERY {
class sQuery;
}

// The text run; 1, or 0 when turnover files could not be written (their
// names in failedFiles). Failures that end the run are thrown as CString.
int ExportStatementsText(const char* folder, CDWordArray* ids, int deleteFlag,
                         CString* failedFiles = nullptr);
// -1 without a "QTypes" key in the agent's settings, else 1 when the type is listed.
int IsTypeInTxtQTypes(long type);
int ExportXml(const char* folder, CDWordArray* ids, CString* error, long format);

// Query text files.
void FillDocShowInputParams(const CLIENT_SQUERY::sQuery& query, CDocShowArray* list, int mode);
int IsExportedItemCode(const CString& code);
int WriteQueryTextFile(const char* fileName, long queryId);
// The file that could not be written goes into failedFile (when given).
int ExportQueriesOldText(const char* folder, CDWordArray* ids, CString* failedFile = nullptr);

// Query XML files.
int ExportQueriesXml(const char* folder, CDWordArray* ids, CString* error);
int ExportQueriesXmlRegisters(const char* folder, CDWordArray* ids, CString* error);
// The eight document keys of the query's statement type.
void GetStatementKeyNames(CString slots[8], const CLIENT_SQUERY::sQuery& query);

// Statements XML files; 0 when a query failed or a file could not be
// written (named in failedFiles).
int ExportStatementsXml(const char* folder, CDWordArray* ids, CString* failedFiles = nullptr);
int WriteStatementElement(CMarkup& xml, CStatement& statement, const CCurrencyStatement& section);
int WriteDebitDocument(CMarkup& xml, CStatement& statement, const CStatementLine& line);
int WriteCreditDocument(CMarkup& xml, CStatement& statement, const CStatementLine& line);
int SaveXmlDocument(const CMarkup* xml, const CString* path, const char* encoding);
CString ToOemText(const CString& text);
CString TimeWithDots(const CString& text);
CString GetCurrencyIso(long code);

// The organisation's bank number, from the passport read again.
int LoadBankNumber();
