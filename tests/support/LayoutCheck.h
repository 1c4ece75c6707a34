#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"

#include <QCoreApplication>
#include <QRectF>
#include <QStringList>
#include <QWidget>

// What a person would find wrong with a screen's texts: a label cut where the screen did not
// choose to cut it (a "…" or lines left out, or glyphs running past what its views show), and
// two labels whose glyphs lie over each other. Views scrolled out of sight do not count.
class LayoutCheck
{
public:
    // One line per finding, naming the screen, the text and the rectangles (window coordinates).
    static QStringList findings(QWidget *window, const QString &screen);
    // The same over a whole list: at rest and with each row in turn brought to the list's top,
    // each finding once.
    static QStringList findingsRowByRow(QWidget *window, const QString &screen, platform::TableView *list);
};

// Fails the test function, naming every finding, unless there is none.
#define VERIFY_NOTHING_FOUND(findings)                                                           \
    do {                                                                                         \
        const QStringList found = (findings);                                                    \
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));                   \
    } while (false)

namespace layout_check_detail {

inline QString describe(const QRectF &rect)
{
    return QStringLiteral("(%1, %2, %3×%4)").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

inline QRectF toWindow(const QWidget *view, const QRectF &rect, const QWidget *window)
{
    return rect.translated(view->mapTo(window, QPoint(0, 0)));
}

// The part of the window a label's parents let it draw in. In a scroll view only the views
// between the label and the scroll view count: what the scroll view, the views around it or the
// window's edge cut off is content scrolled away, not content cut.
inline QRectF drawableArea(const platform::Label *label, QWidget *window)
{
    QRectF area = toWindow(label, label->rect(), window);
    for (const QWidget *ancestor = label->parentWidget(); ancestor && ancestor != window; ancestor = ancestor->parentWidget()) {
        if (qobject_cast<const platform::ScrollView *>(ancestor))
            return area;
        const auto *holder = qobject_cast<const platform::ScrollView *>(ancestor->parentWidget());
        if (!holder || holder->contentWidget() != ancestor)
            area &= toWindow(ancestor, ancestor->rect(), window);
    }
    return area & QRectF(window->rect());
}

struct ShownLabel
{
    const platform::Label *label;
    QList<QRectF> lines; // each line's glyphs, in the window, as far as they show
};

// Where two labels' lines lie over each other, compared line by line: a short last line leaves
// room beside it.
inline QRectF overlapOf(const ShownLabel &one, const ShownLabel &other)
{
    for (const QRectF &line : one.lines) {
        for (const QRectF &otherLine : other.lines) {
            const QRectF overlap = line & otherLine;
            if (overlap.width() > 1 && overlap.height() > 1)
                return overlap;
        }
    }
    return {};
}

inline bool isShown(const platform::Label *label, QWidget *window)
{
    return label->isVisibleTo(window) && !label->text().trimmed().isEmpty() && !label->visibleRegion().isEmpty();
}

} // namespace layout_check_detail

inline QStringList LayoutCheck::findings(QWidget *window, const QString &screen)
{
    using namespace layout_check_detail;
    using platform::Label;
    QStringList found;
    QList<ShownLabel> shown;
    const QList<Label *> labels = window->findChildren<Label *>();
    for (const platform::Label *label : labels) {
        if (!isShown(label, window))
            continue;
        const QRectF ink = toWindow(label, label->inkRect(), window);
        const QRectF area = drawableArea(label, window);
        const QString text = label->text().simplified();
        if (!label->showsWholeText() && !label->truncatesByChoice())
            found << QStringLiteral("%1: \"%2\" is cut to \"%3\" in %4").arg(screen, text, label->visibleLines().join(QLatin1Char('|')), describe(area));
        // Glyphs may overhang their advance by a little, as on the device.
        else if (!area.adjusted(-1.5, -1.5, 1.5, 1.5).contains(ink))
            found << QStringLiteral("%1: \"%2\" draws %3 past what shows of it, %4").arg(screen, text, describe(ink), describe(area));
        const QRectF seen = toWindow(label, label->visibleRegion().boundingRect(), window);
        QList<QRectF> lines;
        for (const QRectF &line : label->inkLines())
            lines.append(toWindow(label, line, window) & seen);
        shown.append({label, lines});
    }
    for (qsizetype i = 0; i < shown.size(); ++i) {
        for (qsizetype j = i + 1; j < shown.size(); ++j) {
            const QRectF overlap = overlapOf(shown[i], shown[j]);
            if (!overlap.isNull())
                found << QStringLiteral("%1: \"%2\" overlaps \"%3\" at %4")
                             .arg(screen, shown[i].label->text().simplified(), shown[j].label->text().simplified(), describe(overlap));
        }
    }
    return found;
}

inline QStringList LayoutCheck::findingsRowByRow(QWidget *window, const QString &screen, platform::TableView *list)
{
    QStringList found;
    const auto look = [&] {
        for (const QString &finding : findings(window, screen)) {
            if (!found.contains(finding))
                found << finding;
        }
    };
    look();
    for (int section = 0; list && section < list->numberOfSections(); ++section) {
        for (int row = 0; row < list->numberOfRowsInSection(section); ++row) {
            list->scrollToRowAtIndexPath(platform::IndexPath::forRow(row, section), platform::TableView::ScrollPosition::Top, false);
            QCoreApplication::processEvents();
            look();
        }
    }
    return found;
}
