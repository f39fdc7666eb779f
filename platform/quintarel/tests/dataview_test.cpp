// The record-list view in its child frame: a reload asked for while one runs.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <mutex>
#include <vector>

#include "dataview.h"
#include "platform/marvosql/marvosql.h"
#include "testing/heldstep.h"
#include "testing/scripted_ui.h"
#include "viewinframe.h"

// The descriptions take offsetof of a class with virtual functions (see dataview.h).
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace {

class DataViewTestRecord : public CDataRecord {
public:
    long code = 0;
    const sDataRecordDesc& GetDescription() const override;
    CDataRecord* CreateNew() const override { return new DataViewTestRecord; }
    CDataRecord* Clone() const override { return new DataViewTestRecord(*this); }
};
const sDataField kDataViewTestFields[] = {
    DATAVIEW_FIELD(DataViewTestRecord, DATAFIELD_LONG, DATAFIELD_MEMBER, code, "Код", nullptr),
    {},
    DATAVIEW_FIELD(DataViewTestRecord, DATAFIELD_LONG, DATAFIELD_COLUMN, code, "Код", nullptr),
    {},
};
const sDataRecordDesc kDataViewTestDesc{
    sizeof(DataViewTestRecord), {}, "DataViewTestRecord", kDataViewTestFields};
const sDataRecordDesc& DataViewTestRecord::GetDescription() const {
    return kDataViewTestDesc;
}

// A directory whose loads note what they were asked for; a load can be held
// on its worker until let go.
class DataViewTestView : public DataView {
    DECLARE_DYNCREATE(DataViewTestView)
public:
    CDataRecordList records{true}, shown{false};
    std::atomic<long> asked{0};
    std::atomic<bool> hold{false};
    test::HeldStep load;
    std::mutex guard;
    std::vector<long> loads; // what each load read, in order (on the workers)
    std::vector<long> Loads() {
        std::lock_guard<std::mutex> lock(guard);
        return loads;
    }
    int ended = 0;
    CDataRecordList& GetRecords() override { return records; }
    CDataRecordList& GetShownRecords() override { return shown; }
    CDataRecord* NewRecord() override { return new DataViewTestRecord; }
    void SetLoadProc(MarvoSql& sql) override {
        {
            std::lock_guard<std::mutex> lock(guard);
            loads.push_back(asked.load());
        }
        sql.SetProcCmd("OrnNoSuchProcedure");
        if (!hold.exchange(false)) return;
        load.Hold();
    }
    void OnLoadEnded(long) override { ++ended; }
    void LetGo() { load.LetGo(); }
};
IMPLEMENT_DYNCREATE(DataViewTestView, DataView)

class DataViewInFrame : public ViewInFrameOf<DataViewTestView, RUNTIME_CLASS(DataViewTestView)> {
protected:
    void TearDown() override {
        if (view) view->LetGo();
        ViewInFrameOf<DataViewTestView, RUNTIME_CLASS(DataViewTestView)>::TearDown();
    }
};

// A reload asked for while the list is read is not lost: the list is read
// again once that read ends, for what was asked, and only then said done.
TEST_F(DataViewInFrame, AReloadAskedWhileTheListIsReadReadsItAgainAfterwards) {
    view->asked = 1;
    view->hold = true;
    view->Reload();
    test::Dialog(frame->GetSafeHwnd()).pumpUntil([&] { return view->load.held.load(); });
    ASSERT_TRUE(view->load.held);
    view->asked = 2;
    EXPECT_FALSE(view->LoadParallel());
    view->LetGo();
    test::Dialog(frame->GetSafeHwnd()).pumpUntil([&] {
        return !view->IsLoading() && view->Loads().size() == 2;
    });
    EXPECT_EQ((std::vector<long>{1, 2}), view->Loads());
    EXPECT_FALSE(view->IsLoading());
    EXPECT_FALSE(view->IsWaiting());
    EXPECT_EQ(1, view->ended);
    EXPECT_EQ(CString("Загрузка данных завершена..."), frame->GetStatusText());
}

} // namespace
