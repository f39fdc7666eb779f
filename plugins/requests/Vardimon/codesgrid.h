// The grid of a codes window whose document (CDirDoc) holds the rows: the
// worker's read with its status texts, and the refresh that reads again and
// sorts the new rows as the title clicks left them; and the base of the
// dialog of one code.
#pragma once
#include <cstddef>
#include <vector>

#include "core/ostrevan/showerror.h"
#include "plugins/requests/common/dirgridview.h"
#include "plugins/shared/dirloader/dirdoc.h"

template <class DocT> class CCodesGridView : public CDirGridView<DocT> {
public:
    using Row = typename decltype(DocT::m_rows)::value_type;
    struct sLoad {
        UINT message;        // the worker's message when the read ends
        const char* reading; // the status while the first read runs
        const char* read;    // and when a read ended
        long (*reader)(std::vector<Row>& rows, CBaseChildFrame* frame);
        void (*sort)(std::vector<Row>& rows, const std::vector<int>& columns);
    };

    void Refresh() override { StartLoad(true); }

protected:
    CCodesGridView(const char* className, const char* title, ROWCOL columns, ROWCOL titleRows,
                   const sLoad& load)
        : CDirGridView<DocT>(className, title, columns, titleRows), m_load(load) {}

    void StartLoad(bool refresh) {
        DocT* doc = this->Doc();
        this->BeginWait1();
        const sDirStatusTexts texts{refresh ? "Ждите..." : m_load.reading, m_load.read};
        if (!doc->m_loader.Start(this->GetSafeHwnd(), m_load.message, doc->m_frame, texts, m_load.reader)) {
            this->EndWait1();
            return;
        }
        doc->m_refresh = refresh;
    }
    afx_msg LRESULT OnLoaded(WPARAM rc, LPARAM) {
        DocT* doc = this->Doc();
        doc->m_rows = doc->m_loader.Take();
        if (static_cast<long>(rc) != 1) ShowError(static_cast<long>(rc));
        if (doc->m_refresh) {
            if (!doc->m_sort.Saved().empty()) m_load.sort(doc->m_rows, doc->m_sort.Saved());
            SetStatus("Готово!");
        }
        this->EndWait1();
        this->Redraw();
        return 0;
    }
    void SetStatus(const char* text) {
        if (this->Doc()->m_frame) this->Doc()->m_frame->SetStatusText(text);
    }
    std::size_t ShownCount() override { return this->Doc()->m_rows.size(); }
    void SortShown(const std::vector<int>& columns) override { m_load.sort(this->Doc()->m_rows, columns); }

private:
    const sLoad& m_load;
};

// The dialog of one code: mode 0 adds a code into a record of its own (the
// caller's record is not used), 1 edits the caller's record.
template <class Row> class CCodeEditDlg : public CDialog {
public:
    // The code added (mode 0) or edited.
    const Row& Record() const { return *m_record; }

protected:
    CCodeEditDlg(UINT id, int mode, Row* record, CWnd* parent)
        : CDialog(id, parent), m_mode(mode), m_record(record && mode == 1 ? record : &m_own) {}

    int m_mode;
    Row m_own;
    Row* m_record;
};
