// A statement window as the journal opens it: a temporary installation with
// its database, a received statement query with its answer lines and
// attachment archive, and Castrelle loaded by name from the program folder.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/ostrevan/globaldata.h"
#include "core/tevrand/litezip.h"
#include "platform/grid/gridwnd.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "platform/win/path.h"
#include "pluginlib/squery.h"
#include "testing/installation_db.h"
#include "testing/journal/journal.h"
#include "testing/scripted_ui.h"

namespace test {
// Points TMPDIR at a folder of the installation while it lives.
class TempFolderEnv {
public:
    explicit TempFolderEnv(const Installation& inst);
    ~TempFolderEnv();
    std::string path() const { return m_path; }

private:
    std::string m_path;
    std::string m_old;
    bool m_had = false;
};
} // namespace test

namespace ct {

// The document viewer's RTF window.
constexpr UINT kRtfViewer = 5034;

// The journal's view that opened the window: it hears when the window goes.
class Opener : public CWnd {
public:
    std::vector<HWND> closed;

protected:
    afx_msg LRESULT OnClosed(WPARAM frame, LPARAM) {
        closed.push_back(reinterpret_cast<HWND>(frame));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

class StatementWindow : public ::testing::Test {
protected:
    test::JournalSession session;
    test::ScriptedUi ui;
    MarvoSql& sql = test::database();
    CWinApp app{"Тест"};
    CMDIFrameWnd* main = nullptr;
    Opener opener;
    HMODULE module = nullptr;
    CFrameWnd* frame = nullptr;
    // The window by its handle: a window the test closed has deleted itself.
    HWND frameWnd = nullptr;
    // The installation's own temporary folder stands for the system's.
    test::TempFolderEnv tmp{session.installation()};

    void SetUp() override;
    void TearDown() override;

    // A statement query of the type with its parameters and answer lines; answers its ID.
    long Store(long type, std::vector<std::pair<const char*, const char*>> params,
               const std::vector<std::string>& lines);
    // The query's archive in the program's "Docs" folder.
    void Zip(long id, const std::vector<std::pair<std::string, std::string>>& items);
    // Opens the query's window through the module's entry point and waits for its load.
    CFrameWnd* Open(long id);

    HWND Pane(int col) const;
    HWND Form() const { return Pane(0); }
    CGXGridCore* Grid() const;
    // The texts of a grid column over the data rows, top down.
    std::vector<std::string> Column(ROWCOL col) const;
    // The user's click on a cell (a title: row 0).
    void Click(ROWCOL row, ROWCOL col);
    void Pump();
};

} // namespace ct
