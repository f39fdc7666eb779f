// The enterprise activity page's tables without their windows: the rows of
// production, capacity, trade, transport, construction, investments, sales
// and partners, their fixed heading and total rows with the totals kept up to
// date, their table texts, the single parameters of the fixed rows and the
// period labels over the dated columns.
#pragma once
#include <vector>

#include "core/carbonel/date.h"
#include "pluginlib/cparam.h"
#include "pluginlib/tablerows.h"
#include "plugins/questionnaires/common/tabletexts.h"

namespace tressal {

// Row kinds of the activity tables.
enum ActivityKind {
    kProductionTotal = 41,
    kProductionRow = 411,
    kTradeTotal = 43,
    kWholesaleHeading = 431,
    kRetailHeading = 432,
    kCommissionHeading = 433,
    kWholesaleRow = 4311,
    kRetailRow = 4321,
    kCommissionRow = 4331,
    kTransferRow = 44,
    kBuildingTotal = 45,
    kBuildingPart = 451,
    kBuildingObjects = 452,
    kBuildingObject = 4521,
};

// The grids with period labels, by their code.
enum LabelGrid {
    kProductionGrid = 41,
    kCapacityGrid = 42,
    kTradeGrid = 43,
    kTransferGrid = 44,
    kBuildingGrid = 45,
    kInvestmentGrid = 46,
};

struct sCapacityRow {
    ORN_ROW_RECORD(sCapacityRow);
    char Capacity[71] = {};
    char CapaYear1[21] = {};
    char CapaYear2[24] = {};
};

struct sSupplierBuyerRow {
    ORN_ROW_RECORD(sSupplierBuyerRow);
    char Name[101] = {};
    char Type[23] = {};
    int PrevYear = 0;
    int CurYear = 0;
};

struct sInvestmentRow {
    ORN_ROW_RECORD(sInvestmentRow);
    char Object[501] = {};
    char Source[501] = {};
    Money SumFact, SumPlan1, SumPlan2;
    int CurFact = -1, CurPlan1 = -1, CurPlan2 = -1; // 974 old roubles, 933 new ones, -1 none
};

struct sStructureSaleRow {
    ORN_ROW_RECORD(sStructureSaleRow);
    char Name[256] = {};
    int Sum1 = 0, Weight1 = 0, Sum2 = 0, Weight2 = 0;
};

// Table texts. The production table keeps a row as two stored rows: the
// amounts in millions, then in whole roubles; an odd last stored row is a
// format error.
bool ReadProduction(quest::Rows<sActivityRow>& rows, const char* text, const quest::TableParam& param,
                    CString& error);
bool WriteProduction(const quest::Rows<sActivityRow>& rows, CString& text, CString* badKey = nullptr);
// The trade tables (4311, 4321, 4331) and the construction objects (4521).
const quest::TableSpec<sActivityRow>& ActivitySpec(int kind);
const quest::TableSpec<sCapacityRow>& CapacitySpec();
// 0 suppliers, 1 buyers.
const quest::TableSpec<sSupplierBuyerRow>& PartnerSpec(int selector);
const quest::TableSpec<sInvestmentRow>& InvestmentSpec();

// An investment amount as the table and the grid write it: "0" for none,
// else the amount without its trailing zeros.
CString InvestmentAmountText(const Money& amount);
// "млн. BYR" for the old rouble (974), else "тыс. BYN".
const char* InvestmentUnit(int currency);

// Period labels.
int LabelCount(int grid);
// The labels of a new questionnaire dated formDate.
std::vector<CString> DefaultLabels(int grid, const Date& formDate);
// The parameter of label i (from 0).
CString LabelParam(int grid, int i);
// The stored value of label i: its month and year kept, the day (or the day
// and month) made 01, "г." added; empty when the label is no date text.
CString StoredLabel(int grid, int i, const CString& label);
// The year a label names (0 when it is no date).
int LabelYear(const CString& label);

// The page's rows. Fixed rows are members; the views borrow rows of the
// lists in the order the grids show them.
class ActivityTables {
public:
    ActivityTables();
    ActivityTables(const ActivityTables&) = delete;
    ActivityTables& operator=(const ActivityTables&) = delete;

    quest::Rows<sCapacityRow> capacity;
    sActivityRow productionTotal;
    quest::Rows<sActivityRow> production;
    std::vector<sActivityRow*> productionView;
    sActivityRow tradeTotal, tradeHeadings[3];
    quest::Rows<sActivityRow> trade[3]; // wholesale, retail, commission
    std::vector<sActivityRow*> tradeView;
    sActivityRow transfer[8];
    sActivityRow building[4]; // total, own forces, subcontract, by objects
    quest::Rows<sActivityRow> buildingObjects;
    std::vector<sActivityRow*> buildingView;
    sStructureSaleRow sales[6];
    quest::Rows<sSupplierBuyerRow> partners[2]; // suppliers, buyers
    quest::Rows<sInvestmentRow> investments;
    std::vector<CString> labels[6]; // by grid code - 41

    std::vector<CString>& Labels(int grid) { return labels[grid - kProductionGrid]; }

    void RecalcProductionTotal();
    void RebuildProductionList();
    void RecalcTradeTotals();
    void RebuildTradeList();
    void ZeroTradeTotals();
    void ZeroTransferRows();
    void RecalcBuildingTotals();
    void RebuildBuildingList();
    void ZeroBuildingTotals();
    void RecalcSalesSums();
    void RecalcSalesShares();
    // The trade list of a row kind (4311, 4321, 4331), or null.
    quest::Rows<sActivityRow>* TradeList(int kind);

    // Modes 0, 2 and 3 take the labels of the form date; any other mode the stored ones.
    void LoadYearLabels(std::vector<CParam>& params, int grid, int mode, const Date& formDate,
                        CString& error);
    bool SaveYearLabels(std::vector<CParam>& params, int grid, CString& error) const;

    // The table parameters of the page ("_TableProduction"...): false with the message.
    bool LoadTable(const char* name, const char* text, const quest::TableParam& param, CString& error);
    // False when a value holds the cell separator; badKey then names it.
    bool SaveTable(const char* name, CString& text, CString* badKey) const;
    // The single parameters of the fixed rows of a table ("_TableTradeOpt"
    // has the wholesale heading's, the transport the eight rows'...), read or
    // written in the table's order; a missing one stops with the reader's note.
    bool LoadFixedRows(std::vector<CParam>& params, const char* name, CString& error);
    bool SaveFixedRows(std::vector<CParam>& params, const char* name, CString& error) const;
};

// The activity tables a page holds, by parameter name, in writing order.
bool IsActivityTable(const char* name);

} // namespace tressal
