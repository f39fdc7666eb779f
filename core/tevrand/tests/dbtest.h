// What the tests of the database-backed services share: a temporary
// installation whose database is MainConnection, a UI driver that records
// every box, and plain SQL with bound values to arrange the tables.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "platform/marvosql/marvosql.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "platform/win/cstring.h"
#include "platform/win/ui/driver.h"

namespace dbtest {

struct Box {
    HWND owner;
    CString text;
    CString caption;
    UINT type;
};

// Answers every box with its default button and keeps it for the test.
class RecordingUi : public orn::ui::Driver {
public:
    RecordingUi() { m_previous = orn::ui::SetDriver(this); }
    ~RecordingUi() override { orn::ui::SetDriver(m_previous); }
    int MessageBox(HWND owner, const CString& text, const CString& caption, UINT type) override {
        boxes.push_back({owner, text, caption, type});
        return orn::ui::DefaultButton(type);
    }
    std::vector<Box> boxes;

private:
    orn::ui::Driver* m_previous = nullptr;
};

using Arg = std::variant<long, double, std::string>;

// Runs SQL text with the values bound to its "?" in order.
inline void Sql(MarvoSql& db, const char* text, std::vector<Arg> args = {}) {
    std::vector<long> longs;
    std::vector<double> doubles;
    longs.reserve(args.size());
    doubles.reserve(args.size());
    ASSERT_TRUE(db.SetLangCmd(text));
    for (Arg& a : args) {
        if (auto* l = std::get_if<long>(&a)) {
            longs.push_back(*l);
            db.SetParam("", &longs.back());
        } else if (auto* d = std::get_if<double>(&a)) {
            doubles.push_back(*d);
            db.SetParam("", &doubles.back());
        } else {
            db.SetParam("", std::get<std::string>(a).c_str());
        }
    }
    ASSERT_TRUE(db.Send());
    while (db.Exec()) {
    }
    ASSERT_EQ(1, db.GetReturnValue()) << text << " " << db.GetReturnMess();
}

// A fresh installation whose database is the process's main connection.
class DbTest : public ::testing::Test {
protected:
    test::Installation inst;
    MarvoSql& db = test::database(inst);
    RecordingUi ui;

    void SetUp() override { MainConnection = &db; }
    void TearDown() override {
        if (MainConnection == &db) MainConnection = nullptr;
    }
};

} // namespace dbtest
