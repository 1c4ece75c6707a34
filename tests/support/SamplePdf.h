#pragma once

#include <QByteArray>
#include <QString>

// A one-page PDF document showing the text, as the portal serves attachments.
class SamplePdf
{
public:
    static QByteArray document(const QString &text);
};
