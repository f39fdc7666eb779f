// The viewer library's document: one document to show, print or export, held
// as text lines filled from a text print form or as RTF texts of an RTF form,
// with its field list, copies, part selection and the windows to tell.
#pragma once
#include <string>

#include "docview/docshowarray.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/mfc/document.h"

class CWnd;

class CShowDocument : public CDocument {
    DECLARE_DYNCREATE(CShowDocument)
public:
    CShowDocument();
    // From a list: the list becomes the document's; the form is filled at once.
    CShowDocument(CWnd* notifyWnd, CWnd* frameWnd, CDocShowArray* list, int copies, int separator);
    // From a print file: lines converted from the DOS code page (read now when
    // readLines is set or the saved print way is Windows printing).
    CShowDocument(CWnd* notifyWnd, CWnd* frameWnd, const char* path, int pageBreak, int readLines);
    ~CShowDocument() override;

    CDocShowArray* pList = nullptr;
    CWnd* pFrameWnd = nullptr;
    CWnd* pNotifyWnd = nullptr;
    int nCopies = 1;
    int bSeparator = 0;
    int nLineCounter = 0;
    int bHasParts = 0;
    int nParts = 3;
    int bEdit1 = 0, bEdit2 = 0;
    CString strEdit1Code, strEdit2Code;
    CString strTitle;
    CString strFormSection;
    int nPrintWay = 0;
    char szFileName[260] = {};
    CStringArray arrLines;
    CStringArray arrPartCodes;
    int bPageBreak = 1;
    int bRtf = 0;
    // Whether the document deletes pList with itself.
    int bOwnsList = 0;
    // Whether its form could not be found or read (the user was told why):
    // nothing is shown or printed then.
    int bFormMissing = 0;

    // ---- forms ----
    void LoadForm();
    long FillLine(CString& line, long lineNumber);
    void PrepareFields(CWnd* notifyWnd, CWnd* frameWnd, CDocShowArray* list, int copies, int separator,
                       int keepList);

    // ---- text ----
    void SetText(const CString& text);
    CString GetText() const;
    void NotifyPrinted();
    // Gives the list a new empty owned list (buffer documents).
    void UseOwnList();

    // ---- printing ----
    // Print and WindowsPrint answer 1 when the text was written or handed to
    // the printer, 0 after the message of a failure.
    int Print(const char* path, int printKind);
    int WindowsPrint(HDC dc, const LOGFONT* font, int size, int whole);
    int PrintFile();
    int IsPageBreakBefore(int line, int row, int rowsPerPage) const;
    // Whether line i (with the "*" lines counted before it) is printed under the part selection.
    bool IsLineSelected(int starsBefore) const;

    BOOL OnNewDocument() override;

private:
    void ReleaseList();
    // FillLine on the line's own bytes.
    long FillText(std::string& line, long lineNumber);
};

// The viewer's caption: "Документ - " and the document's title, or only
// "Документ" for a document without one (a buffer shown as it was given).
CString DocShowCaption(const CShowDocument* doc);

// Form helpers.
void AdjustPrintFormName(char* path, int rtf);
const char* GetPrintFormSuffix(CDocShowArray* list);

// The registered message "WASPRINTED" and the view-closed message.
UINT DocShowWasPrintedMessage();
#define WM_DOCSHOW_VIEWCLOSED 0x709
