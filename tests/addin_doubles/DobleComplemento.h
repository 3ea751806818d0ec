#pragma once

#include <gmock/gmock.h>

namespace dobles {

// An add-in object for the tests: of the add-in class Raiz (addins::cGestPar,
// addins::cVodidazaz...), so the program takes it for that add-in, with the
// capabilities of the gmock mocks Capacidades, each wrapped as the test wants
// it (NiceMock, StrictMock). Expectations go on the object itself:
//
//     DobleComplemento<addins::cGestPar, NiceMock<MockDocumentosParroquia>> gestPar;
//     EXPECT_CALL(gestPar, Informe(...));
//
// A capability the object has not got is one the add-in has not got: the
// program's call raises VB error 438. Each add-in has its whole double
// (DobleGestPar, DobleVodidazaz...), which RegistroMock can make by class name.
template <class Raiz, class... Capacidades>
class DobleComplemento : public Raiz, public Capacidades... {
public:
    DobleComplemento() = default;
};

} // namespace dobles

// Declares (EXTERN = extern) or makes (EXTERN empty) the instantiations of a
// capability mock in both strictness wrappers. The doubles library makes
// them once; the headers declare them, so a test that uses a mock does not
// compile its members again.
#define DUZ_INSTANCIAS_MOCK(EXTERN, Mock)               \
    EXTERN template class ::testing::NiceMock<Mock>;   \
    EXTERN template class ::testing::StrictMock<Mock>;
