#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Toolbar.h"

#include <QCoreApplication>
#include <QRectF>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QWidget>

// What a person would find wrong with a screen's texts and bars: a label cut where the screen did
// not choose to cut it (a "…" or lines left out, or glyphs running past what its views show), two
// labels whose glyphs lie over each other or almost touch, a text view whose last line shows cut
// through, page dots running past what shows of them; a bar, sheet or band laid for the phone's
// width that stops short of a wider window (a panel on a system sheet aside), a line laid too
// thin to be drawn at all. Views scrolled out of sight do not count.
class LayoutCheck
{
public:
    // One line per finding, naming the screen, the text and the rectangles (window coordinates).
    static QStringList findings(QWidget *window, const QString &screen);
    // The same over a whole list: at rest and with each row in turn brought to the list's top,
    // each finding once.
    static QStringList findingsRowByRow(QWidget *window, const QString &screen, platform::TableView *list);
    // What a list row does wrong with its own parts, wherever the row shows: a text its card or
    // row hides, wholly or in part (a text hidden whole escapes the window's check); a picture its
    // card or row cuts; a picture over a text.
    static QStringList rowFindings(const platform::TableViewCell *cell);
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
inline QRectF drawableArea(const QWidget *view, QWidget *window)
{
    QRectF area = toWindow(view, view->rect(), window);
    for (const QWidget *ancestor = view->parentWidget(); ancestor && ancestor != window; ancestor = ancestor->parentWidget()) {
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

// Two texts closer than this, one above the other, read as one crowded block.
inline constexpr double leastTextGap = 6;

// The gap between two labels' lines where one lies above the other, or -1 where none does.
inline double gapBetween(const ShownLabel &one, const ShownLabel &other)
{
    double least = -1;
    for (const QRectF &line : one.lines) {
        for (const QRectF &otherLine : other.lines) {
            if (qMin(line.right(), otherLine.right()) - qMax(line.left(), otherLine.left()) <= 1)
                continue;
            const double gap = line.bottom() <= otherLine.top() ? otherLine.top() - line.bottom()
                               : otherLine.bottom() <= line.top() ? line.top() - otherLine.bottom()
                                                                  : -1;
            if (gap >= 0 && (least < 0 || gap < least))
                least = gap;
        }
    }
    return least;
}

inline const platform::Layer *layerOf(const QWidget *view)
{
    return platform::Layer::existing(view);
}

// Whether the view draws something of its own across its frame: a colour, a picture, a bar.
inline bool paints(const QWidget *view)
{
    if (qobject_cast<const platform::Toolbar *>(view))
        return true;
    if (const platform::Layer *layer = layerOf(view); layer && layer->backgroundColor().alpha() > 0)
        return true;
    if (const auto *button = qobject_cast<const platform::Button *>(view))
        return !button->imageForState(platform::Button::State::Normal).isNull()
               || !button->backgroundImageForState(platform::Button::State::Normal).isNull();
    if (const auto *picture = qobject_cast<const platform::ImageView *>(view))
        return !picture->image().isNull();
    return false;
}

inline bool inScrolledContent(const QWidget *view, const QWidget *window)
{
    for (const QWidget *ancestor = view->parentWidget(); ancestor && ancestor != window; ancestor = ancestor->parentWidget()) {
        if (qobject_cast<const platform::ScrollView *>(ancestor))
            return true;
    }
    return false;
}

inline bool isSeen(const QWidget *view, QWidget *window)
{
    return view->isVisibleTo(window) && !view->visibleRegion().isEmpty();
}

// A bar laid for the phone's width is at least this wide.
inline constexpr double phoneWideRow = 300;

// Where the row the view starts ends: the view and the painted views beside it that continue it
// edge to edge (a hairline's gap allowed), at its height.
inline double rowEnd(const QWidget *view, QWidget *window)
{
    QRectF row = toWindow(view, view->rect(), window);
    const QList<QWidget *> siblings = view->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (bool grew = true; grew;) {
        grew = false;
        for (const QWidget *sibling : siblings) {
            const QRectF next = toWindow(sibling, sibling->rect(), window);
            if (sibling->isVisibleTo(window) && paints(sibling) && qAbs(next.top() - row.top()) <= 1 && qAbs(next.bottom() - row.bottom()) <= 1
                && next.left() <= row.right() + 2 && next.right() > row.right() + 0.5) {
                row.setRight(next.right());
                grew = true;
            }
        }
    }
    return row.right();
}

// A panel laid on an alert or a sheet of the system keeps the phone's width; beyond it the
// system's sheet shows.
inline bool onSystemSheet(const QWidget *view, const QWidget *window)
{
    const auto *device = qobject_cast<const platform::DeviceWindow *>(window);
    const QWidget *sheet = device ? device->alertOnScreen() : nullptr;
    return sheet && sheet->isAncestorOf(view);
}

inline QStringList barsShortOfTheWindow(QWidget *window, const QString &screen)
{
    QStringList found;
    const QList<QWidget *> views = window->findChildren<QWidget *>();
    for (const QWidget *view : views) {
        if (!isSeen(view, window) || !paints(view) || inScrolledContent(view, window) || onSystemSheet(view, window))
            continue;
        const QRectF area = toWindow(view, view->rect(), window);
        const double end = rowEnd(view, window);
        if (area.left() <= 0.5 && end - area.left() >= phoneWideRow && end < window->width() - 1)
            found << QStringLiteral("%1: %2 %3 ends at %4, short of the window's %5 points")
                         .arg(screen, QString::fromLatin1(view->metaObject()->className()), describe(area))
                         .arg(end)
                         .arg(window->width());
    }
    return found;
}

// The lines of a text view that show cut through at the view's lower edge.
inline QStringList cutTextViewLines(QWidget *window, const QString &screen)
{
    QStringList found;
    const QList<platform::TextView *> views = window->findChildren<platform::TextView *>();
    for (const platform::TextView *view : views) {
        if (!isSeen(view, window) || view->text().trimmed().isEmpty())
            continue;
        const QRectF shown = toWindow(view->viewport(), view->viewport()->rect(), window) & drawableArea(view, window);
        for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
            const QTextLayout *layout = block.layout();
            for (int i = 0; layout && i < layout->lineCount(); ++i) {
                QTextCursor cursor(block);
                cursor.setPosition(block.position() + layout->lineAt(i).textStart());
                const QRectF line = toWindow(view->viewport(), view->cursorRect(cursor), window);
                constexpr double part = 3;
                if (line.top() < shown.bottom() - part && line.bottom() > shown.bottom() + part)
                    found << QStringLiteral("%1: a line of \"%2\" is cut through at %3 by the view's edge at %4")
                                 .arg(screen, view->text().simplified().left(20))
                                 .arg(line.top())
                                 .arg(shown.bottom());
            }
        }
    }
    return found;
}

// Views given a frame with room in it that take no pixel, as a half-point line can: none at all,
// or only pixels outside the parent that its frame lies in.
inline QStringList viewsDrawnNowhere(QWidget *window, const QString &screen)
{
    QStringList found;
    const QList<QWidget *> views = window->findChildren<QWidget *>();
    for (const QWidget *view : views) {
        const platform::Layer *layer = layerOf(view);
        const QWidget *parent = view->parentWidget();
        if (!layer || layer->backgroundColor().alpha() == 0 || !view->isVisibleTo(window) || !parent || parent->visibleRegion().isEmpty())
            continue;
        const QRectF frame = layer->frame();
        const platform::Layer *parentLayer = layerOf(parent);
        const QRectF parentBounds = parentLayer ? parentLayer->bounds() : QRectF(parent->rect());
        const QRectF within = frame & parentBounds;
        const bool outsideItsParent = within.width() > 0 && within.height() > 0 && !view->geometry().intersects(parent->rect());
        if (frame.width() > 0 && frame.height() > 0 && (view->width() == 0 || view->height() == 0 || outsideItsParent))
            found << QStringLiteral("%1: %2 laid at %3 is drawn nowhere")
                         .arg(screen, QString::fromLatin1(view->metaObject()->className()), describe(toWindow(parent, frame, window)));
    }
    return found;
}

inline QStringList pageDotsCut(QWidget *window, const QString &screen)
{
    QStringList found;
    const QList<platform::PageControl *> controls = window->findChildren<platform::PageControl *>();
    for (const platform::PageControl *dots : controls) {
        const int pages = dots->numberOfPages();
        if (!isSeen(dots, window) || pages < 1 || (pages == 1 && dots->hidesForSinglePage()))
            continue;
        using platform::PageControl;
        const double total = pages * PageControl::dotSize + (pages - 1) * PageControl::dotSpacing;
        const QRectF drawn = toWindow(dots, QRectF((dots->width() - total) / 2, (dots->height() - PageControl::dotSize) / 2, total, PageControl::dotSize), window);
        const QRectF area = drawableArea(dots, window);
        if (!area.contains(drawn))
            found << QStringLiteral("%1: %2 page dots drawn at %3 run past what shows of them, %4").arg(screen).arg(pages).arg(describe(drawn), describe(area));
    }
    return found;
}

// The view's frame in the row, less what its parents up to the row cut off.
inline QRectF shownInRow(const QWidget *view, const QWidget *row)
{
    QRectF area(view->mapTo(row, QPoint(0, 0)), view->size());
    for (const QWidget *ancestor = view->parentWidget(); ancestor && ancestor != row; ancestor = ancestor->parentWidget())
        area &= QRectF(ancestor->mapTo(row, QPoint(0, 0)), ancestor->size());
    return area & QRectF(row->rect());
}

// Whether the glyphs' outlines lie within what shows of their label. A widget cuts what it draws
// at its edges, so a glyph's side that runs past them by a visible part of a pixel is lost.
inline bool holdsInk(const QRectF &shown, const QRectF &ink)
{
    constexpr double least = platform::Label::leastVisibleOverhang;
    return shown.adjusted(-least, -least, least, least).contains(ink);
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
        else if (const QRectF own = toWindow(label, label->rect(), window); !holdsInk(own, ink))
            found << QStringLiteral("%1: \"%2\" draws %3 past its label's frame %4").arg(screen, text, describe(ink), describe(own));
        else if (!holdsInk(area, ink))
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
            const double gap = gapBetween(shown[i], shown[j]);
            if (!overlap.isNull())
                found << QStringLiteral("%1: \"%2\" overlaps \"%3\" at %4")
                             .arg(screen, shown[i].label->text().simplified(), shown[j].label->text().simplified(), describe(overlap));
            else if (gap >= 0 && gap < leastTextGap)
                found << QStringLiteral("%1: \"%2\" and \"%3\" lie %4 apart, one almost on the other")
                             .arg(screen, shown[i].label->text().simplified(), shown[j].label->text().simplified())
                             .arg(gap);
        }
    }
    found << barsShortOfTheWindow(window, screen) << cutTextViewLines(window, screen) << viewsDrawnNowhere(window, screen)
          << pageDotsCut(window, screen);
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

inline QStringList LayoutCheck::rowFindings(const platform::TableViewCell *cell)
{
    using namespace layout_check_detail;
    QStringList found;
    const QList<platform::Label *> labels = cell->findChildren<platform::Label *>();
    for (const platform::Label *label : labels) {
        if (!label->isVisibleTo(cell) || label->text().trimmed().isEmpty() || label->size().isEmpty())
            continue;
        const QPointF at = label->mapTo(cell, QPoint(0, 0));
        const QRectF ink = label->inkRect().translated(at);
        if (!holdsInk(QRectF(at, label->size()), ink))
            found << QStringLiteral("\"%1\" drawn at %2 runs past its label's frame %3")
                         .arg(label->text().simplified(), describe(ink), describe(QRectF(at, label->size())));
        else if (!holdsInk(shownInRow(label, cell), ink))
            found << QStringLiteral("\"%1\" drawn at %2 is hidden by its row, which shows %3 of it")
                         .arg(label->text().simplified(), describe(ink), describe(shownInRow(label, cell)));
    }
    for (const platform::ImageView *picture : cell->findChildren<platform::ImageView *>()) {
        if (!picture->isVisibleTo(cell) || picture->size().isEmpty())
            continue;
        const QRectF frame(picture->mapTo(cell, QPoint(0, 0)), picture->size());
        if (shownInRow(picture, cell) != frame)
            found << QStringLiteral("a picture at %1, %2 is cut by its row").arg(frame.x()).arg(frame.y());
        for (const platform::Label *label : labels) {
            if (!label->isVisibleTo(cell) || label->text().isEmpty())
                continue;
            const QRectF overlap = frame & label->inkRect().translated(label->mapTo(cell, QPoint(0, 0)));
            if (overlap.width() > 1 && overlap.height() > 1)
                found << QStringLiteral("a picture at %1, %2 lies over \"%3\"").arg(frame.x()).arg(frame.y()).arg(label->text());
        }
    }
    return found;
}
