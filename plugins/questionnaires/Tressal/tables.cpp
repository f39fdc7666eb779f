#include "tables.h"

#include <cstdio>

#include "controls/plovent/numedit.h"
#include "plugins/questionnaires/common/pagelayout.h"
#include "plugins/questionnaires/common/rowdlg.h"
#include "plugins/questionnaires/common/tabletexts.h"

namespace tressal {

namespace {

using quest::FieldKind;
using quest::TableField;
using quest::ValueRead;

enum { kKind = 1192, kAmount = 1193, kDays = 1194 };

// An amount written in whole units, read as an amount; required.
TableField<sOverdraftRow> WholeAmountField() {
    TableField<sOverdraftRow> f{"AmountOverdraft", "Сумма задолженности", 0, {}, {}};
    f.Write = [](const sOverdraftRow& r) {
        CString s;
        s.Format("%.0f", r.AmountOverdraft.ToDouble());
        return s;
    };
    f.Read = [](sOverdraftRow& r, const std::string& v) {
        if (v.empty()) return ValueRead::Empty;
        try {
            r.AmountOverdraft = Money(v.c_str());
        } catch (...) {
            return ValueRead::Bad;
        }
        return ValueRead::Stored;
    };
    return f;
}

CString OverdraftCell(const sOverdraftRow& r, ROWCOL col) {
    CString s;
    switch (col) {
    case 1:
        return r.NameOverdraft;
    case 2:
        s.Format("%.0f", r.AmountOverdraft.ToDouble());
        return s;
    case 3:
        s.Format("%d", r.CountDayOverdraft);
        return s;
    default:
        return s;
    }
}

template <class Wnd> TableBinding Bind() {
    auto wnd = std::make_unique<Wnd>();
    Wnd* raw = wnd.get();
    TableBinding b;
    b.load = [raw](const char* text, const quest::TableParam& param, CString& error) {
        return raw->Load(text, param, error);
    };
    b.save = [raw](CString& text, CString* badKey) { return raw->Save(text, badKey); };
    b.wnd = std::move(wnd);
    return b;
}

} // namespace

const quest::TableSpec<sOverdraftRow>& OverdraftSpec() {
    using R = sOverdraftRow;
    static const quest::TableSpec<R> spec = [] {
        quest::TableSpec<R> s;
        s.ClassName = "COverdraftWnd";
        s.FormatMessageId = 18;
        s.KeyList = "NameOverdraft=наименование вида задолженности~AmountOverdraft=сумма задолженности~"
                    "CountDayOverdraft=количество дней задолженности~...";
        s.StrictOrder = true;
        s.Fields = {
            quest::TextField("NameOverdraft", &R::NameOverdraft, "Наименование вида задолженности", true),
            WholeAmountField(),
            quest::IntField("CountDayOverdraft", &R::CountDayOverdraft, "Количество дней задолженности",
                            true),
        };
        return s;
    }();
    return spec;
}

COverdraftWnd::COverdraftWnd()
    : quest::CTableWnd<sOverdraftRow>(OverdraftSpec(), "Информация о просроченной задолженности",
                                      {{"Наименование вида задолженности", 30, true},
                                       {"Сумма в валюте задолженности", 30, true},
                                       {"Количество дней просрочки", 30, true}},
                                      OverdraftCell, EditOverdraft, true) {}

bool EditOverdraft(sOverdraftRow& row, int mode, CWnd* parent) {
    quest::CRowDlg dlg(kOverdraftDialog, mode, parent);
    dlg.AddField(kKind, FieldKind::Text);
    dlg.AddField(kAmount, FieldKind::Money, std::make_unique<MoneyEdit>());
    dlg.AddField(kDays, FieldKind::Text);
    dlg.onInit = [](quest::CRowDlg& d) {
        d.SendDlgItemMessage(kKind, EM_LIMITTEXT, 13, 0);
        d.SendDlgItemMessage(kDays, EM_LIMITTEXT, 3, 0);
    };
    if (mode == 1) {
        dlg.Value(kKind).text = row.NameOverdraft;
        dlg.Value(kAmount).money = row.AmountOverdraft;
        dlg.Value(kDays).text.Format("%d", row.CountDayOverdraft);
    }
    dlg.check = [](quest::CRowDlg& d) -> quest::CRowDlg::Refusal {
        if (d.Value(kKind).text.IsEmpty()) return {"Введите наименование вида задолженности.", kKind};
        if (d.Value(kKind).text.Find('~') >= 0) return {quest::SeparatorMessage(), kKind};
        if (d.Value(kAmount).money == 0.0) return {"Введите сумму задолженности.", kAmount};
        if (std::atoi(d.Value(kDays).text) <= 0) return {"Введите количество дней просрочки.", kDays};
        return {};
    };
    if (dlg.DoModal() != IDOK) return false;
    std::snprintf(row.NameOverdraft, sizeof row.NameOverdraft, "%s", dlg.Value(kKind).text.GetString());
    row.AmountOverdraft = dlg.Value(kAmount).money;
    row.CountDayOverdraft = std::atoi(dlg.Value(kDays).text);
    return true;
}

orn::res::DialogTemplate OverdraftDialogTemplate() {
    orn::res::DialogTemplate t{kOverdraftDialog,
                               "",
                               WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                               "MS Sans Serif",
                               8,
                               0,
                               0,
                               260,
                               80};
    const WORD no = quest::PageLayout::kNoId;
    const DWORD edit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    t.items = {
        {no, "Static", "Наименование вида задолженности:", 0, 7, 9, 130, 8},
        {kKind, "Edit", "", edit, 140, 7, 110, 12},
        {no, "Static", "Сумма в валюте задолженности:", 0, 7, 25, 130, 8},
        {kAmount, "Edit", "", edit | ES_RIGHT, 140, 23, 110, 12},
        {no, "Static", "Количество дней просрочки:", 0, 7, 41, 130, 8},
        {kDays, "Edit", "", edit | ES_NUMBER, 140, 39, 40, 12},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 70, 60, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP, 135, 60, 55, 14},
    };
    return t;
}

TableBinding MakeTable(const char* param) {
    if (std::strcmp(param, "_TableOverdraft") == 0) return Bind<COverdraftWnd>();
    return {};
}

} // namespace tressal
