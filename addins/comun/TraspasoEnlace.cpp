#include "comun/TraspasoEnlace.h"

#include "comun/EmpresasContabilidad.h"
#include "platform/db/Value.h"
#include "platform/ui/Ui.h"
#include "recorddialogs/DialogoRegistroEjecutor.h"
#include "stores/CuentaStore.h"
#include "stores/InstitucionStore.h"

#include <QHash>
#include <QList>
#include <QStringList>

namespace traspaso_enlace {

namespace {

// Sub-account ids of one company to those of the same code in another.
class Equivalencias {
public:
    Equivalencias(db::Connection& con, qint32 destino) : m_cuentas(con), m_destino(destino) {}

    // The receiving company's sub-account for `id`; Null when there is none
    // (its code is then listed in `faltan`).
    db::Value De(const db::Value& id)
    {
        if (id.isNull())
            return {};
        const qint64 clave = id.toInt64();
        if (!m_hechas.contains(clave))
            m_hechas.insert(clave, Buscar(clave));
        return m_hechas.value(clave);
    }

    QStringList faltan;

private:
    db::Value Buscar(qint64 id)
    {
        const auto origen = m_cuentas.CodigoYDescripcion(id);
        if (!origen)
            return {};
        const QString codigo = origen->first;
        const auto destino = m_cuentas.IdSubcuenta(codigo, m_destino);
        if (!destino) {
            if (!faltan.contains(codigo))
                faltan << codigo;
            return {};
        }
        return *destino;
    }

    CuentaStore m_cuentas;
    qint32 m_destino;
    QHash<qint64, db::Value> m_hechas;
};

int Mensaje(const QString& texto, int botones)
{
    return widgets::DialogoRegistroEjecutor::Mensaje(texto, botones);
}

QString NombreEmpresa(db::Connection& conContabilidad, qint32 id)
{
    using addins::EmpresasContabilidad;
    EmpresasContabilidad::Empresa empresa;
    return EmpresasContabilidad::Leer(conContabilidad, id, empresa) ? EmpresasContabilidad::Nombre(empresa)
                                                                    : QString::number(id);
}

} // namespace

int Traspasar(db::Connection& conLocal, db::Connection& conContabilidad, qint32 origen, qint32 destino,
              bool preguntar)
{
    InstitucionStore enlaces(conLocal);
    const QList<qint64> instituciones =
        origen == 0 ? enlaces.EnlazadasConEmpresa(destino, true) : enlaces.EnlazadasConEmpresa(origen, false);
    if (instituciones.isEmpty() || destino == 0) {
        if (preguntar)
            Mensaje(QStringLiteral("¡Ninguna institución tiene el enlace con contabilidad en otra empresa!"),
                    ui::vbOKOnly + ui::vbInformation);
        return 0;
    }
    if (preguntar
        && Mensaje(QStringLiteral("Se dispone a pasar el enlace con contabilidad de %1 institución(es) a la empresa "
                                  "%2.\r\n¿Desea continuar?")
                       .arg(instituciones.size())
                       .arg(NombreEmpresa(conContabilidad, destino)),
                   ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2)
               != ui::vbYes)
        return 0;

    Equivalencias equivalencias(conContabilidad, destino);
    enlaces.PasarEnlaces(instituciones, destino, [&](const db::Value& id) { return equivalencias.De(id); });

    if (!equivalencias.faltan.isEmpty())
        Mensaje(QStringLiteral("La empresa %1 no tiene las subcuentas %2: esos enlaces han quedado vacíos y hay que "
                               "completarlos a mano.")
                    .arg(NombreEmpresa(conContabilidad, destino), equivalencias.faltan.join(QStringLiteral(", "))),
                ui::vbOKOnly + ui::vbExclamation);
    else if (preguntar)
        Mensaje(QStringLiteral("El enlace con contabilidad ha pasado a la empresa %1.")
                    .arg(NombreEmpresa(conContabilidad, destino)),
                ui::vbOKOnly + ui::vbInformation);
    return int(instituciones.size());
}

} // namespace traspaso_enlace
