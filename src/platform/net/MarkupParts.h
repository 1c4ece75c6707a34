#pragma once

#include <QByteArray>
#include <QList>
#include <QUrl>

#include <memory>

namespace platform {

class StreamInflater;

// The pictures a page's markup names, read as the document's bytes pass: what the
// device's web view asks for as the document arrives. Only what the engine would ask for by
// the same address is named: addresses of plain text, no lazy or chosen-among pictures, nothing
// in comments, scripts or other raw text.
class MarkupParts
{
public:
    // contentEncoding: the answer's Content-Encoding (gzip and deflate are read).
    MarkupParts(const QUrl &document, const QByteArray &contentEncoding);
    ~MarkupParts();

    // The parts named by these bytes that were not named before, in their order.
    QList<QUrl> feed(QByteArrayView bytes);

    // What is read of a document at the most: the parts a page names come early.
    static constexpr qsizetype mostBytes = 4 * 1024 * 1024;

private:
    void readTag(const QByteArray &tag, QList<QUrl> &found);
    QList<QUrl> scan();

    QUrl m_base;
    bool m_baseSet = false;
    std::unique_ptr<StreamInflater> m_inflater;
    bool m_unreadable = false;
    QByteArray m_pending;
    qsizetype m_read = 0;
    // The element whose raw text is being passed over, as its end tag names it.
    QByteArray m_rawTextEnd;
    QList<QUrl> m_named;
};

} // namespace platform
