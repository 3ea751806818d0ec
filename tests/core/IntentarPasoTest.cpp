#include "core/IntentarPaso.h"

#include "platform/vb/ErrObject.h"
#include "platform/vb/VbError.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

namespace {

// A step's own failure is passed over into vb::Err(); what no step expects
// (out of memory, a broken invariant) must reach the caller's handler
// instead of letting the routine go on as if one statement had failed.
TEST(IntentarPaso, PassesOverFailuresAndLetsFaultsThrough)
{
    struct Caso {
        const char* nombre;
        std::function<void()> paso;
        bool pasaDeLargo;
        long numero;
    } casos[] = {
        {"bien", [] {}, true, 0},
        {"VbError", [] { throw vb::VbError(3021, QStringLiteral("No hay registro actual")); }, true, 3021},
        {"error de lector", [] { throw std::runtime_error("archivo truncado"); }, true, vb::ErrInternal},
        {"sin memoria", [] { throw std::bad_alloc(); }, false, 0},
        {"invariante", [] { throw std::out_of_range("índice"); }, false, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        vb::Err().Clear();
        if (c.pasaDeLargo) {
            EXPECT_EQ(IntentarPaso(c.paso), c.numero == 0);
            EXPECT_EQ(vb::Err().Number, c.numero);
        } else {
            EXPECT_ANY_THROW(IntentarPaso(c.paso));
            EXPECT_EQ(vb::Err().Number, 0);
        }
    }
}

} // namespace
