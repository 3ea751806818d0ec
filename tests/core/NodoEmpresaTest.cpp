#include "core/NodoEmpresa.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

class NodosFalsos : public INodosPrincipal {
public:
    explicit NodosFalsos(QStringList textos) : nodos(std::move(textos)) {}
    int ContarNodos() override { return int(nodos.size()); }
    QString TextoNodo(int indice) override { return nodos.at(indice - 1); }
    void CambiarTextoNodo(int indice, const QString& texto) override { nodos[indice - 1] = texto; }

    QStringList nodos;
};

// One rule for the start-up, the selection, the edit and the removal of a
// company: "<…>" or a blank node (its company lost its row) is the company
// node, the first one found takes the label.
TEST(NodoEmpresaTest, TheFirstCompanyNodeTakesTheLabel)
{
    EXPECT_EQ(NodoEmpresa::Rotulo({QStringLiteral("pq"), QStringLiteral("2005"), true}), QStringLiteral("<PQ - 2005>"));
    for (const char* texto : {"<>", "<PQ - 2005>", "", "  "})
        EXPECT_TRUE(NodoEmpresa::Es(QString::fromLatin1(texto))) << texto;
    for (const char* texto : {"<", "Empresas", "<Empresas"})
        EXPECT_FALSE(NodoEmpresa::Es(QString::fromLatin1(texto))) << texto;

    NodosFalsos arbol({QStringLiteral("Contabilidad"), QStringLiteral(" "), QStringLiteral("<Otra>")});
    NodoEmpresa::Rotular(arbol, QStringLiteral("<PQ - 2005>"));
    EXPECT_EQ(arbol.nodos, (QStringList{"Contabilidad", "<PQ - 2005>", "<Otra>"}));

    NodosFalsos sinEmpresa({QStringLiteral("Gestión"), QStringLiteral("Empresas")});
    NodoEmpresa::Rotular(sinEmpresa, QStringLiteral("<>"));
    EXPECT_EQ(sinEmpresa.nodos, (QStringList{"Gestión", "Empresas"}));
}

} // namespace
