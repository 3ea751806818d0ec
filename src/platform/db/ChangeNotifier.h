#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace db {

// Who hears that tables of one connection's database changed. The data
// access layer announces what its writes changed; lists and panes listen
// and read again. An announcement made inside a transaction is held until
// the outermost transaction commits, merged with the others of that
// transaction, and dropped when the level it was made in rolls back, so a
// listener never hears of a change that did not last nor reads a database
// still in the middle of a write. Table names are as the writer gives them;
// listeners compare them without regard to case. A listener may also hear
// when the outermost transaction ends, so that what it put off until then
// (a reload that must not read rows still to be committed or rolled back)
// can run.
//
// Every connection has one (Connection::Changes()). The connection drives
// the transaction levels; nothing else calls Enter, Leave or Reset.
class ChangeNotifier {
public:
    // Called with the tables changed, each once; it must not throw (a
    // listener that has work to do schedules it).
    using Listener = std::function<void(const QStringList& tables)>;
    // Called when the outermost transaction has ended: committed (after its
    // tables were told) or not (rolled back, ended by the engine, closed).
    // The same rule: it must not throw.
    using EndListener = std::function<void(bool committed)>;

    // Listening, for as long as the object lives. Moving it moves the
    // listening; it may outlive the connection (it then does nothing).
    class Subscription {
    public:
        Subscription() = default;
        ~Subscription();
        Subscription(Subscription&& other) noexcept;
        Subscription& operator=(Subscription&& other) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;

        // Whether the connection listened to has a transaction open (false
        // once it is gone).
        bool InTransaction() const;

    private:
        friend class ChangeNotifier;
        struct State;
        Subscription(std::weak_ptr<State> state, int id) : m_state(std::move(state)), m_id(id) {}
        void Release();

        std::weak_ptr<State> m_state;
        int m_id = 0;
    };

    ChangeNotifier();
    ~ChangeNotifier();
    ChangeNotifier(const ChangeNotifier&) = delete;
    ChangeNotifier& operator=(const ChangeNotifier&) = delete;

    [[nodiscard]] Subscription Subscribe(Listener listener, EndListener ended = {});

    // Announces that `tables` changed: at once outside a transaction, else
    // when the outermost transaction commits.
    void Announce(const QStringList& tables);

    // The connection's transaction levels: one more, one less (committed or
    // rolled back), or none left because the engine or a close ended them.
    void Enter();
    void Leave(bool committed);
    void Reset();

private:
    void Tell(const QStringList& tables);
    void TellEnded(bool committed);

    std::shared_ptr<Subscription::State> m_state;
    // What each open level announced, outermost first.
    std::vector<QStringList> m_pending;
};

} // namespace db
