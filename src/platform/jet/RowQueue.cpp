/*
 * Passes batches between a reader thread and a writer thread under one mutex and one condition
 * variable that every state change notifies. push and pop both wait on it, and finish and stop
 * wake whichever side is blocked. Given-back batches sit in a separate stack that never blocks.
 */
#include "platform/jet/RowQueue.h"

namespace jet {

void RowQueue::push(Batch&& batch)
{
    std::unique_lock lock(m_mutex);
    // Wakes for room or for a stop; a stop wins even when there is room, so the reader unwinds at
    // its next push.
    m_changed.wait(lock, [this] { return m_stopped || m_batches.size() < m_capacity; });
    if (m_stopped)
        throw Stopped{};
    m_batches.push_back(std::move(batch));
    m_changed.notify_all();
}

bool RowQueue::pop(Batch& batch)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_batches.empty() || m_finished; });
    // After finish, the batches still queued are popped first; false comes only once the queue is
    // both finished and empty.
    if (m_batches.empty())
        return false;
    batch = std::move(m_batches.front());
    m_batches.pop_front();
    m_changed.notify_all();
    return true;
}

void RowQueue::giveBack(Batch&& batch)
{
    const std::lock_guard lock(m_mutex);
    m_givenBack.push_back(std::move(batch));
}

RowQueue::Batch RowQueue::takeBack()
{
    const std::lock_guard lock(m_mutex);
    if (m_givenBack.empty())
        return {};
    Batch batch = std::move(m_givenBack.back());
    m_givenBack.pop_back();
    return batch;
}

void RowQueue::finish(std::exception_ptr error)
{
    const std::lock_guard lock(m_mutex);
    m_finished = true;
    m_error = std::move(error);
    m_changed.notify_all();
}

void RowQueue::stop()
{
    const std::lock_guard lock(m_mutex);
    m_stopped = true;
    m_changed.notify_all();
}

void RowQueue::rethrowError() const
{
    const std::lock_guard lock(m_mutex);
    if (m_error)
        std::rethrow_exception(m_error);
}

} // namespace jet
