#include "TestRegistry.h"

#include "platform/net/MarkupParts.h"

#include <QStringEncoder>
#include <QTest>

#include <zlib.h>

using platform::MarkupParts;

namespace {

const QUrl document(QStringLiteral("http://127.0.0.1:8080/pages/doc.html"));

QByteArray encoded(const QString &markup, const QByteArray &encoding)
{
    if (encoding == "UTF-8")
        return markup.toUtf8();
    return QStringEncoder(encoding.constData()).encode(markup);
}

// A gzip stream of the markup followed by so many megabytes of spaces: one compressed megabyte
// repeated, each flushed whole so that every one packs alike, and the trailer of the whole.
QByteArray gzipOfSpaces(const QByteArray &markup, int megabytes)
{
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    const auto pack = [&stream](const QByteArray &bytes, int flush) {
        QByteArray out(int(deflateBound(&stream, uLong(bytes.size()))) + 64, '\0');
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.data()));
        stream.avail_in = uInt(bytes.size());
        stream.next_out = reinterpret_cast<Bytef *>(out.data());
        stream.avail_out = uInt(out.size());
        deflate(&stream, flush);
        out.truncate(out.size() - stream.avail_out);
        return out;
    };
    const QByteArray spaces(1024 * 1024, ' ');
    QByteArray gzip = QByteArray::fromHex("1f8b0800000000000003") + pack(markup, Z_FULL_FLUSH);
    const QByteArray packedSpaces = pack(spaces, Z_FULL_FLUSH);
    uLong crc = crc32(0, reinterpret_cast<const Bytef *>(markup.data()), uInt(markup.size()));
    const uLong spacesCrc = crc32(0, reinterpret_cast<const Bytef *>(spaces.data()), uInt(spaces.size()));
    for (int i = 0; i < megabytes; ++i) {
        gzip += packedSpaces;
        crc = crc32_combine(crc, spacesCrc, z_off_t(spaces.size()));
    }
    gzip += pack({}, Z_FINISH);
    deflateEnd(&stream);
    const quint32 size = quint32(quint64(markup.size()) + quint64(megabytes) * quint64(spaces.size()));
    for (const quint32 word : {quint32(crc), size}) {
        for (int shift = 0; shift < 32; shift += 8)
            gzip += char((word >> shift) & 0xff);
    }
    return gzip;
}

} // namespace

class MarkupPartsTest : public QObject
{
    Q_OBJECT

private slots:
    // Each picture is named by the address the engine asks for (as the engine here was seen to
    // ask): a path in UTF-8, a query in the page's encoding, which the answer's charset, a byte
    // order mark or the head's <meta> names. What the layer cannot know it does not name.
    void namesPicturesAsTheEngineAsks_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QStringList>("named");
        const QString chinese = QStringLiteral("<body><img src='/p/形状五甲.png?t=形状&a=1'></body>");
        const QString chineseNamed = QStringLiteral("/p/%E5%BD%A2%E7%8A%B6%E4%BA%94%E7%94%B2.png?t=");
        QTest::newRow("UTF-8") << QByteArray("text/html; charset=utf-8") << QByteArray("UTF-8") << chinese
                               << QStringList{chineseNamed + QStringLiteral("%E5%BD%A2%E7%8A%B6&a=1")};
        QTest::newRow("GBK, by the answer's charset") << QByteArray("text/html;charset=GBK") << QByteArray("GBK") << chinese
                                                      << QStringList{chineseNamed + QStringLiteral("%D0%CE%D7%B4&a=1")};
        QTest::newRow("GB2312, by a <meta charset>") << QByteArray("text/html") << QByteArray("GBK")
                                                     << QStringLiteral("<head><meta charset='gb2312'><title>形状</title></head>") + chinese
                                                     << QStringList{chineseNamed + QStringLiteral("%D0%CE%D7%B4&a=1")};
        QTest::newRow("GBK, by a <meta http-equiv> past the head in the first bytes")
            << QByteArray("text/html") << QByteArray("GBK") << QStringLiteral("<p>甲</p><meta http-equiv='Content-Type' content='text/html; charset=GBK'>") + chinese
            << QStringList{chineseNamed + QStringLiteral("%D0%CE%D7%B4&a=1")};
        QTest::newRow("Big5") << QByteArray("text/html") << QByteArray("Big5-HKSCS")
                              << QStringLiteral("<meta http-equiv=content-type content='text/html;charset=big5'><img src='/p/形狀.png?t=形狀'>")
                              << QStringList{QStringLiteral("/p/%E5%BD%A2%E7%8B%80.png?t=%A7%CE%AA%AC")};
        QTest::newRow("Latin-1, read as windows-1252") << QByteArray("text/html; charset=iso-8859-1") << QByteArray("windows-1252")
                                                       << QStringLiteral("<img src='/p/é.png?t=é€'>") << QStringList{QStringLiteral("/p/%C3%A9.png?t=%E9%80")};
        QTest::newRow("a byte order mark over the answer's charset")
            << QByteArray("text/html; charset=gbk") << QByteArray("UTF-8") << QStringLiteral("\uFEFF<img src='/p/形.png?t=形'>")
            << QStringList{QStringLiteral("/p/%E5%BD%A2.png?t=%E5%BD%A2")};
        QTest::newRow("the answer's charset over a <meta>")
            << QByteArray("text/html; charset=utf-8") << QByteArray("UTF-8") << QStringLiteral("<meta charset=gbk><img src='/p/形.png?t=形'>")
            << QStringList{QStringLiteral("/p/%E5%BD%A2.png?t=%E5%BD%A2")};
        QTest::newRow("characters the encoding lacks, as references")
            << QByteArray("text/html; charset=gbk") << QByteArray("GBK") << QStringLiteral("<img src='/p/r.png?q=形&#x1F600;&#x20AC;'>")
            << QStringList{QStringLiteral("/p/r.png?q=%D0%CE%26%23128512%3B%80")};
        QTest::newRow("decimal, hex and named references")
            << QByteArray("text/html; charset=utf-8") << QByteArray("UTF-8")
            << QStringLiteral("<img src='/p/&#24418;&#x72B6;&#X72b6&eacute;&nbsp;.png?q=&#24418;&amp;x=&copy&#128;&#0;'>")
            << QStringList{QStringLiteral("/p/%E5%BD%A2%E7%8A%B6%E7%8A%B6%C3%A9%C2%A0.png?q=%E5%BD%A2&x=%C2%A9%E2%82%AC%EF%BF%BD")};
        QTest::newRow("references that stay as written")
            << QByteArray("text/html") << QByteArray("UTF-8") << QStringLiteral("<img src='/p/x.png?a=1&copy=2&b&copy2&c&ampx&d=&AMP;&apos;'>")
            << QStringList{QStringLiteral("/p/x.png?a=1&copy=2&b&copy2&c&ampx&d=&%27")};
        QTest::newRow("spaces, controls and marks")
            << QByteArray("text/html") << QByteArray("UTF-8")
            << QStringLiteral("<img src=\" /p/a b&quot;<>`{}|^[]\\c\t&#10;.png?q=a b&quot;<>'`{}|^[]\\%41 \">")
            << QStringList{QStringLiteral("/p/a%20b%22%3C%3E%60%7B%7D%7C%5E[]/c.png?q=a%20b%22%3C%3E%27`{}|^[]\\%41")};
        QTest::newRow("relative to the page, to its base, to its server")
            << QByteArray("text/html") << QByteArray("UTF-8")
            << QStringLiteral("<img src='a.png'><img src='../b.png#x'><img src='./%2e%2e/c.png'><img src='//127.0.0.1:8080/d.png'>"
                              "<img src='HTTP://127.0.0.1:80/e.png'><input type=image src='f.png'><base href='/g/'><img src='h.png'>")
            << QStringList{QStringLiteral("/pages/a.png"), QStringLiteral("/b.png"), QStringLiteral("/c.png"), QStringLiteral("/d.png"),
                           QStringLiteral("http://127.0.0.1/e.png"), QStringLiteral("/pages/f.png"), QStringLiteral("/g/h.png")};
        QTest::newRow("nothing the engine would not ask for, or asks for otherwise")
            << QByteArray("text/html") << QByteArray("UTF-8")
            << QStringLiteral("<!-- <img src='/comment.png'> --><script>var s=\"<img src='/script.png'>\";</script><img src='/lazy.png' loading=lazy>"
                              "<img src='/set.png' srcset='/set2.png 2x'><img src='https://127.0.0.1/tls.png'><img src=''>")
            << QStringList();
        QTest::newRow("comments and quoted >s over many reads")
            << QByteArray("text/html") << QByteArray("UTF-8")
            << QStringLiteral("<!-- <img src='/c.png'> - -- -> --><img alt='a>b' src='/q.png'><img alt=\"x'>\" src='/r.png'><!---->"
                              "<img src='/s.png' alt='<!--'><img src='/t.png'>")
            << QStringList{QStringLiteral("/q.png"), QStringLiteral("/r.png"), QStringLiteral("/s.png"), QStringLiteral("/t.png")};
        QTest::newRow("past ASCII in a page that names no encoding")
            << QByteArray("text/html") << QByteArray("UTF-8") << QStringLiteral("<img src='/p/形.png'><img src='/p/x.png?q=&#24418;'><img src='/p/&#24418;.png'>")
            << QStringList{QStringLiteral("/p/%E5%BD%A2.png")};
        QTest::newRow("a reference of a name the layer does not know")
            << QByteArray("text/html; charset=utf-8") << QByteArray("UTF-8") << QStringLiteral("<img src='/p/&hellip;.png'><img src='/p/x.png?a=&notit;'>")
            << QStringList();
        QTest::newRow("a page whose bytes are not ASCII's")
            << QByteArray("text/html; charset=utf-16le") << QByteArray("UTF-16LE") << QStringLiteral("<img src='/p/x.png'>") << QStringList();
    }

    void namesPicturesAsTheEngineAsks()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, encoding);
        QFETCH(QString, markup);
        QFETCH(QStringList, named);
        MarkupParts parts(document, contentType, {});
        QStringList got;
        // Cut anywhere, the bytes name the same.
        const QByteArray bytes = encoded(markup, encoding);
        for (qsizetype at = 0; at < bytes.size(); at += 7) {
            for (const QByteArray &address : parts.feed(QByteArrayView(bytes).sliced(at, qMin<qsizetype>(7, bytes.size() - at))))
                got.append(QString::fromLatin1(address));
        }
        QStringList expected;
        for (const QString &address : named)
            expected.append(address.startsWith(u'/') ? QStringLiteral("http://127.0.0.1:8080") + address : address);
        QCOMPARE(got, expected);
    }

    // A page packed a thousand to one costs the reader no more than its bound, read after read,
    // and what its first bytes name is named.
    void holdsNoMoreThanItsBound()
    {
        const QByteArray gzip = gzipOfSpaces("<html><body><img src='/p/first.png'>", 3 * 1024);
        QVERIFY2(gzip.size() < 4 * 1024 * 1024, qPrintable(QString::number(gzip.size())));
        MarkupParts parts(document, "text/html", "gzip");
        QList<QByteArray> got;
        qsizetype mostHeld = 0;
        constexpr qsizetype read = 64 * 1024;
        for (qsizetype at = 0; at < gzip.size(); at += read) {
            got += parts.feed(QByteArrayView(gzip).sliced(at, qMin(read, gzip.size() - at)));
            mostHeld = qMax(mostHeld, parts.heldBytes());
        }
        QVERIFY2(mostHeld <= MarkupParts::mostBytes, qPrintable(QStringLiteral("held %1 bytes").arg(mostHeld)));
        QCOMPARE(got, QList<QByteArray>{"http://127.0.0.1:8080/p/first.png"});
    }
};

PORTAL_TEST(MarkupPartsTest)
#include "MarkupPartsTest.moc"
