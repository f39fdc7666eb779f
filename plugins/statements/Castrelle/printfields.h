// The coded fields of one attachment document of a statement: its text file
// ("doc_<ordinal>.txt" of the extraction folder) turned into the document's
// field list and the list of its attached payment lists, with the print form,
// spelled amounts and dates, the payee bank's details and the bank's
// signature lines.
#pragma once
#include <functional>

#include "docview/docshowarray.h"
#include "vpskrows.h"

class MarvoSql;
class CVpskDoc;

// The answer to "print the attached lists?" during one print or save job.
struct sListsQuestion {
    int ForAll = 0; // 42: the answer applies to every further document
    int Answer = 0; // 42: print the lists
};

// What the builder needs of its caller: the connection of the caller's thread
// (null: the main connection) and the boxes, which a worker shows through its
// dialog's thread.
struct sAttachFieldsJob {
    MarvoSql* Connection = nullptr;
    sListsQuestion* Lists = nullptr;
    // The question; answers IDYES or IDNO and writes the check box's state back.
    std::function<int(int& applyToAll)> AskLists;
    // A warning box with the text (caption "Просмотр приложения").
    std::function<void(const CString& text)> Warn;
};

// Reads the row's file and fills both lists (Part of the view's print and
// save commands). 1 when read; 0 when the file is missing or unreadable (the
// caller was warned). hasLists is 1 when the lists list got more than its header.
int LoadAttachmentDocument(CVpskDoc& doc, sVpskRow& row, CDocShowArray* list, int* hasLists,
                           CDocShowArray* lists, sAttachFieldsJob& job);
// Parses one document text into the lists and adds the derived fields.
void FillAttachmentFields(CVpskDoc& doc, const sVpskRow& row, const std::string& text, CDocShowArray* list,
                          CDocShowArray* lists, sAttachFieldsJob& job);
// The currency twin: currency forms, copies of fields and the conversion text.
void FillCurrencyAttachmentFields(CVpskDoc& doc, const sVpskRow& row, const std::string& text,
                                  CDocShowArray* list, CDocShowArray* lists, sAttachFieldsJob& job);
// The conversion text "Info32" of a currency document (and "I32", "M05").
void AddConversionText(CDocShowArray* list, MarvoSql* connection);
// The payee bank's details of a document list.
void AddBankFields(CDocShowArray* list, MarvoSql* connection);
