// CVpskPrint: the print class of statement queries that the journals get
// through the class broker. It decides by the bank edition and the query type
// whether Castrelle prints the statement, prepares its field list and shows
// the text or writes it to the caller's file.
#pragma once
#include "docview/docshowarray.h"
#include "pluginlib/interfaces.h"

class CReport;

class CVpskPrint : public CIQueryPrint {
    DECLARE_DYNCREATE(CVpskPrint)
public:
    // The interface's call; a caller that names no kind prints a statement ("Vpsk").
    int PrintQuery(CLIENT_SQUERY::sQuery* query, CDocShowArray* list, CWnd* parent, int copies,
                   char* exportPath, int join, int show, MarvoSql* connection, const char* kind) override;
    // The same with the kind: "Vpsk", "Info" or "QLXEXPORT". 0: the caller prints the
    // list itself (the list stays the caller's); 1: done, the list is released.
    int PrintQueryKind(CLIENT_SQUERY::sQuery* query, CDocShowArray* list, CWnd* parent, int copies,
                       const char* exportPath, int join, int show, MarvoSql* connection, const char* kind);

    // The RTF form of the list ("-01" through "forms\forms.ini"); text unchanged for a plain or missing form.
    void LoadPrintForm(CDocShowArray* list, CString& text);
    // Every CR and LF removed, every "\" made "/".
    static void FlattenText(CString& text);
    // The new item goes in at the anchor's second number plus one.
    static void InsertAfter(CDocShowArray* list, const sItemDocShow& anchor, const sItemDocShow& item);
    // The suffix of a template number ("" outside 0 to 7).
    static const char* TemplateSuffix(long number);

    // The RTF statement forms: each fills a report from the list and its form
    // ("-01") from the report; text receives the filled RTF (the caller shows
    // it or writes it to its file). show and exportPath are the caller's; a
    // null exportPath is no file.
    void BuildGeneralForm(CLIENT_SQUERY::sQuery* query, CDocShowArray* list, CWnd* parent, int copies,
                          CString* text, int join, int show, const char* exportPath, int splitFlag);
    void BuildTitledForm(CLIENT_SQUERY::sQuery* query, CDocShowArray* list, CWnd* parent, int copies,
                         CString* text, int join, int show, const char* exportPath);
    void BuildIbanPeriodForm(CLIENT_SQUERY::sQuery* query, CDocShowArray* list, CWnd* parent, int copies,
                             CString* text, int join, int show, const char* exportPath, MarvoSql* connection);
    void BuildDebitCreditForm(CLIENT_SQUERY::sQuery* query, CDocShowArray* list, CWnd* parent, int copies,
                              CString* text, int join, int show, const char* exportPath, int templateIndex);
    // text holds the kind on entry ("QLXEXPORT": no window).
    void BuildSectionedForm(CLIENT_SQUERY::sQuery* query, CDocShowArray* list, CWnd* parent, int copies,
                            CString* text, int join, int show, const char* exportPath, int, int lastFlag);

private:
    // The common end of the forms: the list's form filled from the report into text.
    void RenderForm(CReport& report, CDocShowArray* list, CWnd* parent, CString* text, bool window);
    struct Job;
    int CurrencySplit(Job& job, int variant);
    // The plain form of a list (a copy; the list stays) as ANSI text; false when it could not be read.
    bool PlainText(Job& job, CDocShowArray* list, int last, const char* fileName, CString& text);
    void Deliver(Job& job, const CString& text, int rtf);
};
