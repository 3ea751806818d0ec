/*
 * Keeps the listeners in a State that Subscriptions reach only through weak pointers, so a
 * Subscription that outlives the notifier finds nothing to remove. Enter pushes one pending table
 * list per transaction level and Announce either tells at once or merges into the innermost list.
 * Leave folds a committed level into the one around it or drops a rolled-back one; at the
 * outermost level it tells the tables, then tells every end listener.
 */
#include "platform/db/ChangeNotifier.h"

#include <algorithm>

namespace db {

struct ChangeNotifier::Subscription::State {
    struct Listeners {
        Listener tables;
        EndListener ended;
    };

    // Ids start at 1, so id 0 marks a Subscription that listens to nothing; they are never reused.
    int lastId = 0;
    // Held by shared_ptr so the copy made while telling keeps a listener alive even if it is
    // erased during its call.
    std::vector<std::pair<int, std::shared_ptr<Listeners>>> listeners;
    bool inTransaction = false;

    bool Has(int id) const
    {
        return std::any_of(listeners.begin(), listeners.end(), [id](const auto& l) { return l.first == id; });
    }
};

namespace {

void Merge(QStringList& into, const QStringList& tables)
{
    for (const QString& table : tables) {
        // Compared without case: "Donors" then "DONORS" keeps only "Donors".
        if (!into.contains(table, Qt::CaseInsensitive))
            into.append(table);
    }
}

} // namespace

ChangeNotifier::Subscription::~Subscription() { Release(); }

ChangeNotifier::Subscription::Subscription(Subscription&& other) noexcept
    : m_state(std::move(other.m_state)), m_id(other.m_id)
{
    other.m_id = 0;
}

ChangeNotifier::Subscription& ChangeNotifier::Subscription::operator=(Subscription&& other) noexcept
{
    if (this != &other) {
        // Ends this object's own listening before it takes the other's.
        Release();
        m_state = std::move(other.m_state);
        m_id = other.m_id;
        other.m_id = 0;
    }
    return *this;
}

void ChangeNotifier::Subscription::Release()
{
    // With the notifier gone the lock fails and only the fields are cleared.
    if (const std::shared_ptr<State> state = m_state.lock()) {
        auto& listeners = state->listeners;
        listeners.erase(std::remove_if(listeners.begin(), listeners.end(),
                                       [this](const auto& l) { return l.first == m_id; }),
                        listeners.end());
    }
    m_state.reset();
    m_id = 0;
}

bool ChangeNotifier::Subscription::InTransaction() const
{
    const std::shared_ptr<State> state = m_state.lock();
    return state && state->inTransaction;
}

ChangeNotifier::ChangeNotifier() : m_state(std::make_shared<Subscription::State>()) {}

ChangeNotifier::~ChangeNotifier() = default;

ChangeNotifier::Subscription ChangeNotifier::Subscribe(Listener listener, EndListener ended)
{
    const int id = ++m_state->lastId;
    m_state->listeners.emplace_back(
        id, std::make_shared<Subscription::State::Listeners>(
                Subscription::State::Listeners{std::move(listener), std::move(ended)}));
    return Subscription(m_state, id);
}

void ChangeNotifier::Announce(const QStringList& tables)
{
    if (tables.isEmpty())
        return;
    // Outside a transaction the tables are told now.
    if (m_pending.empty())
        Tell(tables);
    else
        Merge(m_pending.back(), tables);
}

void ChangeNotifier::Enter()
{
    m_pending.emplace_back();
    m_state->inTransaction = true;
}

void ChangeNotifier::Leave(bool committed)
{
    // A Leave with no level open does nothing.
    if (m_pending.empty())
        return;
    QStringList tables = std::move(m_pending.back());
    m_pending.pop_back();
    // An inner level: committed tables move to the enclosing level, rolled-back ones are dropped,
    // and no end is told yet.
    if (!m_pending.empty()) {
        if (committed)
            Merge(m_pending.back(), tables);
        return;
    }
    // Cleared before telling, so listeners that ask InTransaction see false.
    m_state->inTransaction = false;
    if (committed)
        Tell(tables);
    TellEnded(committed);
}

// Drops all levels at once; the end is told once, as not committed, and only if a transaction was
// open.
void ChangeNotifier::Reset()
{
    if (m_pending.empty())
        return;
    m_pending.clear();
    m_state->inTransaction = false;
    TellEnded(false);
}

namespace {

// A listener may end its own or another's listening, or start one, while
// it is told: each is called from a copy, if it still listens.
template <typename State, typename Call>
void ForEachListener(const std::shared_ptr<State>& state, Call call)
{
    // Listeners subscribed during the loop are not in the copy and are not called this time; those
    // released during it fail Has and are skipped.
    const auto listeners = state->listeners;
    for (const auto& [id, listener] : listeners) {
        if (state->Has(id))
            call(*listener);
    }
}

} // namespace

void ChangeNotifier::Tell(const QStringList& tables)
{
    // A committed transaction that announced nothing tells no tables, though its end is still
    // told.
    if (tables.isEmpty())
        return;
    ForEachListener(m_state, [&](const Subscription::State::Listeners& l) { l.tables(tables); });
}

void ChangeNotifier::TellEnded(bool committed)
{
    ForEachListener(m_state, [&](const Subscription::State::Listeners& l) {
        if (l.ended)
            l.ended(committed);
    });
}

} // namespace db
