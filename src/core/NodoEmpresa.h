#pragma once

#include <QString>

// What the main window shows of an accounting company: the parts of its
// label and whether its year is closed.
struct FichaEmpresa {
    QString Abreviatura;
    QString AnioEjercicio;
    bool EjercicioCerrado = false;
};

// The nodes of the main window's navigation tree, 1-based in index order.
class INodosPrincipal {
public:
    virtual ~INodosPrincipal() = default;

    virtual int ContarNodos() = 0;
    virtual QString TextoNodo(int indice) = 0;
    virtual void CambiarTextoNodo(int indice, const QString& texto) = 0;
};

// The tree's one company node, which shows the selected company:
// "<" + upper-case abbreviation + " - " + year + ">", "<>" for none, and
// blank while its company has lost its row. The start-up, the selection of
// a company and its edit or removal all find and label it here.
class NodoEmpresa {
public:
    static QString Rotulo(const FichaEmpresa& empresa);
    // "<…>", or blank.
    static bool Es(const QString& texto);
    // The first company node of the tree shows `rotulo`; a tree without one
    // is left as it is.
    static void Rotular(INodosPrincipal& nodos, const QString& rotulo);
};
