// Text colours of query states: the colour a state's journal rows are drawn
// in, kept in the analytic dictionary (type 470), and the window in which the
// user sets and resets them.
#pragma once
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/quintarel/basegridview.h"
#include "platform/win/afx.h"
#include "platform/win/docworker.h"

class CQueryChildFrame;
class MarvoSql;
class CQueryDocument;
class CTextColorSettingsView;
struct sChoiceAnalytic;

// One row of the colour settings.
struct sColorRow {
    long State = 0;
    long UserSet = 0; // 1: the colour was set by the user and is stored
    char Name[256] = {};
    long Colour = -1; // COLORREF
    long Header = 0;  // 1: the title of a group of rows

    sColorRow() = default;
    sColorRow(const sColorRow&) = default;
    sColorRow& operator=(const sColorRow&) = default;
    virtual ~sColorRow() = default;
    // -1 when this row goes first: key 1 colour ascending (equal colours by
    // state descending), 100 state descending, 101 user-set rows first.
    virtual int Compare(const sColorRow& other, const std::vector<long>& keys) const;
};

// The signature column of a query row: "все" on green when every signature is
// there, "требуются" on orange while some are wanted (a query held short of a
// signature, 28, always), else nothing.
void ShowSignState(long signState, long status, char* buffer, CGXStyle& style);
// Whether the users' and groups' signatures the administrator's rules ask are
// to be looked up for a row before it shows "все": its rights are all signed
// (its mark 1) and it still waits to go (prepared, 16, or in a state the
// exchange sends from, 8, 9, 14, 17), so that a signature the rules ask
// keeps it from going; the mark the journal reads counts the rights alone.
bool UsersSignaturesAsked(long signState, long status);
// What the rules ask of the users' and groups' signatures of each query of
// ids, in one call (OrnUsersSignsAsked, the rules' one text, of the queries
// the user may read): no line of a user or group for its type at all (None),
// all of them signed or outside their amounts (Signed), one still asked
// (Lacking); a query the user may not read, or a list that cannot be read,
// is Unread, which asks none here. False where the call failed.
enum class UsersSigns { None, Signed, Lacking, Unread };
bool UsersSignaturesOf(MarvoSql& sql, const std::vector<long>& ids, std::map<long, UsersSigns>& out);
// The colour of a state as the journal draws it when none is set.
COLORREF DefaultStateColor(long state);
// The configured colour of a state from the open codes of type 470 (the last
// one that names it wins), 0 when none.
COLORREF StateColorFromCodes(const std::vector<sChoiceAnalytic>& codes, long state);
// The nine digits of a colour as the dictionary keeps it ("090118226").
CString ColorToMeasure(COLORREF colour);

class CTextColorSettingsDoc : public CDocument {
    DECLARE_DYNCREATE(CTextColorSettingsDoc)
public:
    CTextColorSettingsDoc();
    CTextColorSettingsDoc(CQueryChildFrame* frame, CQueryDocument* journal);
    ~CTextColorSettingsDoc() override;

    void Serialize(CArchive&) override {}
    BOOL CanCloseFrame(CFrameWnd* frame) override;

    // Fills the rows (on the loader thread); 0.
    long Load();
    // Starts Load on the worker; the view hears WM_TC_LOADED at its end (the
    // flag goes down here when the view is gone). False while a load runs.
    bool StartLoad(HWND view);
    // Stores the row's colour for its state; the add or change result.
    long SaveColor(const sColorRow& row);
    // Returns the state to its default colour; the change result.
    long SetDefault(const sColorRow& row);
    // Renames the stored codes after the current state names.
    void UpdateColorNames();
    // The journal that opened the window reads its colours again.
    void ReloadJournalColors();
    // The rows a load read become the shown ones (on the window's thread).
    void TakeLoaded();
    // Sorts the shown rows for the window: its groups, then the keys.
    void SortShown();
    bool IsBusy() const { return m_Busy.load() != 0; }

    std::atomic<long> m_Busy{0};
    CQueryChildFrame* m_pFrame = nullptr;
    std::vector<std::unique_ptr<sColorRow>> m_AllRows;
    std::vector<sColorRow*> m_Rows; // shown, not owned
    CQueryDocument* m_pJournal = nullptr;
    CTextColorSettingsView* m_pView = nullptr;
    double m_Task = 3470;
    std::vector<long> m_Keys;
    long m_TitleClick = 0;

private:
    std::mutex m_PendingMutex;
    std::vector<std::unique_ptr<sColorRow>> m_Pending;
    CDocLoadWorker m_Worker; // last: it ends before the members its load fills
};

class CTextColorSettingsView : public CBaseGridView {
    DECLARE_DYNCREATE(CTextColorSettingsView)
public:
    CTextColorSettingsView();
    CTextColorSettingsDoc* Doc() const;

    void OnInitialUpdate() override;
    CString GetClassNameA() override;
    char* GetTitleWnd(char* buffer) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    void Refresh() override;
    ROWCOL GetRowCount() override;
    BOOL OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    static COLORREF DefaultColor(long state) { return DefaultStateColor(state); }
    // The shown row of the current cell, null without one.
    sColorRow* CurrentRow();

    afx_msg void OnChangeColor();
    afx_msg void OnSetDefault();

protected:
    afx_msg void OnUpdateChange(CCmdUI* ui);
    afx_msg LRESULT OnUser1(WPARAM, LPARAM);
    afx_msg LRESULT OnLoaded(WPARAM, LPARAM);
    ROWCOL m_keptRow = 0, m_keptCol = 0;
    DECLARE_MESSAGE_MAP()
};
