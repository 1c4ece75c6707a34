#pragma once

#include <QList>
#include <QPair>
#include <QSize>
#include <QTest>

// The two phone screens the client is checked at.
namespace PhoneSizes {

inline const QList<QSize> all{QSize(320, 568), QSize(375, 667)};

// A column of the given name with a row for each size, tagged "320x568" and "375x667".
inline void addSizeRows(const char *column)
{
    QTest::addColumn<QSize>(column);
    for (const QSize size : all)
        QTest::addRow("%dx%d", size.width(), size.height()) << size;
}

// A row for each named screen at each size, tagged "<name> 320x568" and so on, holding the size
// and what opens the screen (columns "size" and the caller's, added before).
template <typename Opener>
void addScreenRows(const QList<QPair<const char *, Opener>> &screens)
{
    for (const QSize size : all) {
        for (const auto &[name, open] : screens)
            QTest::addRow("%s %dx%d", name, size.width(), size.height()) << size << open;
    }
}

} // namespace PhoneSizes
