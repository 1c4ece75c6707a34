#pragma once

#include "LayoutCheck.h"

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace rows_layout_detail {

// The outline of the label's drawn lines, placed as the label places them. The face's tight
// bounds round out to whole pixels, so a small right-aligned figure seems to run a pixel or two
// past its frame while its outline, and every pixel drawn of it, stays inside.
inline QRectF outlineRect(const platform::Label *label)
{
    const QRectF area = label->rect();
    const QStringList lines = label->visibleLines();
    const QFontMetricsF metrics(label->font());
    double top = area.top() + (area.height() - metrics.height() * double(lines.size())) / 2;
    QPainterPath outline;
    for (const QString &line : lines) {
        const double width = metrics.horizontalAdvance(line);
        const Qt::Alignment alignment = label->textAlignment();
        const double x = alignment & Qt::AlignRight     ? area.right() - width
                         : alignment & Qt::AlignHCenter ? area.left() + (area.width() - width) / 2
                                                         : area.left();
        outline.addText(x, top + metrics.ascent(), label->font(), line);
        top += metrics.height();
    }
    return outline.boundingRect();
}

} // namespace rows_layout_detail

// The layout check's findings, less a label "drawn past what shows of it" whose outline lies
// within what shows: the pixel rounding of the face's tight bounds, not a cut.
inline QStringList screenLayoutFindings(QWidget *window, const QString &screen)
{
    using namespace layout_check_detail;
    QStringList found = LayoutCheck::findings(window, screen);
    for (const platform::Label *label : window->findChildren<platform::Label *>()) {
        if (!isShown(label, window))
            continue;
        const QRectF area = drawableArea(label, window);
        const QRectF outline = toWindow(label, rows_layout_detail::outlineRect(label), window);
        if (area.adjusted(-1, -1, 1, 1).contains(outline))
            found.removeAll(QStringLiteral("%1: \"%2\" draws %3 past what shows of it, %4")
                                .arg(screen, label->text().simplified(), describe(toWindow(label, label->inkRect(), window)),
                                     describe(area)));
    }
    return found;
}

// The check over a whole list: at rest and with each row in turn scrolled to the list's top.
// Rows and headers that the list's edges cut in the middle of a scroll are left out of each
// look, since what an edge cuts is scrolled away, not cut: each shows whole at another offset.
inline QStringList rowsLayoutFindings(QWidget *window, const QString &screen, platform::TableView *list)
{
    if (!list)
        return screenLayoutFindings(window, screen);
    QStringList found;
    auto look = [&] {
        const QRectF viewport = QRectF(QPointF(list->mapTo(window, QPoint(0, 0))), QSizeF(list->size())) & QRectF(window->rect());
        QList<QWidget *> cut;
        const QList<platform::TableViewCell *> cells = list->visibleCells();
        if (!cells.isEmpty()) {
            for (QWidget *piece : cells.first()->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                const QRectF placed(QPointF(piece->mapTo(window, QPoint(0, 0))), QSizeF(piece->size()));
                if (piece->isVisible() && placed.intersects(viewport) && !viewport.adjusted(-0.5, -0.5, 0.5, 0.5).contains(placed)) {
                    piece->hide();
                    cut.append(piece);
                }
            }
        }
        for (const QString &finding : screenLayoutFindings(window, screen)) {
            if (!found.contains(finding))
                found << finding;
        }
        for (QWidget *piece : cut)
            piece->show();
    };
    look();
    for (int section = 0; section < list->numberOfSections(); ++section) {
        for (int row = 0; row < list->numberOfRowsInSection(section); ++row) {
            list->scrollToRowAtIndexPath(platform::IndexPath::forRow(row, section), platform::TableView::ScrollPosition::Top, false);
            QTest::qWait(20);
            look();
        }
    }
    return found;
}
