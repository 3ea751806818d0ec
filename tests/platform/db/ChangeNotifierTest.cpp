#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "support/TempDatabase.h"

#include <optional>

namespace {

class ChangeNotifierTest : public testsupport::TempDatabaseTest {
protected:
    ChangeNotifierTest()
    {
        exec({"CREATE TABLE T (Id COUNTER PRIMARY KEY, N LONG)"});
        listening = con.Changes().Subscribe([this](const QStringList& tables) { heard << tables.join(u','); });
    }

    // A write of the table with its announcement, as a store makes it.
    void Write(const QString& table)
    {
        con.Exec(QStringLiteral("INSERT INTO T (N) VALUES (1)"));
        con.Changes().Announce({table});
    }

    QStringList heard;
    db::ChangeNotifier::Subscription listening;
};

TEST_F(ChangeNotifierTest, OutsideATransactionItIsHeardAtOnce)
{
    Write(QStringLiteral("Tareas"));
    con.Changes().Announce({});
    EXPECT_EQ(heard, QStringList{QStringLiteral("Tareas")});
}

// Inner levels merge into the outer one, each table once whatever its
// case; only the outermost commit tells, once.
TEST_F(ChangeNotifierTest, NestedLevelsAreHeardOnceAtTheOutermostCommit)
{
    db::Transaction outer(con);
    Write(QStringLiteral("Padron"));
    {
        db::Transaction inner(con);
        Write(QStringLiteral("Donativo"));
        Write(QStringLiteral("PADRON"));
        inner.Commit();
    }
    EXPECT_TRUE(heard.isEmpty());
    outer.Commit();
    EXPECT_EQ(heard, QStringList{QStringLiteral("Padron,Donativo")});
}

// A level rolled back takes its own announcements with it, not those of
// the levels around it; the whole transaction rolled back, or ended by a
// close, tells nothing.
TEST_F(ChangeNotifierTest, WhatIsRolledBackOrClosedIsNeverHeard)
{
    {
        db::Transaction outer(con);
        Write(QStringLiteral("Padron"));
        {
            db::Transaction inner(con);
            Write(QStringLiteral("Donativo"));
        }
        outer.Commit();
    }
    EXPECT_EQ(heard, QStringList{QStringLiteral("Padron")});

    heard.clear();
    {
        db::Transaction rolledBack(con);
        Write(QStringLiteral("Recibo"));
    }
    con.BeginTrans();
    Write(QStringLiteral("Remesa"));
    con.Close();
    reopen();
    Write(QStringLiteral("Banco"));
    EXPECT_EQ(heard, QStringList{QStringLiteral("Banco")});
}

// The end of the outermost transaction is heard once, after its tables,
// whether it committed, rolled back or was ended by a close; inner levels
// end nothing. The subscription knows meanwhile that a transaction is open.
TEST_F(ChangeNotifierTest, TheOutermostEndIsHeardOnceCommittedOrNot)
{
    QStringList told;
    std::optional<db::ChangeNotifier::Subscription> ends;
    ends = con.Changes().Subscribe([&](const QStringList& tables) { told << tables.join(u','); },
                                   [&](bool committed) {
                                       told << (committed ? QStringLiteral("committed") : QStringLiteral("not"));
                                   });
    EXPECT_FALSE(ends->InTransaction());
    {
        db::Transaction outer(con);
        {
            db::Transaction inner(con);
            Write(QStringLiteral("Padron"));
            inner.Commit();
        }
        {
            db::Transaction innerRolledBack(con);
        }
        EXPECT_TRUE(ends->InTransaction());
        EXPECT_TRUE(told.isEmpty());
        outer.Commit();
    }
    EXPECT_FALSE(ends->InTransaction());
    EXPECT_EQ(told, (QStringList{QStringLiteral("Padron"), QStringLiteral("committed")}));

    told.clear();
    {
        db::Transaction rolledBack(con);
        Write(QStringLiteral("Recibo"));
    }
    con.BeginTrans();
    con.Close();
    EXPECT_FALSE(ends->InTransaction());
    EXPECT_EQ(told, (QStringList{QStringLiteral("not"), QStringLiteral("not")}));
    reopen();
    Write(QStringLiteral("Banco"));
    EXPECT_EQ(told.size(), 3);
}

// A listener may end its own listening, or another's, while it is told;
// a subscription that outlives its connection does nothing.
TEST_F(ChangeNotifierTest, ListenersMayComeAndGoWhileTheyAreTold)
{
    std::optional<db::ChangeNotifier::Subscription> second;
    int secondHeard = 0;
    std::optional<db::ChangeNotifier::Subscription> first;
    first = con.Changes().Subscribe([&](const QStringList&) {
        first.reset();
        second.reset();
    });
    second = con.Changes().Subscribe([&](const QStringList&) { ++secondHeard; });
    Write(QStringLiteral("Tareas"));
    Write(QStringLiteral("Tareas"));
    EXPECT_EQ(heard.size(), 2);
    EXPECT_EQ(secondHeard, 0);

    db::ChangeNotifier::Subscription outliving;
    {
        db::Connection other;
        other.Open(connectionString());
        outliving = other.Changes().Subscribe([](const QStringList&) {});
    }
}

} // namespace
