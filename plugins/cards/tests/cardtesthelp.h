// What the tests of the card plug-ins share: a session in IBAN mode, query
// records of a type filled from a table of values, the card register's
// records, the choice of a record in its selection window, and the table of
// refusals a check is held to. Included by the tests of each card plug-in.
#pragma once
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "cparam.h"
#include "dictionaries/pardoval/firm.h"
#include "dictionaries/pardoval/userdictselect.h"
#include "dictionaries/wolvane/extparamdb.h"
#include "platform/grid/gridinput.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/codepage.h"
#include "platform/win/resources/resources.h"
#include "querytype.h"
#include "sessionstart.h"
#include "squery.h"
#include "testing/scripted_ui.h"

namespace cardtest {

using Values = std::map<std::string, std::string>;
// A check's entry: the record, the owner, the control out, the spare out, the type, the row out.
using CheckFn = long (*)(CLIENT_SQUERY::sQuery*, CWnd*, int*, int*, long, int*);

// The card session of the tests: accounts as IBANs, the currency dictionary loaded.
inline void IbanSession() {
    CCurrencyDictionary::InitDictionary(MainConnection);
    GetGlobalData()->IbanMode = 1;
    InstallIbanSetup();
}

inline void Set(CLIENT_SQUERY::sQuery& q, const char* name, const char* value) {
    for (sInputParam& p : q.InputParams)
        if (!std::strcmp(p.Name, name)) p.Value = value;
}

inline std::string Param(const CLIENT_SQUERY::sQuery& q, const char* name) {
    for (const sInputParam& p : q.InputParams)
        if (!std::strcmp(p.Name, name)) return p.Value.GetString();
    return "";
}

// A record of the type with every parameter of its definitions, the values given filled.
inline CLIENT_SQUERY::sQuery TypeQuery(long type, const Values& values) {
    CLIENT_SQUERY::sQuery q;
    q.QueryType = type;
    sQueryType t;
    t.QueryType = type;
    t.LoadParams(0, MainConnection, 1);
    for (const auto& d : t.Params) {
        auto it = values.find(d.IdParam);
        q.InputParams.emplace_back(0, 0, d.IdParam, CString(it == values.end() ? "" : it->second.c_str()));
    }
    return q;
}

// The journal's empty parameter list of a new query of the type.
inline std::vector<CParam> TypeParams(long type) {
    sQueryType t;
    t.QueryType = type;
    t.LoadParams(0, MainConnection, 1);
    std::vector<CParam> list;
    for (const auto& d : t.Params)
        list.emplace_back(d.NameParam, d.IdParam, d.Type);
    return list;
}

// A record of the card register (kind 7) with the values by name.
inline void AddCardRecord(MarvoSql& sql, const char* name, const Values& values) {
    CDtConstFirm firms;
    firms.SetConnect(&sql);
    CDtExtParam params;
    params.SetConnect(nullptr, &sql);
    sFirm card;
    card.DictType = 7;
    card.Name = name;
    params.GetSetupList1(card.ExtParams, 7);
    for (auto& p : card.ExtParams)
        if (auto it = values.find(p.ParamID.str()); it != values.end()) p.Value = it->second.c_str();
    ASSERT_EQ(1, firms.Insert(&card));
}

// The next selection window of the register chooses the record of the name
// (the last record when none is named) once at least `shown` are listed.
inline void ChooseRecord(test::ScriptedUi& ui, const char* name = nullptr, size_t shown = 1,
                         bool exactly = false) {
    ui.onDialog(3712, [name, shown, exactly](test::Dialog& s) {
        auto* select = dynamic_cast<CClientSelectDialog*>(CWnd::FromHandlePermanent(s.hwnd()));
        ASSERT_NE(nullptr, select);
        s.pumpUntil([&] { return !select->Loading() && select->m_shown.size() >= shown; });
        s.pump();
        if (exactly) {
            EXPECT_EQ(shown, select->m_shown.size()) << "records listed";
        }
        auto* grid = dynamic_cast<CClientsWnd*>(CWnd::FromHandlePermanent(s.item(1043)));
        ASSERT_NE(nullptr, grid);
        const ROWCOL first = grid->GetRowCount() - static_cast<ROWCOL>(select->m_shown.size()) + 1;
        for (size_t i = 0; i < select->m_shown.size(); ++i)
            if (!name ? i + 1 == select->m_shown.size() : select->m_shown[i]->record.Name == name) {
                gx::input::DoubleClick(*grid, first + static_cast<ROWCOL>(i), 1);
                return;
            }
        ADD_FAILURE() << "no record " << (name ? name : "");
        s.click(IDCANCEL);
    });
}

// A refusal of a check: the values over a valid record, the control it names
// and the start of its message.
struct Refusal {
    Values values;
    int control;
    const char* message;
};

// Each case refused with its control and one box "Сообщение" beginning with its message.
inline void ExpectRefusals(test::ScriptedUi& ui, CheckFn check,
                           const std::function<CLIENT_SQUERY::sQuery()>& valid,
                           const std::vector<Refusal>& cases,
                           const std::function<void(const CLIENT_SQUERY::sQuery&)>& after = {}) {
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    for (const Refusal& c : cases) {
        CLIENT_SQUERY::sQuery q = valid();
        for (const auto& [name, value] : c.values)
            Set(q, name.c_str(), value.c_str());
        ui.clearMessages();
        int control = 0, spare = 0;
        EXPECT_EQ(-11, check(&q, nullptr, &control, &spare, 0, nullptr)) << c.message;
        EXPECT_EQ(c.control, control) << c.message;
        ASSERT_EQ(1u, ui.messages().size()) << c.message;
        EXPECT_EQ(0, ui.messages()[0].text.Find(c.message))
            << Cp1251ToUtf8(ui.messages()[0].text.GetString());
        EXPECT_EQ(CString("Сообщение"), ui.messages()[0].caption);
        if (after) after(q);
    }
    ui.clearMessages();
}

// A bitmap of the module drawn as a picture of the width: pixels, and more
// than a ground and one colour.
inline void ExpectPicture(HINSTANCE module, UINT id, int width) {
    const orn::res::Image* image = orn::res::FindBitmap(MAKEINTRESOURCE(id), module);
    ASSERT_TRUE(image);
    EXPECT_EQ(width, image->width);
    ASSERT_EQ(static_cast<size_t>(image->width) * image->height, image->pixels.size());
    EXPECT_GE(std::set<COLORREF>(image->pixels.begin(), image->pixels.end()).size(), 3u);
}

// The one box a form shows when the firm dictionaries' data class cannot be
// loaded: the loader's text under "Ошибка" with the stop icon.
inline void ExpectLoaderBox(const test::ScriptedUi& ui, size_t boxesAtStart) {
    ASSERT_EQ(1u, boxesAtStart);
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Ошибка"), ui.messages()[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_ICONSTOP), ui.messages()[0].icon());
    EXPECT_NE(-1, ui.messages()[0].text.Find("Pardoval")) << Cp1251ToUtf8(ui.messages()[0].text.GetString());
}

} // namespace cardtest
