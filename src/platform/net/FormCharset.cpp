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

} // namespace

QByteArray FormCharset::encode(QStringView text, const QByteArray &charset)
{
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UConverter, ConverterClose> converter(charset.isEmpty() ? nullptr : ucnv_open(charset.constData(), &status));
    if (!converter || U_FAILURE(status) || text.isEmpty())
        return text.toUtf8();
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
