// Ulcander: the RTF engine behind the viewer's RTF forms. It fills a form's
// placeholders from a field list, counts the pages, saves the filled form as
// RTF, prints it (drawn to PDF through the printing service) and shows its
// text through the window system.
//
// Placeholders: "<CODE>" where CODE is letters, digits, "_", "#" or "-" (at
// most 64) names a field by its code text; the first field of that code gives
// the value, written RTF-escaped; a code that the list lacks leaves nothing.
// A placeholder split by formatting groups (as a word processor may store it)
// is not recognised: form authors keep each placeholder in one run.
// "<$CODE>" is an amount's placeholder, blanks before its ">" allowed
// ("<$Summa     >"): it writes the value as the text print writes an amount
// (PrintedAmount: "1,500.50", nothing for an empty value), right-aligned to
// the place's characters up to its ">".
//
// Optional groups: a group that begins with the mark "<?>" ("{<?>Сумма:
// <$Summa>\par}") holds the lines of a field printed only where it holds a
// value. It is left out whole where none of its placeholders takes a value
// that holds anything (a value of blanks is none, and so is an amount's
// zero), else kept without its mark; groups stay balanced either way. In a
// report form a group inside a block goes by the values of the module being
// written, one outside the blocks by the first value of each gap.
//
// Report forms (filled from a report of named modules, as Tarvimole builds
// them): "<@NAME>" opens the form's block of the module NAME and "<@/NAME>"
// closes it. The filled form is the text before the first block, then one
// copy of its block for each module of the report in the report's order (a
// module named twice gives two copies; a module without a block gives
// nothing), then the text after the last block; text between blocks is not
// written. Inside a block the n-th placeholder of a gap takes the gap's n-th
// value in that module, and the block's last placeholder of the gap also the
// values left over, each after a paragraph mark; a gap the module lacks leaves
// nothing. Outside the blocks a placeholder takes the first value of its gap
// in any module.
//
// Tables: a field added by AddTable is a table (its value the table's lines,
// its shape in a companion field that no placeholder can name). Its
// placeholder, on a paragraph of its own, is written as an RTF table of one
// row a line, each row one borderless cell as wide as the form's text
// ("\paperw" less "\margl" and "\margr"), so that the lines keep their look;
// the head lines are header rows ("\trhdr"), which a word processor repeats
// at the top of each page the table goes on to, and the lines of a row (and
// the heads) are kept with the next ("\trkeepfollow"). The paragraph after the
// table begins with the default paragraph properties ("\pard"). A shape that
// does not match the lines leaves the value as plain paragraphs. A table of
// no row given the word it says ("нет") says it on its caption's line, as the
// text print does, where the paragraph before the placeholder's ends with ":"
// ("Список паспортов сделки: нет"; the placeholder's paragraph ends that
// line), and is written as its lines elsewhere.
//
// Printing (PrintPages, OnFilePrint): the visible text a line a paragraph or
// a table row, the form's page breaks kept; a table row's lines kept on one
// page where they fit, and each page a table goes on to begins with the
// table's header rows again.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "outside/selwardin/selwardin.h"
#include "platform/win/afx.h"

class COutCharProp;

namespace orn::rtf {

// The fields a form is filled from: code text and value (CP1251).
using Fields = std::vector<std::pair<CString, CString>>;

// One module of a report: its name and its gap values in order (a gap may
// hold several values).
struct Module {
    CString name;
    Fields gaps;
};
using Modules = std::vector<Module>;

// A laid-out table: its head lines, each row's lines, the lines after the
// last row (CP1251).
struct Table {
    std::vector<std::string> heads;
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> tail;
    // A table the document holds no row of: the word it says on its
    // caption's line ("нет"); empty for a table of rows.
    std::string none;
};
// Adds the table as the field of the code: its lines, each ended by CR LF,
// as the value (what a reader of the plain field finds), and its shape.
void AddTable(Fields& fields, const CString& code, const Table& table);

// The form with every placeholder filled.
std::string Fill(const std::string& rtf, const Fields& fields);
// A report form filled from the modules (see above).
std::string Fill(const std::string& rtf, const Modules& modules);
// The visible text of an RTF text (paragraphs and table rows as CR LF, a
// row's cells apart by tabs, pages as form feeds).
std::string PlainText(const std::string& rtf);
// Pages: one more than the explicit page breaks.
int CountPages(const std::string& rtf);
// The lines of the printed pages (see Printing above), linesPerPage lines a
// page; 0: as many as a printed page holds.
std::vector<std::vector<std::string>> PrintPages(const std::string& rtf, int linesPerPage = 0);
// A value as RTF text: "\", "{", "}" escaped, bytes above 127 as \'xx, line ends as \par.
std::string Escape(const CString& value);

} // namespace orn::rtf

class CRTFCore {
public:
    CRTFCore() = default;
    virtual ~CRTFCore() = default;

    // Fills the text's placeholders from the fields and keeps the result for
    // showing, printing and saving. Answers 1 (0 for an empty text).
    virtual int ParseRtfStr(const char* rtf, const orn::rtf::Fields* fields, CWnd* parent);
    // The same for a report form and the modules of a report.
    int ParseRtfStr(const char* rtf, const orn::rtf::Modules& report, CWnd* parent);
    // The filled RTF into the text (the character properties are not used). Answers 1.
    int SaveRtfText(CQNString& rtf, const COutCharProp* first = nullptr,
                    const COutCharProp* second = nullptr) const;
    // The pages the document prints on (PrintPages).
    int GetPageCount(int flag, HDC dc) const;
    void SetCopies(int copies) { m_copies = copies < 1 ? 1 : copies; }
    int GetCopies() const { return m_copies; }
    // Format 0: the filled RTF. Answers 1, or 0 when the file cannot be written.
    int SaveToFile(const char* path, int format = 0, void* properties = nullptr);
    // Prints the filled document: printer empty is the default printer; a
    // printer text that names a file path ending in ".pdf" writes the PDF
    // there, any other file path gets the filled RTF appended.
    int OnFilePrint(int flag, const CString& printer);
    virtual int EnableEdit(int enable);
    int EnableEditMode(int enable) { return EnableEdit(enable); }
    int IsEditEnabled() const { return m_edit; }
    void SetFooter(int size) { m_footer = size; }
    int GetFooter() const { return m_footer; }
    void SetEditCheckActive(int active) { m_editCheckActive = active; }
    int IsEditCheckActive() const { return m_editCheckActive; }

    const std::string& Result() const { return m_result; }
    CString GetPlainText() const;

    // The window that shows the text, when the engine has one.
    CWnd* m_pTextWnd = nullptr;

protected:
    void ShowText();

private:
    std::string m_result;
    int m_copies = 1;
    int m_edit = 1;
    int m_footer = 0;
    int m_editCheckActive = 1;
};

// A child window carrying an engine: the filled document's text in a read-only
// multi-line edit that fills the window.
// Above the text stands the window's tool bar: "Печать" and "Экспорт", whose
// clicks go to the parent as its commands (kPrintCommand, kExportCommand).
class CRTFWnd : public CWnd {
    DECLARE_DYNAMIC(CRTFWnd)
public:
    enum { kPrintCommand = 11004, kExportCommand = 11015, kToolBarHeight = 26 };
    CRTFWnd();
    ~CRTFWnd() override;
    BOOL Create(const RECT& rect, CWnd* parent, UINT id, BOOL visible = TRUE);
    CRTFCore* GetCore() { return m_core.get(); }
    // Whether the dialog may close with OK.
    virtual BOOL OnOk() { return TRUE; }
    // The text's window, which takes the focus.
    CWnd& TextWnd() { return m_text; }

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    std::unique_ptr<CRTFCore> m_core;
    CEdit m_text;
    CButton m_print, m_export;
    DECLARE_MESSAGE_MAP()
};

class CRTFWnd2 : public CRTFWnd {
    DECLARE_DYNAMIC(CRTFWnd2)
};

// The view over an engine inside a document frame.
class CRTFView : public CView {
    DECLARE_DYNAMIC(CRTFView)
public:
    CRTFView();
    ~CRTFView() override;
    CRTFCore* GetCore() { return m_core.get(); }
    void OnDraw(CDC*) override {}

protected:
    void OnInitialUpdate() override;
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnSize(UINT type, int cx, int cy);
    std::unique_ptr<CRTFCore> m_core;
    CEdit m_text;
    DECLARE_MESSAGE_MAP()
};

// The export engine: the same engine without a window.
class CRTFCoreExp : public CRTFCore {
public:
    void SetParentWnd(CWnd* parent) { m_parent = parent; }

private:
    CWnd* m_parent = nullptr;
};
