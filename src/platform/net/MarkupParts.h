#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QUrl>

#include <memory>
#include <optional>

namespace platform {

class StreamInflater;

// The pictures a page's markup names, read as the document's bytes pass: what the
// device's web view asks for as the document arrives. Only what the engine would ask for by
// the same address is named: addresses of plain text, no lazy or chosen-among pictures, nothing
// in comments, scripts or other raw text. Each is named as the engine writes it: a path in UTF-8,
// a query in the page's encoding; an address the layer cannot know so is not named.
class MarkupParts
{
public:
    // contentType names the page's encoding as its charset; contentEncoding is the answer's
    // (gzip and deflate are read).
    MarkupParts(const QUrl &document, const QByteArray &contentType, const QByteArray &contentEncoding);
    ~MarkupParts();

    // The parts named by these bytes that were not named before, in their order, each as the
    // absolute address of the engine's request.
    QList<QByteArray> feed(QByteArrayView bytes);

    // What is read of a document at the most, inflated: the parts a page names come early.
    static constexpr qsizetype mostBytes = 4 * 1024 * 1024;
    // The markup held between reads; never more than mostBytes, however the bytes are packed.
    qsizetype heldBytes() const { return m_pending.capacity(); }

private:
    void hold(QByteArrayView bytes);
    void checkByteOrderMark();
    QList<QByteArray> scan();
    void readTag(const QByteArray &tag, qsizetype at, QList<QByteArray> &found);
    void readMeta(const QHash<QByteArray, QByteArray> &attributes);
    std::optional<QString> attributeText(const QByteArray &value) const;
    std::optional<QByteArray> address(const QString &text) const;
    void stop();

    QUrl m_base;
    bool m_baseSet = false;
    std::unique_ptr<StreamInflater> m_inflater;
    bool m_stopped = false;
    QByteArray m_pending;
    // Bytes read, and of them those scanned past.
    qsizetype m_read = 0;
    qsizetype m_passed = 0;
    // Where the look for the end of the comment or tag at the front goes on, and the quote it
    // was in; 0 where it starts anew.
    qsizetype m_resumeFrom = 0;
    char m_resumeQuote = 0;
    // The element whose raw text is being passed over, as its end tag names it.
    QByteArray m_rawTextEnd;
    QList<QByteArray> m_named;

    // The page's encoding as the engine reads it, once known; a byte order mark or the answer's
    // charset settles it, else a <meta> of the head may.
    std::optional<QByteArray> m_encoding;
    bool m_encodingSettled = false;
    bool m_byteOrderChecked = false;
    bool m_inHead = true;
};

} // namespace platform
