// The exported show, print and export functions.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/win/filewatch.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/moduleresource.h"
#include "core/tevrand/textexchange.h"
#include "docview/docfiles.h"
#include "docview/docshowdlg.h"
#include "docview/docshowframe.h"
#include "docview/feldrin.h"
#include "docview/rtfshow.h"
#include "docview/showdocument.h"
#include "docview/textprint.h"
#include "platform/win/codepage.h"
#include "platform/win/profile.h"

namespace orn::docview {
orn::rtf::Fields EngineFields(CDocShowArray* list);
}

namespace {

// A buffer document: no windows, an own empty list, the buffer as its one line.
std::unique_ptr<CShowDocument> BufferDocument(const char* buffer, int rtf, int copies) {
    // The caller owns the result. A null buffer becomes one empty line, and any nonzero rtf is
    // stored as 1.
    auto doc = std::make_unique<CShowDocument>();
    doc->pNotifyWnd = nullptr;
    doc->pFrameWnd = nullptr;
    doc->nCopies = copies;
    doc->bRtf = rtf ? 1 : 0;
    doc->UseOwnList();
    doc->arrLines.Add(CString(buffer ? buffer : ""));
    return doc;
}

// The dialog keeps a pointer to the document, so the document must outlive this modal call. bRtf
// alone picks the dialog, and its DoModal result is returned.
int RunViewer(CShowDocument& doc, CWnd* parent) {
    if (doc.bRtf) {
        CDocShowRTFDlg dlg(parent, &doc);
        return static_cast<int>(dlg.DoModal());
    }
    CDocShowDlg dlg(parent, &doc);
    return static_cast<int>(dlg.DoModal());
}

// Printed through the viewer dialog created hidden: its set-up fills the form
// as the shown one does, the page count in words included.
void PrintRtfHidden(CShowDocument& doc, CWnd* parent, const CString& printer) {
    CDocShowRTFDlg dlg(parent, &doc);
    // When the window cannot be created the function returns quietly, with nothing printed and no
    // result for the caller to test.
    if (!dlg.Create(0, parent)) return;
    dlg.PrintTo(printer);
    dlg.DestroyWindow();
}

int DoubleFileOn() {
    return static_cast<int>(orn::profile::GetInt("Windows\\DocShow", "isDoubleFile", 0));
}

// The path with "1" before its extension.
CString DoubleFileName(const char* path) {
    std::string p(path ? path : "");
    size_t slash = p.find_last_of("\\/:");
    size_t dot = p.rfind('.');
    // A dot counts as the start of an extension only after the last separator. "C:\out\doc.txt"
    // gives "C:\out\doc1.txt", while "C:\a.b\doc" has its dot in the folder name and gives
    // "C:\a.b\doc1".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return CString((p + "1").c_str());
    return CString((p.substr(0, dot) + "1" + p.substr(dot)).c_str());
}

} // namespace

// Returns a window only when a child frame was opened. A negative mode prints at once and the
// modal fallback is closed by the time it returns, so both give null.
CWnd* DocShow(CDocShowArray* list, CWnd* parent, int mode) {
    if (mode < 0) {
        CShowDocument doc(nullptr, nullptr, list, std::abs(mode), 0);
        doc.Print(nullptr, 0);
        return nullptr;
    }
    // The cast gives null both for no main window and for one that is not an MDI frame, so the
    // test below covers either case.
    auto* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    if (!main || !main->m_hWndMDIClient) {
        // A program without a main window of documents shows it in the modal viewer.
        CShowDocument doc(parent, nullptr, list, mode, 0);
        RunViewer(doc, parent);
        return nullptr;
    }
    // Frame and document live on the heap because they outlast this call; the two branches above
    // can keep theirs on the stack.
    auto* frame = new CDocShowFrame;
    auto* doc = new CShowDocument(parent, frame, list, mode, 0);
    frame->m_pDoc = doc;
    CCreateContext context;
    // The frame builds its view from this context, so the document's kind decides the view class
    // and the view gets its document here.
    context.m_pNewViewClass = doc->bRtf ? RUNTIME_CLASS(CRTFViewShow) : RUNTIME_CLASS(CDocShowView);
    context.m_pCurrentDoc = doc;
    if (!frame->Create(nullptr, "Документ", 0x50CF0000, CFrameWnd::rectDefault, nullptr, &context)) {
        // No window holds the document: it goes now, and its list with it.
        delete frame;
        delete doc;
        return nullptr;
    }
    // Sends the initial update to the view, which is what runs OnInitialUpdate and fills the
    // panel.
    frame->InitialUpdateFrame(doc, TRUE);
    // Create loads no accelerators by itself. Without this table Ctrl+C, Ctrl+X and Ctrl+V would
    // not become the commands CDocShowView handles.
    frame->LoadAccelTable(MAKEINTRESOURCE(IDR_DOCSHOW_ACCEL));
    return frame;
}

// Shows the list for a mode of zero or more and prints it for a negative one. The result is the
// viewer's; printing, a null list and a cancelled retry give 0.
int DocShowDialog(CDocShowArray* list, CWnd* parent, int mode) {
    if (!list) return 0;
    // The document takes the list over and destroys it, so the entries are copied first for a
    // retry after an error.
    CDocShowArray backup;
    backup.RemoveAll();
    // The qualified CArray::Add goes straight to the base method, past any Add that CDocShowArray
    // declares, so the entries are copied as they stand.
    for (INT_PTR i = 0; i < list->GetSize(); ++i)
        backup.CArray::Add(list->GetAt(i));
    // Each pass either returns or throws; only an OK answer in the handler leads to another pass.
    for (;;) {
        try {
            CShowDocument doc(parent, nullptr, list, std::abs(mode), 0);
            // A form that is not there was told: no empty viewer or page follows.
            if (doc.bFormMissing) return 0;
            // The list now belongs to the document; a retry refills a new one.
            if (mode >= 0) return RunViewer(doc, parent);
            if (doc.bRtf) {
                PrintRtfHidden(doc, parent, CString());
                return 0;
            }
            // This is the print way the document view stores on closing. Nothing stored means 1; 0
            // takes the Windows printing branch, and other values go to Print as they are.
            int way = static_cast<int>(orn::profile::GetInt("DialogParameters\\CDocShow", "QuickPrint", 1));
            if (way != 0) {
                doc.Print(nullptr, way);
            } else {
                CHARFORMAT cf;
                LOGFONT lf;
                // The defaults fill both structures before the stored font is read over them; only
                // the LOGFONT is used for printing here.
                SetDefaultFonts(cf, lf);
                LoadLogFont("DialogParameters\\CDocShow\\Font", &lf);
                // The default printer's set-up, never shown.
                if (HDC dc = DefaultPrinterDC()) {
                    doc.WindowsPrint(dc, &lf, 8, 0);
                    ::DeleteDC(dc);
                }
            }
            return 0;
        } catch (CException* e) {
            // Zeroed first, so the text below stays well formed even if the exception has no
            // message to give.
            char message[256] = {};
            e->GetErrorMessage(message, sizeof message);
            // MFC exceptions are caught by pointer and must be released through Delete.
            e->Delete();
            CString text;
            text.Format("Ошибка при печати документа:\n\n \"%s\"\n\nПопытаться РАСПЕЧАТАТЬ еще раз?",
                        message);
            int answer = ::MessageBox(parent ? parent->GetSafeHwnd() : nullptr, text, "Внимание!",
                                      MB_OKCANCEL | MB_ICONEXCLAMATION);
            if (answer != IDOK) return 0;
            list = new CDocShowArray;
            list->RemoveAll();
            for (INT_PTR i = 0; i < backup.GetSize(); ++i)
                list->CArray::Add(backup.GetAt(i));
        }
    }
}

namespace {
// The options reach a dialog only when both rtf and ext are set. A plain text buffer opens the
// ordinary viewer, and a negative mode prints before either is considered.
int BufferShow(char* buffer, int rtf, CWnd* parent, int mode, const char* options, bool ext) {
    auto doc = BufferDocument(buffer, rtf, std::abs(mode));
    if (mode < 0) {
        doc->Print(nullptr, 0);
        return 0;
    }
    if (rtf && ext) {
        CDocShowRTFDlgEx dlg(parent, doc.get(), options);
        return static_cast<int>(dlg.DoModal());
    }
    return RunViewer(*doc, parent);
}
} // namespace

CWnd* DocShowBuffer(char* buffer, int rtf, CWnd* parent, int mode) {
    // The resource object lives until the function returns, so it spans the whole modal run.
    // DocShowBufferModal does the same work without it and hands back the dialog's result.
    CModuleResourceManage res(FeldrinModule());
    BufferShow(buffer, rtf, parent, mode, nullptr, false);
    return nullptr;
}

int DocShowBufferModal(char* buffer, int rtf, CWnd* parent, int mode) {
    return BufferShow(buffer, rtf, parent, mode, nullptr, false);
}

CWnd* DocShowBufferExt2(char* buffer, int rtf, CWnd* parent, int mode, const char* options) {
    CModuleResourceManage res(FeldrinModule());
    BufferShow(buffer, rtf, parent, mode, options, true);
    return nullptr;
}

// Opens the plain text viewer whatever the FineReport setting is, unlike FileShowExt, and is the
// one of the file viewers here that prints for a negative mode.
int FileDocShowDialog(const char* path, CWnd* parent, int mode, long newPage) {
    CShowDocument doc(parent, nullptr, path, static_cast<int>(newPage), 1);
    doc.nCopies = mode;
    if (mode < 0) {
        doc.PrintFile();
        return 0;
    }
    CDocShowDlg dlg(parent, &doc);
    return static_cast<int>(dlg.DoModal());
}

namespace {
int FileShowExt(const char* path, CWnd* parent, int copies, long newPage, const char* options, bool ext) {
    CShowDocument doc(parent, nullptr, path, static_cast<int>(newPage), 1);
    doc.nCopies = copies;
    // FineReport decides between the RTF and the text dialog, not the file's contents. With it
    // off, ext and options have no effect. The dialog is declared after the document, so it is
    // destroyed first and its pointer stays valid.
    if (GetGlobalData()->FineReport) {
        std::unique_ptr<CDocShowRTFDlg> dlg;
        if (ext)
            dlg = std::make_unique<CDocShowRTFDlgEx>(parent, &doc, options);
        else
            dlg = std::make_unique<CDocShowRTFDlg>(parent, &doc);
        return static_cast<int>(dlg->DoModal());
    }
    CDocShowDlg dlg(parent, &doc);
    return static_cast<int>(dlg.DoModal());
}
} // namespace

int FileDocShowDialogExt(const char* path, CWnd* parent, int copies, long newPage) {
    return FileShowExt(path, parent, copies, newPage, nullptr, false);
}

int FileDocShowDialogExt2(const char* path, CWnd* parent, int copies, long newPage, const char* options) {
    return FileShowExt(path, parent, copies, newPage, options, true);
}

// ---- print and export ----

void PrintList(CDocShowArray* list, CWnd*, int mode, char* path) {
    // Prints for either sign of mode, since only its magnitude is passed on: -2 and 2 act alike.
    CShowDocument doc(nullptr, nullptr, list, std::abs(mode), 0);
    doc.Print(path, 0);
}

void PrePrintList(CDocShowArray* list, CWnd* parent, int mode, char* path, int cutLine) {
    CShowDocument doc(nullptr, nullptr, list, std::abs(mode), cutLine);
    if (doc.bRtf) {
        // For an RTF document the path argument is used as the printer, not as a file to write.
        PrintRtfHidden(doc, parent, path ? path : "");
        return;
    }
    // The double file is named after a given file: without one the text is
    // printed, never written to a file "1" of the current folder.
    if (GetGlobalData()->FineReport && DoubleFileOn() && path && *path) {
        // Only the twin is written here: "out.txt" leads to "out1.txt". PrintListGraphOrText
        // builds the same name to find it, so both must go on using DoubleFileName.
        CString twin = DoubleFileName(path);
        doc.Print(twin, 0);
    } else {
        doc.Print(path, 0);
    }
}

void PrePrintListExt(CDocShowArray* list, CWnd* parent, int mode, char* path, int cutLine) {
    CShowDocument doc(parent, nullptr, list, std::abs(mode), cutLine);
    if (doc.bRtf) {
        CDocShowRTFDlg dlg(parent, &doc);
        // Render has to come first, since SaveTo writes the rendered result. No dialog window is
        // created in this branch.
        dlg.Render();
        dlg.SaveTo(path ? path : "");
        return;
    }
    doc.Print(path, 0);
}

void ParseDocShowArrayToFile(CDocShowArray* list, char* path, CWnd* parent) {
    // The forms' folder looked at once for the whole print.
    orn::watch::Moment moment;
    CShowDocument doc(parent, nullptr, list, 1, 0);
    if (doc.bRtf) {
        CDocShowRTFDlg dlg(parent, &doc);
        dlg.Render();
        dlg.SaveTo(path ? path : "");
        return;
    }
    doc.Print(path, 2);
}

namespace {
// Every line, the last included, gets a line break. The document's lines are emptied afterwards,
// so this works once per document and a second call would return an empty string.
CString JoinLines(CShowDocument& doc) {
    CString text;
    for (INT_PTR i = 0; i < doc.arrLines.GetSize(); ++i)
        text += doc.arrLines[i] + "\r\n";
    doc.arrLines.RemoveAll();
    return text;
}
} // namespace

// The exchange text carries data both ways: MaxColPages comes in, IsPrinted goes out. A plain text
// document returns early and leaves the caller's exchange without a new IsPrinted.
void PrePrintListExp(CDocShowArray* list, CWnd* parent, int mode, char* path, int cutLine, int printArg,
                     CString& exchange) {
    CShowDocument doc(nullptr, nullptr, list, std::abs(mode), cutLine);
    CTextExchange ex(exchange);
    long maxPages = 0;
    ex.GetNeedField("MaxColPages", maxPages);
    if (!doc.bRtf) {
        doc.Print(path, 0);
        return;
    }
    CRTFCoreExp engine;
    engine.SetParentWnd(parent);
    CString text = JoinLines(doc);
    orn::rtf::Fields fields = orn::docview::EngineFields(doc.pList);
    engine.ParseRtfStr(text, &fields, parent);
    engine.SetCopies(doc.nCopies);
    // A limit of 0 means no limit. With MaxColPages 10, a 12-page document is not printed and
    // reports "0", while one of exactly 10 pages goes to the printer.
    if (maxPages != 0 && engine.GetPageCount(1, nullptr) > maxPages) {
        ex.ReplaceField("IsPrinted", "0");
    } else {
        // Printed only when the job was taken: a failure is said, not reported printed.
        const bool printed = engine.OnFilePrint(printArg, path ? path : "") != 0;
        if (!printed) PrintJobFailedMessage();
        ex.ReplaceField("IsPrinted", printed ? "1" : "0");
    }
    exchange = ex.GetDataBuffer();
}

// Parses like PrePrintListExp but saves the result to the path, with no page limit and no status
// reported back.
void PrePrintListExpInFile(CDocShowArray* list, CWnd* parent, int mode, char* path, int cutLine, int) {
    CShowDocument doc(nullptr, nullptr, list, std::abs(mode), cutLine);
    if (!doc.bRtf) {
        doc.Print(path, 0);
        return;
    }
    CRTFCoreExp engine;
    engine.SetParentWnd(parent);
    CString text = JoinLines(doc);
    orn::rtf::Fields fields = orn::docview::EngineFields(doc.pList);
    engine.ParseRtfStr(text, &fields, parent);
    engine.SetCopies(doc.nCopies);
    engine.SaveToFile(path, 0, nullptr);
}

void PrePrintListBuffer(char* buffer, int rtf, CWnd* parent, int mode, char* path, int cutLine) {
    auto doc = BufferDocument(buffer, rtf, std::abs(mode));
    // BufferDocument takes no separator argument, so it is set before either kind is printed.
    doc->bSeparator = cutLine;
    if (rtf) {
        PrintRtfHidden(*doc, parent, path ? path : "");
        return;
    }
    doc->bHasParts = 1;
    doc->Print(path, 0);
}

long PrintFile(HDC& dc, CDocShowArray* list, CWnd* parent, int mode, char*, int cutLine) {
    CShowDocument doc(parent, nullptr, list, std::abs(mode), cutLine);
    doc.nCopies = mode;
    // This return leaves the device context alone, so it still belongs to the caller. The path
    // below deletes it and sets the caller's handle to null. Both return 1, so the handle is what
    // tells them apart.
    if (GetGlobalData()->FineReport) return 1;
    CHARFORMAT cf;
    LOGFONT lf;
    SetDefaultFonts(cf, lf);
    if (!GetGlobalData()->DefaultWindow) {
        LoadCharFormat("DialogParameters\\CDocShow\\CharFormat", &cf);
        LoadLogFont("DialogParameters\\CDocShow\\Font", &lf);
    }
    // The fonts in use are written back under the keys they are read from; DocShowDialog takes its
    // font from the same place.
    SaveCharFormat("DialogParameters\\CDocShow\\CharFormat", &cf);
    SaveLogFont("DialogParameters\\CDocShow\\Font", &lf);
    doc.WindowsPrint(dc, &lf, 8, doc.bPageBreak);
    ::DeleteDC(dc);
    dc = nullptr;
    return 1;
}

namespace {
void PrintOneFile(CWnd* parent, const char* path, int newPage) {
    CShowDocument doc(parent, nullptr, path, newPage, 0);
    doc.PrintFile();
}
} // namespace

void PrintListGraphOrText(CWnd* parent, char* path) {
    if (!path) return;
    // With double files on, the given file is printed first and its twin second, and an unreadable
    // one is skipped without a message. Otherwise the path goes to PrintOneFile unchecked.
    if (GetGlobalData()->FineReport && DoubleFileOn()) {
        if (orn::docview::CanReadFile(path)) PrintOneFile(parent, path, 0);
        CString twin = DoubleFileName(path);
        if (orn::docview::CanReadFile(twin)) PrintOneFile(parent, twin, 0);
        return;
    }
    PrintOneFile(parent, path, 0);
}

void PrintListGraphOrTextExt(CWnd* parent, char* path, const char* options) {
    if (!path) return;
    // Both carets are part of the match: "^IsDocFromNewPage=10^" does not count, nor does the
    // option at the end of the string without its closing caret.
    int newPage = options && std::strstr(options, "^IsDocFromNewPage=1^") ? 1 : 0;
    PrintOneFile(parent, path, newPage);
}

void ConvertFileOemAnsi(char* path, int direction) {
    std::string bytes;
    if (!path || !orn::docview::ReadWholeFile(path, bytes)) {
        ::MessageBox(nullptr, CString("Не могу открыть файл ") + (path ? path : ""), "Ошибка",
                     MB_OK | MB_ICONERROR);
        return;
    }
    // The conversion keeps every byte in its place, so the file keeps its size.
    bytes = direction ? Cp866ToCp1251(bytes) : Cp1251ToCp866(bytes);
    if (!orn::docview::WriteWholeFile(path, bytes))
        ::MessageBox(nullptr, CString("Не могу открыть файл ") + path, "Ошибка", MB_OK | MB_ICONERROR);
}

void GetDocShowConstParams(CDocShowArray* list) {
    CShowDocument doc;
    doc.PrepareFields(nullptr, nullptr, list, 1, 0, 0);
}

long MakeDocShowArray(double, CDocShowArray*, CWnd*, char*, MarvoSql*, char*, long) {
    return 1;
}
