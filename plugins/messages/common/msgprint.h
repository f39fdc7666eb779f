// The print class of the bank's messages: the message as its document, or
// the file that came with it, unpacked from its archive and opened.
#pragma once
#include "platform/win/mfc/dialog.h"
#include "pluginlib/interfaces.h"

namespace orn::msgs {

// The kept archive of a message and the folder its file is unpacked to.
CString ArchivePath(long queryId);
CString ExtractFolder(long queryId);

// Unpacks the archive's first file into the message's folder: its path, or
// empty with the reason in error. The file keeps the bare name the bank
// gave it and is never left executable.
CString ExtractAttachment(long queryId, CString& error);

class CChooseDocDlg : public CDialog {
public:
    explicit CChooseDocDlg(CWnd* parent);
    int m_choice = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override;
};

class CQueryPrint : public CIQueryPrint {
    DECLARE_DYNCREATE(CQueryPrint)
public:
    int PrintQuery(CLIENT_SQUERY::sQuery* query, CDocShowArray* values, CWnd* parent, int mode, char* target,
                   int option, int viewer, MarvoSql* connection, const char* kind) override;
};

} // namespace orn::msgs
