#include "platform/net/FormCharset.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <memory>

namespace platform {

namespace {

struct ConverterClose
{
    void operator()(UConverter *converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterClose>;

Converter open(const QByteArray &name)
{
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(name.constData(), &status));
    return U_SUCCESS(status) ? std::move(converter) : Converter();
}

} // namespace

FormCharset::FormCharset(const QByteArray &name)
    : m_name(!name.isEmpty() && open(name) ? name : QByteArrayLiteral("UTF-8"))
{
}

QByteArray FormCharset::encode(QStringView text) const
{
    if (text.isEmpty())
        return {};
    Converter converter = open(m_name);
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_ESCAPE, UCNV_ESCAPE_XML_DEC, nullptr, nullptr, &status);
    const auto *source = reinterpret_cast<const UChar *>(text.utf16());
    const auto length = int32_t(text.size());
    // The first call measures, the second writes.
    const int32_t size = ucnv_fromUChars(converter.get(), nullptr, 0, source, length, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR)
        return text.toUtf8();
    status = U_ZERO_ERROR;
    QByteArray encoded(size, Qt::Uninitialized);
    ucnv_fromUChars(converter.get(), encoded.data(), size, source, length, &status);
    return U_FAILURE(status) ? text.toUtf8() : encoded;
}

} // namespace platform
