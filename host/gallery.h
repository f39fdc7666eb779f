// A dialog that shows the typed fields of the forms side by side, so that a
// user (or a picture) can see and try each of them.
#pragma once
#include <memory>
#include <vector>

#include "platform/win/afx.h"

class GalleryDialog : public CDialog {
public:
    explicit GalleryDialog(CWnd* parent = nullptr);
    ~GalleryDialog() override;
    // The typed fields that are part of this build, attached to the template's edits.
    int FieldCount() const { return static_cast<int>(m_fields.size()); }

protected:
    BOOL OnInitDialog() override;

private:
    template <class T> T* Attach(UINT id);
    std::vector<std::unique_ptr<CWnd>> m_fields;
};
