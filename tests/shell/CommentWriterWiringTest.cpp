/*
 * Checks that constructing the application delegate gives the comment writer a source for the
 * login id, and that this source follows the stored login as an account is inserted and cleaned
 * away.
 */
#include "DatabaseTest.h"
#include "TestRegistry.h"

#include "personal/LoginDao.h"
#include "reading/CommentWriter.h"
#include "shell/AppDelegate.h"

#include <QTest>

// The shell hands reading the signed-in account's login id, read afresh for each comment.
class CommentWriterWiringTest : public DatabaseTest
{
    Q_OBJECT

private slots:
    void theWriterIsWhoeverIsSignedIn()
    {
        // Clearing the source first keeps one installed by an earlier test from answering here.
        CommentWriter::setLoginIdSource({});
        QCOMPARE(CommentWriter::loginId(), QString());
        AppDelegate delegate;
        QCOMPARE(CommentWriter::loginId(), QString());

        LoginEntity account;
        account.loginid = QStringLiteral("u1001");
        account.type = QStringLiteral("1");
        QVERIFY(LoginDao().doInsert(account));
        // The same delegate is still in place, so the new id can only come from a fresh read.
        QCOMPARE(CommentWriter::loginId(), QStringLiteral("u1001"));
        QVERIFY(LoginDao().cleanTheLogin());
        QCOMPARE(CommentWriter::loginId(), QString());
    }
};

PORTAL_TEST(CommentWriterWiringTest)
#include "CommentWriterWiringTest.moc"
