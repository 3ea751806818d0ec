#pragma once

#include "platform/db/ChangeNotifier.h"
#include "support/TempDatabase.h"

#include <QList>
#include <QStringList>

#include <memory>

// A parish database of the current layout, empty, in `con`, and a record of
// what the stores announce on it: one entry per announcement heard, its
// tables sorted and joined by ",".
class BaseParroquia : public testsupport::TempDatabaseTest {
protected:
    BaseParroquia();

    // A second database of the accounting layout, made on first use.
    db::Connection& Contabilidad();

    QStringList avisos;

private:
    db::ChangeNotifier::Subscription m_oyente;
    std::unique_ptr<testsupport::TempDatabase> m_contabilidad;
};
