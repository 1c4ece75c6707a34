#include "DatabaseTest.h"
#include "LayoutCheck.h"
#include "PersonalStage.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "personal/BaseFeedbackViewController.h"
#include "personal/ClientVersionController.h"
#include "personal/LoginDao.h"
#include "personal/MessageViewController.h"
#include "personal/MySubscribelistViewController.h"
#include "personal/PhoneCodeViewController.h"
#include "personal/PhoneLoginViewController.h"
#include "personal/PhoneRegisteredViewController.h"
#include "personal/SettingViewController.h"
#include "personal/SubscribeService.h"
#include "personal/SubscribeViewController.h"
#include "personal/ThirdPartyLoginViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "widgets/TopView.h"

#include <QTest>

#include <functional>

using namespace platform;

namespace {

// A list reaching the foot of the screen shows its last row cut by the screen's edge, as any
// scrolled content is; scrolled so that a row ends at its foot, every row it shows is whole.
void endListsOnARow(QWidget *window)
{
    for (TableView *table : window->findChildren<TableView *>()) {
        const QList<IndexPath> rows = table->indexPathsForVisibleRows();
        if (!table->isVisibleTo(window) || rows.isEmpty())
            continue;
        const double height = table->bounds().height();
        const double last = table->rectForRowAtIndexPath(rows.last()).bottom();
        if (last > table->contentOffset().y() + height)
            table->setContentOffset(QPointF(0, last - height));
    }
}

} // namespace

// The user menu's screens as a new user first sees them, filled from the sample portal, at the
// two screen sizes.
class PersonalLayoutTest : public DatabaseTest
{
    Q_OBJECT

private:
    std::unique_ptr<PersonalStage> m_stage;

    // Pushes the screen and waits until what it shows first has settled.
    ViewController *show(ViewController *screen, const std::function<bool()> &settled)
    {
        if (!m_stage->push(screen))
            return nullptr;
        return Touch::waitFor(settled, 10000) ? screen : nullptr;
    }

    ViewController *open(const QString &name)
    {
        if (name == QLatin1String("settings"))
            return show(new SettingViewController, [] { return true; });
        if (name == QLatin1String("about")) {
            auto *about = new ClientVersionController;
            return show(about, [about] { return !about->html().isEmpty(); });
        }
        if (name == QLatin1String("feedback")) {
            auto *feedback = new BaseFeedbackViewController;
            return show(feedback, [feedback] { return feedback->datasOfFeed().size() == 20; });
        }
        if (name == QLatin1String("message centre")) {
            auto *messages = new MessageViewController;
            return show(messages, [messages] { return !messages->meesageArray().isEmpty() && !messages->refreshControl()->isRefreshing(); });
        }
        if (name == QLatin1String("my subscriptions") || name == QLatin1String("subscription catalogue")) {
            if (!LoginDao().doInsert({.loginid = QStringLiteral("u-7"), .name = QStringLiteral("绿水青山")}))
                return nullptr;
            auto *mine = new MySubscribelistViewController;
            if (!show(mine, [mine] { return !mine->subscribeService()->queue() && !mine->mySublistData().isEmpty(); }))
                return nullptr;
            if (name == QLatin1String("my subscriptions"))
                return mine;
            Touch::tap(mine->navigationBar()->extraButton());
            return m_stage->waitForTop<SubscribeViewController>();
        }
        if (name == QLatin1String("social sign-in"))
            return show(new ThirdPartyLoginViewController, [] { return true; });
        if (name == QLatin1String("phone sign-in"))
            return show(new PhoneLoginViewController, [] { return true; });
        if (name == QLatin1String("phone code"))
            return show(new PhoneCodeViewController, [] { return true; });
        if (name == QLatin1String("phone registration"))
            return show(new PhoneRegisteredViewController, [] { return true; });
        return nullptr;
    }

private slots:
    void cleanup()
    {
        m_stage.reset();
        DatabaseTest::cleanup();
    }

    void textsShowWhole_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        const QStringList names{"settings",       "about",         "feedback",   "message centre",    "my subscriptions",
                                "subscription catalogue", "social sign-in", "phone sign-in", "phone code", "phone registration"};
        for (const QString &name : names) {
            for (const QSize size : {QSize(320, 568), QSize(375, 667)})
                QTest::addRow("%s %dx%d", qPrintable(name), size.width(), size.height()) << name << size;
        }
    }

    void textsShowWhole()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        m_stage = std::make_unique<PersonalStage>(*m_harness, size);
        QVERIFY(m_stage->ready());
        QVERIFY(open(name));
        endListsOnARow(m_stage->window.get());
        const QStringList findings = LayoutCheck::findings(m_stage->window.get(), name);
        QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));
    }
};

PORTAL_TEST(PersonalLayoutTest)
#include "PersonalLayoutTest.moc"
