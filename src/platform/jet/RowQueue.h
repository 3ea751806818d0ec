#pragma once

#include "platform/db/Value.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <vector>

namespace jet {

// Rows handed from the thread that reads a Jet file to the one that writes
// them, in batches, so that reading and writing overlap. A batch holds its
// rows' values one after another. At most `capacity` batches wait: a
// reader ahead of the writer waits for room.
//
// The reader pushes, then finishes (with the error that stopped it, if
// any); the writer pops until there is nothing more. A writer that gives up
// stops the queue: the reader's next push throws Stopped, so it unwinds.
class RowQueue {
public:
    using Batch = std::vector<db::Value>;
    struct Stopped {};

    explicit RowQueue(std::size_t capacity) : m_capacity(capacity) {}

    // Blocks while the queue is full; throws Stopped once it is stopped.
    void push(Batch&& batch);
    // The next batch; false when the reader has finished and all are taken.
    bool pop(Batch& batch);
    // A batch the writer is done with, handed back so that its values are
    // freed, and its room used again, on the reader's thread (freeing on
    // another thread than the one that allocated costs more).
    void giveBack(Batch&& batch);
    // A batch given back, or an empty one.
    Batch takeBack();
    // The reader is done; `error` is what stopped it, for rethrowError().
    void finish(std::exception_ptr error = nullptr);
    void stop();
    // Rethrows the reader's error, if it had one.
    void rethrowError() const;

private:
    std::size_t m_capacity;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Batch> m_batches;
    std::vector<Batch> m_givenBack;
    bool m_finished = false;
    bool m_stopped = false;
    std::exception_ptr m_error;
};

} // namespace jet
