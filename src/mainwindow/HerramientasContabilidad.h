#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

struct EjercicioEmpresa;
struct EstadoPrincipal;
struct denDuzediv;
namespace PVAPI {
struct cInfoConfiguracion;
}
namespace addins {
class cContabilidad;
class cVodidazaz;
class IHerramientasContabilidad;
}

// The accounting tools of the Tools menu and of the journal list's context
// menu, on the selected company: the change of link, closing and reopening
// the year, totals, consolidation, the three wizards, renumbering and the
// replacement of a sub-account. The year tools, totals, consolidation,
// renumbering and replacement each make a new accounting add-in object by
// class name for themselves; the wizards use the program's object; the
// link goes through the donations add-in. The commands that need a company
// say so when none is selected.
class HerramientasContabilidad {
public:
    struct Contexto {
        EstadoPrincipal& estado;
        denDuzediv& den;
        PVAPI::cInfoConfiguracion& info;
        addins::cContabilidad* gobjContabilidad = nullptr;
        addins::cVodidazaz* gobjVodidazaz = nullptr;
        // `mnuVerActualizarLista_Click`: once the selected company was found
        // gone, its lists read their emptied query.
        std::function<void()> actualizarLista;
        // `ActualizarNodosEmpresa`, once `mlngCodEmpresaSeleccionada` is set.
        std::function<void()> actualizarNodosEmpresa;
        // Clears the selected company (its node, lists and lock) once its
        // row is found gone.
        std::function<void()> quitarEmpresa;
    };

    explicit HerramientasContabilidad(Contexto contexto) : m_c(std::move(contexto)) {}

    void CambiarEnlace();
    void CerrarAbrirEjercicio();
    void RecalcularTotales();
    void Consolidar();
    void CopiarDatos();
    void Exportar();
    void Importar();
    void Renumerar();
    void SustituirSubcuenta();

    // Hands the institutions' accounting link over between the selected
    // company and another (`TraspasarEnlace`): to the next year's company
    // when the selected year is closed, from `lngEmpresa` otherwise.
    void TraspasarEnlace(quint8 bytOrigen, qint32 lngEmpresa);

private:
    // Whether a company is selected; when none is, the user is told. One
    // whose row is gone (deleted on another workstation) is cleared and
    // told, through error 3021.
    bool HayEmpresa();
    // The selected company's year, under the same rule.
    EjercicioEmpresa FilaEmpresa();
    // The tools of the program's accounting add-in, or the not-available
    // answer.
    addins::IHerramientasContabilidad* Contabilidad() const;
    // A new accounting add-in object of the command's own, by class name.
    std::unique_ptr<addins::cContabilidad> NuevaContabilidad() const;
    // Whether institutions are linked to the company's accounting.
    bool EnlazadaA(qint32 lngEmpresa) const;
    void Cerrar(addins::IHerramientasContabilidad& contabilidad);
    void Abrir(addins::IHerramientasContabilidad& contabilidad);

    Contexto m_c;
};
