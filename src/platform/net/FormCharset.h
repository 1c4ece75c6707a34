#pragma once

#include <QByteArray>
#include <QStringView>

namespace platform {

// The charset a web page's form posts its text in, by any name ICU knows (a page's "GBK", a
// form's "gb18030"); a name it does not know stands for UTF-8. Text is written as the web engine
// writes a form's fields: a character the charset lacks becomes a decimal character reference
// ("&#128512;").
class FormCharset
{
public:
    explicit FormCharset(const QByteArray &name);

    QByteArray name() const { return m_name; }
    QByteArray encode(QStringView text) const;

private:
    QByteArray m_name;
};

} // namespace platform
