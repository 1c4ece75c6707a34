#pragma once

#include <QByteArray>
#include <QStringView>

namespace platform {

// A web page's form text in the charset the form posts in, by any name ICU knows (a page's
// "GBK", a form's "gb18030"; one it does not know stands for UTF-8), written as the web engine
// writes it: a character the charset lacks becomes a decimal character reference ("&#128512;").
class FormCharset
{
public:
    static QByteArray encode(QStringView text, const QByteArray &charset);
};

} // namespace platform
