#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A one-page PDF document, as the portal serves attachments: the title over its paragraphs,
// set in the Chinese face and wrapped to the page.
class SamplePdf
{
public:
    static QByteArray document(const QString &title, const QStringList &paragraphs = {});
    // A document kept as text: its first line is the title, each further line a paragraph.
    static QByteArray fromText(const QString &text);
};
