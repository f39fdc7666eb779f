// "Настройка экспорта/импорта запросов": the journal's export and import
// settings, as the user edits them.
#pragma once
#include "paramexpimp.h"
#include "platform/win/afx.h"

class CExpImpSettingsDlg : public CDialog {
public:
    explicit CExpImpSettingsDlg(CWnd* parent = nullptr);
    // Every value of the record in and out (character sets and the success
    // condition as their choice numbers).
    void From(const sParamExpImp& p);
    void To(sParamExpImp& p) const;

    int m_ExpInParam = 0, m_ExpOutParam = 0, m_ExpCharset = -1, m_ExpGenNewName = 0;
    CString m_ExpLimutSymbol, m_ExpConv, m_ImpLimitSymbol, m_ImpConv, m_ImpFolder;
    int m_ImpOnlyCode = -1, m_ImpPercent = 0, m_ImpCharset = -1, m_ImpDelFile = 0;
    int m_bConvertToUpperCase = 0, m_bSupportOldFormatFor929 = 0, m_bCheckDoubling = 0;
    int m_ExpInParamEmpty = 0, m_ImpAllFilesInFolder = 0, m_ImportNoPassport = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    afx_msg void OnCondition();
    afx_msg void OnAllFiles();
    afx_msg void OnExportConverter();
    afx_msg void OnImportConverter();
    afx_msg void OnFolder();
    void ChooseConverter(int edit, const char* title);
    void EnableControls();
    DECLARE_MESSAGE_MAP()
};
