#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class QTextDocument;

namespace kit::richtext {

// Rich text (RTF) as word processors write it, read into and written from a QTextDocument:
// fonts with their character sets (windows-1250 for Hungarian text), "\'xx" and "\u"
// characters, bold, italic, underline, sizes, colours, alignment, indents, tabs, line and page
// breaks, list item texts and table cells (as tab-separated lines). Pictures, objects, headers
// and other destinations are skipped.

// Reads RTF into the document (its old content is replaced). False, with the reason in
// `error`, when the data is not RTF or is broken beyond reading; the document then holds what
// could be read.
bool readRtf(const QByteArray& rtf, QTextDocument& document, QString* error = nullptr);

// Writes the document as RTF in windows-1250, with "\u" for characters outside it.
QByteArray writeRtf(const QTextDocument& document);

// Reads an RTF file; the error names the file.
bool loadRtfFile(const QString& path, QTextDocument& document, QString* error = nullptr);

// A long text as a column stores it, for printing: rich text when it is RTF, else plain text
// with its line breaks kept; in the report font at `pointSize`, without a margin. A damaged
// rich text gives what could be read of it.
std::shared_ptr<QTextDocument> storedTextDocument(const QString& stored, double pointSize = 9);

}  // namespace kit::richtext
