// A temporary installation with its database as the process's main connection,
// and small database helpers for the library's tests.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "installation.h"
#include "installation_db.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/ui/driver.h"

namespace plugtest {

// Lets the next allowed allocations of the process succeed and makes the one
// after them throw std::bad_alloc (once); -1 switches the failure off.
void FailAllocationAfter(int allowed);

// Answers every message box with its default button and keeps what it showed.
class RecordingUi : public orn::ui::Driver {
public:
    struct Box {
        CString text, caption;
        UINT type;
    };
    RecordingUi() { m_previous = orn::ui::SetDriver(this); }
    ~RecordingUi() override { orn::ui::SetDriver(m_previous); }
    int MessageBox(HWND, const CString& text, const CString& caption, UINT type) override {
        boxes.push_back({text, caption, type});
        return orn::ui::DefaultButton(type);
    }
    std::vector<Box> boxes;

private:
    orn::ui::Driver* m_previous = nullptr;
};

class Db : public ::testing::Test {
protected:
    void SetUp() override {
        sql = &test::database(inst);
        MainConnection = sql;
    }
    void TearDown() override { MainConnection = nullptr; }

    // Runs SQL text with "@ID" bound to id; answers the return value.
    long Exec(const char* text, long id = 0) {
        sql->SetLangCmd(text);
        if (std::string(text).find("@ID") != std::string::npos) sql->SetParam("@ID", &id);
        return sql->ExecProc();
    }
    // The first column of every row of a query, as texts.
    std::vector<std::string> Column(const char* text, long id = 0) {
        std::vector<std::string> out;
        sql->SetLangCmd(text);
        if (std::string(text).find("@ID") != std::string::npos) sql->SetParam("@ID", &id);
        char buf[4096];
        if (sql->Send())
            while (sql->Exec()) {
                if (sql->ResType != CS_ROW_RESULT) continue;
                sql->Flush();
                sql->Bind(buf, sizeof buf - 1);
                while (sql->Fetch())
                    out.emplace_back(buf);
            }
        return out;
    }
    long Count(const char* text, long id = 0) {
        auto rows = Column(text, id);
        return rows.empty() ? -1 : std::stol(rows[0]);
    }

    test::Installation inst;
    MarvoSql* sql = nullptr;
};

} // namespace plugtest
