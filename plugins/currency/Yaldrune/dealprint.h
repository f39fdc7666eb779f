// The print class of the deal registration application: the application's
// print form, its attached file, or the bank's answer (an archive of RTF
// documents shown as one with the bank's signature paragraph).
#pragma once
#include <string>

#include "platform/win/afx.h"
#include "pluginlib/interfaces.h"

class CQueryPrint : public CIQueryPrint {
    DECLARE_DYNCREATE(CQueryPrint)
public:
    // With viewer 0 nothing is done and 0 answered. Otherwise the user chooses
    // what to see (without an attached file and an answer, the print form)
    // and 1 is answered: the values are then the class's (deleted, or handed
    // to the viewer with the print form).
    int PrintQuery(CLIENT_SQUERY::sQuery* query, CDocShowArray* values, CWnd* parent, int mode, char* target,
                   int option, int viewer, MarvoSql* connection, const char* kind) override;
};

class CDealViewChoiceDlg : public CDialog {
public:
    // flags: bit 0 the attached file is there, bit 1 the bank's answer.
    CDealViewChoiceDlg(int flags, CWnd* parent);
    // 0 the application, 1 the attached file, 2 the bank's answer.
    int m_nChoice = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    int m_nFlags;
};

namespace yaldrune {

// Whether the answer archive of that name is in the documents folder.
bool BankReplyExists(const CString& name);

// The bank's signature paragraph of an answer document, in the DOS code page:
// for bank codes ending in 583 the bank's signature, for the others the key
// that signed it and its application.
std::string MakeSignLine(long bankCode, const CString& keySign, const CString& appSign);
// The paragraph and a line end put after the line of the n-th "\pard\" when
// that line ends with "\par" and a line end; otherwise the text unchanged.
std::string InsertSignLine(int n, const std::string& paragraph, std::string text);
// One document of the answer as the joined text takes it (index from 0).
std::string JoinReplyDocument(std::string text, size_t index, long bankCode, const std::string& paragraph);

// Unpacks the query's answer archive into a private folder and shows its
// documents as one RTF text in the viewer; a damaged archive is told.
void ShowBankReply(long queryId, const CString& keySign, const CString& appSign);

} // namespace yaldrune
