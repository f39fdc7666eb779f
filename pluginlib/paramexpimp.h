// The export and import settings of queries, kept in the user's profile per
// organisation: the journal's exchange and the payment plug-ins' list files
// follow the same ones (delimiters, code pages, converters, flags).
#pragma once
#include "platform/win/cstring.h"

struct sParamExpImp {
    long m_ExpInParam = 1;
    long m_ExpOutParam = 1;
    CString m_ExpLimutSymbol = "^";
    long m_ExpCharset = 0;
    CString m_ExpConv;
    long m_ExpGenNewName = 0;
    CString m_ImpLimitSymbol = "^";
    long m_ImpOnlyCode = 1;
    long m_ImpPercent = 50;
    long m_ImpCharset = 0;
    CString m_ImpConv;
    long m_ImpDelFile = 0;
    long m_bConvertToUpperCase = 0;
    long m_bSupportOldFormatFor929 = 0;
    long m_bCheckDoubling = 1;
    long m_ExpInParamEmpty = 0;
    long m_ImpAllFilesInFolder = 0;
    CString m_ImpFolder;
    long m_ImportNoPassport = 0;

    // Reads the stored values (missing ones keep theirs); direct reads the
    // registry key of the program itself rather than through the application.
    void Load(int direct);
    // Writes them under the client's section and mirrors the duplicate check
    // into "OrnClient.ini" when that file has its value.
    void Save() const;
    static CString Section(bool withClient);
};
