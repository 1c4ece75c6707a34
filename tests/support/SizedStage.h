#pragma once

#include "LayoutCheck.h"
#include "TestHarness.h"
#include "Touch.h"

#include "util/JdbcDataSource.h"

#include "platform/core/Screen.h"
#include "platform/net/ImageLoader.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SideMenuController.h"
#include "platform/ui/ViewController.h"

#include <QDir>
#include <QFontMetricsF>
#include <QList>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTest>

#include <memory>

// Fails the test function, naming every finding, unless the list of findings is empty.
#define VERIFY_NOTHING_FOUND(findings)                                                           \
    do {                                                                                         \
        const QStringList found = (findings);                                                    \
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));                   \
    } while (false)

// A device of the given size whose side-menu frame holds a plain screen, in a fresh test world
// whose portal serves its own sample data: the screens are pushed on the root navigation as a
// new user reaches them. Header-only, since the support library does not link the app's code.
struct SizedStage
{
    explicit SizedStage(const QSize &points)
    {
        platform::Screen::setSize(points);
        JdbcDataSource::resetForTests();
        platform::ImageLoader::shared().clearMemory();
        window = std::make_unique<platform::DeviceWindow>();
        root = new platform::SideMenuController(new platform::ViewController);
        window->setRootViewController(root);
        window->show();
    }

    ~SizedStage()
    {
        window.reset();
        JdbcDataSource::resetForTests();
        platform::Screen::setSize(QSize(320, 568));
    }

    bool ready() const { return harness.isReady() && QTest::qWaitForWindowExposed(window.get()); }

    // Pushes the screen without animation; true once it is on screen.
    bool push(platform::ViewController *screen)
    {
        root->pushViewController(screen, false);
        return Touch::waitFor([screen] { return screen->isOnScreen(); });
    }

    // What the layout check finds in the window as it shows now, named by the screen and size.
    // Rows that a list's edge cuts (half scrolled out of sight) are left out while it runs, as
    // scrolling brings them in whole; and two labels count as overlapping only where lines of
    // theirs do, not where one's short last line merely leaves room beside it.
    QStringList findings(const QString &screen) const
    {
        const QList<QWidget *> cut = cutByTheirList();
        for (QWidget *part : cut)
            part->hide();
        const QSize size = platform::Screen::size();
        QStringList found =
            LayoutCheck::findings(window.get(), QStringLiteral("%1 at %2×%3").arg(screen).arg(size.width()).arg(size.height()));
        for (const QString &apart : linesApart(found))
            found.removeAll(apart);
        for (QWidget *part : cut)
            part->show();
        return found;
    }

    // The window as it shows now, kept among the journeys' pictures under the folder, the
    // file named by the size.
    void shoot(const QString &folder, const QString &name) const
    {
        const QString path = QStringLiteral(PORTAL_BUILD_DIR "/journeys/") + folder;
        const QSize size = platform::Screen::size();
        if (QDir().mkpath(path))
            window->grab().save(QStringLiteral("%1/%2-%3x%4.png").arg(path, name).arg(size.width()).arg(size.height()));
    }

    TestHarness harness;
    std::unique_ptr<platform::DeviceWindow> window;
    platform::SideMenuController *root = nullptr;

private:
    QList<QWidget *> cutByTheirList() const
    {
        QList<QWidget *> cut;
        for (platform::ScrollView *list : window->findChildren<platform::ScrollView *>()) {
            if (!list->isVisibleTo(window.get()))
                continue;
            QList<QWidget *> parts = list->contentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
            parts += list->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
            for (QWidget *part : parts) {
                const QRect inList(part->mapTo(list, QPoint(0, 0)), part->size());
                if (part != list->contentWidget() && part->isVisible() && inList.intersects(list->rect()) && !list->rect().contains(inList))
                    cut.append(part);
            }
        }
        return cut;
    }

    // Where each shown line of the label draws its glyphs, in window coordinates.
    QList<QRectF> lineInks(const platform::Label *label) const
    {
        const QRectF area = label->rect();
        const QStringList lines = label->visibleLines();
        const QFontMetricsF metrics(label->font());
        double top = area.top() + (area.height() - metrics.height() * lines.size()) / 2;
        QList<QRectF> inks;
        for (const QString &line : lines) {
            const double width = metrics.horizontalAdvance(line);
            const Qt::Alignment alignment = label->textAlignment();
            const double x = alignment & Qt::AlignRight     ? area.right() - width
                             : alignment & Qt::AlignHCenter ? area.left() + (area.width() - width) / 2
                                                             : area.left();
            inks.append(layout_check_detail::toWindow(label, metrics.tightBoundingRect(line).translated(x, top + metrics.ascent()), window.get()));
            top += metrics.height();
        }
        return inks;
    }

    // The overlaps among the findings whose labels' lines lie apart.
    QStringList linesApart(const QStringList &found) const
    {
        QList<const platform::Label *> shown;
        for (const platform::Label *label : window->findChildren<platform::Label *>()) {
            if (layout_check_detail::isShown(label, window.get()))
                shown.append(label);
        }
        QStringList apart;
        for (const QString &finding : found) {
            for (const platform::Label *one : shown) {
                for (const platform::Label *other : shown) {
                    const QString pair = QStringLiteral("\"%1\" %2 overlaps \"%3\" %4")
                                             .arg(one->text().simplified(), layout_check_detail::describe(layout_check_detail::toWindow(one, one->inkRect(), window.get())),
                                                  other->text().simplified(),
                                                  layout_check_detail::describe(layout_check_detail::toWindow(other, other->inkRect(), window.get())));
                    if (one == other || !finding.endsWith(pair))
                        continue;
                    bool touching = false;
                    for (const QRectF &a : lineInks(one)) {
                        for (const QRectF &b : lineInks(other)) {
                            const QRectF overlap = a & b;
                            touching = touching || (overlap.width() > 1 && overlap.height() > 1);
                        }
                    }
                    if (!touching)
                        apart.append(finding);
                }
            }
        }
        return apart;
    }
};
