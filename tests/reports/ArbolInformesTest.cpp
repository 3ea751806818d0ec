/*
 * Tests how the report tree restores and stores each node's expanded state. On loading, the state
 * is read from per-user settings keyed by the node's path, with levels joined by backslashes; only
 * the value "1" expands a node, and anything else, including an absent key, is rewritten as "0".
 * The loader also copies that state into the Expandido column of the shared Informe table.
 * GuardaConfigTvInformes writes the tree's current state back to the settings, and a row no longer
 * in the tree keeps the state it was loaded with. Rows whose parent chain loops or breaks stay out
 * of the tree, yet each still adds its picture to the image list.
 */
#include "core/AjustesUsuario.h"
#include "navigation/ArbolNodos.h"
#include "navigation/ListaImagenes.h"
#include "platform/db/Recordset.h"
#include "reports/ArbolInformes.h"
#include "reports/FixtureInformes.h"

#include <QSet>

namespace {

class ArbolInformesTest : public FixtureInformes {
protected:
    // Built from the same title, user and language that Cargar gives ArbolInformes, so these reads
    // and writes touch the loader's own settings.
    AjustesUsuario Ajustes() const { return {m_estado.appTitle, m_config.Usuario, m_config.idioma}; }
    QString Ajuste(const QString& ruta) const
    {
        const AjustesUsuario a = Ajustes();
        // The "<ninguno>" default tells a missing key apart from a stored "0".
        return a.Leer(a.SeccionNodo(ruta), QStringLiteral("Expandido"), QStringLiteral("<ninguno>"));
    }
    void Poner(const QString& ruta, const QString& valor) const
    {
        const AjustesUsuario a = Ajustes();
        a.Guardar(a.SeccionNodo(ruta), QStringLiteral("Expandido"), valor);
    }
    // Reads the shared table's Expandido column, which the loader fills from the settings.
    bool Columna(const QString& nombre)
    {
        return m_den.conLocal.Query(QStringLiteral("SELECT Expandido FROM Informe WHERE Nombre = ?"), {nombre})
            .value(0)
            .toBool();
    }
    // Returns the loader itself, so a test can later call GuardaConfigTvInformes on the object
    // that did the loading.
    ArbolInformes Cargar(ArbolNodos& arbol, ListaImagenes& imagenes)
    {
        ArbolInformes a(m_den.conLocal, Ajustes(), m_carpeta->file(QStringLiteral("Imagenes.img")));
        a.Cargar(arbol, imagenes);
        return a;
    }
    static QTreeWidgetItem* Nodo(const ArbolNodos& arbol, const QString& clave)
    {
        // EXPECT_NE rather than ASSERT_NE: a missing key is reported with its name, but the null
        // still reaches the caller.
        QTreeWidgetItem* n = arbol.PorClave(clave);
        EXPECT_NE(n, nullptr) << clave.toStdString();
        return n;
    }
};

const QString kRaiz = QStringLiteral("Informes y documentos");
const QString kVodidazaz = QStringLiteral("Informes y documentos\\Vodidazaz");

TEST_F(ArbolInformesTest, AFirstTimeUserGetsEveryNodeCollapsedAndStoredAsZero)
{
    ArbolNodos arbol;
    ListaImagenes imagenes;
    const ArbolInformes a = Cargar(arbol, imagenes);

    EXPECT_EQ(arbol.Count(), 40);  // this build's edition: the Mirante tree
    EXPECT_EQ(imagenes.Count(), 40);
    for (int i = 1; i <= arbol.Count(); ++i)
        EXPECT_FALSE(arbol.Expandido(arbol.Nodo(i))) << ArbolNodos::Texto(arbol.Nodo(i)).toStdString();
    for (const ArbolInformes::Fila& f : a.Filas()) {
        EXPECT_EQ(Ajuste(f.ruta), QStringLiteral("0")) << f.ruta.toStdString();
        EXPECT_FALSE(Columna(f.Nombre));
    }
    EXPECT_EQ(Ajuste(QStringLiteral("Informes y documentos\\Gestión Parroquial\\Plantillas\\"
                                     "Expediente matrimonial (formato 3)")),
              QStringLiteral("0"));
}

TEST_F(ArbolInformesTest, OnlyAStoredOneExpandsAndAnyOtherValueBecomesZero)
{
    Poner(kRaiz, QStringLiteral("1"));
    Poner(kVodidazaz, QStringLiteral("1"));
    // Any value other than exactly "1" counts as collapsed and is replaced by "0" in the settings.
    Poner(QStringLiteral("Informes y documentos\\Contabilidad"), QStringLiteral("1 OR 1=1"));
    ArbolNodos arbol;
    ListaImagenes imagenes;
    Cargar(arbol, imagenes);

    EXPECT_TRUE(arbol.Expandido(Nodo(arbol, QStringLiteral("Informes y documentos"))));
    EXPECT_TRUE(arbol.Expandido(Nodo(arbol, QStringLiteral("Vodidazaz"))));
    EXPECT_FALSE(arbol.Expandido(Nodo(arbol, QStringLiteral("Contabilidad"))));
    EXPECT_TRUE(Columna(QStringLiteral("Vodidazaz")));
    EXPECT_FALSE(Columna(QStringLiteral("Contabilidad")));
    EXPECT_EQ(Ajuste(QStringLiteral("Informes y documentos\\Contabilidad")), QStringLiteral("0"));
}

TEST_F(ArbolInformesTest, TheStateSavedAtClosingComesBackAtTheNextOpening)
{
    {
        ArbolNodos arbol;
        ListaImagenes imagenes;
        ArbolInformes a = Cargar(arbol, imagenes);
        arbol.SetExpandido(Nodo(arbol, QStringLiteral("Informes y documentos")), true);
        arbol.SetExpandido(Nodo(arbol, QStringLiteral("Vodidazaz")), true);
        // Saved while the tree still exists; the checks below read what the save stored.
        a.GuardaConfigTvInformes(arbol);
    }
    EXPECT_EQ(Ajuste(kRaiz), QStringLiteral("1"));
    EXPECT_EQ(Ajuste(kVodidazaz), QStringLiteral("1"));
    EXPECT_EQ(Ajuste(QStringLiteral("Informes y documentos\\Gestión Parroquial")), QStringLiteral("0"));
    EXPECT_TRUE(Columna(QStringLiteral("Vodidazaz")));
    EXPECT_FALSE(Columna(QStringLiteral("Remesas")));

    ArbolNodos arbol;
    ListaImagenes imagenes;
    Cargar(arbol, imagenes);
    EXPECT_TRUE(arbol.Expandido(Nodo(arbol, QStringLiteral("Vodidazaz"))));
    EXPECT_FALSE(arbol.Expandido(Nodo(arbol, QStringLiteral("Gestión Parroquial"))));
}

TEST_F(ArbolInformesTest, ARowLeftOutOfTheTreeKeepsItsLoadedStateNotAnotherWorkstations)
{
    Poner(QStringLiteral("Informes y documentos\\Contabilidad"), QStringLiteral("1"));
    ArbolNodos arbol;
    ListaImagenes imagenes;
    ArbolInformes a = Cargar(arbol, imagenes);
    arbol.Eliminar(Nodo(arbol, QStringLiteral("Contabilidad")));
    // Another workstation collapses it in the shared table meanwhile.
    m_den.conLocal.Execute(QStringLiteral("UPDATE Informe SET Expandido = False WHERE Nombre = 'Contabilidad'"));
    // The removed Contabilidad node keeps the "1" it was loaded with; the later change to the
    // shared table does not reach the settings.
    a.GuardaConfigTvInformes(arbol);
    EXPECT_EQ(Ajuste(QStringLiteral("Informes y documentos\\Contabilidad")), QStringLiteral("1"));
}

TEST_F(ArbolInformesTest, ACycleOrAMissingParentEndsTheWalkAndLeavesTheRowOut)
{
    // Rows 90 and 91 are each other's parent, and row 92 points to parent 500 and image 999,
    // neither of which exists.
    m_den.conLocal.Execute(QStringLiteral(
        "INSERT INTO Informe (IDInforme, Nombre, Nivel, CodPadre, CodImagen, Expandido) VALUES (90, 'Uno', 3, 91, 23, 0)"));
    m_den.conLocal.Execute(QStringLiteral(
        "INSERT INTO Informe (IDInforme, Nombre, Nivel, CodPadre, CodImagen, Expandido) VALUES (91, 'Dos', 3, 90, 23, 0)"));
    m_den.conLocal.Execute(QStringLiteral(
        "INSERT INTO Informe (IDInforme, Nombre, Nivel, CodPadre, CodImagen, Expandido) VALUES (92, 'Sin padre', 2, 500, 999, 0)"));
    ArbolNodos arbol;
    ListaImagenes imagenes;
    const ArbolInformes a = Cargar(arbol, imagenes);
    EXPECT_EQ(arbol.Count(), 40);
    // The tree stays at 40 while the images grow from 40 to 43, one per added row.
    EXPECT_EQ(imagenes.Count(), 43);  // every row keeps its picture's place
    EXPECT_EQ(arbol.PorClave(QStringLiteral("Uno")), nullptr);
    EXPECT_EQ(arbol.PorClave(QStringLiteral("Sin padre")), nullptr);
    // The stored key is just the row's own name, because the path walk stopped at the missing
    // parent.
    EXPECT_EQ(Ajuste(QStringLiteral("Sin padre")), QStringLiteral("0"));
}

} // namespace
